#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"

union SDL_Event;

namespace app {

// Turns SDL's game-controller events into inputs of the key map, named as keys are: a button is
// "pad a" (SDL's own button names), a trigger pulled past half way "pad lefttrigger" or
// "pad righttrigger", and the left stick pushed past half way "pad leftx-" or "pad leftx+"
// (left, right) and "pad lefty-" or "pad lefty+" (up, down). The left stick's position also
// walks the character, as the arrows do (`stick`). Several pads may be plugged in at once; each
// keeps its own state, so one that leaves lets go of what it held.
class PadReader {
public:
    struct Change {
        std::string input;
        bool down = false;
        bool operator==(const Change&) const = default;
    };

    // What a controller event changes; nothing for other events. A removed pad lets go of
    // everything it held.
    std::vector<Change> read(const SDL_Event& event);
    // Every pad lets go (the window lost the focus).
    std::vector<Change> releaseAll();
    // The left sticks together, x to the right and y up, within -1..1; 0 inside the dead zone.
    engine::Vec2 stick() const;

private:
    struct Pad {
        int id = 0;
        float axes[6] = {};  // SDL_CONTROLLER_AXIS_* order, -1..1 (triggers 0..1)
        std::vector<std::string> held;
    };
    Pad& pad(int id);
    void set(Pad& p, const std::string& input, bool down, std::vector<Change>& out);

    std::vector<Pad> pads_;
};

}  // namespace app
