#pragma once

#include <vector>

#include "engine/core/Prefab.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace scenes {

// The garage's room: a stand the characters are put on, a mask stand to its right with every
// mask on its head form (all hidden), the garage camera looking at the stand and the pose it
// takes in front of the masks.
struct GarageWorld {
    engine::GameObject* stand = nullptr;  // a character stands at its position, facing as it does
    engine::GameObject* Cam = nullptr;
    engine::GameObject* CameraPos = nullptr;
    engine::GameObject* maskStand = nullptr;
    engine::GameObject* head = nullptr;  // the head form the masks are worn on
    std::vector<engine::GameObject*> masks;
};

GarageWorld buildGarageWorld(engine::Engine& e);

// The garage characters as templates, in catalogue order.
std::vector<engine::Prefab> garageCharacters();

}  // namespace scenes
