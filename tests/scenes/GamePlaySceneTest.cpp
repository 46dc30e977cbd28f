/*
 * Loads the gameplay scene and checks it from the outside: object names, template tables, the
 * state at the start of a visit, and a short play-through using its buttons. The fixture only
 * registers the scene, and each test calls load itself, so stored values and device settings can
 * be put in place first. Objects are found by unique name, the controller gives access to cars and
 * player, and the log is read for anything worse than information. Actions need a few frames
 * before their effects are checked.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/device/Device.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMatrix.h"
#include "engine/physics/Physics3D.h"
#include "engine/render/Animator.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiSystem.h"
#include "game/core/SceneNames.h"
#include "game/gameplay/CarController.h"
#include "game/gameplay/DummyCar.h"
#include "game/gameplay/GamePlay.h"
#include "game/gameplay/PlayerController.h"
#include "packages/character/Walker.h"
#include "packages/traffic/TrafficSpawner.h"
#include "packages/vehicle/VehicleCar.h"
#include "scenes/GamePlayScene.h"
#include "scenes/content/CarCatalog.h"
#include "scenes/content/CharacterCatalog.h"
#include "scenes/content/PhysicsLayers.h"
#include "tests/support/TestWorld.h"

namespace scenes {
namespace {

using engine::Vec3;
using testing_support::TestWorld;

class GamePlaySceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        w.engine().device().setSystemMemoryMb(4096);
        w.engine().scenes().add(game::Scenes::GamePlay.index,
                                std::string(game::Scenes::GamePlay.name), buildGamePlayScene);
    }

    // Loads or reloads the scene and returns the new controller. References taken from an earlier
    // load should not be used after another call.
    game::GamePlay& load() {
        w.engine().loadSceneNow(game::Scenes::GamePlay.index);
        if (!game::GamePlay::instance) throw std::runtime_error("no controller");
        return *game::GamePlay::instance;
    }
    // Unlike a lookup limited to active objects, this includes hidden ones, so a closed panel can
    // be fetched and its state read. A duplicate name throws just as a missing one does, because
    // scripts that search by name need a single match.
    engine::GameObject& one(const std::string& name) {
        const auto all = w.engine().findAllNamed(name, false);
        if (all.size() != 1)
            throw std::runtime_error(name + ": " + std::to_string(all.size()) + " objects");
        return *all.front();
    }
    engine::PressResult press(const std::string& name) {
        return engine::UiSystem::of(w.engine()).press(*one(name).getComponent<engine::Button>());
    }
    std::vector<std::string> problems() const {
        std::vector<std::string> out;
        // The const_cast is there because log() cannot be called on a const world; the entries are
        // only read.
        for (const auto& e : const_cast<TestWorld&>(w).log().entries())
            if (e.level != engine::LogLevel::Info) out.push_back(e.text);
        return out;
    }

    TestWorld w;
};

TEST_F(GamePlaySceneTest, CarriesTheObjectsPlayScriptsFindByName) {
    load();
    for (const char* name : {"GamePlay",
                             "Environment",
                             "staticProps",
                             "unstaticProps",
                             "Ramps",
                             "Water",
                             "ObjectivePanel",
                             "Btn_HideObjective",
                             "panelGameplay",
                             "txtCoinsCount",
                             "driveBtnUi",
                             "exitBtnUi",
                             "switchBtnUi",
                             "warringExit",
                             "warringSwitch",
                             "vehCamera",
                             "vehCanvas",
                             "playerCamera",
                             "playerCanvas",
                             "playerPos",
                             "ParkedCars",
                             "TrafficManager",
                             "TrafficSpawner",
                             "txtSpeed",
                             "txtGear",
                             "FootStick",
                             "MissionsManager",
                             "panelMission",
                             "panelLoading",
                             "countingPopup",
                             "paenlRemaiingTime",
                             "paenlMissionState",
                             "exitMission",
                             "exitPopup",
                             "panelWin",
                             "panelLose",
                             "fuelWarning",
                             "damageWarning",
                             "RampButton",
                             "jumpButton",
                             "springJumpButton",
                             "InstantiatedRamp",
                             "bgAirtime",
                             "bgdistance"})
        EXPECT_NO_THROW(one(name)) << name;
    // These are the parking places carPos_0 to carPos_7, one for each of the eight parked cars.
    for (int i = 0; i < 8; ++i) EXPECT_NO_THROW(one("carPos_" + std::to_string(i)));
}

TEST_F(GamePlaySceneTest, TemplateTablesFollowTheCatalogues) {
    game::GamePlay& gp = load();
    // Sizes are asserted before the loop, which uses one index for the drivable table, the parked
    // table and the catalogue alike. A reordered table would give the player a different car from
    // the one parked there.
    ASSERT_EQ(gp.cars.size(), CarCatalog::count());
    ASSERT_EQ(gp.dummyCars.size(), CarCatalog::count());
    EXPECT_GE(gp.cars.size(), 8u);
    EXPECT_EQ(gp.carPos.size(), gp.dummyCars.size()) << "no more spots than parked cars";
    EXPECT_GE(gp.carControllers.size(), 3u);
    EXPECT_EQ(gp.carControllers.size(), CharacterCatalog::count());
    EXPECT_GE(gp.dogControllers.size(), 1u);

    // Drivable car i and parked car i are catalogue car i.
    std::set<float> topSpeeds;
    for (std::size_t i = 0; i < gp.cars.size(); ++i) {
        SCOPED_TRACE(i);
        // The drivable car and its parked twin are created 50 units up and 20 units apart, so they
        // meet neither the city nor each other.
        engine::GameObject& car = w.engine().instantiate(gp.cars[i], {0, 50, 0}, {});
        auto* controller = car.getComponent<game::CarController>();
        ASSERT_NE(controller, nullptr);
        ASSERT_TRUE(controller->vehCar);
        // Exact equality is intended: the speed should be the catalogue's own number, not a
        // recalculated one.
        EXPECT_EQ(controller->vehCar->handling.maxSpeed, CarCatalog::at(int(i)).handling.maxSpeed);
        EXPECT_TRUE(controller->leftGate && controller->rightGate && controller->carRb &&
                    controller->carBrake && controller->boostParticals && controller->stunt);
        // The boost effect must start switched off, or each new car would appear with it already
        // showing.
        EXPECT_FALSE(controller->boostParticals->activeSelf());
        topSpeeds.insert(controller->vehCar->handling.maxSpeed);
        engine::GameObject& parked = w.engine().instantiate(gp.dummyCars[i], {0, 50, 20}, {});
        auto* dummy = parked.getComponent<game::DummyCar>();
        ASSERT_NE(dummy, nullptr);
        EXPECT_EQ(dummy->carId, int(i));
        EXPECT_EQ(dummy->fuelCount, CarCatalog::FullTank);
        // Both are destroyed at once, so the next pair does not appear inside this one.
        w.engine().destroyImmediate(car);
        w.engine().destroyImmediate(parked);
    }
    // A set drops duplicates, so two cars sharing a top speed would make it smaller than the
    // table.
    EXPECT_EQ(topSpeeds.size(), gp.cars.size()) << "every car drives differently";
}

TEST_F(GamePlaySceneTest, AVisitStartsCleanWithEveryParkedCarOnAFreeSpot) {
    // The saved coins and car number go into the store before the load, because they are what this
    // visit is expected to start from.
    w.engine().store().setInt("Coins_", 480);
    w.engine().store().setInt("Test_Drive_Car_", 7);
    game::GamePlay& gp = load();
    w.frames(30);
    EXPECT_EQ(problems(), std::vector<std::string>{});
    EXPECT_EQ(one("txtCoinsCount").getComponent<engine::TextLabel>()->text(), "480");
    EXPECT_EQ(gp.trafficSpawner->maxTrafficCars, 5);

    std::vector<game::DummyCar*> parked;
    // The car order matters below: the last entry is expected to be the stored car, number 7, on
    // the spot next to the start.
    gp.carPar->getComponentsInChildren(parked, true);
    ASSERT_EQ(parked.size(), 8u);
    std::set<int> ids;
    for (auto* p : parked) ids.insert(p->carId);
    // Eight different ids among eight cars mean that no catalogue car is parked twice.
    EXPECT_EQ(ids.size(), 8u);
    EXPECT_EQ(parked.back()->carId, 7);
    EXPECT_LT(engine::distance(parked.back()->transform().position(),
                               gp.playerPos->transform().position()),
              6.0f)
        << "the visit's car waits beside the start";

    // Nothing solid but the ground and the car itself where each car stands.
    auto& physics = engine::Physics3D::of(w.engine());
    // The ground and the parked-car layer are taken out of the mask, since each car would
    // otherwise hit its own collider and the road. Leaving out the whole layer means that car
    // against car is not tested here; the plan's test covers that with its spacing of more than 8
    // units.
    const std::uint32_t mask = engine::AllLayers & ~engine::layerBit(PhysicsLayers::Ground) &
                               ~engine::layerBit(PhysicsLayers::ParkedCar);
    for (auto* p : parked) {
        std::vector<engine::Collider*> hits;
        // The box turns with the car, so it fits cars parked at an angle to the grid axes. It is
        // raised by 1 to stay above kerbs and uneven ground.
        physics.overlapBox(p->transform().position() + Vec3{0, 1, 0}, {1.2f, 0.7f, 2.8f},
                           p->transform().rotation(), hits, mask, false);
        EXPECT_TRUE(hits.empty()) << p->gameObject().name() << " touches "
                                  << (hits.empty() ? "" : hits.front()->gameObject().name());
    }
    // The character stands at the start, on the pavement.
    ASSERT_TRUE(gp.currentPlayer);
    // The limit is tight because the character should stand at the marker itself, while the car
    // only has to be near it.
    EXPECT_LT(engine::distance(gp.currentPlayer->transform().position(),
                               gp.playerPos->transform().position()),
              0.3f);
}

// The controller's own log lines (the traffic count as a visit starts, entering and leaving a
// car) are a developer's: a player's build writes none of them.
TEST_F(GamePlaySceneTest, TheControllersLogLinesComeOnlyInADevelopersBuild) {
    for (const bool developer : {false, true}) {
        SCOPED_TRACE(developer ? "developer's build" : "player's build");
        // The build flag is set before the load, because the controller's debug setting and its
        // first log line are decided as the visit starts.
        w.engine().device().setDebugBuild(developer);
        const auto trafficLines = [this] {
            int n = 0;
            for (const auto& e : w.log().entries())
                if (e.text == "Traffic Count  => 5") ++n;
            return n;
        };
        // Both passes share one world and its log keeps growing, so each pass counts only the
        // lines added since its own load.
        const int before = trafficLines();
        const game::GamePlay& gp = load();
        w.frames(2);
        EXPECT_EQ(gp.allowDebug, developer);
        EXPECT_EQ(trafficLines() - before, developer ? 1 : 0);
    }
}

// The objective card and the intro shot its hooks switch on are up before the first frame, so
// the first picture of the city is the intro, not the player's view.
TEST_F(GamePlaySceneTest, TheObjectiveCardAndItsIntroShotAreUpAsTheSceneComesUp) {
    // No frame is run after the load. Running one would hide a card that only appears during the
    // first update.
    load();
    EXPECT_TRUE(one("ObjectivePanel").activeSelf());
    EXPECT_TRUE(one("introCamera").activeSelf());
}

// The intro shot's hooks turn it while it shows and hold it still once the card is dismissed.
TEST_F(GamePlaySceneTest, TheIntroShotTurnsOnlyWhileItShows) {
    load();
    engine::Transform& pivot = one("CityIntro").transform();
    w.frames(2);
    // The angle is read after two frames, so the comparison starts from a shot that is already
    // running.
    const float before = pivot.eulerAngles().y;
    w.frames(20);
    const float shown = pivot.eulerAngles().y;
    EXPECT_GT(std::abs(shown - before), 0.5f);
    press("Btn_HideObjective");
    // One frame lets the dismissal take effect before the resting angle is read. From then on,
    // twenty frames must leave it unchanged.
    w.frames(1);
    const float hidden = pivot.eulerAngles().y;
    w.frames(20);
    EXPECT_FLOAT_EQ(pivot.eulerAngles().y, hidden);
}

TEST_F(GamePlaySceneTest, PlayedThroughItsButtons) {
    game::GamePlay& gp = load();
    w.frames(20);
    EXPECT_EQ(press("Btn_HideObjective"), engine::PressResult::Clicked);
    EXPECT_FALSE(one("ObjectivePanel").activeSelf());
    EXPECT_TRUE(gp.isPlayingGame);

    // Step up to the car parked beside the start.
    game::DummyCar* visitCar = nullptr;
    std::vector<game::DummyCar*> parked;
    gp.carPar->getComponentsInChildren(parked, true);
    visitCar = parked.back();
    const Vec3 carAt = visitCar->transform().position();
    // Places the player 55% of the way to the car. The car is less than 6 units from the start, so
    // the remaining 45% is under 2.7 units, close enough for the drive button to be offered.
    gp.currentPlayer->transform().setPosition(
        engine::lerp(gp.playerPos->transform().position(), carAt, 0.55f));
    w.frames(5);
    ASSERT_TRUE(one("driveBtnUi").activeSelf());
    EXPECT_EQ(press("driveBtnUi"), engine::PressResult::Clicked);
    ASSERT_TRUE(gp.currentCar);
    EXPECT_TRUE(one("vehCanvas").activeSelf());
    // The parked car is hidden while its drivable counterpart is in use. It is not destroyed,
    // because it comes back when the player gets out.
    EXPECT_FALSE(visitCar->gameObject().activeSelf());

    // A short drive on the keyboard, then out.
    w.engine().input().setKey("w", true);
    w.seconds(1.5);
    w.engine().input().setKey("w", false);
    EXPECT_GT(gp.currentCar->vehCar->speed(), 5) << "the car drives";
    EXPECT_TRUE(gp.currentCar->vehCar->isGrounded());
    // The key is already up, and a few frames pass before the exit button is expected.
    w.frames(3);
    ASSERT_TRUE(one("exitBtnUi").activeSelf());
    EXPECT_EQ(press("exitBtnUi"), engine::PressResult::Clicked);
    // Getting out takes time, so the test waits for the controller to let go of the car. The limit
    // of 900 frames, 15 seconds at 60 frames a second, turns an exit that never finishes into a
    // failure instead of a hang.
    for (int i = 0; i < 900 && gp.currentCar; ++i) w.frame();
    ASSERT_FALSE(gp.currentCar);
    EXPECT_TRUE(visitCar->gameObject().activeSelf());
    // The parked car must reappear where the drive ended, not on the spot it left.
    EXPECT_GT(engine::distance(visitCar->transform().position(), carAt), 3.0f);
    EXPECT_TRUE(gp.currentPlayer->gameObject().activeSelf());
    // Put beside the car, against it: the drive button is on offer without a step.
    w.frames(10);
    EXPECT_TRUE(one("driveBtnUi").activeSelf());
    // The car on offer is the same object as before the drive, so it can be entered again.
    EXPECT_EQ(gp.currentDummyCar.get(), visitCar);
    EXPECT_EQ(problems(), std::vector<std::string>{});
}

// The driven car answers the end of a stunt animation: the event its animator fires (here by
// the test, as a clip would) gives the game its full speed back.
TEST_F(GamePlaySceneTest, TheDrivenCarTakesTheStuntAnimationsHandBack) {
    game::GamePlay& gp = load();
    w.frames(20);
    press("Btn_HideObjective");
    std::vector<game::DummyCar*> parked;
    gp.carPar->getComponentsInChildren(parked, true);
    // Uses the same 55% step as the play-through to bring the drive button within reach.
    gp.currentPlayer->transform().setPosition(engine::lerp(
        gp.playerPos->transform().position(), parked.back()->transform().position(), 0.55f));
    w.frames(5);
    ASSERT_EQ(press("driveBtnUi"), engine::PressResult::Clicked);
    ASSERT_TRUE(gp.currentCar);
    auto* animator = gp.currentCar->gameObject().getComponent<engine::Animator>();
    ASSERT_NE(animator, nullptr);
    // Slow motion is set by hand so that the event has something to undo; at normal speed the last
    // check would pass without it.
    w.engine().time().setTimeScale(0.05f);
    // The name must match the handler's spelling exactly as written here. The returned true shows
    // that something on the car answered the event.
    EXPECT_TRUE(animator->fireEvent("ResetTimescele"));
    EXPECT_FLOAT_EQ(w.engine().time().timeScale(), 1);
}

}  // namespace
}  // namespace scenes
