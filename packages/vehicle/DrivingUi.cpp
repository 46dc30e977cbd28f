#include "packages/vehicle/DrivingUi.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/TextLabel.h"
#include "packages/vehicle/VehicleCar.h"
#include "packages/vehicle/VehicleSettings.h"

namespace vehicle {

namespace {

constexpr const char* ControlGroups[] = {"Buttons", "Tilt", "SteeringWheel", "Joystick"};

engine::TextLabel* label(const engine::GameObject& root, const char* name) {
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
    showControlGroup();
}

void DrivingUi::update() {
    showControlGroup();
    const VehicleCar* car = car_.get();
    if (!car) return;
    if (engine::TextLabel* speed = label(gameObject(), "Speed"))
        speed->setText(std::to_string(static_cast<int>(car->speed())));
    if (engine::TextLabel* gear = label(gameObject(), "Gear"))
        gear->setText(gearText(car->currentGear()));
}

void DrivingUi::showControlGroup() {
    const int current = VehicleSettings::of(engine()).controllerTypeIndex();
    for (int i = 0; i < 4; ++i)
        if (engine::GameObject* group = gameObject().find(ControlGroups[i]))
            if (group->activeSelf() != (i == current)) group->setActive(i == current);
}

}  // namespace vehicle
