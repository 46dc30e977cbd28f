#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "tests/support/TestWorld.h"

namespace engine {
class GameObject;
class Rigidbody;
}  // namespace engine

namespace game {
class CarController;
class DummyCar;
class GamePlay;
}  // namespace game

namespace testing_support {

// The smallest gameplay scene: flat ground, a controller with small car, character and dog
// templates, spawn points in a row along +X, plain objects for the buttons, warnings and panels,
// both cameras and a traffic spawner. Built like a scene (one construction batch); the visit
// starts on the first frame.
struct GamePlayRigOptions {
    int carTemplates = 8;
    int spawnPoints = 8;
    int characters = 3;
    int dogs = 1;
    float spawnSpacing = 12;
    bool allowDebug = false;
};

class GamePlayRig {
public:
    // Layers of the rig's cars: their side volumes see neither the ground nor their own car.
    static constexpr int GroundLayer = 8;
    static constexpr int CarLayer = 9;
    static constexpr int GateLayer = 10;
    // Centre of a side volume from the car's axis: the character put there stands against the
    // parked car, within its touch volume, as in the game.
    static constexpr float GateOffset = 1.6f;

    explicit GamePlayRig(TestWorld& world, GamePlayRigOptions options = {});
    ~GamePlayRig();

    game::GamePlay& gp() { return *gp_; }
    engine::GameObject& object(const std::string& name);

    // Parked cars placed so far, in spawn order.
    std::vector<game::DummyCar*> parkedCars() const;
    // A parked car of template `carId` at a pose of the test's choosing, outside the spawn
    // points (for contacts and switching).
    game::DummyCar& placeParkedCar(int carId, engine::Vec3 at, float yaw = 0);
    // A static box, e.g. a wall beside a car.
    engine::GameObject& wall(engine::Vec3 center, engine::Vec3 size);
    // Records the parked car as touched on foot and presses drive: the car is then driven.
    game::CarController& drive(game::DummyCar& parked);
    // Steps frames until `done` or `maxFrames`; true when `done` held.
    template <class F>
    bool stepUntil(F done, int maxFrames = 600) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            world_.frame();
        }
        return done();
    }

private:
    TestWorld& world_;
    game::GamePlay* gp_ = nullptr;
};

// A button the player can see: assigned and its object shown.
inline bool shown(const engine::Handle<engine::Button>& b) {
    return b && b->gameObject().activeSelf();
}

// A test over a rig with one spawn point, started and settled, the progress store bound.
class GamePlayRigTest : public ::testing::Test {
protected:
    GamePlayRigTest();
    ~GamePlayRigTest() override;
    game::GamePlay& gp() { return rig->gp(); }

    TestWorld w;
    std::unique_ptr<GamePlayRig> rig;
};

}  // namespace testing_support
