#pragma once

#include "engine/core/Component.h"

namespace engine {

// Says how the keyboard and the gamepad treat the buttons beneath an object: a menu's or a
// pop-up's are walked by the focus ring, a play screen's (the driving HUD, whose arrows steer)
// are left to the key map. The nearest scope above a button decides; none counts as a menu.
class FocusScope : public Component {
public:
    explicit FocusScope(bool walked = true) : walked_(walked) {}
    bool walked() const { return walked_; }

    // Whether the focus ring may land on an object.
    static bool walkedAt(const GameObject& object);

private:
    bool walked_;
};

}  // namespace engine
