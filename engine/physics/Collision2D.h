#pragma once

#include "engine/core/Math.h"

namespace engine {

class Collider2D;
class GameObject;
class Rigidbody2D;

// A contact between two solid 2D colliders, as one side sees it.
struct Collision2D {
    Collider2D* collider = nullptr;      // the other collider
    GameObject* gameObject = nullptr;    // the other collider's object
    Rigidbody2D* rigidbody = nullptr;    // the other body, none for a collider without one
    Collider2D* thisCollider = nullptr;  // ours
    Vec2 relativeVelocity;               // the other's velocity minus ours at the contact
    Vec2 point;                          // first contact point, in world XY
    Vec2 normal;                         // at that point, pointing from the other toward us
};

}  // namespace engine
