/*
 * Keeps the driving screen in step with its car and the current control type. Enabling looks up
 * groups and labels by name once; each update then switches the groups, car or no car, and writes
 * the labels only while the car handle resolves.
 */
#include "packages/vehicle/DrivingUi.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/TextLabel.h"
#include "packages/vehicle/VehicleCar.h"
#include "packages/vehicle/VehicleSettings.h"

namespace vehicle {

namespace {

// Order matters: an entry's position is compared with controllerTypeIndex(), and GroupCount must
// not exceed the entries here.
constexpr const char* ControlGroups[] = {"Buttons", "Tilt", "SteeringWheel", "Joystick"};

engine::TextLabel* findLabel(const engine::GameObject& root, const char* name) {
    engine::GameObject* o = root.find(name);
    return o ? o->getComponent<engine::TextLabel>() : nullptr;
}

std::string gearText(int gear) {
    if (gear == 0) return "N";
    if (gear < 0) return "R";
    return std::to_string(gear);
}

}  // namespace

void DrivingUi::setCar(VehicleCar* car) {
    car_ = car;
}

void DrivingUi::onEnable() {
    findParts();
    showControlGroup();
}

void DrivingUi::findParts() {
    const engine::GameObject& root = gameObject();
    for (int i = 0; i < GroupCount; ++i) groups_[i] = root.find(ControlGroups[i]);
    speedLabel_ = findLabel(root, "Speed");
    gearLabel_ = findLabel(root, "Gear");
}

void DrivingUi::update() {
    showControlGroup();
    const VehicleCar* car = car_.get();
    if (!car) return;
    // Short numbers: the texts stay within the string's own buffer, no allocation.
    if (engine::TextLabel* speed = speedLabel_.get())
        speed->setText(std::to_string(static_cast<int>(car->speed())));
    if (engine::TextLabel* gear = gearLabel_.get()) gear->setText(gearText(car->currentGear()));
}

// Calls setActive only on a change: going from type 0 to 2 touches those two groups alone. An
// index outside 0..3 hides every group found.
void DrivingUi::showControlGroup() {
    const int current = VehicleSettings::of(engine()).controllerTypeIndex();
    for (int i = 0; i < GroupCount; ++i)
        if (engine::GameObject* group = groups_[i].get())
            if (group->activeSelf() != (i == current)) group->setActive(i == current);
}

}  // namespace vehicle
