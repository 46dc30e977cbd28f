#pragma once

#include <vector>

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace scenes {

struct CityPlan;

// The objects of the built city that the scene wires up or that later work hangs things on.
struct CityObjects {
    engine::GameObject* root = nullptr;
    // Decorative props by memory tier: the first shown from the middle tier, the second only
    // on the largest devices.
    engine::GameObject* staticProps = nullptr;
    engine::GameObject* unstaticProps = nullptr;
    // Parent of every ramp, the jump included; each ramp's root sits at the middle of its base.
    engine::GameObject* ramps = nullptr;
    // The harbour's water surface (looks only) and the quay it lies beside.
    engine::GameObject* water = nullptr;
    engine::GameObject* harbour = nullptr;
    // Knock-over props (EnvBrakeAble), for obstacle and stunt work.
    std::vector<engine::GameObject*> breakables;
};

// Builds the city of a plan in shapes and static colliders under a root named "Environment".
class CityBuilder {
public:
    static CityObjects build(engine::Engine& engine, const CityPlan& plan);
};

}  // namespace scenes
