#pragma once

#include "game/menus/ProfileInput.h"

namespace game {

// The profile's name, stored under "PlayerName". The field starts with its scene text: the
// stored name is not shown again.
class TextInputHandlerName : public ProfileInput {
public:
    TextInputHandlerName();
    void start() override { listen(); }
};

}  // namespace game
