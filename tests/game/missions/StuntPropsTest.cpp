/*
 * Stunt ramp, jump and spring props are pressed by calls and button clicks here, and the effect is
 * read back from the car's body, the counter labels, the buttons and the chase camera. The fixture
 * supplies a driven car on the ground and wires the props to it, and the tests then move simulated
 * time forward to reach the moment when a button, ramp or view comes back. Immediate effects such
 * as the upward push are read straight after the press, before a frame can add gravity or
 * suspension movement. The props find the car through the rig's gameplay controller, so a test can
 * take the car away by clearing currentCar.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiPlace.h"
#include "game/core/RecordingAdService.h"
#include "game/gameplay/CarController.h"
#include "game/gameplay/GamePlay.h"
#include "game/missions/CarJump.h"
#include "game/missions/SpringJumper.h"
#include "game/missions/StuntActivator.h"
#include "packages/vehicle/ChaseCamera.h"
#include "packages/vehicle/VehicleCar.h"
#include "tests/game/gameplay/RoamRig.h"

namespace game {
namespace {

using engine::GameObject;
using testing_support::RoamRig;
using testing_support::TestWorld;

// A driven car standing on open ground, with the three props of the driving screen.
class StuntPropsTest : public ::testing::Test {
protected:
    // The props get their references between beginConstruction and endConstruction, so the fields
    // are filled before the two closing frames run. Those frames also let the car settle, which
    // the jump tests need because they assert that it is grounded.
    StuntPropsTest() {
        car = &rig.driveNewCar();
        GameObject& mount = w.object("stunt", &car->gameObject());
        // The mount is a child of the car, 8 units along its local z axis. A ramp has to appear at
        // this point, and the ramp test compares the two z positions.
        mount.transform().setLocalPosition({0, 0, 8});
        car->stunt = &mount;
        w.engine().beginConstruction();
        GameObject& props = w.object("Props");
        ramp = &props.addComponent<StuntActivator>();
        ramp->RampButton = &w.object("RampButton");
        ramp->InstantiatedRamp = &w.object("Ramp");
        ramp->InstantiatedRamp->setActive(false);
        ramp->RampCounterText = &w.object("rampCount").addComponent<engine::TextLabel>();
        // One ramp and one jump are left, so a single press takes a counter to zero, where the
        // label changes from a number to "AD".
        ramp->remainingRamp = 1;
        jump = &props.addComponent<CarJump>();
        jump->jumpButton = &w.object("JumpButton");
        jump->counterText = &w.object("jumpCount").addComponent<engine::TextLabel>();
        jump->remainingJump = 1;
        spring = &w.object("Spring").addComponent<SpringJumper>();
        engine::Canvas& canvas = engine::makeCanvas(w.engine(), "Props");
        spring->springJumpButton =
            &engine::makeButton(canvas, "SpringButton",
                                engine::UiPlace::at(engine::Anchor::Right, {90, 90}, {-60, 0}), "");
        spring->jumpCounterText = &w.object("springCount").addComponent<engine::TextLabel>();
        // This is the same camera object the tests read through rig.gp(), so a view change made by
        // the spring is visible to them.
        spring->PlayerCam = rig.gp().vehCamera;
        w.engine().endConstruction();
        w.frames(2);
    }

    float vy() { return car->carRb->velocity().y; }
    // Raises the car well off the ground and clears its velocity. The two frames let the wheels
    // notice that they have lost contact before a test asks isGrounded().
    void lift() {
        car->transform().setPosition({0, 30, 40});
        car->carRb->setVelocity({});
        w.frames(2);
    }

    TestWorld w;
    RoamRig rig{w};
    CarController* car = nullptr;
    StuntActivator* ramp = nullptr;
    CarJump* jump = nullptr;
    SpringJumper* spring = nullptr;
};

TEST(CarJumpForce, GrowsWithTheSpeedReading) {
    // The speeds sit on both sides of each step: 100 still gives 7000 while 100.5 gives 9000, and
    // 200 still gives 9000 while 200.5 gives 13000. The upper limit therefore belongs to the lower
    // band.
    const struct {
        float speed;
        float force;
    } cases[] = {{0, 7000}, {100, 7000}, {100.5f, 9000}, {200, 9000}, {200.5f, 13000}};
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(CarJump::ForceForSpeed(c.speed), c.force) << c.speed;
}

TEST_F(StuntPropsTest, JumpThrowsTheGroundedCarAndTheButtonComesBackAfterFiveSeconds) {
    ASSERT_TRUE(car->vehCar->isGrounded());
    const float before = vy();
    jump->Jump();
    // The force acts as an impulse, so the change in velocity is force divided by mass; a mass of
    // 1400, for example, would gain 5. A standing car falls in the lowest band, hence 7000.
    EXPECT_NEAR(vy() - before, 7000 / car->carRb->mass(), 0.05);
    EXPECT_TRUE(jump->JumpPressed);
    EXPECT_FALSE(jump->jumpButton->activeSelf());
    EXPECT_EQ(jump->counterText->text(), "AD");
    EXPECT_TRUE(rig.ads().sentEvent("gameplay_stunt_btn"));
    w.seconds(CarJump::ButtonBackSeconds - 0.1);
    EXPECT_TRUE(jump->JumpPressed);
    w.seconds(0.2);
    EXPECT_FALSE(jump->JumpPressed);
    EXPECT_TRUE(jump->jumpButton->activeSelf());
}

TEST_F(StuntPropsTest, JumpInTheAirKeepsButtonCounterAndCar) {
    lift();
    ASSERT_FALSE(car->vehCar->isGrounded());
    const float before = vy();
    // A press in the air is refused before anything is spent, so the button stays, the counter
    // keeps its 1 and the vertical speed is unchanged.
    jump->Jump();
    EXPECT_FLOAT_EQ(vy(), before);
    EXPECT_FALSE(jump->JumpPressed);
    EXPECT_TRUE(jump->jumpButton->activeSelf());
    EXPECT_EQ(jump->remainingJump, 1);
}

TEST_F(StuntPropsTest, CountersGoBelowZeroShowingAd) {
    // Zero does not block a press. Both counters go on to -1, and the label shows "AD" there as it
    // does at zero, never a negative number.
    jump->remainingJump = 0;
    ramp->remainingRamp = 0;
    jump->Jump();
    ramp->SpawnRamp();
    EXPECT_EQ(jump->remainingJump, -1);
    EXPECT_EQ(ramp->remainingRamp, -1);
    EXPECT_EQ(jump->counterText->text(), "AD");
    EXPECT_EQ(ramp->RampCounterText->text(), "AD");
    EXPECT_TRUE(ramp->InstantiatedRamp->activeSelf()) << "a ramp still stands at zero";
}

TEST_F(StuntPropsTest, RampStandsAtTheMountForFiveSecondsAndIgnoresPressesMeanwhile) {
    // Starting from 3 leaves 2 after the press, so the label shows a number. The second press
    // comes while StuntActivated is still set and must leave the counter at 2.
    ramp->remainingRamp = 3;
    ramp->SpawnRamp();
    GameObject& r = *ramp->InstantiatedRamp;
    EXPECT_TRUE(r.activeSelf());
    EXPECT_EQ(r.parent(), nullptr) << "left standing in the world";
    const engine::Vec3 mount = car->stunt->transform().position();
    EXPECT_NEAR(r.transform().position().z, mount.z, 0.01);
    EXPECT_TRUE(ramp->StuntActivated);
    EXPECT_FALSE(ramp->RampButton->activeSelf());
    EXPECT_EQ(ramp->RampCounterText->text(), "2");
    ramp->SpawnRamp();
    EXPECT_EQ(ramp->remainingRamp, 2);
    w.seconds(StuntActivator::RampSeconds + 0.1);
    EXPECT_FALSE(r.activeSelf());
    EXPECT_FALSE(ramp->StuntActivated);
    EXPECT_TRUE(ramp->RampButton->activeSelf());
    EXPECT_TRUE(rig.ads().sentEvent("gameplay_stunt_btn"));
}

TEST_F(StuntPropsTest, SpringJumperShowsAnAdOnTheSixthPressAndRefills) {
    engine::Button& button = *spring->springJumpButton;
    vehicle::ChaseCamera& cam = *rig.gp().vehCamera;
    const float original = spring->originalFOV;
    EXPECT_EQ(spring->jumpCounterText->text(), "5");
    // From 5, the five jumps leave these labels in turn. The press after them makes no jump; it
    // shows an ad and sets the counter back to 5.
    const char* labels[] = {"4", "3", "2", "1", "AD"};
    for (const char* label : labels) {
        const float before = vy();
        ASSERT_TRUE(button.click() == engine::PressResult::Clicked) << label;
        EXPECT_NEAR(vy() - before, spring->jumpForce / car->carRb->mass(), 0.05);
        EXPECT_EQ(spring->jumpCounterText->text(), label);
        EXPECT_FALSE(button.interactable()) << "cool-down";
        EXPECT_FLOAT_EQ(cam.minFov, spring->activeFOV);
        // A click during the cool-down is not accepted and must not use up a jump. If it did, the
        // label expected in the next round would be one too low.
        EXPECT_FALSE(button.click() == engine::PressResult::Clicked);
        // The two waits bracket the end of the cool-down, 0.05 s before and 0.05 s after it, and
        // leave the button ready for the next round.
        w.seconds(spring->cooldownDuration - 0.05);
        EXPECT_FALSE(button.interactable());
        w.seconds(0.1);
        EXPECT_TRUE(button.interactable());
        EXPECT_FLOAT_EQ(cam.minFov, original);
    }
    const int inters = rig.ads().count(AdOperation::ShowInter);
    const float before = vy();
    button.click();
    EXPECT_FLOAT_EQ(vy(), before) << "the ad press makes no jump";
    EXPECT_EQ(rig.ads().count(AdOperation::ShowInter), inters + 1);
    EXPECT_EQ(spring->jumpCounterText->text(), "5");
    EXPECT_TRUE(button.interactable());
}

TEST_F(StuntPropsTest, HidingTheSpringJumperMidCooldownGivesBackTheButtonAndView) {
    spring->springJumpButton->click();
    // No time passes between the press and the checks, so the cool-down timer cannot have ended.
    // The button and the view can only come back through switching the object off and on.
    spring->gameObject().setActive(false);
    spring->gameObject().setActive(true);
    EXPECT_TRUE(spring->springJumpButton->interactable());
    EXPECT_FLOAT_EQ(rig.gp().vehCamera->minFov, spring->originalFOV);
}

TEST_F(StuntPropsTest, PropsOnFootDoNothing) {
    // Without a current car there is nothing to push, and both props must return without spending
    // a jump or marking the button as pressed.
    rig.gp().currentCar = nullptr;
    jump->Jump();
    spring->SpringJumpOnCar();
    EXPECT_FALSE(jump->JumpPressed);
    EXPECT_EQ(spring->jumpCount, 5);
}

TEST_F(StuntPropsTest, SingleInstancesGoWithTheirObject) {
    ASSERT_EQ(StuntActivator::Instance, ramp);
    ASSERT_EQ(CarJump::Instance, jump);
    auto& second = w.object("Second").addComponent<StuntActivator>();
    w.frame();
    EXPECT_EQ(StuntActivator::Instance, ramp) << "the first one stays";
    w.engine().destroy(second.gameObject());
    // The ramp and jump components share the "Props" object, so destroying it has to clear both
    // Instance pointers. The second activator goes first and never held the pointer.
    w.engine().destroy(ramp->gameObject());
    w.frame();
    EXPECT_EQ(StuntActivator::Instance, nullptr);
    EXPECT_EQ(CarJump::Instance, nullptr);
}

}  // namespace
}  // namespace game
