#pragma once

// Internal to engine/physics: the Box2D side of Physics2D.

#include <box2d/box2d.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/ColliderRegistry.h"
#include "engine/physics/ContactInfo.h"
#include "engine/physics/LayerMatrix.h"
#include "engine/physics/PairTracker.h"

namespace engine {

class Collider2D;
class Rigidbody2D;

using ContactInfo2D = ContactInfo<Vec2>;
using PairTracker2D = PairTracker<Collider2D, Rigidbody2D, ContactInfo2D>;

// One Box2D body of ours: a Rigidbody2D with the fixtures of its colliders, or a static body
// for one collider without a Rigidbody2D.
struct BodyRecord2D {
    Rigidbody2D* rigidbody = nullptr;
    b2Body* body = nullptr;
    std::vector<Collider2D*> colliders;  // null once removed, until the next rebuild
    std::vector<b2Fixture*> fixtures;
    std::uint64_t syncedVersion = ~std::uint64_t{0};
    int depth = 0;
    bool needsRebuild = true;
    bool fresh = true;
    bool writeBack = false;  // moved by movePosition/moveRotation: the pose goes to the transform
};

struct ColliderSlot2D {
    Collider2D* collider = nullptr;
    std::uint32_t id = 0;
    std::size_t index = 0;
    BodyRecord2D* body = nullptr;
    std::unique_ptr<BodyRecord2D> single;
    Rigidbody2D* owner = nullptr;
    std::uint64_t syncedVersion = ~std::uint64_t{0};
    Vec2 scale{1, 1};
    bool placed = false;
};

class PhysicsWorld2D {
public:
    explicit PhysicsWorld2D(const LayerMatrix& layers);
    ~PhysicsWorld2D();
    PhysicsWorld2D(const PhysicsWorld2D&) = delete;
    PhysicsWorld2D& operator=(const PhysicsWorld2D&) = delete;

    b2World& box2d() { return world_; }

    void addCollider(Collider2D& c);
    void removeCollider(Collider2D& c, bool destroying);
    void colliderChanged(Collider2D& c);
    void addRigidbody(Rigidbody2D& rb);
    void removeRigidbody(Rigidbody2D& rb);
    void rigidbodyChanged(Rigidbody2D& rb);
    void detachAll();

    void setGravity(Vec2 g) { world_.SetGravity(b2Vec2(g.x, g.y)); }
    void layersChanged();

    void flush();
    void step(float dt);
    const std::vector<PairTracker2D::Report>& reports() const { return reports_; }

    // Mass and motion settings of a body from its Rigidbody2D.
    void applySettings(BodyRecord2D& rec) const;

private:
    struct Filter;
    struct Query;

    void place(ColliderSlot2D& s, Rigidbody2D* owner);
    void unplace(ColliderSlot2D& s);
    void rebuild(BodyRecord2D& rec);
    void destroyRecord(BodyRecord2D& rec);
    void syncFromScene(float dt);
    void syncBody(BodyRecord2D& rec, float dt);
    void writeBack();
    void collectPairs();
    void collectKinematicPairs(const BodyRecord2D& rec);
    void touch(b2Fixture& fa, b2Fixture& fb, bool trigger, const ContactInfo2D& info);

    const LayerMatrix& layers_;
    b2World world_;
    std::unique_ptr<Filter> filter_;
    // The records are the bodies of the Rigidbody2Ds.
    ColliderRegistry<ColliderSlot2D, Rigidbody2D, BodyRecord2D> registry_;
    PairTracker2D tracker_;
    std::vector<PairTracker2D::Report> reports_;
    std::vector<b2Fixture*> found_;
    bool dirty_ = false;
};

}  // namespace engine
