#pragma once

#include "engine/core/Component.h"

namespace game {

// The garage's mode screen: back to the main menu, or on to the character screen.
class ModeSelection : public engine::Component {
public:
    void BackBtn();
    void ModeSelectionBtn();
};

}  // namespace game
