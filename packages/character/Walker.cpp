#include "packages/character/Walker.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics3D.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraRegistry.h"

namespace character {

using engine::Vec2;
using engine::Vec3;

namespace {

// Clearance kept between the body and what it stands on or walks along.
constexpr float Skin = 0.02f;
// The ground probe starts this far above the highest step.
constexpr float ProbeLift = 0.05f;
// Rays that hit the character's own colliders are carried on past them at most this often.
constexpr int MaxOwnHits = 8;
constexpr float MinMove = 1e-5f;
// Falling speed stops growing here, so a fall into the void stays finite.
constexpr float MaxFallSpeed = 50;

Vec3 flat(Vec3 v) {
    return {v.x, 0, v.z};
}

bool finite(Vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

}  // namespace

void Walker::awake() {
    physics_ = &engine::Physics3D::of(engine());
    engine::GameObject& o = gameObject();
    auto* body = o.getComponent<engine::Rigidbody>();
    if (!body) body = &o.addComponent<engine::Rigidbody>();
    body->setKinematic(true);
    body->setUseGravity(false);
    body_ = body;
    if (!o.getComponent<engine::CapsuleCollider>()) {
        auto& capsule = o.addComponent<engine::CapsuleCollider>();
        capsule.setRadius(radius);
        capsule.setHeight(height);
        capsule.setCenter({0, height * 0.5f, 0});
    }
}

void Walker::onEnable() {
    // It may have been put somewhere new while hidden: find the ground again.
    grounded_ = false;
    verticalSpeed_ = 0;
}

void Walker::onDisable() {
    verticalSpeed_ = 0;
    report({});
}

Vec2 Walker::input() const {
    const engine::Input& in = engine().input();
    Vec2 v = finite(stick_) ? stick_ : Vec2{};
    v = v + Vec2{in.axis("horizontal"), in.axis("vertical")};
    const float len = v.length();
    return len > 1 ? v * (1 / len) : v;
}

void Walker::heading(Vec3& forward, Vec3& right) const {
    forward = Vec3::forward();
    if (const engine::Camera* cam = engine::CameraRegistry::of(engine()).activeCamera()) {
        const engine::Transform& t = cam->transform();
        Vec3 f = flat(t.forward());
        // A camera looking straight down faces where the top of its picture points.
        if (f.sqrLength() < 1e-6f) f = flat(t.up());
        if (f.sqrLength() > 1e-6f) forward = f.normalized();
    }
    right = engine::cross(Vec3::up(), forward);
}

void Walker::turnToward(Vec3 direction, float dt) {
    const float current = transform().eulerAngles().y;
    const float target = std::atan2(direction.x, direction.z) * engine::Rad2Deg;
    const float most = std::max(turnSpeed, 0.0f) * dt;
    const float yaw = current + std::clamp(engine::wrap180(target - current), -most, most);
    transform().setRotation(engine::Quat::euler(0, yaw, 0));
}

bool Walker::isOwn(const engine::GameObject& object) const {
    return &object == &gameObject() || object.isChildOf(gameObject());
}

bool Walker::cast(Vec3 origin, Vec3 direction, float maxDistance, engine::RaycastHit& hit) {
    const Vec3 dir = direction.normalized();
    float travelled = 0;
    for (int i = 0; i < MaxOwnHits && travelled < maxDistance; ++i) {
        if (!physics_->raycast(origin, dir, maxDistance - travelled, hit, engine::AllLayers, false))
            return false;
        if (!hit.collider || !isOwn(hit.collider->gameObject())) {
            hit.distance += travelled;
            return true;
        }
        const float skip = hit.distance + 0.01f;
        origin += dir * skip;
        travelled += skip;
    }
    return false;
}

bool Walker::bodyFitsAt(Vec3 feet) {
    // The part of the body above the highest step: kerbs pass under it, walls do not.
    const float bottom = stepHeight + Skin;
    const float top = std::max(height - Skin, bottom + 0.1f);
    const Vec3 center = feet + Vec3::up() * ((bottom + top) * 0.5f);
    const Vec3 half{radius, (top - bottom) * 0.5f, radius};
    overlaps_.clear();
    physics_->overlapBox(center, half, engine::Quat::identity(), overlaps_, engine::AllLayers,
                         false);
    for (const engine::Collider* c : overlaps_) {
        if (isOwn(c->gameObject())) continue;
        // What already overlapped where it stood (something moved into it) must not trap it.
        if (std::find(atStart_.begin(), atStart_.end(), c) != atStart_.end()) continue;
        return false;
    }
    return true;
}

Vec3 Walker::clearMove(Vec3 from, Vec3 move) {
    if (move.sqrLength() < MinMove * MinMove) return {};
    atStart_.clear();
    if (!bodyFitsAt(from)) atStart_ = overlaps_;
    if (bodyFitsAt(from + move)) return move;

    // Slide along the wall in the way.
    engine::RaycastHit hit;
    const Vec3 chest = from + Vec3::up() * ((stepHeight + height) * 0.5f);
    if (cast(chest, move, radius * 1.5f + move.length() + 0.2f, hit)) {
        const Vec3 n = flat(hit.normal).normalized();
        const Vec3 slide = move - n * engine::dot(move, n);
        if (slide.sqrLength() > MinMove * MinMove && bodyFitsAt(from + slide)) return slide;
    }
    // Or along whichever world axis is free (corners, edges the ray missed).
    const Vec3 alongX{move.x, 0, 0}, alongZ{0, 0, move.z};
    const bool xFirst = std::fabs(move.x) >= std::fabs(move.z);
    for (const Vec3& part : {xFirst ? alongX : alongZ, xFirst ? alongZ : alongX})
        if (part.sqrLength() > MinMove * MinMove && bodyFitsAt(from + part)) return part;
    return {};
}

float Walker::settle(Vec3 feet, float dt) {
    const float g = physics_->gravity().y;
    const float fallSpeed = std::max(verticalSpeed_ + g * dt, -MaxFallSpeed);
    // Standing, it follows the ground down slopes and steps; falling, it lands on what lies
    // within this step's fall.
    const float below = grounded_ ? stepHeight : std::max(0.0f, -fallSpeed * dt);
    const float lift = stepHeight + ProbeLift;
    engine::RaycastHit hit;
    const Vec3 origin = feet + Vec3::up() * lift;
    if (cast(origin, Vec3::down(), lift + below + Skin, hit)) {
        const float ground = hit.point.y;
        if (grounded_ || ground >= feet.y + fallSpeed * dt - Skin) {
            grounded_ = true;
            verticalSpeed_ = 0;
            return ground;
        }
    }
    grounded_ = false;
    verticalSpeed_ = fallSpeed;
    return feet.y + verticalSpeed_ * dt;
}

void Walker::fixedUpdate() {
    const float dt = engine().time().deltaTime();
    if (dt <= 0 || !physics_) return;

    const Vec2 in = input();
    const bool run = running || engine().input().key("left shift");
    Vec3 forward, right;
    heading(forward, right);
    const Vec3 wish = right * in.x + forward * in.y;
    const float amount = std::min(wish.length(), 1.0f);
    Vec3 move{};
    if (amount > 1e-3f) {
        const Vec3 dir = wish.normalized();
        turnToward(dir, dt);
        move = dir * ((run ? runSpeed : walkSpeed) * amount * dt);
    }

    const Vec3 start = transform().position();
    const Vec3 walked = clearMove(start, move);
    Vec3 feet = start + walked;
    feet.y = settle(feet, dt);
    transform().setPosition(feet);

    // Along the ground it reports its walking speed (a kerb's step is not speed); in the air,
    // its fall as well.
    Vec3 v = walked / dt;
    if (!grounded_) v.y = verticalSpeed_;
    report(v);
}

void Walker::report(Vec3 v) {
    velocity_ = v;
    if (engine::Rigidbody* body = body_.get()) body->setVelocity(v);
    if (!animator_) animator_ = gameObject().getComponentInChildren<engine::Animator>(true);
    if (engine::Animator* a = animator_.get()) a->setFloat("Speed", flat(v).length());
}

}  // namespace character
