/*
 * Sets the frame-rate target and keeps the screen awake, then averages the frame rate over windows
 * of just over a second for a coloured label.
 */
#include "game/util/PerformanceDisplay.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/device/Device.h"
#include "engine/text/Format.h"
#include "engine/text/Region.h"
#include "engine/ui/TextLabel.h"

namespace game {

void PerformanceDisplay::start() {
    engine::Device& device = engine().device();
    device.setTargetFrameRate(60);
    device.setSleepTimeout(engine::Device::NeverSleep);
}

void PerformanceDisplay::update() {
    frameCount += 1;
    // Unscaled time keeps the figure right when the game is slowed or paused.
    deltaTime += engine().time().unscaledDeltaTime();
    if (!(deltaTime > 1)) return;
    // 63 frames in 1.05 seconds give 60.
    fps = static_cast<float>(frameCount) / deltaTime;
    frameCount = 0;
    deltaTime = 0;
    if (performanceText) performanceText->setText(textFor(fps));
}

std::string PerformanceDisplay::textFor(float rate) {
    // Both limits are strict: exactly 40 is yellow and exactly 30 is red.
    const char* tag = rate > 40 ? "<color=green>" : rate > 30 ? "<color=yellow>" : "<color=red>";
    // One form on every device, whatever its region: the label is read by developers.
    return engine::Format::composite(engine::Region::enUS(), "{0}FPS: {1:0.}</color>", tag, rate);
}

}  // namespace game
