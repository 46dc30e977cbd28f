#pragma once

#include "engine/core/Math.h"

namespace engine {

class Collider;

// The nearest surface a ray probe found.
struct RaycastHit {
    Vec3 point;
    Vec3 normal;
    float distance = 0;
    Collider* collider = nullptr;
};

}  // namespace engine
