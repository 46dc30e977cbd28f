#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace app {

// Turns gamepad buttons and axes into inputs of the key map, named as keys are: a button is
// "pad a" (SDL's own button names), a trigger pulled past half way "pad lefttrigger" or
// "pad righttrigger", and the left stick pushed past half way "pad leftx-" or "pad leftx+"
// (left, right) and "pad lefty-" or "pad lefty+" (up, down). The left stick's position also
// walks the character, as the arrows do (`stick`). Several pads may be plugged in at once; each
// keeps its own state, so one that leaves lets go of what it held. It knows no SDL: the window
// hands it SDL's names, and a replayed recording the same names.
class PadReader {
public:
    struct Change {
        std::string input;
        bool down = false;
        bool operator==(const Change&) const = default;
    };

    // A button by SDL's name ("a", "dpup", "start").
    std::vector<Change> button(int pad, std::string_view name, bool down);
    // An axis by SDL's name ("leftx", "lefty", "rightx", "righty", "lefttrigger",
    // "righttrigger"), at -1..1 (triggers 0..1); values outside are held to that range, an
    // unknown axis changes nothing.
    std::vector<Change> axis(int pad, std::string_view name, float value);
    // The pad was unplugged: it lets go of everything it held.
    std::vector<Change> removed(int pad);
    // Every pad lets go (the window lost the focus).
    std::vector<Change> releaseAll();
    // The left sticks together, x to the right and y up, within -1..1; 0 inside the dead zone.
    engine::Vec2 stick() const;

    // The names axis() takes, in SDL's order.
    static bool isAxis(std::string_view name);

private:
    struct Pad {
        int id = 0;
        float axes[6] = {};  // SDL's axis order, -1..1 (triggers 0..1)
        std::vector<std::string> held;
    };
    Pad& pad(int id);
    void set(Pad& p, const std::string& input, bool down, std::vector<Change>& out);

    std::vector<Pad> pads_;
};

}  // namespace app
