/*
 * Checks how touching and leaving parked cars changes what the player is offered. On foot, a touch
 * fills currentDummyCar and shows the drive button; at the wheel, a touch fills triggerDummyCar
 * until the car moves away. Some tests move bodies and step frames so that physics reports the
 * contacts, while one calls the trigger handlers by hand to fix their order. The last two tests
 * use a bare GamePlay without the rig.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Button.h"
#include "game/core/ConstantValues.h"
#include "game/gameplay/CarController.h"
#include "game/gameplay/DummyCar.h"
#include "game/gameplay/GamePlay.h"
#include "game/gameplay/PlayerController.h"
#include "tests/game/gameplay/GamePlayRig.h"
#include "tests/support/TestWorld.h"

namespace game {
namespace {

using engine::Vec3;
using testing_support::GamePlayRig;
using testing_support::TestWorld;

using testing_support::shown;

class ContactsTest : public testing_support::GamePlayRigTest {
protected:
    // Teleports the character, then steps 4 frames so that the contact is entered or left before
    // the caller checks.
    void walkTo(Vec3 p) {
        gp().currentPlayer->transform().setPosition(p);
        w.frames(4);
    }
};

TEST_F(ContactsTest, WalkingUpToAParkedCarOffersTheDriveButtonAndLeavingHidesIt) {
    DummyCar& parked = rig->placeParkedCar(3, {30, 0, 30});
    // The touch volume is 5.2 m long and so ends 2.6 m from the car's centre. At 2.8 m the
    // character's centre is still 0.2 m outside, and its own width makes the contact.
    walkTo({30, 0, 30 - 2.8f});
    EXPECT_EQ(gp().currentDummyCar.get(), &parked);
    EXPECT_TRUE(shown(gp().driveBtnUi));
    EXPECT_FALSE(shown(gp().exitBtnUi));
    EXPECT_FALSE(shown(gp().switchBtnUi));

    walkTo({30, 0, 20});
    EXPECT_FALSE(gp().currentDummyCar);
    EXPECT_FALSE(shown(gp().driveBtnUi));

    // Back to it, and in: the car walked up to is the car driven.
    walkTo({30, 0, 30 - 2.8f});
    // Pressed directly, because rig->drive would record the car itself and hide a missing contact.
    gp()._DriveCar();
    ASSERT_TRUE(gp().currentCar);
    EXPECT_EQ(gp().currentCar->gameObject().name(), "Car_3");
    w.frames(5);
    EXPECT_EQ(gp().currentDummyCar.get(), &parked)
        << "the hidden character's lost contact must not forget the car being driven";
}

// Put out beside the car it left, the character touches it from the first step on, before the
// exit hides the buttons: the drive button must still be on offer, and drive the same car.
TEST_F(ContactsTest, TheCharacterPutOutOfACarCanDriveItAgainAtOnce) {
    DummyCar& parked = rig->placeParkedCar(0, {30, 0, 30});
    rig->drive(parked);
    w.frames(10);
    gp()._ExitCar();
    rig->stepUntil([&] { return !gp().currentCar; });
    w.frames(5);
    EXPECT_TRUE(parked.gameObject().activeSelf());
    EXPECT_FALSE(shown(gp().exitBtnUi));
    EXPECT_TRUE(shown(gp().driveBtnUi));
    EXPECT_EQ(gp().currentDummyCar.get(), &parked);

    gp()._DriveCar();
    ASSERT_TRUE(gp().currentCar);
    EXPECT_EQ(gp().currentCar->gameObject().name(), "Car_0");
}

TEST_F(ContactsTest, LeavingAParkedCarWhileDrivingBringsBackTheExitButton) {
    DummyCar& mine = rig->placeParkedCar(1, {0, 0, 40});
    // Each body reaches 0.9 m sideways, so a 0.4 m gap keeps the two apart, but this car's touch
    // volume starts at x = 0.8 and overlaps the driven body by 0.1 m.
    DummyCar& other = rig->placeParkedCar(2, {2.2f, 0, 40});
    CarController& car = rig->drive(mine);
    w.frames(5);
    ASSERT_EQ(gp().triggerDummyCar.get(), &other);
    EXPECT_FALSE(car.canCarTrigger) << "one trigger volume at a time";
    car.transform().setPosition({-20, 0, 40});
    w.frames(5);
    EXPECT_FALSE(gp().triggerDummyCar);
    EXPECT_TRUE(shown(gp().exitBtnUi));
    EXPECT_FALSE(shown(gp().switchBtnUi));
    EXPECT_FALSE(car.iscarOnStunt);
    EXPECT_TRUE(car.canCarTrigger);
}

TEST_F(ContactsTest, TriggersAreIgnoredUntilTheCarLeavesOne) {
    DummyCar& mine = rig->placeParkedCar(1, {0, 0, 40});
    CarController& car = rig->drive(mine);
    auto& volume = w.object("Volume").addComponent<engine::BoxCollider>();
    volume.setTrigger(true);
    DummyCar& other = rig->placeParkedCar(2, {40, 0, 40});
    car.onTriggerEnter(volume);
    EXPECT_FALSE(car.canCarTrigger);
    // The root of a parked car carries its touch volume and a child carries the solid body, so
    // this is the trigger. No frame is stepped in this test, which leaves the hand-made calls as
    // the only contacts.
    car.onTriggerEnter(*other.gameObject().getComponent<engine::BoxCollider>());
    EXPECT_FALSE(gp().triggerDummyCar) << "ignored while a volume is held";
    car.onTriggerExit(volume);
    EXPECT_TRUE(car.canCarTrigger);
    car.onTriggerEnter(*other.gameObject().getComponent<engine::BoxCollider>());
    EXPECT_EQ(gp().triggerDummyCar.get(), &other);
}

TEST(DummyCarReferences, ClearKeepsWhatItIsToldTo) {
    struct Case {
        bool keepCurrent, keepTrigger;
        bool currentLeft, triggerLeft;
    };
    // A call drops at most one reference. A false keepCurrent drops the current car and spares the
    // other, even with keepTrigger false too (third row); keepTrigger counts only when keepCurrent
    // is true.
    const Case cases[] = {
        {true, true, true, true},
        {false, true, false, true},
        {false, false, false, true},
        {true, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.keepCurrent) + std::to_string(c.keepTrigger));
        TestWorld w;
        auto& gp = w.object("GamePlay").addComponent<GamePlay>();
        auto& a = w.object("a").addComponent<DummyCar>();
        auto& b = w.object("b").addComponent<DummyCar>();
        gp.currentDummyCar = &a;
        gp.triggerDummyCar = &b;
        gp.ClearDummyCarReference(c.keepCurrent, c.keepTrigger);
        EXPECT_EQ(static_cast<bool>(gp.currentDummyCar), c.currentLeft);
        EXPECT_EQ(static_cast<bool>(gp.triggerDummyCar), c.triggerLeft);
    }
}

TEST(ButtonsTest, UnassignedButtonsAreSkipped) {
    TestWorld w;
    auto& gp = w.object("GamePlay").addComponent<GamePlay>();
    auto& exit = w.object("exitBtnUi").addComponent<engine::Button>();
    gp.exitBtnUi = &exit;
    // The first argument decides the exit button; the two true values ask for buttons that are
    // null here.
    gp.UpdateBtnUI(false, true, true);
    EXPECT_FALSE(exit.gameObject().activeSelf());
    gp.UpdateBtnUI(true, false, false);
    EXPECT_TRUE(exit.gameObject().activeSelf());
    // Nothing assigned at all: every operation that touches the scene must hold.
    auto& bare = w.object("Bare").addComponent<GamePlay>();
    w.frames(3);
    bare.SwitchCar();
    bare._ExitCar();
    bare._DriveCar();
    bare.OffCamAndCanvas();
    bare.SetTraffic_Camera(false, false);
    w.frames(3);
}

}  // namespace
}  // namespace game
