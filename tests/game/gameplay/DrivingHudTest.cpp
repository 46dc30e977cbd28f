/*
 * Runs the driving HUD, the touch pedals and the panel fader against a real driven car, frame by
 * frame. The HUD cases change the car's fuel, health, control or height, let a frame pass and then
 * read the gauges, panels, time scale and coins that result. The pedal cases press and release
 * buttons whose input ramps over frames and reaches the shared touch-input collector. Time scale,
 * paused audio and the coin total are shared state, so the cases compare coins with a value read
 * beforehand. The two fixtures build their UI between beginConstruction and endConstruction and
 * then let frames run before a case starts.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiPlace.h"
#include "engine/ui/UiSystem.h"
#include "game/core/ConstantValues.h"
#include "game/gameplay/ActiveCarView.h"
#include "game/gameplay/CarController.h"
#include "game/gameplay/DriveControlButton.h"
#include "game/gameplay/GamePlay.h"
#include "game/gameplay/UiUpdate.h"
#include "game/missions/CarJump.h"
#include "game/missions/StuntActivator.h"
#include "packages/vehicle/TouchInputs.h"
#include "packages/vehicle/VehicleCar.h"
#include "tests/game/gameplay/RoamRig.h"

namespace game {
namespace {

using engine::GameObject;
using testing_support::GamePlayRig;
using testing_support::RoamRig;
using testing_support::TestWorld;

// The number is cut to a whole, its sign dropped, and zeros put in front up to three digits. The
// zeros are grey and the rest takes speedColor: 7.9 gives a grey 00 and a black 7. A speed of 0
// still keeps one black digit, and four digits get no grey part at all.
TEST(HudTexts, SpeedLeadingZerosInTheDefaultColour) {
    const std::string grey = "<color=#808080FF>";
    const std::string black = "<color=#000000FF>";
    const struct {
        float speed;
        std::string text;
    } cases[] = {
        {0, grey + "00</color>" + black + "0</color>"},
        {7.9f, grey + "00</color>" + black + "7</color>"},
        {45, grey + "0</color>" + black + "45</color>"},
        {-45, grey + "0</color>" + black + "45</color>"},  // reversing: no sign
        {120, black + "120</color>"},
        {1234.5f, black + "1234</color>"},
    };
    TestWorld w;
    auto& hud = w.object("Hud").addComponent<UiUpdate>();
    hud.txtSpeed = &w.object("txtSpeed").addComponent<engine::TextLabel>();
    for (const auto& c : cases) {
        hud.UpdateSpeed(c.speed);
        EXPECT_EQ(hud.txtSpeed->text(), c.text) << c.speed;
    }
    // The same speed again after something else wrote to the label, or in a new colour: written
    // anew.
    hud.txtSpeed->setText("");
    hud.UpdateSpeed(1234.5f);
    EXPECT_EQ(hud.txtSpeed->text(), black + "1234</color>");
    hud.speedColor = {1, 1, 1, 1};
    hud.UpdateSpeed(1234.5f);
    EXPECT_EQ(hud.txtSpeed->text(), "<color=#FFFFFFFF>1234</color>");
}

// Hundredths are cut, not rounded, so 1.999 reads 1:99 and never 2:00. A negative time reads as
// zero.
TEST(HudTexts, AirTimeInSecondsAndHundredths) {
    const struct {
        float seconds;
        const char* text;
    } cases[] = {{0, "0:00s"}, {-1, "0:00s"}, {1.999f, "1:99s"}, {2.345f, "2:34s"}, {12, "12:00s"}};
    for (const auto& c : cases)
        EXPECT_EQ(UiUpdate::AirTime_Convert(c.seconds), c.text) << c.seconds;
}

// A driven car at rest on open ground, under a HUD with every reference set.
class DrivingHudTest : public ::testing::Test {
protected:
    // The car comes first because its resting place is needed by hold and land. The HUD's
    // references are set inside the construction bracket, before the two frames in which it first
    // runs.
    DrivingHudTest() {
        car = &rig.driveNewCar();
        rest = car->transform().position();
        engine::Engine& e = w.engine();
        e.beginConstruction();
        GameObject& o = w.object("Hud");
        hud = &o.addComponent<UiUpdate>();
        hud->txtSpeed = &w.object("txtSpeed", &o).addComponent<engine::TextLabel>();
        hud->txtGear = &w.object("txtGear", &o).addComponent<engine::TextLabel>();
        hud->fuelFillAmount = &w.object("fuel", &o).addComponent<engine::Image>();
        hud->damageFillAmount = &w.object("health", &o).addComponent<engine::Image>();
        hud->fuelWarning = &w.object("fuelWarning", &o);
        hud->damageWarning = &w.object("damageWarning", &o);
        hud->exitBtn = rig.gp().exitBtnUi;
        hud->bgAirtime = &w.object("bgAirtime", &o);
        hud->bgdistance = &w.object("bgdistance", &o);
        hud->txtcarAirTime =
            &w.object("txtcarAirTime", hud->bgAirtime.get()).addComponent<engine::TextLabel>();
        hud->txtcarAirDistance =
            &w.object("txtcarAirDistance", hud->bgdistance.get()).addComponent<engine::TextLabel>();
        // The HUD's ground ray takes a bit mask, not a layer number, hence the shift. Its reach of
        // 3 divides the cases below: a car held 1.5 up is still near the ground, one held 20 up is
        // in a jump.
        hud->carRayhitLayer = 1u << GamePlayRig::GroundLayer;
        hud->carRaycatDistance = 3;
        GameObject& props = w.object("Props");
        jump = &props.addComponent<CarJump>();
        jump->jumpButton = &w.object("jumpButton");
        ramp = &props.addComponent<StuntActivator>();
        ramp->RampButton = &w.object("RampButton");
        e.endConstruction();
        w.frames(2);
    }

    bool shown(const engine::Handle<GameObject>& x) { return x && x->activeSelf(); }
    engine::Time& time() { return w.engine().time(); }
    // Held in the air by a kinematic body, `height` above where it rested.
    void hold(float height) {
        // Kinematic, so that gravity cannot pull the car down while air time is counted. The frame
        // run here already counts toward that time.
        car->carRb->setKinematic(true);
        car->transform().setPosition(rest + engine::Vec3{0, height, 0});
        w.frame();
    }
    // Puts the car back at rest, gives it to the physics again and waits at most 120 steps for the
    // wheels to touch. The extra frame lets the HUD see the landing.
    void land() {
        car->transform().setPosition(rest);
        car->carRb->setKinematic(false);
        ASSERT_TRUE(rig.base().stepUntil([&] { return car->vehCar->isGrounded(); }, 120));
        w.frame();
    }

    TestWorld w;
    // Built from w, so it has to be declared after it: members are constructed in the order of
    // declaration.
    RoamRig rig{w};
    CarController* car = nullptr;
    engine::Vec3 rest{};
    UiUpdate* hud = nullptr;
    CarJump* jump = nullptr;
    StuntActivator* ramp = nullptr;
};

TEST_F(DrivingHudTest, GaugesFollowTheCar) {
    // Half of a tank of 60 gives 0.5, and 40 of 100 health gives 0.4. Both are above their warning
    // limits, so neither panel may show.
    car->vehCar->fuelTank.fuel = 30;
    car->carHealth = 40;
    w.frame();
    EXPECT_FLOAT_EQ(hud->fuelFillAmount->fillAmount(), 0.5f);
    EXPECT_FLOAT_EQ(hud->damageFillAmount->fillAmount(), 0.4f);
    EXPECT_EQ(hud->txtGear->text(), std::to_string(car->vehCar->currentGear()));
    EXPECT_FALSE(shown(hud->fuelWarning));
    EXPECT_FALSE(shown(hud->damageWarning));
}

TEST_F(DrivingHudTest, FuelAtATenthStopsPlayOnceAndRefuelingEndsIt) {
    car->vehCar->fuelTank.fuel = 6;  // exactly 10 % of 60
    w.frame();
    EXPECT_TRUE(shown(hud->fuelWarning));
    // At exactly a tenth the warning is already due. It slows time, stops the engine and pauses
    // the audio in the same frame.
    EXPECT_FLOAT_EQ(time().timeScale(), UiUpdate::WarningTimeScale);
    EXPECT_FALSE(car->vehCar->engineRunning);
    EXPECT_TRUE(engine::AudioSystem::of(w.engine()).paused());
    time().setTimeScale(0.5f);  // set by someone else: the warning does not fight it each frame
    w.frame();
    EXPECT_FLOAT_EQ(time().timeScale(), 0.5f);
    // The refill puts the gauge back above a tenth, so the next HUD frame closes the warning, and
    // time is back at full speed.
    rig.gp().Btn_RefilFuel();
    w.frame();
    EXPECT_FALSE(shown(hud->fuelWarning));
    EXPECT_FLOAT_EQ(time().timeScale(), 1);
}

TEST_F(DrivingHudTest, AWarningNeverLiftsAPause) {
    // A time scale of 0 means paused, and the warning must not turn that into slow motion. The
    // panel still opens, and the slowing stays owed until time runs again.
    time().setTimeScale(0);
    car->vehCar->fuelTank.fuel = 1;
    w.frame();
    EXPECT_TRUE(shown(hud->fuelWarning));
    EXPECT_FLOAT_EQ(time().timeScale(), 0);
    time().setTimeScale(1);  // resumed: the warning slows the game now
    w.frame();
    EXPECT_FLOAT_EQ(time().timeScale(), UiUpdate::WarningTimeScale);
}

TEST_F(DrivingHudTest, ATankOfNoSizeReadsFull) {
    // The gauge divides by maxCarfuel, so a size of 0 needs its own answer. Reading as full also
    // keeps the low-fuel warning away, even with no fuel in the tank.
    rig.gp().maxCarfuel = 0;
    car->vehCar->fuelTank.fuel = 0;
    w.frame();
    EXPECT_FLOAT_EQ(hud->fuelFillAmount->fillAmount(), 1);
    EXPECT_FALSE(shown(hud->fuelWarning));
}

TEST_F(DrivingHudTest, DamageWarningAtFiveAndAnEmptyGaugeBelowZero) {
    // The limit of 5 is inclusive: 6 is quiet and 5 warns. The gauge is held between 0 and 1, so
    // -20 draws as empty and 250 as full.
    const struct {
        int health;
        float gauge;
        bool warned;
    } cases[] = {{6, 0.06f, false}, {5, 0.05f, true}, {-20, 0, true}, {250, 1, false}};
    for (const auto& c : cases) {
        car->carHealth = c.health;
        w.frame();
        EXPECT_NEAR(hud->damageFillAmount->fillAmount(), c.gauge, 1e-6) << c.health;
        EXPECT_EQ(shown(hud->damageWarning), c.warned) << c.health;
    }
}

TEST_F(DrivingHudTest, ButtonsShowOnTheGroundAndHideInTheAirOrWithoutControl) {
    w.frame();
    EXPECT_TRUE(testing_support::shown(rig.gp().exitBtnUi));
    EXPECT_TRUE(shown(jump->jumpButton));
    EXPECT_TRUE(shown(ramp->RampButton));
    // A running stunt hides the ramp button alone; the jump button depends on other conditions and
    // stays.
    ramp->StuntActivated = true;
    w.frame();
    EXPECT_FALSE(shown(ramp->RampButton));
    EXPECT_TRUE(shown(jump->jumpButton));
    car->vehCar->canControl = false;
    w.frame();
    EXPECT_FALSE(testing_support::shown(rig.gp().exitBtnUi));
    // Control is given back before the car is lifted, so being in the air is the one reason left
    // for the exit button to hide.
    car->vehCar->canControl = true;
    hold(20);
    EXPECT_FALSE(testing_support::shown(rig.gp().exitBtnUi));
    EXPECT_FALSE(shown(jump->jumpButton));
}

TEST_F(DrivingHudTest, AHopWithinTheGroundProbeShowsAndCountsNothing) {
    // The wheels are off the ground, yet the ray of length 3 still reaches it. Both facts matter:
    // going by the wheels alone, the HUD would open the air panels on each bump.
    hold(1.5f);
    ASSERT_FALSE(car->vehCar->isGrounded());
    w.frames(10);
    EXPECT_FALSE(shown(hud->bgAirtime));
    EXPECT_FLOAT_EQ(hud->carAirTime, 0);
}

TEST_F(DrivingHudTest, AJumpShowsAirTimeAndDistanceFromTheTakeOff) {
    // hold ran one frame, and 59 more make 60, one second of air time. The summed float lies a
    // little under 1, and since hundredths are cut the label reads 0:99. The car moved straight
    // up, so the distance of 20.0 is the height alone.
    hold(20);
    w.frames(59);
    EXPECT_TRUE(shown(hud->bgAirtime));
    EXPECT_TRUE(shown(hud->bgdistance));
    EXPECT_NEAR(hud->carAirTime, 1.0, 0.001);
    EXPECT_EQ(hud->txtcarAirTime->text(), "Air time: 0:99s");
    EXPECT_EQ(hud->txtcarAirDistance->text(), "Air Distance: 20.0m");
}

TEST_F(DrivingHudTest, AStuntLandingCountsOncePer5SecondsAndPays) {
    const int coins = ConstantValues::CoinsTotal();
    // Stands for a stunt volume the car has passed. A counted landing uses the flag up, closes
    // collectCoinsOnce and pays.
    car->canStuntCount = true;
    hold(20);
    w.frames(10);
    land();
    EXPECT_FALSE(car->canStuntCount);
    EXPECT_FALSE(hud->collectCoinsOnce);
    EXPECT_FALSE(shown(hud->bgAirtime));
    // The total is read two seconds after the landing, when the payment has arrived. The amount is
    // random, from StuntCoinsMin up to but not including StuntCoinsMax.
    w.seconds(2);
    EXPECT_GE(ConstantValues::CoinsTotal(), coins + UiUpdate::StuntCoinsMin);
    EXPECT_LT(ConstantValues::CoinsTotal(), coins + UiUpdate::StuntCoinsMax);

    const int paid = ConstantValues::CoinsTotal();
    car->canStuntCount = true;  // a second stunt volume within the lock
    // About two seconds have passed since the first landing, so this whole jump falls inside the
    // lock. The landing neither pays nor uses up the stunt flag.
    hold(20);
    w.frames(10);
    land();
    EXPECT_TRUE(car->canStuntCount) << "not counted inside the 5 s lock";
    // Waiting a full lock length from here is sure to outlast the lock, which began at the first
    // landing. It reopens without paying for the ignored landing.
    w.seconds(UiUpdate::LandingLockSeconds);
    EXPECT_TRUE(hud->collectCoinsOnce);
    EXPECT_EQ(ConstantValues::CoinsTotal(), paid);
}

// The lock closes on any landing from a real jump, while payment also needs canStuntCount, which
// is left unset here.
TEST_F(DrivingHudTest, ALandingWithoutAStuntVolumeLocksButPaysNothing) {
    const int coins = ConstantValues::CoinsTotal();
    hold(20);
    w.frames(10);
    land();
    EXPECT_FALSE(hud->collectCoinsOnce);
    w.seconds(2);
    EXPECT_EQ(ConstantValues::CoinsTotal(), coins);
}

// Touch buttons over a canvas, and the panel fader.
class TouchControlsTest : public ::testing::Test {
protected:
    // The pedals are placed 300 to either side of the centre, so a touch in the middle of the
    // screen hits neither.
    TouchControlsTest() {
        car = &rig.driveNewCar();
        canvas = &engine::makeCanvas(w.engine(), "Controls");
        w.engine().beginConstruction();
        brake = &button("Brake", vehicle::TouchControlKind::Brake, {-300, -150});
        gas = &button("Gas", vehicle::TouchControlKind::Throttle, {300, -150});
        w.engine().endConstruction();
        w.frame();
    }
    // Puts the drive control on the same object as an engine button, which is what lets a case
    // disable the pedal through its button member. The caller has to be inside the construction
    // bracket.
    DriveControlButton& button(const char* name, vehicle::TouchControlKind kind, engine::Vec2 at) {
        engine::Button& b = engine::makeButton(
            *canvas, name, engine::UiPlace::at(engine::Anchor::Center, {100, 100}, at), "");
        return b.gameObject().addComponent<DriveControlButton>(kind);
    }
    // Reads the emission keyword of the car's own brake material, so carBrake must be set before
    // this is called.
    bool lit() { return car->carBrake->isKeywordEnabled(engine::Material::EmissionKeyword); }

    TestWorld w;
    RoamRig rig{w};
    CarController* car = nullptr;
    engine::Canvas* canvas = nullptr;
    DriveControlButton* brake = nullptr;
    DriveControlButton* gas = nullptr;
};

TEST_F(TouchControlsTest, InputRisesAndFallsAtItsRates) {
    // Input moves by 5 a second both ways: 6 frames are 0.1 s and give 0.5, and 12 frames reach 1
    // or return to 0.
    gas->onPointerDown({});
    w.frames(6);
    EXPECT_NEAR(gas->input, 0.5, 1e-5);
    w.frames(6);
    EXPECT_FLOAT_EQ(gas->input, 1);
    w.frame();  // the collector reads the controls as a frame begins
    EXPECT_FLOAT_EQ(vehicle::TouchInputs::of(w.engine()).throttle(), 1);
    gas->onPointerUp({});
    w.frames(12);
    EXPECT_NEAR(gas->input, 0, 1e-6);
}

TEST_F(TouchControlsTest, OnlyTheBrakeLightsTheBrakeLightsAndADisabledBrakeLetsGo) {
    car->carBrake = std::make_shared<engine::Material>();
    w.seconds(1);  // the new car's light has settled
    // The lights answer inside the pointer call itself, so no frame is run between a press and its
    // check.
    gas->onPointerDown({});
    EXPECT_FALSE(lit());
    brake->onPointerDown({});
    EXPECT_TRUE(lit());
    brake->onPointerUp({});
    EXPECT_FALSE(lit());
    brake->onPointerDown({});
    // Disabled while the finger is still down, so no pointer-up will come to end the press. The
    // pedal has to notice this in its next frame, and it then drops its input to 0 at once instead
    // of ramping down.
    brake->button->setInteractable(false);
    w.frame();
    EXPECT_FALSE(brake->isPressing);
    EXPECT_FLOAT_EQ(brake->input, 0);
    EXPECT_FALSE(lit());
}

TEST_F(TouchControlsTest, TouchOnTheOpenSceneFadesThePanelUntilTheFingerLifts) {
    w.engine().beginConstruction();
    GameObject& o = w.object("CarView");
    auto& view = o.addComponent<ActiveCarView>();
    // The fader works on the group over the whole canvas, so alpha and interactable cover both
    // pedals together.
    auto& group = canvas->gameObject().addComponent<engine::CanvasGroup>();
    view.carPanel = &group;
    w.engine().endConstruction();
    engine::Input& in = w.engine().input();
    const engine::Vec2 size = in.screenSize();
    engine::Vec2 onGas{};
    // The pedal's place on screen comes from the UI system's own layout, so the touch lands on it
    // whatever the screen size or canvas scale.
    for (const engine::UiElement& e : engine::UiSystem::of(w.engine()).elements())
        if (e.object == &gas->gameObject()) onGas = e.box.center;

    in.queuePointer(engine::PointerAction::Down, onGas);
    w.seconds(0.5);
    EXPECT_FLOAT_EQ(group.alpha(), 1) << "a touch on a button leaves the panel";
    // The first finger is lifted and a frame passes, so the next touch counts as a new one that
    // began on the open scene.
    in.queuePointer(engine::PointerAction::Up, onGas);
    w.frame();

    // On the middle line near a screen edge, away from both pedals. Half a second is enough for
    // the whole fade, in either direction.
    in.queuePointer(engine::PointerAction::Down, {size.x / 2, 20});
    w.seconds(0.5);
    EXPECT_FLOAT_EQ(group.alpha(), 0);
    EXPECT_FALSE(group.interactable());
    // Lifting the finger must restore interactable as well as alpha, or the pedals would be
    // visible but dead.
    in.queuePointer(engine::PointerAction::Up, {size.x / 2, 20});
    w.seconds(0.5);
    EXPECT_FLOAT_EQ(group.alpha(), 1);
    EXPECT_TRUE(group.interactable());
}

}  // namespace
}  // namespace game
