/*
 * Range-checks a stored index, with the warning limited by a flag that the caller owns and keeps
 * between calls.
 */
#include "game/core/ListIndex.h"

#include <string>

#include "engine/core/Log.h"

namespace game {

int indexOrFirst(engine::Log& log, int stored, int count, bool& warned, std::string_view where,
                 std::string_view what) {
    if (stored >= 0 && stored < count) return stored;
    if (!warned) {
        warned = true;
        log.warning(std::string(where) + ": stored " + std::string(what) + " " +
                    std::to_string(stored) + " is not in the list of " + std::to_string(count) +
                    "; showing the first");
    }
    // An empty list also ends here, so callers must check for one before indexing with 0.
    return 0;
}

}  // namespace game
