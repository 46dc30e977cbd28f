/*
 * Runs a timed fill that starts over each time the component is enabled, so one overlay can serve
 * many transitions. Each frame adds to the fill and draws it until it reaches 1. The swap to the
 * panel waits for the following frame, so the full bar is drawn first.
 */
#include "game/core/FakeLoading.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/device/Random.h"
#include "engine/text/Format.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"

namespace game {

void FakeLoading::onEnable() {
    currentFill = 0;
    if (loadingBar) loadingBar->setFillAmount(0);
    if (panelActive) panelActive->setActive(false);
    if (!spritesBg.empty() && loadingBg) {
        const int pick = engine().random().range(0, static_cast<int>(spritesBg.size()));
        loadingBg->setSprite(spritesBg[static_cast<std::size_t>(pick)]);
    }
}

void FakeLoading::update() {
    if (currentFill < 1) {
        // With loadingSpeed 0.5 and frames of 0.1 s, each step adds 0.05, about 20 frames in all.
        currentFill += loadingSpeed * engine().time().deltaTime();
        // Not clamped: the last frame may read a little over 100.
        if (loadingText)
            loadingText->setText(std::to_string(engine::Format::roundToEven(currentFill * 100.0)));
        if (loadingBar) loadingBar->setFillAmount(currentFill);
        return;
    }
    if (panelActive) panelActive->setActive(true);
    gameObject().setActive(false);
}

}  // namespace game
