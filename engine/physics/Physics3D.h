#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Math.h"
#include "engine/physics/LayerMatrix.h"

class btDiscreteDynamicsWorld;

namespace engine {

class Collider;
class Engine;
class PhysicsWorld3D;
class Rigidbody;
struct RaycastHit;

// The 3D physics world on Bullet. Each fixed step syncs what scripts moved into the bodies,
// steps the world once by the fixed step, writes the dynamic bodies' poses back to their
// transforms and then delivers contact and trigger reports to both sides.
class Physics3D : public EngineSystem {
public:
    explicit Physics3D(Engine& engine);
    ~Physics3D() override;
    Physics3D(const Physics3D&) = delete;
    Physics3D& operator=(const Physics3D&) = delete;

    // The engine's 3D world, created on first use.
    static constexpr std::string_view SystemName = "Physics3D";
    // The one registered with the engine; never made on first use.
    static Physics3D& of(Engine& engine);

    Vec3 gravity() const { return gravity_; }
    // Takes effect on every body at the next step, sleeping ones included.
    void setGravity(Vec3 g);

    void setLayerCollision(int a, int b, bool collide);
    bool layersCollide(int a, int b) const { return layers_.collide(a, b); }

    // The nearest collider along the ray within maxDistance; `direction` need not be unit length.
    bool raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit& hit,
                 std::uint32_t layerMask = AllLayers, bool includeTriggers = true);
    // The same probe from several origins close together (a sphere's outline), answered as
    // raycast answers each, for one walk of the broadphase; a hit's collider is none where
    // nothing was hit. Returns how many hit.
    int raycastBundle(std::span<const Vec3> origins, Vec3 direction, float maxDistance,
                      std::span<RaycastHit> hits, std::uint32_t layerMask = AllLayers,
                      bool includeTriggers = true);
    // Colliders overlapping a box, each once, appended to `out`; returns how many were added.
    // The parts of `ignoredBody` are passed over before any shape test (a car looking ahead
    // of itself).
    int overlapBox(Vec3 center, Vec3 halfExtents, Quat rotation, std::vector<Collider*>& out,
                   std::uint32_t layerMask = AllLayers, bool includeTriggers = true,
                   const Rigidbody* ignoredBody = nullptr);
    bool checkBox(Vec3 center, Vec3 halfExtents, Quat rotation = Quat::identity(),
                  std::uint32_t layerMask = AllLayers, bool includeTriggers = true);

    // Queries see colliders added or removed at once, but transforms moved since the last step
    // only after this (or the next step).
    void syncTransforms();

    void fixedStep(Engine& engine, float dt) override;

    // For the vehicle package, which adds its raycast vehicle as an action of the world.
    btDiscreteDynamicsWorld* bulletWorld();

    // Brings bodies up to date with colliders and rigidbodies added or changed since.
    void prepare();
    // The Bullet side, for the components of engine/physics.
    PhysicsWorld3D& world() { return *world_; }

private:
    void deliverReports();

    Engine& engine_;
    LayerMatrix layers_;
    Vec3 gravity_{0, -9.81f, 0};
    std::unique_ptr<PhysicsWorld3D> world_;
};

}  // namespace engine
