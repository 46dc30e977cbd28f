#pragma once

#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "game/missions/TriggerType.h"
#include "tests/game/gameplay/GamePlayRig.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace game {
class CarController;
class DummyCar;
class GamePlay;
class RecordingAdService;
class TriggerEvnetSender;
}  // namespace game

namespace testing_support {

// The gameplay rig with what the in-level actions work on: the boost and reset buttons, the
// pause, win, lose and water-fall panels, the "wasted" text, the home loading panel, the boost
// and water effects on the cameras, the coin burst, and a recording ad facade. The visit has
// one spawn point and is started and settled on construction; the store is bound.
class RoamRig {
public:
    explicit RoamRig(TestWorld& world);
    ~RoamRig();

    game::GamePlay& gp();
    GamePlayRig& base() { return *rig_; }
    game::RecordingAdService& ads() { return *ads_; }

    // A parked car out in the open, entered at once.
    game::CarController& driveNewCar(engine::Vec3 at = {0, 0, 40}, int carId = 0);
    // A box volume of that kind, a trigger unless `solid`.
    game::TriggerEvnetSender& volume(game::TriggerType type, engine::Vec3 center, engine::Vec3 size,
                                     bool solid = false, const std::string& name = "Volume");
    // Puts the car there at rest, facing +Z, and lets physics report what it now touches.
    void teleport(game::CarController& car, engine::Vec3 at, engine::Vec3 velocity = {});

private:
    TestWorld& world_;
    std::unique_ptr<GamePlayRig> rig_;
    game::RecordingAdService* ads_ = nullptr;
};

}  // namespace testing_support
