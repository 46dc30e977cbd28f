/*
 * Fronts the 3D world it owns: gravity, layer changes, queries and steps are handed to it, and its
 * contact reports are turned into calls on components. A fixed step takes in the scene, steps the
 * world and then delivers, in that order. Which hook a report reaches is looked up in a table by
 * its phase, so enter, stay and exit share one delivery path.
 */
#include "engine/physics/Physics3D.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld3D.h"
#include "engine/physics/ReportDelivery.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

Physics3D::Physics3D(Engine& engine)
    : engine_(engine), world_(std::make_unique<PhysicsWorld3D>(layers_)) {}

Physics3D::~Physics3D() {
    // The world drops its links to components while it still exists; world_ itself is destroyed
    // only after this body has run.
    world_->detachAll();
}

Physics3D& Physics3D::of(Engine& engine) {
    return engine.requireSystem<Physics3D>();
}

void Physics3D::setGravity(Vec3 g) {
    gravity_ = g;
    world_->setGravity(g);
}

void Physics3D::setLayerCollision(int a, int b, bool collide) {
    // The world hears of it only when the pair's setting really changed.
    if (layers_.set(a, b, collide)) world_->layersChanged();
}

bool Physics3D::raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit& hit,
                        std::uint32_t layerMask, bool includeTriggers) {
    return world_->raycast(origin, direction, maxDistance, hit, layerMask, includeTriggers);
}

int Physics3D::raycastBundle(std::span<const Vec3> origins, Vec3 direction, float maxDistance,
                             std::span<RaycastHit> hits, std::uint32_t layerMask,
                             bool includeTriggers) {
    return world_->raycastBundle(origins, direction, maxDistance, hits, layerMask,
                                 includeTriggers);
}

int Physics3D::overlapBox(Vec3 center, Vec3 halfExtents, Quat rotation, std::vector<Collider*>& out,
                          std::uint32_t layerMask, bool includeTriggers,
                          const Rigidbody* ignoredBody) {
    return world_->overlapBox(center, halfExtents, rotation, &out, layerMask, includeTriggers,
                              ignoredBody);
}

bool Physics3D::checkBox(Vec3 center, Vec3 halfExtents, Quat rotation, std::uint32_t layerMask,
                         bool includeTriggers) {
    // The null list asks for the count alone, and one overlap is enough for true. No body is
    // ignored here, unlike in overlapBox.
    return world_->overlapBox(center, halfExtents, rotation, nullptr, layerMask, includeTriggers) >
           0;
}

void Physics3D::syncTransforms() {
    // The same sync that opens a fixed step, for callers that need moved objects taken in before
    // the next one.
    world_->syncFromScene();
}

void Physics3D::prepare() {
    world_->flush();
}

btDiscreteDynamicsWorld* Physics3D::bulletWorld() {
    // Pending changes go in first, so the caller gets a Bullet world that already holds them.
    world_->flush();
    return &world_->bullet();
}

void Physics3D::fixedStep(Engine& /*engine*/, float dt) {
    // Must come before the step, which would otherwise run on the poses of an earlier sync.
    world_->syncFromScene();
    world_->step(dt);
    deliverReports();
}

namespace {

// What each phase of a report calls, in PairPhase's order.
struct PhaseHooks {
    ContactHook trigger, collision;
    void (Component::*onTrigger)(Collider&);
    void (Component::*onCollision)(const Collision&);
};
// Row 0 serves Enter, row 1 Stay and row 2 Exit, each with its trigger and its collision variant.
constexpr PhaseHooks Phases[] = {
    {ContactHook::TriggerEnter, ContactHook::CollisionEnter, &Component::onTriggerEnter,
     &Component::onCollisionEnter},
    {ContactHook::TriggerStay, ContactHook::CollisionStay, &Component::onTriggerStay,
     &Component::onCollisionStay},
    {ContactHook::TriggerExit, ContactHook::CollisionExit, &Component::onTriggerExit,
     &Component::onCollisionExit},
};
// The phase is cast straight to a row number, so reordering PairPhase would call the wrong hooks;
// this stops the build instead.
static_assert(static_cast<int>(PairPhase::Enter) == 0 && static_cast<int>(PairPhase::Stay) == 1 &&
              static_cast<int>(PairPhase::Exit) == 2);

}  // namespace

void Physics3D::deliverReports() {
    // Handlers may hide or destroy anything: every delivery checks its handles first.
    for (const PairTracker3D::Report& r : world_->reports()) {
        // A Stay report has value 1 and so takes the second row, onTriggerStay and
        // onCollisionStay.
        const PhaseHooks& h = Phases[static_cast<int>(r.phase)];
        deliverToBothSides<Collision>(
            r, h.trigger, h.collision,
            [&h](Component& c, Collider& other) { (c.*h.onTrigger)(other); },
            [&h](Component& c, const Collision& col) { (c.*h.onCollision)(col); });
    }
}

}  // namespace engine
