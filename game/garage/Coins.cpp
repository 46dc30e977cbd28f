/*
 * Looks up the label on its own object once at start, then writes the stored balance to it each
 * frame, needing no Economy instance.
 */
#include "game/garage/Coins.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/TextLabel.h"
#include "game/garage/Economy.h"

namespace game {

void Coins::start() {
    text = gameObject().getComponent<engine::TextLabel>();
}

void Coins::update() {
    if (engine::TextLabel* label = text.get()) label->setText(std::to_string(Economy::stored(engine())));
}

}  // namespace game
