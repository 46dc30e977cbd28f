#include "engine/physics/PhysicsWorld3D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/BulletMemory.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {

// Marks the collision objects that are ours, so that objects other packages add are left alone.
constexpr int OurObject = 0x43525033;
// Solid bodies this close count as touching, as a contact offset would have it.
constexpr btScalar SolidContactDistance = 0.01f;
// Below these speeds for two seconds a body falls asleep (Bullet's defaults are far higher).
constexpr btScalar SleepLinear = 0.1f;
constexpr btScalar SleepAngular = 0.1f;

bool sameScale(Vec3 a, Vec3 b) {
    auto near = [](float x, float y) {
        return std::fabs(x - y) <= 1e-5f * std::max(1.0f, std::max(std::fabs(x), std::fabs(y)));
    };
    return near(a.x, b.x) && near(a.y, b.y) && near(a.z, b.z);
}

// Pose of a collider's shape: its object's pose moved by the scaled centre.
btTransform shapePose(const Collider& c, Vec3 scale) {
    const Transform& t = c.transform();
    const Quat r = t.rotation();
    return bt::pose(t.position() + r * c.center().scaled(scale), r);
}

// A compound part's version less its body's: what changes when a script moves the part relative
// to the body, and not when the body moves. A single collider uses its own version.
std::uint64_t partVersion(const Collider& c, const BodyRecord3D* body) {
    const std::uint64_t own = c.transform().version();
    if (!body || body->kind != BodyRecord3D::Kind::Compound) return own;
    return own - body->rigidbody->transform().version();
}

// Bullet's default pools hold 4096 contact manifolds and as many pair algorithms (4.4 MB), and
// build their free lists by touching every page: half the cost of a headless start. The city at
// its busiest holds a few dozen pairs; past the pools Bullet takes from the heap as before
// (from BulletMemory's recycled blocks).
constexpr int ManifoldPoolSize = 256;
constexpr int AlgorithmPoolSize = 256;

std::unique_ptr<btDefaultCollisionConfiguration> makeCollisionConfiguration() {
    // Bullet's blocks are recycled from the world's first allocation on.
    BulletMemory::install();
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = ManifoldPoolSize;
    info.m_defaultMaxCollisionAlgorithmPoolSize = AlgorithmPoolSize;
    return std::make_unique<btDefaultCollisionConfiguration>(info);
}

int recordLayer(const BodyRecord3D& r) {
    return r.layerObject->layer();
}

// Where a collider sits in the frame of its body (at `pos`, turned the inverse of `inv`), and
// its share of the body's mass.
struct PartPlace {
    Vec3 p;
    Quat q;
    float volume;
};
PartPlace placeOnBody(const Collider& c, Vec3 scale, Vec3 pos, Quat inv) {
    const Transform& ct = c.transform();
    const Quat cr = ct.rotation();
    return {inv * (ct.position() + cr * c.center().scaled(scale) - pos), inv * cr,
            std::max(0.0f, c.volume(scale))};
}

// A body of one part, at the centre of mass and not turned, holds the part's shape itself.
bool holdsDirectly(std::size_t parts, const PartPlace& first, Vec3 centerOfMass) {
    return parts == 1 && (first.p - centerOfMass).sqrLength() < 1e-12f &&
           angleBetween(first.q, Quat::identity()) < 1e-4f;
}

}  // namespace

struct PhysicsWorld3D::Filter : btOverlapFilterCallback {
    explicit Filter(const PhysicsWorld3D& w) : world(w) {}
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        const auto* a = recordOf(static_cast<const btCollisionObject*>(p0->m_clientObject));
        const auto* b = recordOf(static_cast<const btCollisionObject*>(p1->m_clientObject));
        if (a && b) return world.pairAllowed(*a, *b);
        // Objects of other packages keep Bullet's own group test.
        return (p0->m_collisionFilterGroup & p1->m_collisionFilterMask) != 0 &&
               (p1->m_collisionFilterGroup & p0->m_collisionFilterMask) != 0;
    }
    const PhysicsWorld3D& world;
};

// Bullet's last pass over its bodies in a step tells which ones are awake: those are the ones
// the step moved, so only their poses go back to the transforms.
struct PhysicsWorld3D::SteppedWorld final : btDiscreteDynamicsWorld {
    SteppedWorld(PhysicsWorld3D& owner, btDispatcher* dispatcher, btBroadphaseInterface* broadphase,
                 btConstraintSolver* solver, btCollisionConfiguration* config)
        : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, config), owner(owner) {}

    void synchronizeMotionStates() override {
        if (getSynchronizeAllMotionStates()) btDiscreteDynamicsWorld::synchronizeMotionStates();
        for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
            btRigidBody* b = m_nonStaticRigidBodies[i];
            if (!b->isActive()) continue;
            // Other packages' bodies may have motion states; ours have none.
            if (b->getMotionState() && !getSynchronizeAllMotionStates())
                synchronizeSingleMotionState(b);
            if (b->isStaticOrKinematicObject()) continue;
            if (BodyRecord3D* r = recordOf(b); r && r->kind == BodyRecord3D::Kind::Compound)
                owner.awake_.push_back(r);
        }
    }

    PhysicsWorld3D& owner;
};

PhysicsWorld3D::PhysicsWorld3D(const LayerMatrix& layers)
    : layers_(layers),
      config_(makeCollisionConfiguration()),
      dispatcher_(std::make_unique<btCollisionDispatcher>(config_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<SteppedWorld>(*this, dispatcher_.get(), broadphase_.get(),
                                            solver_.get(), config_.get())),
      filter_(std::make_unique<Filter>(*this)) {
    world_->setGravity(bt::vec(gravity_));
    // Static objects sleep in Bullet; their bounds are updated by hand when a script moves them.
    world_->setForceUpdateAllAabbs(false);
    world_->getPairCache()->setOverlapFilterCallback(filter_.get());
}

PhysicsWorld3D::~PhysicsWorld3D() {
    detachAll();
}

void PhysicsWorld3D::detachAll() {
    for (auto& s : registry_.slots()) {
        s->collider->transform().unlisten(*s);
        if (s->single) removeFromWorld(*s->single);
    }
    moved_.clear();
    for (auto& rec : registry_.records()) {
        rec->rigidbody->transform().unlisten(*rec);
        removeFromWorld(*rec);
    }
    queued_.clear();
    looked_.clear();
    awake_.clear();
    registry_.detachAll();
    tracker_.clear();
    reports_.clear();
}

BodyRecord3D* PhysicsWorld3D::recordOf(const btCollisionObject* o) {
    if (!o || o->getUserIndex() != OurObject) return nullptr;
    return static_cast<BodyRecord3D*>(o->getUserPointer());
}

Collider* PhysicsWorld3D::colliderOf(const BodyRecord3D& r, int childIndex) {
    if (r.kind == BodyRecord3D::Kind::Single) return r.colliders.front();
    if (r.direct) return r.colliders.empty() ? nullptr : r.colliders.front();
    if (childIndex < 0 || static_cast<std::size_t>(childIndex) >= r.colliders.size())
        return nullptr;
    return r.colliders[static_cast<std::size_t>(childIndex)];
}

bool PhysicsWorld3D::pairAllowed(const BodyRecord3D& a, const BodyRecord3D& b) const {
    // Static against static never meets, nor do the parts of one body.
    if (!a.rigidbody && !b.rigidbody) return false;
    if (a.rigidbody == b.rigidbody) return false;
    return layers_.collide(recordLayer(a), recordLayer(b));
}

std::size_t PhysicsWorld3D::bodyCount() const {
    return static_cast<std::size_t>(world_->getNumCollisionObjects());
}

// --- registration -------------------------------------------------------------------------

void ColliderSlot::transformChanged(Transform& t) {
    // A part on the object of a body being written back rides on the body: nothing to sync. A
    // trigger of its own that follows the body must still follow.
    if (&t == world->writing_ && !single) return;
    world->slotMoved(*this);
}

void PhysicsWorld3D::slotMoved(ColliderSlot& s) {
    if (s.moved) return;
    s.moved = true;
    moved_.push_back(&s);
}

void PhysicsWorld3D::addCollider(Collider& c) {
    ColliderSlot* s = registry_.add(c);
    if (!s) return;
    s->world = this;
    c.transform().listen(*s);
    dirty_ = true;
}

void PhysicsWorld3D::removeCollider(Collider& c, bool destroying) {
    ColliderSlot* s = c.slot_;
    if (!s) return;
    tracker_.remove(c, !destroying);
    unplace(*s);
    c.transform().unlisten(*s);
    if (s->moved) std::erase(moved_, s);
    registry_.remove(*s);
}

void PhysicsWorld3D::colliderChanged(Collider& c) {
    if (registry_.replace(c)) dirty_ = true;
}

void PhysicsWorld3D::addRigidbody(Rigidbody& rb) {
    if (registry_.addBody(rb)) dirty_ = true;
}

void PhysicsWorld3D::removeRigidbody(Rigidbody& rb, bool destroying) {
    // Back in the world but not yet rebuilt, a body still has its parked record.
    if (destroying) registry_.dropParked(rb);
    if (!registry_.removeBody(rb)) return;
    if (BodyRecord3D* rec = rb.record_) {
        // A body that is only hidden (a pooled car) keeps its Bullet body and shapes.
        if (destroying)
            destroyRecord(*rec);
        else
            parkRecord(*rec);
    }
    // Triggers that followed it are placed again too.
    for (auto& s : registry_.slots())
        if (s->owner == &rb) unplace(*s);
    // A body that leaves the world starts again from rest when it comes back.
    rb.velocity_ = {};
    rb.angularVelocity_ = {};
    rb.pendingForce_ = {};
    rb.pendingTorque_ = {};
    dirty_ = true;
}

void PhysicsWorld3D::rigidbodyChanged(Rigidbody& rb) {
    if (!rb.record_) return;
    rb.record_->needsRebuild = true;
    dirty_ = true;
}

void PhysicsWorld3D::setGravity(Vec3 g) {
    gravity_ = g;
    world_->setGravity(bt::vec(g));
    // Bullet only updates awake bodies; sleeping ones must feel the change too.
    for (auto& rec : registry_.records()) {
        const Rigidbody& rb = *rec->rigidbody;
        if (rb.kinematic_ || !rec->inWorld) continue;
        rec->body->setGravity(rb.useGravity_ ? bt::vec(g) : btVector3(0, 0, 0));
        rec->body->activate(true);
        queueSync(*rec);
    }
}

void PhysicsWorld3D::layersChanged() {
    refilter_ = true;
    dirty_ = true;
}

// --- placing colliders in bodies ----------------------------------------------------------

void PhysicsWorld3D::flush() {
    if (!dirty_) return;
    for (Rigidbody* rb : registry_.bodies())
        if (!rb->record_) createRecord(*rb);
    for (auto& s : registry_.slots()) {
        if (s->placed) continue;
        unplace(*s);
        place(*s, registry_.ownerOf(*s->collider));
    }
    registry_.sortRecords();
    ranksStale_ = true;
    for (auto& rec : registry_.records())
        if (rec->needsRebuild) rebuildCompound(*rec);
    if (refilter_) {
        // Pairs found under the old matrix are dropped and looked for again.
        refilter_ = false;
        for (auto& rec : registry_.records())
            if (rec->inWorld) {
                removeFromWorld(*rec);
                addToWorld(*rec);
            }
        for (auto& s : registry_.slots())
            if (s->single && s->single->inWorld) {
                removeFromWorld(*s->single);
                addToWorld(*s->single);
            }
    }
    dirty_ = false;
}

void PhysicsWorld3D::createRecord(Rigidbody& rb) {
    const bool kept = rb.parkedRecord_ != nullptr;
    BodyRecord3D& rec = registry_.addRecord(rb);
    if (!kept) {
        rec.kind = BodyRecord3D::Kind::Compound;
        rec.compound = std::make_unique<btCompoundShape>();
        btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, rec.compound.get());
        rec.body = std::make_unique<btRigidBody>(info);
        rec.body->setUserPointer(&rec);
        rec.body->setUserIndex(OurObject);
        rec.body->setSleepingThresholds(SleepLinear, SleepAngular);
        rec.world = this;
        rec.layerObject = &rb.gameObject();
    }
    rb.transform().listen(rec);
    ranksStale_ = true;
    queueSync(rec);
}

void PhysicsWorld3D::destroyRecord(BodyRecord3D& rec) {
    removeFromWorld(rec);
    forgetRecord(rec);
    registry_.eraseRecord(rec);
}

void PhysicsWorld3D::parkRecord(BodyRecord3D& rec) {
    removeFromWorld(rec);
    forgetRecord(rec);
    // Its colliders come back on their own, or not at all; it comes back as a new body would:
    // at rest, awake, taking the velocity held by the Rigidbody.
    rec.colliders.clear();
    rec.needsRebuild = true;
    rec.fresh = true;
    rec.returning = true;
    rec.writeBack = false;
    btRigidBody& b = *rec.body;
    b.setLinearVelocity(btVector3(0, 0, 0));
    b.setAngularVelocity(btVector3(0, 0, 0));
    b.clearForces();
    b.forceActivationState(ACTIVE_TAG);
    b.setDeactivationTime(0);
    registry_.parkRecord(rec);
}

void PhysicsWorld3D::forgetRecord(BodyRecord3D& rec) {
    rec.rigidbody->transform().unlisten(rec);
    if (rec.queued) std::erase(queued_, &rec);
    if (rec.looked) std::erase(looked_, &rec);
    std::erase(awake_, &rec);
    rec.queued = rec.looked = false;
    ranksStale_ = true;
}

void BodyRecord3D::transformChanged(Transform& t) {
    if (&t == world->writing_) return;  // the write-back queues it itself
    world->queueSync(*this);
}

void PhysicsWorld3D::queueSync(BodyRecord3D& rec) {
    if (rec.queued || rec.kind != BodyRecord3D::Kind::Compound) return;
    rec.queued = true;
    queued_.push_back(&rec);
}

void PhysicsWorld3D::place(ColliderSlot& s, Rigidbody* owner) {
    Collider& c = *s.collider;
    s.owner = owner;
    s.placed = true;
    s.scale = c.transform().lossyScale();
    s.syncedVersion = s.seenVersion = c.transform().version();
    if (owner && !c.isTrigger() && owner->record_) {
        BodyRecord3D& rec = *owner->record_;
        rec.colliders.push_back(&c);
        rec.needsRebuild = true;
        s.body = &rec;
        return;
    }
    buildSingle(s);
}

void PhysicsWorld3D::unplace(ColliderSlot& s) {
    if (s.body) {
        if (s.body->kind == BodyRecord3D::Kind::Single) {
            removeFromWorld(*s.single);
            s.single.reset();
        } else {
            std::replace(s.body->colliders.begin(), s.body->colliders.end(), s.collider,
                         static_cast<Collider*>(nullptr));
            s.body->needsRebuild = true;
            dirty_ = true;
        }
    }
    s.body = nullptr;
    s.owner = nullptr;
    s.placed = false;
}

void PhysicsWorld3D::buildSingle(ColliderSlot& s) {
    Collider& c = *s.collider;
    auto shape = c.createShape(s.scale);
    if (!shape) return;  // nothing to collide with, e.g. a hull without points
    auto rec = std::make_unique<BodyRecord3D>();
    rec->kind = BodyRecord3D::Kind::Single;
    rec->rigidbody = s.owner;
    rec->layerObject = &c.gameObject();
    rec->colliders.push_back(&c);
    btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, shape.get());
    rec->body = std::make_unique<btRigidBody>(info);
    btRigidBody& b = *rec->body;
    int flags = b.getCollisionFlags();
    if (c.isTrigger()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    if (s.owner) {
        // A trigger under a body follows it as a kinematic object.
        flags =
            (flags & ~btCollisionObject::CF_STATIC_OBJECT) | btCollisionObject::CF_KINEMATIC_OBJECT;
        b.setActivationState(DISABLE_DEACTIVATION);
    }
    b.setCollisionFlags(flags);
    const btTransform pose = shapePose(c, s.scale);
    b.setWorldTransform(pose);
    b.setInterpolationWorldTransform(pose);
    b.setUserPointer(rec.get());
    b.setUserIndex(OurObject);
    rec->shapes.push_back(std::move(shape));
    rec->needsRebuild = false;
    addToWorld(*rec);
    s.body = rec.get();
    s.single = std::move(rec);
}

void PhysicsWorld3D::addToWorld(BodyRecord3D& rec) {
    if (rec.inWorld) return;
    world_->addRigidBody(rec.body.get());
    rec.inWorld = true;
}

void PhysicsWorld3D::removeFromWorld(BodyRecord3D& rec) {
    if (!rec.inWorld) return;
    world_->removeRigidBody(rec.body.get());
    rec.inWorld = false;
}

void PhysicsWorld3D::placeChildren(BodyRecord3D& rec) {
    if (rec.direct) {
        rebuildCompound(rec);  // the part may no longer sit at the centre
        return;
    }
    const Transform& t = rec.rigidbody->transform();
    const Vec3 pos = t.position();
    const Quat inv = t.rotation().inverse();
    for (std::size_t i = 0; i < rec.colliders.size(); ++i) {
        Collider* c = rec.colliders[i];
        if (!c) continue;
        const Transform& ct = c->transform();
        const Quat cr = ct.rotation();
        const Vec3 p = inv * (ct.position() + cr * c->center().scaled(c->slot_->scale) - pos);
        rec.compound->updateChildTransform(static_cast<int>(i),
                                           bt::pose(p - rec.centerOfMass, inv * cr), false);
        c->slot_->syncedVersion = partVersion(*c, &rec);
    }
    rec.compound->recalculateLocalAabb();
}

void PhysicsWorld3D::applyMass(BodyRecord3D& rec) {
    queueSync(rec);
    const Rigidbody& rb = *rec.rigidbody;
    btRigidBody& b = *rec.body;
    if (rb.kinematic_) {
        b.setMassProps(0, btVector3(0, 0, 0));
        b.setCollisionFlags((b.getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                            btCollisionObject::CF_KINEMATIC_OBJECT);
        b.setActivationState(DISABLE_DEACTIVATION);
    } else {
        btVector3 inertia(1, 1, 1);
        if (!rec.shapes.empty())
            b.getCollisionShape()->calculateLocalInertia(rb.mass_, inertia);
        else
            inertia *= 0.4f * rb.mass_;  // a unit sphere's, for a body with no shape yet
        b.setCollisionFlags(b.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT |
                                                      btCollisionObject::CF_STATIC_OBJECT));
        b.setMassProps(rb.mass_, inertia);
        if (b.getActivationState() == DISABLE_DEACTIVATION) b.forceActivationState(ACTIVE_TAG);
        b.activate(true);
    }
    b.updateInertiaTensor();
}

void PhysicsWorld3D::rebuildCompound(BodyRecord3D& rec) {
    if (rec.returning) {
        rec.returning = false;
        if (rebuildFromKeptShapes(rec)) return;
    }
    Rigidbody& rb = *rec.rigidbody;
    removeFromWorld(rec);
    // The old shapes go once the body holds the new compound.
    auto oldShapes = std::move(rec.shapes);
    auto oldCompound = std::move(rec.compound);
    rec.shapes.clear();
    rec.compound = std::make_unique<btCompoundShape>();

    const Transform& t = rb.transform();
    const Vec3 pos = t.position();
    const Quat inv = t.rotation().inverse();
    std::vector<PartPlace> parts;
    std::vector<Collider*> kept;
    Vec3 weighted{};
    float totalVolume = 0;
    for (Collider* c : rec.colliders) {
        if (!c) continue;
        ColliderSlot& s = *c->slot_;
        auto shape = c->createShape(s.scale);
        if (!shape) {
            s.body = nullptr;  // shapeless: placed, but nothing to add
            continue;
        }
        const PartPlace part = placeOnBody(*c, s.scale, pos, inv);
        weighted += part.p * part.volume;
        totalVolume += part.volume;
        parts.push_back(part);
        kept.push_back(c);
        rec.shapes.push_back(std::move(shape));
        s.syncedVersion = partVersion(*c, &rec);
    }
    rec.colliders = std::move(kept);
    if (rb.centerOfMassSet_)
        rec.centerOfMass = rb.centerOfMass_;
    else
        rec.centerOfMass = totalVolume > 0 ? weighted / totalVolume : Vec3{};
    for (std::size_t i = 0; i < parts.size(); ++i)
        rec.compound->addChildShape(bt::pose(parts[i].p - rec.centerOfMass, parts[i].q),
                                    rec.shapes[i].get());
    rec.direct = !parts.empty() && holdsDirectly(parts.size(), parts[0], rec.centerOfMass);
    rec.built.clear();
    for (Collider* c : rec.colliders)
        rec.built.push_back({Handle<Collider>(c), c->slot_->scale, c->shapeStamp_});

    rec.body->setCollisionShape(rec.direct ? rec.shapes[0].get()
                                           : static_cast<btCollisionShape*>(rec.compound.get()));
    finishBuild(rec);
}

// A body back from the park with the very colliders its shapes were made for, unchanged and at
// the same scale: the shapes stay, only the centre of mass and the parts' places are worked out
// again, as a rebuild would.
bool PhysicsWorld3D::rebuildFromKeptShapes(BodyRecord3D& rec) {
    std::erase(rec.colliders, nullptr);
    if (!rec.compound || rec.colliders.size() != rec.built.size() || rec.built.empty())
        return false;
    for (std::size_t i = 0; i < rec.colliders.size(); ++i) {
        const Collider* c = rec.colliders[i];
        const BodyRecord3D::BuiltPart& part = rec.built[i];
        if (!part.collider.sameAs(c) || part.shapeStamp != c->shapeStamp_ ||
            !(part.scale == c->slot_->scale))
            return false;
    }
    const Rigidbody& rb = *rec.rigidbody;
    const Transform& t = rb.transform();
    const Vec3 pos = t.position();
    const Quat inv = t.rotation().inverse();
    // Worked out again where needed rather than kept: a list would cost the return an allocation.
    auto partPlace = [&](const Collider& c) { return placeOnBody(c, c.slot_->scale, pos, inv); };
    Vec3 weighted{};
    float totalVolume = 0;
    for (const Collider* c : rec.colliders) {
        const PartPlace part = partPlace(*c);
        weighted += part.p * part.volume;
        totalVolume += part.volume;
    }
    const Vec3 com = rb.centerOfMassSet_ ? rb.centerOfMass_
                                         : (totalVolume > 0 ? weighted / totalVolume : Vec3{});
    if (holdsDirectly(rec.colliders.size(), partPlace(*rec.colliders[0]), com) != rec.direct)
        return false;
    rec.centerOfMass = com;
    bool moved = false;
    for (std::size_t i = 0; i < rec.colliders.size(); ++i) {
        Collider& c = *rec.colliders[i];
        const PartPlace part = partPlace(c);
        const btTransform pose = bt::pose(part.p - com, part.q);
        if (!(rec.compound->getChildTransform(static_cast<int>(i)) == pose)) {
            rec.compound->updateChildTransform(static_cast<int>(i), pose, false);
            moved = true;
        }
        c.slot_->syncedVersion = partVersion(c, &rec);
    }
    if (moved) rec.compound->recalculateLocalAabb();
    finishBuild(rec);
    return true;
}

// What every build ends with: mass, pose, the velocity of a fresh body, and the world.
void PhysicsWorld3D::finishBuild(BodyRecord3D& rec) {
    Rigidbody& rb = *rec.rigidbody;
    btRigidBody& b = *rec.body;
    const Transform& t = rb.transform();
    const Vec3 pos = t.position();
    const Quat rot = t.rotation();
    applyMass(rec);
    b.setCenterOfMassTransform(bt::pose(pos + rot * rec.centerOfMass, rot));
    if (rec.fresh) {
        rec.fresh = false;
        // Bullet gives a kinematic body the velocity of its move from where it was before; a body
        // entering the world comes from nowhere, not from the origin or from where it was hidden.
        b.setInterpolationWorldTransform(b.getWorldTransform());
        if (!rb.kinematic_) {
            b.setLinearVelocity(bt::vec(rb.velocity_));
            b.setAngularVelocity(bt::vec(rb.angularVelocity_));
            b.applyCentralForce(bt::vec(rb.pendingForce_));
            b.applyTorque(bt::vec(rb.pendingTorque_));
            rb.velocity_ = rb.angularVelocity_ = {};
        }
        rb.pendingForce_ = rb.pendingTorque_ = {};
    }
    rb.applyMotionSettings();
    rec.syncedVersion = t.version();
    rec.needsRebuild = false;
    addToWorld(rec);
    queueSync(rec);
}

// --- the step -----------------------------------------------------------------------------

void PhysicsWorld3D::syncFromScene() {
    // Only the colliders whose transform, or a parent's, changed since the last step are looked
    // at: a resting static costs nothing. Reading each one's version lets it tell again.
    moving_.swap(moved_);
    for (ColliderSlot* sp : moving_) {
        ColliderSlot& s = *sp;
        s.moved = false;
        const Transform& t = s.collider->transform();
        if (!s.placed) {
            t.version();
            continue;
        }
        s.seenVersion = partVersion(*s.collider, s.body);
        if (s.seenVersion == s.syncedVersion) continue;
        if (s.body) {
            s.body->partsMoved = true;  // a part moved on its body
            queueSync(*s.body);
        }
        // A collider that moved under another body, or changed scale, is placed anew.
        if (registry_.ownerOf(*s.collider) != s.owner || !sameScale(t.lossyScale(), s.scale)) {
            s.placed = false;
            dirty_ = true;
        }
    }
    flush();
    for (ColliderSlot* s : moving_)
        if (s->single) syncSingle(*s);
    moving_.clear();
    // Only the bodies that were moved, touched or left awake: the others hold what a sync would
    // give them. Each is looked at again after the next step.
    for (std::size_t i = 0; i < queued_.size(); ++i) {
        BodyRecord3D& rec = *queued_[i];
        rec.queued = false;
        if (!rec.looked) {
            rec.looked = true;
            looked_.push_back(&rec);
        }
        syncCompound(rec);
    }
    queued_.clear();
}

void PhysicsWorld3D::syncSingle(ColliderSlot& s) {
    if (!s.placed || s.seenVersion == s.syncedVersion) return;
    s.syncedVersion = s.seenVersion;
    btRigidBody& b = *s.single->body;
    const btTransform pose = shapePose(*s.collider, s.scale);
    b.setWorldTransform(pose);
    b.setInterpolationWorldTransform(pose);
    if (s.single->inWorld) world_->updateSingleAabb(&b);
}

void PhysicsWorld3D::syncCompound(BodyRecord3D& rec) {
    Rigidbody& rb = *rec.rigidbody;
    const Transform& t = rb.transform();
    const std::uint64_t v = t.version();
    const bool moved = v != rec.syncedVersion;
    // Its parts need a look only when the body moved or one of them moved on it.
    const bool look = moved || rec.partsMoved;
    rec.partsMoved = false;
    for (Collider* c : rec.colliders) {
        if (!look) break;
        if (!c) continue;
        // A script that rescales the body rescales its parts: they are placed anew next step.
        if (moved && !sameScale(c->transform().lossyScale(), c->slot_->scale)) {
            c->slot_->placed = false;
            dirty_ = true;
        }
        if (partVersion(*c, &rec) != c->slot_->syncedVersion) {
            placeChildren(rec);
            // Bullet keeps a sleeping body's bounds as they were: without this, queries and
            // bodies passing by would miss the part where it is now.
            if (rec.inWorld && !rec.body->isActive()) world_->updateSingleAabb(rec.body.get());
            break;
        }
    }
    btRigidBody& b = *rec.body;
    if (rb.movePositionPending_ || rb.moveRotationPending_) {
        const btTransform& now = b.getWorldTransform();
        const Quat nowRot = bt::quat(now.getRotation());
        const Quat q = rb.moveRotationPending_ ? rb.moveRotation_.normalized() : nowRot;
        const Vec3 p = rb.movePositionPending_
                           ? rb.movePosition_
                           : bt::vec(now.getOrigin()) - nowRot * rec.centerOfMass;
        const btTransform target = bt::pose(p + q * rec.centerOfMass, q);
        if (rb.kinematic_) {
            // Swept: Bullet gives the body the velocity of this move, so it pushes what it meets.
            b.setWorldTransform(target);
        } else {
            b.setCenterOfMassTransform(target);
            b.activate(true);
        }
        rec.writeBack = true;
        rb.movePositionPending_ = rb.moveRotationPending_ = false;
    } else if (moved) {
        // The transform was set by a script: the body is put there, keeping its velocity.
        const Quat r = t.rotation();
        b.setCenterOfMassTransform(bt::pose(t.position() + r * rec.centerOfMass, r));
        if (!rb.kinematic_) b.activate(true);
    }
    rec.syncedVersion = v;
    rec.linearBeforeStep = rb.kinematic_ ? bt::vec(rb.velocity_) : b.getLinearVelocity();
    rec.angularBeforeStep = rb.kinematic_ ? bt::vec(rb.angularVelocity_) : b.getAngularVelocity();
}

void PhysicsWorld3D::step(float dt) {
    world_->stepSimulation(dt, 0, dt);
    writeBack();
    collectPairs();
    reports_.clear();
    tracker_.finishStep(reports_);
}

void PhysicsWorld3D::writeBack() {
    // What the step may have moved: the bodies Bullet left awake, and the ones synced for it (a
    // kinematic body's movePosition, one that fell asleep), in the records' order.
    for (BodyRecord3D* rec : awake_)
        if (!rec->looked) {
            rec->looked = true;
            looked_.push_back(rec);
        }
    awake_.clear();
    if (ranksStale_) {
        auto& records = registry_.records();
        for (std::size_t i = 0; i < records.size(); ++i) records[i]->rank = i;
        ranksStale_ = false;
    }
    std::sort(looked_.begin(), looked_.end(),
              [](const BodyRecord3D* a, const BodyRecord3D* b) { return a->rank < b->rank; });
    // Parents first, so that a child body's pose is written after its parent moved it.
    for (BodyRecord3D* rec : looked_) {
        const btRigidBody& b = *rec->body;
        if (!rec->rigidbody->kinematic_) rec->writeBack = b.isActive();
        if (!rec->writeBack) continue;
        const btTransform& w = b.getWorldTransform();
        const Quat q = bt::quat(w.getRotation());
        const Vec3 com = rec->centerOfMass;
        const bool centred = com.x == 0 && com.y == 0 && com.z == 0;
        Transform& t = rec->rigidbody->transform();
        // An awake body is queued for the next sync below, and its transform is read again
        // there, so what listens to it for the world need not hear this move.
        writing_ = rec->rigidbody->kinematic_ ? nullptr : &t;
        t.setPositionAndRotation(centred ? bt::vec(w.getOrigin()) : bt::vec(w.getOrigin()) - q * com,
                                 q);
        writing_ = nullptr;
    }
    // Only now, when every body has moved, the versions are what physics left behind.
    for (BodyRecord3D* rec : looked_) {
        rec->looked = false;
        Rigidbody& rb = *rec->rigidbody;
        if (rec->writeBack) {
            rec->writeBack = false;
            rec->syncedVersion = rb.transform().version();
            if (rb.kinematic_) {
                // What the sweep of movePosition amounted to.
                rb.velocity_ = bt::vec(rec->body->getLinearVelocity());
                rb.angularVelocity_ = bt::vec(rec->body->getAngularVelocity());
            }
        }
        if (!rb.kinematic_ && rec->body->isActive()) {
            queueSync(*rec);
        } else {
            // Left alone until something wakes or moves it: it keeps what a sync would find.
            rec->linearBeforeStep = rb.kinematic_ ? bt::vec(rb.velocity_) : rec->body->getLinearVelocity();
            rec->angularBeforeStep =
                rb.kinematic_ ? bt::vec(rb.angularVelocity_) : rec->body->getAngularVelocity();
        }
    }
    looked_.clear();
}

btVector3 PhysicsWorld3D::velocityAt(const BodyRecord3D& rec, const btVector3& point) const {
    const BodyRecord3D* r = &rec;
    if (r->kind == BodyRecord3D::Kind::Single) {
        if (!r->rigidbody || !r->rigidbody->record_) return {0, 0, 0};
        r = r->rigidbody->record_;
    }
    const btVector3 rel = point - r->body->getCenterOfMassPosition();
    return r->linearBeforeStep + r->angularBeforeStep.cross(rel);
}

void PhysicsWorld3D::collectPairs() {
    const int manifolds = dispatcher_->getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
        const int points = m->getNumContacts();
        if (points == 0) continue;
        const BodyRecord3D* ra = recordOf(m->getBody0());
        const BodyRecord3D* rb = recordOf(m->getBody1());
        if (!ra || !rb) continue;
        // Between two one-part objects one point tells all; compounds name a part per point.
        auto onePart = [](const BodyRecord3D& r) {
            return r.kind == BodyRecord3D::Kind::Single || r.direct;
        };
        const bool singles = onePart(*ra) && onePart(*rb);
        for (int j = 0; j < points; ++j) {
            const btManifoldPoint& pt = m->getContactPoint(j);
            Collider* ca = colliderOf(*ra, pt.m_index0);
            Collider* cb = colliderOf(*rb, pt.m_index1);
            if (!ca || !cb) continue;
            const bool trigger = ca->isTrigger() || cb->isTrigger();
            if (pt.getDistance() > (trigger ? btScalar(0) : SolidContactDistance)) continue;
            if (layers_.collide(ca->gameObject().layer(), cb->gameObject().layer())) {
                const btVector3 p = (pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f;
                const ContactInfo3D info{bt::vec(p), bt::vec(pt.m_normalWorldOnB),
                                         bt::vec(velocityAt(*rb, p) - velocityAt(*ra, p))};
                tracker_.touch(*ca, ca->slot_->id, ra->rigidbody, *cb, cb->slot_->id, rb->rigidbody,
                               trigger, info);
            }
            if (singles) break;
        }
    }
}

}  // namespace engine
