/*
 * Presses the buttons of the open-world game and checks what each does to the car, the panels and
 * the engine. The actions share a few global switches, namely time scale, paused audio, the
 * touch-input collector and isPlayingGame, and most cases are about who changes these and who puts
 * them back. Several actions run on over time, such as a boost, a reset lock or the wasted text,
 * so the cases step frames to just before and just after the moment something should end. Ad
 * requests and analytics events go to a recording service that the cases query afterwards.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/device/Random.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/ColorClamp.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RadialBlur.h"
#include "engine/render/WaterRipple.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/TextLabel.h"
#include "game/core/ConstantValues.h"
#include "game/core/Loading.h"
#include "game/core/RecordingAdService.h"
#include "game/core/SoundManager.h"
#include "game/gameplay/CarController.h"
#include "game/gameplay/DummyCar.h"
#include "game/gameplay/GamePlay.h"
#include "game/gameplay/PlayerController.h"
#include "game/gameplay/dogController.h"
#include "packages/vehicle/ChaseCamera.h"
#include "packages/vehicle/DrivingUi.h"
#include "packages/vehicle/TouchInputs.h"
#include "packages/vehicle/VehicleCar.h"
#include "packages/vehicle/VehicleSettings.h"
#include "tests/game/gameplay/RoamRig.h"
#include "tests/support/TestWorld.h"

namespace game {
namespace {

using engine::Vec3;
using testing_support::RoamRig;
using testing_support::TestWorld;

// Starts with the player on foot and the objective panel still up. A case that needs a car calls
// driveNewCar, and one that needs play in progress calls HideObjectivePanel first.
class ActionsTest : public ::testing::Test {
protected:
    GamePlay& gp() { return rig.gp(); }
    engine::Time& time() { return w.engine().time(); }
    bool audioPaused() { return engine::AudioSystem::of(w.engine()).paused(); }
    // Reads the collector that belongs to the engine, not to the scene, which is why a held nitro
    // could outlast the scene that pressed it.
    float nitroHeld() {
        return vehicle::TouchInputs::of(w.engine()).held(vehicle::TouchControlKind::Nitro);
    }
    std::string boostLabel() { return gp().txtBoostCount->text(); }
    // The button is locked for the whole boost, including the camera's way back, so it doubles as
    // the sign that a boost is running.
    bool boosting() { return !gp().boosterBtn->interactable(); }
    // Runs a whole boost: until the button takes presses again.
    void boostThrough() {
        // The wait is bounded at 1800 steps, so a boost that never ends fails the case instead of
        // hanging it.
        gp().ApplyBoster();
        ASSERT_TRUE(rig.base().stepUntil([&] { return !boosting(); }, 60 * 30));
    }

    TestWorld w;
    RoamRig rig{w};
};

// ---- Boost

TEST_F(ActionsTest, BoostRunsOnNitroPullsTheCameraBackAndReturnsItInASecond) {
    CarController& car = rig.driveNewCar();
    vehicle::ChaseCamera& cam = *gp().vehCamera;
    ASSERT_FLOAT_EQ(cam.distance, 7) << "the car's own distance";
    EXPECT_EQ(boostLabel(), "2");

    // Everything up to the next wait is checked without running a frame, so ApplyBoster has to set
    // it all up within the call.
    gp().ApplyBoster();
    EXPECT_TRUE(car.iscarOnStunt);
    EXPECT_FALSE(car.canSwitchCar);
    EXPECT_TRUE(gp().blurEffect->enabled());
    EXPECT_TRUE(boosting());
    EXPECT_FLOAT_EQ(nitroHeld(), 1);
    EXPECT_TRUE(gp().windEffect->gameObject().activeSelf());
    EXPECT_TRUE(gp().windEffect->isPlaying());
    EXPECT_TRUE(car.boostParticals->activeSelf());
    EXPECT_FLOAT_EQ(car.vehCar->peakTorqueRpm, 20000);
    EXPECT_TRUE(rig.ads().sentEvent("carboster_apply"));

    // After one second the camera is on its way from 7 to 11 but has not arrived, so the pull is
    // gradual.
    w.seconds(1);
    EXPECT_GT(cam.distance, 7.5f) << "pulled back toward 11";
    EXPECT_LT(cam.distance, 11);
    EXPECT_LT(car.vehCar->nitroReserve, 0.9f) << "the held nitro burns the reserve";

    // The boost ends when the reserve falls below 0.08. The frame after that lets the game notice
    // it and release the nitro.
    ASSERT_TRUE(rig.base().stepUntil([&] { return car.vehCar->nitroReserve < 0.08f; }, 600));
    w.frame();
    EXPECT_FLOAT_EQ(nitroHeld(), 0);
    EXPECT_FLOAT_EQ(car.vehCar->peakTorqueRpm, 6000);
    EXPECT_FALSE(gp().windEffect->gameObject().activeSelf());
    EXPECT_FALSE(gp().blurEffect->enabled());
    EXPECT_FALSE(car.boostParticals->activeSelf());
    // The boost is charged when the nitro ends, not when the camera is back, while the button and
    // the car switch stay locked until then.
    EXPECT_EQ(gp().remainingBooster, 1);
    EXPECT_EQ(boostLabel(), "1");
    EXPECT_TRUE(boosting()) << "still locked while the camera returns";
    EXPECT_FALSE(car.canSwitchCar);

    // The way back takes one second; the extra 0.05 s gives the last frame room to finish.
    w.seconds(1.05);
    EXPECT_FLOAT_EQ(cam.distance, 7);
    EXPECT_FALSE(boosting());
    EXPECT_TRUE(car.canSwitchCar);
    EXPECT_FALSE(car.iscarOnStunt);
}

TEST_F(ActionsTest, BoostsGoBelowZeroAndTheLabelReadsAd) {
    CarController& car = rig.driveNewCar();
    // The count starts at 2 and falls to 1, 0 and -1. From 0 downward the label reads AD instead
    // of a number.
    const char* labels[] = {"1", "AD", "AD"};
    for (int i = 0; i < 3; ++i) {
        // Refilled on each round because the boost before it has burned the reserve down to its
        // end level.
        car.vehCar->nitroReserve = 0.2f;  // short boosts
        boostThrough();
        EXPECT_EQ(boostLabel(), labels[i]) << "after boost " << i + 1;
    }
    EXPECT_EQ(gp().remainingBooster, -1) << "the third boost still ran";
}

TEST_F(ActionsTest, ABoostOnAnEmptyReserveEndsAtOnceAndTheCameraJumpsThenReturns) {
    CarController& car = rig.driveNewCar();
    // Already under the 0.08 at which a boost ends, so it starts and finishes inside ApplyBoster.
    // It still costs one boost.
    car.vehCar->nitroReserve = 0.05f;
    gp().ApplyBoster();
    EXPECT_FALSE(gp().blurEffect->enabled()) << "switched on and off before a frame is drawn";
    EXPECT_FLOAT_EQ(car.vehCar->peakTorqueRpm, 6000);
    EXPECT_EQ(gp().remainingBooster, 1);
    EXPECT_FLOAT_EQ(gp().vehCamera->distance, 11) << "the camera at the boost distance";
    // The distance runs evenly from 11 back to 7 in one second, so half a second gives about 9.
    w.seconds(0.5);
    EXPECT_NEAR(gp().vehCamera->distance, 9, 0.2f) << "halfway back";
    w.seconds(0.55);
    EXPECT_FLOAT_EQ(gp().vehCamera->distance, 7);
}

TEST_F(ActionsTest, ABoostCutShortByTheEndOfTheSceneLetsGoOfTheNitro) {
    rig.driveNewCar();
    gp().ApplyBoster();
    // The pause freezes the boost with the nitro still pressed, so its normal end can never come
    // to release it.
    gp().Btn_Pause();
    w.frames(2);
    ASSERT_FLOAT_EQ(nitroHeld(), 1) << "paused mid-boost";
    // Home or reload: another scene replaces this one; the touch-input collector stays.
    w.engine().scenes().add(0, "Home", [](engine::Scene&) {});
    w.engine().scenes().load(0);
    w.frame();
    // The release has to come from the old scene being torn down. Otherwise the collector would
    // hand a pressed nitro to the next scene.
    EXPECT_FLOAT_EQ(nitroHeld(), 0);
}

TEST_F(ActionsTest, ASwitchIsRefusedDuringABoostAndWorksAfterIt) {
    DummyCar& mine = rig.base().placeParkedCar(1, {0, 0, 40});
    // Only 2.2 to the side of the first car, close enough for the driven car to touch it and make
    // it the switch target.
    DummyCar& other = rig.base().placeParkedCar(6, {2.2f, 0, 40});
    CarController& car = rig.base().drive(mine);
    // A handle reads as empty once its object is destroyed, which a raw pointer cannot tell.
    const engine::Handle<CarController> first = &car;
    w.frames(10);
    ASSERT_EQ(gp().triggerDummyCar.get(), &other) << "touching the other car";
    car.vehCar->setDirectInput(0, 1, 0, true, false);  // held on the brakes through the boost

    gp().ApplyBoster();
    gp().SwitchCar();
    EXPECT_TRUE(gp().warringSwitch->activeSelf());
    w.frames(20);
    EXPECT_EQ(gp().currentCar.get(), &car) << "no switch during the boost";

    ASSERT_TRUE(rig.base().stepUntil([&] { return !boosting(); }, 60 * 30));
    // The switch needs the other car to be still in touch after the boost, which is why the brakes
    // were held.
    ASSERT_EQ(gp().triggerDummyCar.get(), &other);
    gp().SwitchCar();
    // The switch is not done when SwitchCar returns, so time is given for the new car to appear
    // and the old one to go.
    w.seconds(0.4);
    ASSERT_TRUE(gp().currentCar);
    // The old car is gone and a plain build may put the new one at its address: compare
    // identities, never the old pointer.
    EXPECT_FALSE(first) << "the first car was left behind";
    EXPECT_EQ(gp().currentCar->gameObject().name(), "Car_6");
    EXPECT_EQ(gp().currentDummyCar.get(), &other) << "switched into the other car";
    EXPECT_FALSE(other.gameObject().activeSelf());
}

// ---- Refuel and repair

TEST_F(ActionsTest, RefuelAndRepairPutThePlayerBackInPlay) {
    CarController& car = rig.driveNewCar();
    struct Case {
        const char* what;
        // A member pointer lets both buttons run through the same steps and checks.
        void (GamePlay::*press)();
        const char* event;
    };
    // The order matters to the checks after the loop. Repair comes last, and its round empties the
    // tank again, so a fuel of 0 there shows that repair does not refuel.
    const Case cases[] = {{"refuel", &GamePlay::Btn_RefilFuel, "carrefuelpopup_continuebtn"},
                          {"repair", &GamePlay::Btn_RefienDamage, "cardamagepopup_continuebtn"}};
    for (const Case& c : cases) {
        // What the HUD's warning leaves behind.
        time().setTimeScale(0.05f);
        engine::AudioSystem::of(w.engine()).setPaused(true);
        car.vehCar->engineRunning = false;
        car.vehCar->fuelTank.fuel = 0;
        car.carHealth = -20;

        (gp().*c.press)();
        EXPECT_FLOAT_EQ(time().timeScale(), 1) << c.what;
        EXPECT_FALSE(audioPaused()) << c.what;
        EXPECT_TRUE(car.vehCar->engineRunning) << c.what;
        EXPECT_TRUE(rig.ads().sentEvent(c.event)) << c.what;
    }
    // The refuel fills the tank, the repair the health; each leaves the other alone.
    EXPECT_FLOAT_EQ(car.vehCar->fuelTank.fuel, 0);
    EXPECT_EQ(car.carHealth, 100);
    // Now the other way round: with health at 40, a refuel must fill the tank to 60 and leave the
    // health as it is.
    car.carHealth = 40;
    gp().Btn_RefilFuel();
    EXPECT_FLOAT_EQ(car.vehCar->fuelTank.fuel, 60);
    EXPECT_EQ(car.carHealth, 40);
}

// ---- Reset

// The random offsets the next reset will draw.
struct Offsets {
    float dx, dz;
};
// Gives the engine's random source a known seed and draws from a second one with the same seed.
// This foretells the reset just as long as both draw x before z with the same bounds, and nothing
// else draws in between.
Offsets nextOffsets(engine::Engine& e, std::uint64_t seed) {
    e.random().reseed(seed);
    engine::Random probe(seed);
    const int dx = probe.range(-20, 20);
    const int dz = probe.range(-20, 20);
    return {static_cast<float>(dx), static_cast<float>(dz)};
}

TEST_F(ActionsTest, ResetBesideAWallTakesTheFirstFreeSpotUprightWithItsHeading) {
    CarController& car = rig.driveNewCar();
    car.transform().setRotation(engine::Quat::euler(12, 30, -8));  // tipped on a kerb
    w.frame();
    const Vec3 from = car.transform().position();
    const Offsets o = nextOffsets(w.engine(), 77);
    // Spots are tested one unit above the car's height, and the car is put down there.
    const float y = from.y + 1;
    // The search starts at the car plus the random offset plus 10 on x and z, and each further
    // spot adds 10 to both. With the first two walled off, the third one, first plus 20, has to
    // win.
    const Vec3 first{from.x + o.dx + 10, y, from.z + o.dz + 10};
    // Walls over the first two spots of the line.
    rig.base().wall(first, {3, 3, 3});
    rig.base().wall(first + Vec3{10, 0, 10}, {3, 3, 3});

    gp().Btn_RestPosition();
    const Vec3 expected = first + Vec3{20, 0, 20};
    EXPECT_LT(engine::distance(car.transform().position(), expected), 1e-3f);
    ASSERT_TRUE(gp().lastTestedPosition);
    EXPECT_LT(engine::distance(*gp().lastTestedPosition, expected), 1e-3f);
    EXPECT_TRUE(gp().positionIsValid);
    // Pitch and roll are cleared and the heading of 30 is kept. Angles may come back as just under
    // 360, so they are wrapped before being compared with 0.
    const Vec3 e = car.transform().eulerAngles();
    EXPECT_NEAR(engine::wrap180(e.x), 0, 0.01f);
    EXPECT_NEAR(engine::wrap180(e.z), 0, 0.01f);
    EXPECT_NEAR(e.y, 30, 0.01f);
    EXPECT_TRUE(car.gameObject().activeSelf());
    EXPECT_FALSE(gp().switchBtnUi->gameObject().activeSelf());
    EXPECT_TRUE(rig.ads().asked(AdSite::RestPosition));
}

TEST_F(ActionsTest, ResetWithNoFreeSpotOnItsLineEndsAndLiftsTheCarWhereItStood) {
    CarController& car = rig.driveNewCar();
    const Vec3 from = car.transform().position();
    // A volume over the whole line: every tested box overlaps it.
    rig.volume(TriggerType::SpiralStunt, from, {4000, 40, 4000});
    w.frames(2);

    // The search has to give up after a limited number of spots. The car then stays where it was,
    // lifted by 1, and must be active again.
    gp().Btn_RestPosition();
    EXPECT_FALSE(gp().positionIsValid);
    EXPECT_LT(engine::distance(car.transform().position(), from + Vec3{0, 1, 0}), 0.05f);
    EXPECT_TRUE(car.gameObject().activeSelf());
    EXPECT_TRUE(w.log().contains("no free spot"));
}

TEST_F(ActionsTest, TwoResetsWithinFiveSecondsTheSecondPressIsRefused) {
    CarController& car = rig.driveNewCar();
    time().setTimeScale(0.05f);
    // Pressed through the button, not by calling the handler, because the lock sits in the
    // button's interactable state.
    ASSERT_EQ(gp().resetBtn->click(), engine::PressResult::Clicked);
    EXPECT_FLOAT_EQ(time().timeScale(), 1);
    const Vec3 after = car.transform().position();

    // Together with the 0.15 s below this makes 5.05 s, so the checks fall on either side of the
    // five-second lock.
    w.seconds(4.9);
    EXPECT_EQ(gp().resetBtn->click(), engine::PressResult::NotInteractable);
    const Vec3 now = car.transform().position();
    // Measured on x and z alone, since the car was set down one unit up and falls in the meantime.
    EXPECT_LT(std::hypot(now.x - after.x, now.z - after.z), 0.5f) << "not moved again";
    w.seconds(0.15);
    EXPECT_TRUE(gp().resetBtn->interactable());
}

// Without a car the call returns before it locks the button or tests a spot.
TEST_F(ActionsTest, ResetOnFootDoesNothing) {
    gp().Btn_RestPosition();
    EXPECT_TRUE(gp().resetBtn->interactable());
    EXPECT_FALSE(gp().lastTestedPosition);
}

// ---- Water

TEST_F(ActionsTest, WaterEndsPlayWastedForTwoSecondsThenTheWaterFallPanel) {
    // Play counts as running only after the objective panel is closed, so there would be nothing
    // for the water to end without this.
    gp().HideObjectivePanel();
    ASSERT_TRUE(gp().isPlayingGame);
    gp().WaterHit();
    EXPECT_FALSE(gp().isPlayingGame);
    EXPECT_FALSE(gp().panelGameplay->activeSelf());
    EXPECT_TRUE(gp().wastedText->activeSelf());
    // Both cameras get the effect, though the player is on foot here.
    for (engine::Camera* cam :
         {gp().waterEffect_Car_Camera.get(), gp().waterEffect_Player_Camera.get()}) {
        EXPECT_TRUE(cam->gameObject().getComponent<engine::WaterRipple>()->enabled());
        EXPECT_TRUE(cam->gameObject().getComponent<engine::ColorClamp>()->enabled());
    }
    EXPECT_TRUE(rig.ads().asked(AdSite::WaterEffect));

    w.seconds(1.9);
    EXPECT_TRUE(gp().currentPlayer);
    EXPECT_FALSE(gp().panelWaterFall->activeSelf());
    // A second splash must not restart the two seconds: the panel is expected 2.05 s after the
    // first one.
    gp().WaterHit();  // a second splash
    w.seconds(0.15);
    EXPECT_FALSE(gp().currentPlayer) << "the character is gone";
    EXPECT_FALSE(gp().wastedText->activeSelf());
    EXPECT_TRUE(gp().panelWaterFall->activeSelf());
    // Leaves time for anything the second splash may have started, which must not bring play back.
    w.seconds(3);
    EXPECT_FALSE(gp().isPlayingGame);
}

// ---- Coins and the ball

TEST_F(ActionsTest, ACoinPaysOneToTwoHundredAndPlaysTheBurst) {
    const int before = ConstantValues::CoinsTotal();
    gp().CollectCoin();
    // The payment is not complete when CollectCoin returns, so the total is read after two
    // seconds. The gain is a whole number from 100 to 199.
    w.seconds(2);
    const int gained = ConstantValues::CoinsTotal() - before;
    EXPECT_GE(gained, 100);
    EXPECT_LE(gained, 199);
    EXPECT_EQ(gp().parCoinsCollect[0]->playCount(), 1);
}

TEST_F(ActionsTest, TheBallButtonAsksTheDogToThrow) {
    gp().Btn_BallThrow();
    // The throw is passed on as a request on the dog, while the animation fires on the player.
    EXPECT_TRUE(gp().currentDog->nextBall);
    EXPECT_EQ(gp().currentPlayer->playerAnimator->timesFired("BallThrow"), 1);
    EXPECT_TRUE(rig.ads().sentEvent("throwdogball"));
}

// ---- Pause, resume, home, reload

TEST_F(ActionsTest, ResumeAppliesAControlSchemeChangedWhilePaused) {
    gp().HideObjectivePanel();
    // Sets a known starting scheme, so the change to 2 made during the pause can be told apart
    // from it.
    ConstantValues::set_ControlIndex(0);
    gp().Btn_Pause();
    EXPECT_TRUE(gp().panelPause->activeSelf());
    EXPECT_FLOAT_EQ(time().timeScale(), 0);
    EXPECT_TRUE(audioPaused());
    EXPECT_FALSE(gp().isPlayingGame);

    ConstantValues::set_ControlIndex(2);  // the pause menu's settings
    // Frames still pass while time stands still, so a scheme applied by a per-frame check would
    // show here.
    w.frames(3);
    EXPECT_EQ(gp().vehSetting->controllerTypeIndex(), 0) << "not before resume";
    gp().Btn_Resume();
    EXPECT_EQ(gp().vehSetting->controllerTypeIndex(), 2);
    EXPECT_FALSE(gp().panelPause->activeSelf());
    EXPECT_FLOAT_EQ(time().timeScale(), 1);
    EXPECT_FALSE(audioPaused());
    EXPECT_TRUE(gp().isPlayingGame);
    const std::vector<std::string> events = rig.ads().events();
    EXPECT_NE(std::find(events.begin(), events.end(), "pause_btn"), events.end());
    EXPECT_NE(std::find(events.begin(), events.end(), "resume_btn"), events.end());
}

// What the window does when it loses focus or is minimised: play in progress pauses, on foot
// or driving; the objective panel stays as it is.
TEST_F(ActionsTest, LosingFocusDuringPlayOpensThePausePanel) {
    // Notes the panel while focus is lost, then gives focus back before returning. The checks
    // after it therefore also show that regaining focus does not resume the game.
    auto loseAndRegainFocus = [&] {
        w.engine().applicationPause(true);
        const bool paused = gp().panelPause->activeSelf();
        w.engine().applicationPause(false);
        w.frames(2);
        return paused;
    };
    EXPECT_FALSE(loseAndRegainFocus()) << "the objective panel is up";
    EXPECT_FLOAT_EQ(time().timeScale(), 1);

    gp().HideObjectivePanel();
    for (const bool driving : {false, true}) {
        SCOPED_TRACE(driving ? "driving" : "on foot");
        if (driving) rig.driveNewCar();
        EXPECT_TRUE(loseAndRegainFocus());
        EXPECT_TRUE(gp().panelPause->activeSelf()) << "back in focus, the panel waits";
        EXPECT_FLOAT_EQ(time().timeScale(), 0);
        EXPECT_TRUE(audioPaused());
        EXPECT_FALSE(rig.ads().asked(AdSite::Pause)) << "no ad for a press never made";
        // Resuming also puts play back in progress, which the second round, now in a car, depends
        // on.
        gp().Btn_Resume();
        EXPECT_TRUE(gp().isPlayingGame);
        EXPECT_FLOAT_EQ(time().timeScale(), 1);
    }
}

TEST_F(ActionsTest, HomeShowsTheLoadingPanelAndLetsTimeRun) {
    // Pausing first gives Btn_Home a stopped clock and silent audio to undo; without this the
    // later checks would pass anyway.
    gp().Btn_Pause();
    gp().Btn_Home();
    EXPECT_TRUE(gp().panelLoadinghome->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(time().timeScale(), 1);
    EXPECT_FALSE(audioPaused());
    EXPECT_TRUE(rig.ads().sentEvent("home_btn"));
}

TEST_F(ActionsTest, ReloadLoadsTheGameplaySceneAtOnce) {
    w.engine().scenes().add(4, "GamePlay",
                            [](engine::Scene& s) { s.createObject("ReloadedGamePlay"); });
    gp().Btn_Pause();
    gp().Btn_ReloadScene();
    EXPECT_FALSE(gp().playerCanvas->gameObject().activeSelf());
    EXPECT_FALSE(gp().vehCanvas->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(time().timeScale(), 1);
    EXPECT_FALSE(audioPaused());
    // The load takes effect at the next frame, so the canvases and time scale above are checked on
    // the old scene.
    w.frame();
    EXPECT_EQ(w.engine().scenes().activeIndex(), 4);
    EXPECT_NE(w.engine().find("ReloadedGamePlay"), nullptr);
}

// ---- Level won and failed

// Where in the end of a level the sound is asked for: a sound manager without clips writes a
// line for each request, and the sink notes whether audio was paused at that moment.
class LevelEndTest : public ActionsTest {
protected:
    LevelEndTest() {
        w.object("SoundManager").addComponent<SoundManager>();
        // The sink runs inside the logging call, so audioPaused gives the state at the very moment
        // of the request. Lines that do not begin with the arrow are not sound requests and are
        // skipped.
        sink = w.log().addSink([this](engine::LogLevel, std::string_view text) {
            if (text.rfind("=> ", 0) == 0) pausedAtSound.push_back(audioPaused());
        });
    }
    // The sink captures this and writes to pausedAtSound, while the log lives on in the base
    // class. Left in place, it could be called during teardown with the vector already gone.
    ~LevelEndTest() override { w.log().removeSink(sink); }

    int sink = 0;
    std::vector<bool> pausedAtSound;
};

TEST_F(LevelEndTest, WonAsksForTheSoundThenPausesAudio) {
    gp().HideObjectivePanel();
    // Drops requests made while play was starting, so exactly one entry is left to check.
    pausedAtSound.clear();
    gp().LvlWon();
    ASSERT_EQ(pausedAtSound.size(), 1u);
    EXPECT_FALSE(pausedAtSound[0]);
    EXPECT_TRUE(audioPaused());
    EXPECT_FLOAT_EQ(time().timeScale(), 0.05f);
    EXPECT_FALSE(gp().isPlayingGame);
    EXPECT_TRUE(gp().panelWin->activeSelf());
    EXPECT_TRUE(rig.ads().sentEvent("levelWin"));
}

// The reverse of the winning order: here the audio is already paused when the sound is asked for.
TEST_F(LevelEndTest, FailedPausesAudioThenAsksForTheSound) {
    gp().HideObjectivePanel();
    pausedAtSound.clear();
    gp().LvlFail();
    ASSERT_EQ(pausedAtSound.size(), 1u);
    EXPECT_TRUE(pausedAtSound[0]);
    EXPECT_FLOAT_EQ(time().timeScale(), 0.05f);
    EXPECT_FALSE(gp().isPlayingGame);
    EXPECT_TRUE(gp().panelLose->activeSelf());
    EXPECT_TRUE(rig.ads().sentEvent("levelfailed"));
}

// ---- Brake lights

TEST_F(ActionsTest, BrakeLightsFollowTheButtonAndGoOffOnceANewCarSettles) {
    DummyCar& parked = rig.base().placeParkedCar(2, {0, 0, 40});
    CarController& car = rig.base().drive(parked);
    // The car gets its own material before the lights are switched, as the emission keyword is set
    // on carBrake.
    car.carBrake = engine::Material::create("brake");
    gp().SetMatEmisssion(true);
    EXPECT_TRUE(car.carBrake->isKeywordEnabled("_EMISSION"));
    w.seconds(0.55);
    EXPECT_FALSE(car.carBrake->isKeywordEnabled("_EMISSION")) << "off 0.5 s after the car came";
    // The switch-off after settling happens once; from then on the lights follow the calls alone.
    gp().SetMatEmisssion(true);
    EXPECT_TRUE(car.carBrake->isKeywordEnabled("_EMISSION"));
    gp().SetMatEmisssion(false);
    EXPECT_FALSE(car.carBrake->isKeywordEnabled("_EMISSION"));
}

}  // namespace
}  // namespace game
