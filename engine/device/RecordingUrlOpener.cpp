/*
 * Logs each address and answers with a preset result, opening nothing.
 */
#include "engine/device/RecordingUrlOpener.h"

namespace engine {

bool RecordingUrlOpener::open(std::string_view url) {
    opened_.emplace_back(url);
    return succeeds_;
}

}  // namespace engine
