#pragma once

#include <memory>

namespace engine {
class GameObject;
class Material;
}  // namespace engine

namespace scenes {

struct CarInfo;

// The looks of a car, the same in the showroom, parked and driven: body, glass, wheels and
// lights as shapes under a child "Model" of `root`, standing on the ground at the root's origin
// and facing +Z. No colliders.
class CarModel {
public:
    struct Parts {
        engine::GameObject* model = nullptr;
        // Shared by both brake lights of this copy; glows while its emission keyword is on.
        std::shared_ptr<engine::Material> brakeLights;
    };

    static Parts build(engine::GameObject& root, const CarInfo& car);
};

}  // namespace scenes
