#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class TextLabel;
}  // namespace engine

namespace vehicle {

class VehicleCar;

// The driving screen's root: the object the scripts show and hide. Of its children, the group
// named after the current control type ("Buttons", "Tilt", "SteeringWheel", "Joystick") is shown
// and the others hidden; labels named "Speed" and "Gear" show the speed in whole km/h and the
// gear ("N", "R" or the number) of the car it is given. The on-screen controls themselves are
// the game's buttons, registered with TouchInputs.
class DrivingUi : public engine::Component {
public:
    void setCar(VehicleCar* car);
    VehicleCar* car() const { return car_.get(); }

    // Shown, it shows the right group at once: the screen may come up after this frame's updates
    // (a switch of cars, a mission car) and be drawn before the next.
    void onEnable() override;
    void update() override;

private:
    static constexpr int GroupCount = 4;

    // The groups and labels are found by name when the screen is shown, not every frame.
    void findParts();
    void showControlGroup();

    engine::Handle<VehicleCar> car_;
    engine::Handle<engine::GameObject> groups_[GroupCount];
    engine::Handle<engine::TextLabel> speedLabel_, gearLabel_;
};

}  // namespace vehicle
