/*
 * Gives reward tests a fixed starting day and a hand-driven ad service. The facade takes ownership
 * of the service, and the rig keeps a plain pointer to it.
 */
#include "tests/game/rewards/RewardsRig.h"

#include <memory>

#include "engine/core/Engine.h"
#include "engine/device/Device.h"

namespace testing_support {

RewardsRig::RewardsRig() {
    auto& facade = w.object("AdManager").addComponent<game::AdManager>();
    ads = &facade.useService(std::make_unique<game::RecordingAdService>());
    setLocal(2026, 3, 10);
}

void RewardsRig::setLocal(int year, int month, int day, int hour, int minute, int second) {
    engine::Engine& e = w.engine();
    // The parts must form a real date, since the result is dereferenced.
    const auto local = engine::DateTime::fromParts(year, month, day, hour, minute, second);
    e.simulatedClock()->set(e.device().timeZone().toUniversal(*local));
}

engine::DateTime RewardsRig::localNow() {
    return w.engine().device().localNow();
}

}  // namespace testing_support
