#pragma once

#include <vector>

#include "engine/core/Prefab.h"

namespace scenes {

// The object templates of the gameplay scene, one per catalogue entry and in catalogue order,
// so that template i is item i of the stored progress and of the showrooms.
class GamePlayTemplates {
public:
    // Where the side volumes of a drivable car sit, out from the body's flank: the character put
    // there stands against the parked car that takes the car's place, within its reach, so the
    // drive button is on offer at once.
    static constexpr float GateOffset = 1.0f;
    // How far a parked car's touch volume reaches beyond its body.
    static constexpr float ParkedReach = 0.8f;

    // A drivable car: package car, body, side volumes, boost flames and stunt anchor.
    static engine::Prefab drivableCar(int index);
    // A parked car: a static body, the touch volume around it and its highlight.
    static engine::Prefab parkedCar(int index);
    static engine::Prefab character(int index);
    // The garage's characters, by their index there, and the masks they wear.
    static engine::Prefab garageCharacter(int index);
    static engine::Prefab garageMask(int index);
    static engine::Prefab dog(int index);
    // A traffic car's looks: a catalogue body in a fleet colour.
    static engine::Prefab trafficLooks(int variant);

    static std::vector<engine::Prefab> drivableCars();
    static std::vector<engine::Prefab> parkedCars();
    static std::vector<engine::Prefab> characters();
    static std::vector<engine::Prefab> garageCharacters();
    static std::vector<engine::Prefab> garageMasks();
    static std::vector<engine::Prefab> dogs();
    static std::vector<engine::Prefab> trafficFleet();
};

}  // namespace scenes
