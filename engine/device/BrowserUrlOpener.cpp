/*
 * Passes the address on unchecked and returns the portable layer's result.
 */
#include "engine/device/BrowserUrlOpener.h"

#include "engine/core/Portable.h"

namespace engine {

bool BrowserUrlOpener::open(std::string_view url) {
    return portable::openUrlInBrowser(url);
}

}  // namespace engine
