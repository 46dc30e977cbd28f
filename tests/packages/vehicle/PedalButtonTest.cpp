#include "packages/vehicle/PedalButton.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiPlace.h"
#include "engine/ui/UiSystem.h"
#include "packages/vehicle/VehicleCar.h"
#include "packages/vehicle/VehicleSettings.h"
#include "tests/packages/vehicle/CarWorld.h"

using namespace engine;
using vehicle::PedalButton;
using vehicle::TouchControlKind;
using vehicle::TouchInputs;

namespace {

class Pedals : public vehicle_test::CarWorld {
protected:
    PedalButton& pedal(const char* name, TouchControlKind kind, UiPlace place) {
        Button& b = makeButton(canvas, name, place, name);
        return b.gameObject().addComponent<PedalButton>(kind);
    }
    Canvas& canvas = makeCanvas(w.engine(), "vehCanvas");
};

}  // namespace

TEST_F(Pedals, HeldWhileAPointerHoldsItAndLetGoWhenHidden) {
    PedalButton& gas = pedal("Throttle", TouchControlKind::Throttle,
                             UiPlace::at(Anchor::BottomRight, {140, 200}, {-40, 40}));
    auto& ui = UiSystem::of(w.engine());
    ASSERT_TRUE(ui.pointerDown(gas.gameObject()));
    w.frame();
    EXPECT_TRUE(gas.held());
    EXPECT_FLOAT_EQ(TouchInputs::of(w.engine()).throttle(), 1);
    gas.gameObject().setActive(false);  // the driving screen hides under the finger
    w.frame();
    EXPECT_FALSE(gas.held());
    EXPECT_FLOAT_EQ(TouchInputs::of(w.engine()).throttle(), 0);
}

// On the desktop the car reads the keyboard, and the on-screen pedals still act under the mouse;
// with touch controls on it reads only the pedals.
TEST_F(Pedals, DriveTheCarWithOrWithoutTouchControls) {
    for (bool touch : {false, true}) {
        SCOPED_TRACE(touch);
        vehicle::VehicleSettings::of(w.engine()).mobileControllerEnabled = touch;
        vehicle::VehicleCar& car = settled({touch ? 30.0f : 0.0f, 0.25f, 0});
        PedalButton& gas = pedal(touch ? "Gas2" : "Gas1", TouchControlKind::Throttle,
                                 UiPlace::at(Anchor::BottomRight, {140, 200}, {-40, 40}));
        ASSERT_TRUE(UiSystem::of(w.engine()).pointerDown(gas.gameObject()));
        w.seconds(2);
        EXPECT_GT(car.speed(), 20) << "the pedal drives";
        ASSERT_TRUE(UiSystem::of(w.engine()).pointerUp(gas.gameObject()));
        gas.gameObject().setActive(false);
        car.gameObject().setActive(false);
    }
}

// The collector reads the pedals after the UI has routed the frame's touches: a finger that
// lands this frame moves the car this frame, and lifting it lets go in the same way.
TEST_F(Pedals, ATouchReachesTheCollectorInTheFrameItLands) {
    w.engine().input().setScreenSize({1920, 1080});
    PedalButton& brake = pedal("Brake", TouchControlKind::Brake,
                               UiPlace::at(Anchor::BottomLeft, {140, 200}, {40, 40}));
    w.frame();
    const Vec2 at = RectLayout::boxOf(brake.gameObject())->center;
    w.engine().input().queuePointer(PointerAction::Down, at, 3);
    w.frame();
    EXPECT_FLOAT_EQ(TouchInputs::of(w.engine()).brake(), 1);
    w.engine().input().queuePointer(PointerAction::Up, at, 3);
    w.frame();
    EXPECT_FLOAT_EQ(TouchInputs::of(w.engine()).brake(), 0);
}
