/*
 * Fronts the 2D world it owns: settings go in, and after each step the contact reports come out to
 * scripts. Delivery follows the step at once, since a report points at a pair record that holds
 * only until the next step's pairs are collected.
 */
#include "engine/physics/Physics2D.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/physics/ReportDelivery.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

Physics2D::Physics2D(Engine& engine)
    : engine_(engine), world_(std::make_unique<PhysicsWorld2D>(layers_)) {}

Physics2D::~Physics2D() {
    // Components can outlive this system, and ~Collider2D calls through physics_ while it is set,
    // so the links are cut before world_ goes.
    world_->detachAll();
}

Physics2D& Physics2D::of(Engine& engine) {
    return engine.requireSystem<Physics2D>();
}

void Physics2D::setGravity(Vec2 g) {
    gravity_ = g;
    world_->setGravity(g);
}

void Physics2D::setLayerCollision(int a, int b, bool collide) {
    // Setting a pair to the value it already has leaves the world undisturbed.
    if (layers_.set(a, b, collide)) world_->layersChanged();
}

void Physics2D::prepare() {
    world_->flush();
}

void Physics2D::fixedStep(Engine& /*engine*/, float dt) {
    world_->step(dt);
    deliverReports();
}

void Physics2D::deliverReports() {
    // Handlers may hide or destroy anything: every delivery checks its handles first.
    for (const PairTracker2D::Report& r : world_->reports()) {
        if (r.phase == PairPhase::Stay) continue;  // 2D scripts have no stay hooks
        // Solid pairs pass only on Enter, so the collision hook below needs no choice by phase;
        // trigger pairs pass on Enter and Exit.
        if (!r->trigger && r.phase != PairPhase::Enter) continue;
        const bool enter = r.phase == PairPhase::Enter;
        deliverToBothSides<Collision2D>(
            r, enter ? ContactHook::TriggerEnter2D : ContactHook::TriggerExit2D,
            ContactHook::CollisionEnter2D,
            [enter](Component& c, Collider2D& other) {
                if (enter)
                    c.onTriggerEnter2D(other);
                else
                    c.onTriggerExit2D(other);
            },
            [](Component& c, const Collision2D& col) { c.onCollisionEnter2D(col); });
    }
}

}  // namespace engine
