/*
 * Checks the driving display: speed and gear labels taken from a car, and one group of controls
 * shown for the chosen controller type. The objects are found by name below the root, so they are
 * created before the display component is added. Labels follow the car frame by frame, while the
 * group follows the stored setting.
 */
#include "packages/vehicle/DrivingUi.h"

#include <gtest/gtest.h>

#include "engine/ui/TextLabel.h"
#include "packages/vehicle/VehicleSettings.h"
#include "tests/packages/vehicle/CarWorld.h"

using namespace engine;

namespace {
using DrivingUiTest = vehicle_test::CarWorld;
}  // namespace

TEST_F(DrivingUiTest, ShowsSpeedGearAndTheControlsOfTheCurrentType) {
    auto& root = w.object("DrivingUi");
    auto& speed = w.object("Speed", &root).addComponent<TextLabel>("0");
    auto& gear = w.object("Gear", &root).addComponent<TextLabel>("0");
    // The order matters: a group's index here is its controller type.
    GameObject* groups[] = {&w.object("Buttons", &root), &w.object("Tilt", &root),
                            &w.object("SteeringWheel", &root), &w.object("Joystick", &root)};
    auto& ui = root.addComponent<vehicle::DrivingUi>();
    w.frame();  // no car yet: labels untouched
    EXPECT_EQ(speed.text(), "0");
    // A fresh world has no stored choice, which gives type 0, the buttons.
    EXPECT_TRUE(groups[0]->activeSelf());
    for (int i = 1; i < 4; ++i) EXPECT_FALSE(groups[i]->activeSelf());

    auto& car = settled();
    ui.setCar(&car);
    w.frame();
    EXPECT_EQ(speed.text(), "0");
    EXPECT_EQ(gear.text(), "N");
    car.setDirectInput(1, 0, 0, false, false);
    w.seconds(3);
    // The number is cut off, not rounded, so 59.9 shows as 59.
    EXPECT_EQ(speed.text(), std::to_string(static_cast<int>(car.speed())));
    EXPECT_EQ(gear.text(), std::to_string(car.currentGear()));
    car.setDirectInput(0, 1, 0, false, false);
    // The brake first has to take off the speed gained in three seconds before the car goes into
    // reverse.
    w.seconds(6);
    EXPECT_EQ(gear.text(), "R");

    vehicle::VehicleSettings::of(w.engine()).setControllerType(2);
    w.frame();
    for (int i = 0; i < 4; ++i) EXPECT_EQ(groups[i]->activeSelf(), i == 2);
}

// Shown between a frame's updates and its drawing, the screen must not draw every scheme at once.
TEST_F(DrivingUiTest, ShownItHasOnlyTheStoredSchemesGroupBeforeAnyUpdate) {
    vehicle::VehicleSettings::of(w.engine()).setControllerType(3);
    auto& root = w.object("DrivingUi");
    GameObject* groups[] = {&w.object("Buttons", &root), &w.object("Tilt", &root),
                            &w.object("SteeringWheel", &root), &w.object("Joystick", &root)};
    root.addComponent<vehicle::DrivingUi>();
    root.setActive(false);
    w.frame();
    for (GameObject* g : groups) g->setActive(true);  // as a builder leaves them

    // No frame runs after this, so enabling alone has to hide the other three groups.
    root.setActive(true);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(groups[i]->activeSelf(), i == 3) << i;
}
