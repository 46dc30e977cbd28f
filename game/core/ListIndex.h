#pragma once

#include <string_view>

namespace engine {
class Log;
}

namespace game {

// A stored item index read back for a list of `count` items: the index when the list holds
// it, otherwise item 0, so a stored value out of range never reaches past a list. The first
// time (`warned` is then set) one warning names `where`, `what` and the value; the stored value
// itself is left alone.
int indexOrFirst(engine::Log& log, int stored, int count, bool& warned, std::string_view where,
                 std::string_view what);

}  // namespace game
