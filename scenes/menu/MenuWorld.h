#pragma once

#include <vector>

namespace engine {
class Engine;
class GameObject;
class ParticleSystem;
}  // namespace engine

namespace camrig {
class OrbitCamera;
}

namespace scenes {

// The showroom the main menu stands in: a lit hall with a turntable for the cars, a stage for
// the characters and their dogs, the three cameras and the purchase confetti. Every model
// starts hidden; the showrooms show the one in view.
struct MenuWorld {
    engine::GameObject* carPar = nullptr;  // on the turntable
    std::vector<engine::GameObject*> cars;
    std::vector<engine::GameObject*> characters;
    std::vector<engine::GameObject*> dogs;
    engine::GameObject* mainMenuCamera = nullptr;
    camrig::OrbitCamera* grageCamera = nullptr;
    engine::GameObject* playerCamera = nullptr;
    engine::GameObject* grageProps = nullptr;
    engine::GameObject* garageLights = nullptr;
    engine::GameObject* lowGarageLights = nullptr;
    std::vector<engine::ParticleSystem*> carConfetti;
    std::vector<engine::ParticleSystem*> characterConfetti;
};

MenuWorld buildMenuWorld(engine::Engine& e);

}  // namespace scenes
