#pragma once

// Internal to engine/physics: the Bullet side of Physics3D.

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/TransformListener.h"
#include "engine/physics/ColliderRegistry.h"
#include "engine/physics/ContactInfo.h"
#include "engine/physics/LayerMatrix.h"
#include "engine/physics/PairTracker.h"
#include "engine/physics/RayCandidates.h"

namespace engine {

class Collider;
class GameObject;
class PhysicsWorld3D;
class Rigidbody;
struct RaycastHit;

using ContactInfo3D = ContactInfo<Vec3>;
using PairTracker3D = PairTracker<Collider, Rigidbody, ContactInfo3D>;

// One collision object of ours in the Bullet world: the compound body of a Rigidbody, or a
// single collider (static, or a trigger that follows the Rigidbody it belongs to). A compound
// listens to its Rigidbody's transform, so a step looks only at the bodies that a script moved or
// touched, or that Bullet left awake: a body asleep costs nothing.
struct BodyRecord3D final : TransformListener {
    enum class Kind { Compound, Single };

    void transformChanged(Transform& t) override;

    Kind kind = Kind::Single;
    // Compound: the owner. Single: the body a trigger follows, none for a static collider.
    Rigidbody* rigidbody = nullptr;
    // Compound: child index order, null once removed until the next rebuild. Single: one.
    std::vector<Collider*> colliders;
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> body;
    // Compound of one centred part: the body holds that part's shape itself, which spares
    // Bullet the compound's extra collision work.
    bool direct = false;
    Vec3 centerOfMass{};  // compound: body origin relative to the object, in its rotated frame
    Vec3 offset{};        // single: shape centre relative to the object, in its rotated frame
    btVector3 linearBeforeStep{0, 0, 0};
    btVector3 angularBeforeStep{0, 0, 0};
    std::uint64_t syncedVersion = ~std::uint64_t{0};
    // Compound: what its shapes were made for, so that a body coming back from the park with
    // the same parts keeps them (a pooled car's return costs no allocation).
    struct BuiltPart {
        Handle<Collider> collider;
        Vec3 scale;
        std::uint32_t shapeStamp = 0;
    };
    std::vector<BuiltPart> built;
    int depth = 0;
    bool needsRebuild = true;
    bool inWorld = false;
    bool writeBack = false;  // the pose goes back to the transform after this step
    bool fresh = true;       // not yet built: takes the velocity held by the Rigidbody
    bool returning = false;  // back from the park, not yet rebuilt
    PhysicsWorld3D* world = nullptr;
    // Whose layer the record collides on: the Rigidbody's object, or the single collider's.
    const GameObject* layerObject = nullptr;
    std::size_t rank = 0;    // place among the records: the order poses are written back in
    bool queued = false;     // to be synced before the next step
    bool partsMoved = false; // a part moved on the body since its last sync
    bool looked = false;     // to be looked at after the next step
};

// What the world keeps about a registered collider. It listens to the collider's transform, so
// a step looks only at colliders that moved.
struct ColliderSlot final : TransformListener {
    void transformChanged(Transform& t) override;

    Collider* collider = nullptr;
    std::uint32_t id = 0;
    std::size_t index = 0;  // in the world's slot list
    BodyRecord3D* body = nullptr;
    std::unique_ptr<BodyRecord3D> single;  // owned here when the collider is a body of its own
    Rigidbody* owner = nullptr;
    std::uint64_t syncedVersion = ~std::uint64_t{0};
    std::uint64_t seenVersion = ~std::uint64_t{0};  // read at the start of this step
    Vec3 scale{1, 1, 1};
    PhysicsWorld3D* world = nullptr;
    bool placed = false;  // owner, kind and shape are worked out
    bool moved = false;   // in the world's list of what moved since the last step
};

class PhysicsWorld3D {
public:
    explicit PhysicsWorld3D(const LayerMatrix& layers);
    ~PhysicsWorld3D();
    PhysicsWorld3D(const PhysicsWorld3D&) = delete;
    PhysicsWorld3D& operator=(const PhysicsWorld3D&) = delete;

    btDiscreteDynamicsWorld& bullet() { return *world_; }

    void addCollider(Collider& c);
    void removeCollider(Collider& c, bool destroying);
    void colliderChanged(Collider& c);
    void addRigidbody(Rigidbody& rb);
    void removeRigidbody(Rigidbody& rb, bool destroying);
    void rigidbodyChanged(Rigidbody& rb);
    // Drops every component's link to this world; used when the world goes before them.
    void detachAll();

    void setGravity(Vec3 g);
    // Pairs already found are filtered again by the layer matrix.
    void layersChanged();

    // Works out bodies for what was added, removed or changed.
    void flush();
    // Picks up what scripts moved since the last step.
    void syncFromScene();
    // One Bullet step of dt, then the poses back to the transforms and the pairs collected.
    void step(float dt);
    // The reports of the last step, in delivery order.
    const std::vector<PairTracker3D::Report>& reports() const { return reports_; }

    bool raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit& hit,
                 std::uint32_t layerMask, bool includeTriggers);
    // Parallel probes from several origins, the broadphase walked once for them all; each hit
    // as raycast gives it, its collider none where nothing was hit. Returns how many hit.
    int raycastBundle(std::span<const Vec3> origins, Vec3 direction, float maxDistance,
                      std::span<RaycastHit> hits, std::uint32_t layerMask, bool includeTriggers);
    int overlapBox(Vec3 center, Vec3 halfExtents, Quat rotation, std::vector<Collider*>* out,
                   std::uint32_t layerMask, bool includeTriggers,
                   const Rigidbody* ignoredBody = nullptr);

    // Whether two objects of ours may form a pair at all.
    bool pairAllowed(const BodyRecord3D& a, const BodyRecord3D& b) const;
    static BodyRecord3D* recordOf(const btCollisionObject* o);
    static Collider* colliderOf(const BodyRecord3D& r, int childIndex);

    std::size_t bodyCount() const;
    Vec3 gravity() const { return gravity_; }

    // Mass, inertia and gravity of a compound body from its Rigidbody's settings.
    void applyMass(BodyRecord3D& rec);
    // The body is synced before the next step and looked at after it: a script moved or touched
    // it. Bodies that no one touched and Bullet left asleep are not visited.
    void queueSync(BodyRecord3D& rec);

private:
    struct Filter;
    struct SteppedWorld;  // Bullet's world, telling which of our bodies a step left awake

    void place(ColliderSlot& slot, Rigidbody* owner);
    void unplace(ColliderSlot& slot);
    void createRecord(Rigidbody& rb);
    void rebuildCompound(BodyRecord3D& rec);
    bool rebuildFromKeptShapes(BodyRecord3D& rec);
    void finishBuild(BodyRecord3D& rec);
    void destroyRecord(BodyRecord3D& rec);
    // Out of the lists of what a step looks at, no longer listening.
    void forgetRecord(BodyRecord3D& rec);
    void parkRecord(BodyRecord3D& rec);
    void buildSingle(ColliderSlot& slot);
    void addToWorld(BodyRecord3D& rec);
    void removeFromWorld(BodyRecord3D& rec);
    void placeChildren(BodyRecord3D& rec);
    void syncCompound(BodyRecord3D& rec);
    void syncSingle(ColliderSlot& slot);
    friend struct ColliderSlot;
    friend struct BodyRecord3D;
    void slotMoved(ColliderSlot& slot);
    void writeBack();
    void collectPairs();
    btVector3 velocityAt(const BodyRecord3D& rec, const btVector3& point) const;

    const LayerMatrix& layers_;
    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    std::unique_ptr<Filter> filter_;

    // The records are the compound bodies of the Rigidbodies.
    ColliderRegistry<ColliderSlot, Rigidbody, BodyRecord3D> registry_;
    PairTracker3D tracker_;
    std::vector<PairTracker3D::Report> reports_;
    // Colliders whose transform changed since the last step, and the ones this step looks at.
    std::vector<ColliderSlot*> moved_;
    std::vector<ColliderSlot*> moving_;
    // Bodies to sync before the next step; the ones synced since the last step, and the ones
    // Bullet left awake, which the step's end looks at.
    std::vector<BodyRecord3D*> queued_;
    std::vector<BodyRecord3D*> looked_;
    std::vector<BodyRecord3D*> awake_;
    bool ranksStale_ = true;
    // The transform the step's end is writing a body's pose to, if any.
    const Transform* writing_ = nullptr;
    RayCandidates rayCandidates_;  // scratch of raycastBundle
    Vec3 gravity_{0, -9.81f, 0};
    bool dirty_ = false;
    bool refilter_ = false;
};

}  // namespace engine
