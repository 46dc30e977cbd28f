#pragma once

#include "engine/core/Math.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;

// A contact between two solid bodies, as one side sees it.
struct Collision {
    Collider* collider = nullptr;      // the other collider
    GameObject* gameObject = nullptr;  // the other collider's object
    Rigidbody* rigidbody = nullptr;    // the other body, none when the other collider is static
    Collider* thisCollider = nullptr;  // ours: tells which part of a compound body was touched
    Vec3 relativeVelocity;  // the other's velocity minus ours at the contact, before the step
    Vec3 point;             // first contact point, in world space
    Vec3 normal;            // at that point, pointing from the other body toward ours
};

}  // namespace engine
