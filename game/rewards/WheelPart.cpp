/*
 * Ties a wheel segment to its prize by its position under the parent: the third child has index 2
 * and shows prizes[2]. The same position is reported to the wheel when the trigger is entered.
 */
#include "game/rewards/WheelPart.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/TextLabel.h"
#include "game/rewards/FortuneWheel.h"
#include "game/rewards/FortuneWheelConfig.h"

namespace game {

int WheelPart::siblingIndex() const {
    const engine::GameObject* parent = gameObject().parent();
    // Without a parent there are no siblings to search, so the part counts as the first.
    if (!parent) return 0;
    const auto& siblings = parent->children();
    const auto at = std::find(siblings.begin(), siblings.end(), &gameObject());
    return static_cast<int>(at - siblings.begin());
}

void WheelPart::start() {
    myIndex = siblingIndex();
    const FortuneWheelConfig* config = FortuneWheelConfig::Instance(engine());
    if (!valueText || !config) return;
    // A part beyond the prizes shows nothing rather than reading past them.
    const bool priced = myIndex < static_cast<int>(config->prizes.size());
    valueText->setText(priced ? std::to_string(config->prizes[static_cast<std::size_t>(myIndex)])
                              : std::string());
}

void WheelPart::onTriggerEnter2D(engine::Collider2D&) {
    // Looks the position up again instead of using myIndex, which is only set in start.
    if (FortuneWheel* wheel = FortuneWheel::Instance(engine()))
        wheel->setSelectedReward(siblingIndex());
}

}  // namespace game
