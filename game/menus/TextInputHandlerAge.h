#pragma once

#include "game/menus/ProfileInput.h"

namespace game {

// The profile's age, stored under "PlayerAge"; the field shows the stored age again the next
// time its screen starts.
class TextInputHandlerAge : public ProfileInput {
public:
    TextInputHandlerAge();
    void start() override;
};

}  // namespace game
