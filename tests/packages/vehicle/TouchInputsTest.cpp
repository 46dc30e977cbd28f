/*
 * Checks how TouchInputs reduces the registered controls to one value per kind, how values held by
 * a script combine with them, and how VehicleSettings turns a number into a controller type.
 * Control values are sampled at the start of a frame, so the tests step the world before reading
 * them, while held values show at once. The fake controls live on the stack and are registered by
 * reference, so the tests take them out again before they die. The last test uses a bare Engine to
 * check that both lookups fail until the package systems are registered.
 */
#include "packages/vehicle/TouchInputs.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/EngineSystems.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "packages/PackageSystems.h"
#include "packages/vehicle/VehicleSettings.h"
#include "tests/support/TestWorld.h"

using vehicle::TouchControlKind;
using vehicle::TouchInputs;

namespace {

// The fields stay changeable after registration, so a test can alter what the next frame collects.
struct FakeControl : vehicle::TouchControl {
    FakeControl(TouchControlKind k, float v, bool on = true) : kind(k), value(v), active(on) {}
    TouchControlKind controlKind() const override { return kind; }
    float controlValue() const override { return value; }
    bool controlActive() const override { return active; }
    TouchControlKind kind;
    float value;
    bool active;
};

}  // namespace

TEST(TouchInputs, CollectsOneValuePerControlEachFrame) {
    testing_support::TestWorld w;
    TouchInputs& touch = TouchInputs::of(w.engine());
    EXPECT_EQ(&TouchInputs::of(w.engine()), &touch);

    FakeControl gasLeft(TouchControlKind::Throttle, 0.3f);
    FakeControl gasRight(TouchControlKind::Throttle, 0.8f);
    FakeControl hidden(TouchControlKind::Brake, 1, false);
    FakeControl steer(TouchControlKind::SteerRight, 7);  // out of range
    FakeControl broken(TouchControlKind::Nitro, std::numeric_limits<float>::quiet_NaN());
    // gasLeft is listed twice, so the collection also runs with a repeated registration.
    for (auto* c : {&gasLeft, &gasRight, &hidden, &steer, &broken, &gasLeft})
        touch.registerControl(*c);
    EXPECT_EQ(touch.throttle(), 0);  // read at the start of the next frame

    w.frame();
    EXPECT_FLOAT_EQ(touch.throttle(), 0.8f);  // two pedals count as the harder pressed
    EXPECT_EQ(touch.brake(), 0);              // hidden controls are not read
    // The raw 7 is limited to 1, and the NaN of the nitro control reads as 0.
    EXPECT_EQ(touch.steerRight(), 1);
    EXPECT_EQ(touch.nitro(), 0);
    EXPECT_EQ(touch.value(TouchControlKind::SteerLeft), 0);

    // Without the 0.8 pedal the maximum falls to 0.3; the hidden brake counts once it is active,
    // with no new registration.
    touch.unregisterControl(gasRight);
    hidden.active = true;
    w.frame();
    EXPECT_FLOAT_EQ(touch.throttle(), 0.3f);
    EXPECT_EQ(touch.brake(), 1);
    EXPECT_FALSE(touch.isRegistered(gasRight));
    // The world was declared first and so outlives the controls; they must leave it while they
    // still exist.
    for (auto* c : {&gasLeft, &hidden, &steer, &broken}) touch.unregisterControl(*c);
}

TEST(TouchInputs, AHeldValueCountsOnTopOfTheControlsUntilReleased) {
    testing_support::TestWorld w;
    TouchInputs& touch = TouchInputs::of(w.engine());
    FakeControl nitro(TouchControlKind::Nitro, 0.25f);
    touch.registerControl(nitro);
    w.frame();
    touch.setNitro(1);
    EXPECT_EQ(touch.nitro(), 1);  // at once
    w.frames(3);
    EXPECT_EQ(touch.nitro(), 1);
    EXPECT_EQ(touch.held(TouchControlKind::Nitro), 1);
    touch.setNitro(0);
    // The 0.25 collected earlier is back without waiting for a frame.
    EXPECT_FLOAT_EQ(touch.nitro(), 0.25f);
    w.frame();
    EXPECT_FLOAT_EQ(touch.nitro(), 0.25f);
    touch.unregisterControl(nitro);
}

TEST(VehicleSettings, ControllerTypeOutsideTheRangeFallsBackToButtons) {
    testing_support::TestWorld w;
    auto& s = vehicle::VehicleSettings::of(w.engine());
    EXPECT_EQ(&vehicle::VehicleSettings::of(w.engine()), &s);
    struct Case {
        int in;
        vehicle::TouchControlType type;
    };
    using T = vehicle::TouchControlType;
    for (const Case c : {Case{0, T::Buttons}, Case{1, T::Tilt}, Case{2, T::SteeringWheel},
                         Case{3, T::Joystick}, Case{4, T::Buttons}, Case{-1, T::Buttons}}) {
        SCOPED_TRACE(c.in);
        // Starting from SteeringWheel shows that -1 and 4 really move the type to Buttons instead
        // of being ignored.
        s.setControllerType(2);
        s.setControllerType(c.in);
        EXPECT_EQ(s.controllerType(), c.type);
        EXPECT_EQ(s.controllerTypeIndex(), static_cast<int>(c.type));
    }
}

// A boost cut short by a scene change (home or reload from the pause panel) must not leave the
// next scene's cars on nitro; the controls themselves are read afresh.
TEST(TouchInputs, HeldValuesAreLetGoWhenTheSceneUnloads) {
    testing_support::TestWorld w;
    auto& sm = w.engine().scenes();
    sm.add(0, "GamePlay", [](engine::Scene&) {});
    w.engine().loadSceneNow(0);
    TouchInputs& touch = TouchInputs::of(w.engine());
    FakeControl gas(TouchControlKind::Throttle, 0.5f);
    touch.registerControl(gas);
    touch.setNitro(1);
    touch.hold(TouchControlKind::Brake, 1);
    sm.load(0);
    w.frame();
    EXPECT_EQ(touch.held(TouchControlKind::Nitro), 0);
    EXPECT_EQ(touch.nitro(), 0);
    EXPECT_EQ(touch.brake(), 0);
    // gas stayed registered across the reload, so the next collection reads its 0.5 again.
    w.frame();
    EXPECT_FLOAT_EQ(touch.throttle(), 0.5f);
    touch.unregisterControl(gas);
}

// The packages' systems are registered with the engine's, never made by the first car that asks.
TEST(PackageSystems, LookingUpAnUnregisteredSystemFailsNamingIt) {
    engine::Engine e;
    engine::registerEngineSystems(e);
    // Gives the text of a logic_error, or "found" when the lookup returns; another exception type
    // would escape and fail the test.
    const auto failure = [](auto&& find) {
        try {
            find();
        } catch (const std::logic_error& error) {
            return std::string(error.what());
        }
        return std::string("found");
    };
    EXPECT_NE(failure([&] { TouchInputs::of(e); }).find("TouchInputs"), std::string::npos);
    EXPECT_NE(failure([&] { vehicle::VehicleSettings::of(e); }).find("VehicleSettings"),
              std::string::npos);
    packages::registerPackageSystems(e);
    EXPECT_EQ(failure([&] { TouchInputs::of(e); }), "found");
    EXPECT_EQ(failure([&] { vehicle::VehicleSettings::of(e); }), "found");
}
