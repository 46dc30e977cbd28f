/*
 * Keeps a Box2D world in line with the scene's colliders and rigidbodies, and turns its contacts
 * into reports. Registration calls mostly just set dirty_; flush later puts each collider into its
 * owner's body, or into a static body of its own, and rebuilds the bodies that need it. A step
 * reads moved transforms into the bodies, advances the world, writes poses back and then collects
 * touching pairs for the tracker. Transform versions stored at each sync tell a script's move from
 * a pose written here, so every write to a transform must be followed by storing its new version.
 */
#include "engine/physics/PhysicsWorld2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

namespace {

// Solver passes per step: more of them make stacks and joints stiffer at a higher cost.
constexpr int VelocityIterations = 8;
constexpr int PositionIterations = 3;
// Half-extent of a box of zero size.
constexpr float Thinnest = 0.005f;

// Rotation about the world Z axis, in radians: the heading of the object's X axis in XY.
float angleOf(Quat q) {
    // A quarter turn about Z takes the X axis to (0, 1, 0), and atan2(1, 0) gives Pi/2. Tilt out
    // of the plane only shortens the projected axis or changes its heading.
    const Vec3 r = q * Vec3::right();
    return std::atan2(r.y, r.x);
}

float wrapPi(float a) {
    // remainder takes off the nearest whole number of turns, leaving a value from -Pi to Pi: 3.5
    // becomes about -2.78, the shorter way round.
    a = std::remainder(a, 2 * Pi);
    return a;
}

b2Vec2 xy(Vec3 v) {
    return {v.x, v.y};
}
Vec2 vec(b2Vec2 v) {
    return {v.x, v.y};
}
// Mirrored objects have a negative scale; sizes are taken without the sign.
Vec2 xyScale(const Transform& t) {
    const Vec3 s = t.lossyScale();
    return {std::fabs(s.x), std::fabs(s.y)};
}

// The pointer is the one rebuild stores in the fixture. It stays valid because unplace destroys
// the fixture when its collider leaves.
Collider2D* colliderOf(b2Fixture& f) {
    return reinterpret_cast<Collider2D*>(f.GetUserData().pointer);
}
BodyRecord2D* recordOf(b2Body& b) {
    return reinterpret_cast<BodyRecord2D*>(b.GetUserData().pointer);
}

b2BodyType typeOf(RigidbodyType2D t) {
    switch (t) {
        case RigidbodyType2D::Dynamic:
            return b2_dynamicBody;
        case RigidbodyType2D::Kinematic:
            return b2_kinematicBody;
        case RigidbodyType2D::Static:
            return b2_staticBody;
    }
    return b2_dynamicBody;
}

// Versions of the path from a collider's object up to, not including, its body's object: what a
// script changes when it moves the collider relative to the body.
std::uint64_t relativeVersion(const Collider2D& c, const BodyRecord2D& rec) {
    // Relies on a transform's version growing along with its parents', so that a move of the
    // body's own object cancels out: 12 - 9 and 15 - 12 both give 3, and no rebuild follows.
    const std::uint64_t own = c.transform().version();
    return rec.rigidbody ? own - rec.rigidbody->transform().version() : own;
}

// A record without a rigidbody holds one collider, whose object then gives the body its pose.
const Transform& bodyTransform(const BodyRecord2D& rec) {
    return rec.rigidbody ? rec.rigidbody->transform() : rec.colliders.front()->transform();
}

}  // namespace

// The layer matrix alone decides between two colliders. Box2D's own category and mask bits matter
// only for fixtures that carry no collider.
struct PhysicsWorld2D::Filter : b2ContactFilter {
    explicit Filter(const LayerMatrix& l) : layers(l) {}
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        const Collider2D* ca = colliderOf(*a);
        const Collider2D* cb = colliderOf(*b);
        if (!ca || !cb) return b2ContactFilter::ShouldCollide(a, b);
        return layers.collide(ca->gameObject().layer(), cb->gameObject().layer());
    }
    const LayerMatrix& layers;
};

struct PhysicsWorld2D::Query : b2QueryCallback {
    bool ReportFixture(b2Fixture* f) override {
        found->push_back(f);
        // True tells Box2D to go on to the next fixture; false would end the query at the first
        // one.
        return true;
    }
    std::vector<b2Fixture*>* found = nullptr;
};

// Box2D keeps only a raw pointer to the filter, so filter_ owns it for as long as the world is
// stepped. The layer matrix is held by reference and must outlive this object.
PhysicsWorld2D::PhysicsWorld2D(const LayerMatrix& layers)
    : layers_(layers), world_(b2Vec2(0, -9.81f)), filter_(std::make_unique<Filter>(layers)) {
    world_.SetContactFilter(filter_.get());
}

PhysicsWorld2D::~PhysicsWorld2D() {
    detachAll();
}

// The bodies go first, while the slots and records that point to them still exist; the registry is
// emptied after that.
void PhysicsWorld2D::detachAll() {
    for (auto& s : registry_.slots())
        if (s->single) world_.DestroyBody(s->single->body);
    for (auto& rec : registry_.records())
        if (rec->body) world_.DestroyBody(rec->body);
    registry_.detachAll();
    tracker_.clear();
    reports_.clear();
}

// --- registration -------------------------------------------------------------------------

void PhysicsWorld2D::addCollider(Collider2D& c) {
    if (registry_.add(c)) dirty_ = true;
}

void PhysicsWorld2D::removeCollider(Collider2D& c, bool destroying) {
    ColliderSlot2D* s = c.slot_;
    if (!s) return;
    // The tracker and unplace both need the collider's slot, so the registry lets go of it last.
    tracker_.remove(c, !destroying);
    unplace(*s);
    registry_.remove(*s);
}

void PhysicsWorld2D::colliderChanged(Collider2D& c) {
    if (registry_.replace(c)) dirty_ = true;
}

void PhysicsWorld2D::addRigidbody(Rigidbody2D& rb) {
    if (registry_.addBody(rb)) dirty_ = true;
}

void PhysicsWorld2D::removeRigidbody(Rigidbody2D& rb) {
    if (!registry_.removeBody(rb)) return;
    if (BodyRecord2D* rec = rb.record_) destroyRecord(*rec);
    // rebuild hands these stored velocities to a fresh body, so clearing them keeps old motion
    // from coming back if the component is added again.
    rb.velocity_ = {};
    rb.angularVelocity_ = 0;
    dirty_ = true;
}

void PhysicsWorld2D::rigidbodyChanged(Rigidbody2D& rb) {
    // Without a record there is nothing to update: flush will make one, and new records start out
    // needing a rebuild.
    if (!rb.record_) return;
    rb.record_->needsRebuild = true;
    dirty_ = true;
}

void PhysicsWorld2D::layersChanged() {
    // Box2D keeps the contacts it has already made, so each fixture is told to ask the filter
    // again.
    for (b2Body* b = world_.GetBodyList(); b; b = b->GetNext())
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) f->Refilter();
}

// --- placing colliders in bodies ----------------------------------------------------------

void PhysicsWorld2D::flush() {
    if (!dirty_) return;
    for (Rigidbody2D* rb : registry_.bodies())
        if (!rb->record_) registry_.addRecord(*rb);
    for (auto& s : registry_.slots()) {
        if (s->placed) continue;
        unplace(*s);
        place(*s, registry_.ownerOf(*s->collider));
    }
    registry_.sortRecords();
    for (auto& rec : registry_.records())
        if (rec->needsRebuild) rebuild(*rec);
    dirty_ = false;
}

void PhysicsWorld2D::destroyRecord(BodyRecord2D& rec) {
    // Destroying the body frees its fixtures too, so the pointers in rec.fixtures must not be used
    // after this.
    if (rec.body) world_.DestroyBody(rec.body);
    rec.body = nullptr;
    registry_.eraseRecord(rec);
}

void PhysicsWorld2D::place(ColliderSlot2D& s, Rigidbody2D* owner) {
    Collider2D& c = *s.collider;
    s.owner = owner;
    s.placed = true;
    s.scale = xyScale(c.transform());
    s.syncedVersion = c.transform().version();
    // A collider with an owner only joins the list here; its fixture is made when flush rebuilds
    // the record. One without an owner gets its static body at once, below.
    if (owner && owner->record_) {
        s.body = owner->record_;
        s.body->colliders.push_back(&c);
        s.body->needsRebuild = true;
        return;
    }
    auto rec = std::make_unique<BodyRecord2D>();
    rec->colliders.push_back(&c);
    // The record lives on the heap, so its address, which the Box2D body stores, stays the same
    // when ownership moves into the slot.
    s.body = rec.get();
    s.single = std::move(rec);
    rebuild(*s.single);
}

void PhysicsWorld2D::unplace(ColliderSlot2D& s) {
    if (s.single) {
        if (s.single->body) world_.DestroyBody(s.single->body);
        s.single.reset();
    } else if (BodyRecord2D* rec = s.body) {
        // The fixture goes at once: it names the collider, which may be on its way out.
        for (std::size_t i = 0; i < rec->colliders.size(); ++i)
            if (rec->colliders[i] == s.collider) {
                // A collider placed since the last rebuild has no fixture yet: with four colliders
                // and three fixtures, index 3 has nothing to destroy. Entries are set to null
                // instead of erased so that both lists keep matching by index.
                if (i < rec->fixtures.size() && rec->fixtures[i])
                    rec->body->DestroyFixture(rec->fixtures[i]);
                if (i < rec->fixtures.size()) rec->fixtures[i] = nullptr;
                rec->colliders[i] = nullptr;
            }
        rec->needsRebuild = true;
        dirty_ = true;
    }
    s.body = nullptr;
    s.owner = nullptr;
    s.placed = false;
}

// Makes the body if there is none, otherwise moves the existing one to its object's pose, and then
// replaces all its fixtures. Keeping the body keeps its velocity through a change of colliders.
// Each collider in the list must still have its slot.
void PhysicsWorld2D::rebuild(BodyRecord2D& rec) {
    const Transform& t = bodyTransform(rec);
    const b2Vec2 pos = xy(t.position());
    const float angle = angleOf(t.rotation());
    if (!rec.body) {
        b2BodyDef def;
        def.type = rec.rigidbody ? typeOf(rec.rigidbody->type_) : b2_staticBody;
        def.position = pos;
        def.angle = angle;
        def.userData.pointer = reinterpret_cast<uintptr_t>(&rec);
        rec.body = world_.CreateBody(&def);
    } else {
        rec.body->SetTransform(pos, angle);
    }
    for (b2Fixture* f : rec.fixtures)
        if (f) rec.body->DestroyFixture(f);
    rec.fixtures.clear();
    // With the removed entries gone, the loop below makes one fixture per collider in list order,
    // so that fixtures[i] belongs to colliders[i] again.
    std::erase(rec.colliders, nullptr);

    for (Collider2D* c : rec.colliders) {
        ColliderSlot2D& s = *c->slot_;
        const Transform& ct = c->transform();
        const Vec2 o = c->offset();
        const Vec3 centre =
            ct.position() + ct.rotation() * Vec3(o.x * s.scale.x, o.y * s.scale.y, 0);
        // Fixture shapes are given in the body's frame. For a body at (2, 0) turned by 90 degrees,
        // a centre at (2, 3) lies at (0, 3) from it and becomes (3, 0) locally.
        const b2Vec2 local = b2MulT(b2Rot(angle), xy(centre) - pos);
        const float localAngle = angleOf(ct.rotation()) - angle;
        const Shape2D shape = c->shape(s.scale);
        b2FixtureDef fd;
        fd.isSensor = c->isTrigger();
        // Triggers weigh nothing, so they do not shift the centre of mass or add inertia.
        fd.density = c->isTrigger() ? 0.0f : 1.0f;
        fd.friction = 0.4f;
        fd.userData.pointer = reinterpret_cast<uintptr_t>(c);
        // Both shapes are declared outside the branches because fd.shape points at one of them
        // until CreateFixture has made its own copy.
        b2PolygonShape box;
        b2CircleShape circle;
        if (shape.kind == Shape2D::Kind::Box) {
            box.SetAsBox(std::max(shape.halfSize.x, Thinnest), std::max(shape.halfSize.y, Thinnest),
                         local, localAngle);
            fd.shape = &box;
        } else {
            circle.m_p = local;
            circle.m_radius = std::max(shape.radius, Thinnest);
            fd.shape = &circle;
        }
        rec.fixtures.push_back(rec.body->CreateFixture(&fd));
        s.syncedVersion = relativeVersion(*c, rec);
    }
    // Comes after the fixtures are in place, since the mass and inertia are worked out from them.
    if (rec.rigidbody) applySettings(rec);
    // A velocity set before the body existed is passed on once, at the first build, with the spin
    // changed from degrees to radians: 90 becomes about 1.57. Later rebuilds skip this and leave
    // the body's own motion alone.
    if (rec.fresh && rec.rigidbody) {
        Rigidbody2D& rb = *rec.rigidbody;
        if (rb.type_ == RigidbodyType2D::Dynamic) {
            rec.body->SetLinearVelocity(b2Vec2(rb.velocity_.x, rb.velocity_.y));
            rec.body->SetAngularVelocity(rb.angularVelocity_ * Deg2Rad);
        }
        rb.velocity_ = {};
        rb.angularVelocity_ = 0;
    }
    rec.fresh = false;
    // Marks this pose as taken over, so that syncBody does not see it as a new move.
    rec.syncedVersion = t.version();
    rec.needsRebuild = false;
}

void PhysicsWorld2D::applySettings(BodyRecord2D& rec) const {
    const Rigidbody2D& rb = *rec.rigidbody;
    b2Body& b = *rec.body;
    // Changing the type or the fixed rotation makes Box2D work out the mass afresh, so the
    // script's mass has to be set after both.
    b.SetType(typeOf(rb.type_));
    b.SetFixedRotation(rb.freezeRotation_);
    // ResetMassData drops the mass set by an earlier call, so the scaling starts from the fixtures
    // each time. A 2 by 1 box at density 1 has mass 2; a script mass of 10 gives a factor of 5,
    // and the inertia grows by the same factor.
    if (rb.type_ == RigidbodyType2D::Dynamic) {
        // Box2D weighs fixtures by density; the body's mass is the script's.
        b.ResetMassData();
        b2MassData md;
        b.GetMassData(&md);
        if (md.mass > 0) {
            const float f = rb.mass_ / md.mass;
            md.mass = rb.mass_;
            md.I *= f;
        } else {
            // Without any fixture mass there is no inertia to scale, so the mass sits at the
            // body's origin and the body cannot be spun by forces.
            md.mass = rb.mass_;
            md.center.SetZero();
            md.I = 0;
        }
        if (rb.freezeRotation_) md.I = 0;
        b.SetMassData(&md);
    }
    b.SetGravityScale(rb.gravityScale_);
    b.SetLinearDamping(rb.drag_);
    b.SetAngularDamping(rb.angularDrag_);
    // A sleeping body would not act on its new gravity or damping until something else woke it.
    b.SetAwake(true);
}

// --- the step -----------------------------------------------------------------------------

void PhysicsWorld2D::step(float dt) {
    // The city has no 2D bodies: a world with nothing in it and nothing left to report is not
    // stepped at all.
    if (!dirty_ && registry_.slots().empty() && registry_.bodies().empty() && tracker_.idle()) {
        // Cleared even on this path, so that the reports of the last step are not delivered again.
        reports_.clear();
        return;
    }
    // Poses go into the bodies before the step and come out after it. finishStep runs last, once
    // every touching pair of this step has been handed to the tracker.
    syncFromScene(dt);
    world_.Step(dt, VelocityIterations, PositionIterations);
    writeBack();
    collectPairs();
    reports_.clear();
    tracker_.finishStep(reports_);
}

void PhysicsWorld2D::syncFromScene(float dt) {
    // A collider moved under another body, or rescaled, is placed anew.
    for (auto& sp : registry_.slots()) {
        ColliderSlot2D& s = *sp;
        if (!s.placed || !s.body) continue;
        const Transform& t = s.collider->transform();
        // A collider on a rigidbody is compared by its path below the body, so the body's own
        // motion does not count as a change here. One without a rigidbody is compared by its full
        // version.
        const std::uint64_t v = s.owner ? relativeVersion(*s.collider, *s.body) : t.version();
        if (v == s.syncedVersion) continue;
        const Vec2 scale = xyScale(t);
        if (registry_.ownerOf(*s.collider) != s.owner || std::fabs(scale.x - s.scale.x) > 1e-5f ||
            std::fabs(scale.y - s.scale.y) > 1e-5f) {
            // Unplaced slots are moved to their proper body by the flush below. A plain move of a
            // collider without an owner needs neither branch; the next loop shifts its body.
            s.placed = false;
        } else if (s.owner) {
            s.body->needsRebuild = true;  // moved relative to its body
        }
        dirty_ = true;
    }
    flush();
    for (auto& sp : registry_.slots()) {
        ColliderSlot2D& s = *sp;
        if (!s.single || !s.single->body) continue;
        const Transform& t = s.collider->transform();
        const std::uint64_t v = t.version();
        if (v == s.single->syncedVersion) continue;
        // Moves a static body straight to its new pose and keeps its fixtures, which is enough
        // because a change of scale has already been dealt with by flush.
        s.single->body->SetTransform(xy(t.position()), angleOf(t.rotation()));
        s.single->syncedVersion = v;
        s.syncedVersion = v;
    }
    // Runs after flush because syncBody uses each record's body without checking that it exists.
    for (auto& rec : registry_.records()) syncBody(*rec, dt);
}

void PhysicsWorld2D::syncBody(BodyRecord2D& rec, float dt) {
    Rigidbody2D& rb = *rec.rigidbody;
    b2Body& b = *rec.body;
    const Transform& t = rb.transform();
    const std::uint64_t v = t.version();
    const bool moved = v != rec.syncedVersion;
    const bool kinematic = rb.type_ == RigidbodyType2D::Kinematic;
    const bool pending = rb.movePositionPending_ || rb.moveRotationPending_;
    // Starting from the body's present pose means that a pending move of the position alone leaves
    // the angle as it is, and the other way round.
    b2Vec2 target = b.GetPosition();
    float targetAngle = b.GetAngle();
    if (moved || kinematic) {
        target = xy(t.position());
        targetAngle = angleOf(t.rotation());
    }
    // A requested move overrides the transform, even if the script changed both before this step.
    if (rb.movePositionPending_) target.Set(rb.movePosition_.x, rb.movePosition_.y);
    if (rb.moveRotationPending_) targetAngle = rb.moveRotation_ * Deg2Rad;

    if (kinematic) {
        // Moved by velocity so that it reaches its pose at the end of the step, carrying and
        // pushing what it meets on the way.
        b.SetLinearVelocity((1.0f / dt) * (target - b.GetPosition()));
        // The wrap picks the short way: from 3.1 to -3.1 is a turn of about 0.08, not -6.2.
        b.SetAngularVelocity(wrapPi(targetAngle - b.GetAngle()) / dt);
    } else if (moved || pending) {
        // Other bodies jump to the target at once, and are woken so that they react to what they
        // now touch.
        b.SetTransform(target, targetAngle);
        b.SetAwake(true);
    }
    // Carries the request over to writeBack, which would otherwise skip a kinematic body and leave
    // its transform behind.
    rec.writeBack = pending;
    rb.movePositionPending_ = rb.moveRotationPending_ = false;
    rec.syncedVersion = v;
    for (Collider2D* c : rec.colliders) {
        if (!c) continue;
        // A rescaled body rescales its parts; they are placed anew at the next step.
        if (moved) {
            const Vec2 scale = xyScale(c->transform());
            if (std::fabs(scale.x - c->slot_->scale.x) > 1e-5f ||
                std::fabs(scale.y - c->slot_->scale.y) > 1e-5f) {
                // The relative version leaves out changes to the body's own object, so its
                // rescaling has to be noticed here. flush has already run, so this step still uses
                // the old sizes.
                c->slot_->placed = false;
                dirty_ = true;
            }
        }
    }
}

void PhysicsWorld2D::writeBack() {
    for (auto& rec : registry_.records()) {
        const Rigidbody2D& rb = *rec->rigidbody;
        const b2Body& b = *rec->body;
        // Sleeping dynamic bodies have not moved, so their transforms are left alone unless a move
        // was requested.
        if (rb.type_ == RigidbodyType2D::Dynamic) rec->writeBack = rec->writeBack || b.IsAwake();
        if (!rec->writeBack) continue;
        Transform& t = rec->rigidbody->transform();
        const Vec3 p = t.position();
        const Quat q = t.rotation();
        // Turn about Z by what the body turned, keeping any tilt the object has.
        const float turn = wrapPi(b.GetAngle() - angleOf(q));
        t.setPositionAndRotation({b.GetPosition().x, b.GetPosition().y, p.z},
                                 Quat::angleAxis(turn * Rad2Deg, Vec3::forward()) * q);
    }
    // Versions are read in a second pass because writing a parent also changes the objects below
    // it. Stored too early, they would make the next step take these writes for a script's moves.
    for (auto& rec : registry_.records()) {
        if (!rec->writeBack) continue;
        rec->writeBack = false;
        rec->syncedVersion = rec->rigidbody->transform().version();
    }
}

void PhysicsWorld2D::touch(b2Fixture& fa, b2Fixture& fb, bool trigger, const ContactInfo2D& info) {
    Collider2D* ca = colliderOf(fa);
    Collider2D* cb = colliderOf(fb);
    if (!ca || !cb || !ca->slot_ || !cb->slot_) return;
    // Pairs from collectKinematicPairs come from a plain box query that never asks the contact
    // filter, so the layers are checked here.
    if (!layers_.collide(ca->gameObject().layer(), cb->gameObject().layer())) return;
    const BodyRecord2D* ra = recordOf(*fa.GetBody());
    const BodyRecord2D* rb = recordOf(*fb.GetBody());
    tracker_.touch(*ca, ca->slot_->id, ra ? ra->rigidbody : nullptr, *cb, cb->slot_->id,
                   rb ? rb->rigidbody : nullptr, trigger, info);
}

void PhysicsWorld2D::collectPairs() {
    for (b2Contact* c = world_.GetContactList(); c; c = c->GetNext()) {
        // Box2D lists a contact as soon as the bounding boxes meet; the shapes themselves may
        // still be apart.
        if (!c->IsTouching()) continue;
        b2Fixture& fa = *c->GetFixtureA();
        b2Fixture& fb = *c->GetFixtureB();
        const bool trigger = fa.IsSensor() || fb.IsSensor();
        ContactInfo2D info;
        // Sensors have no manifold, so a trigger pair keeps the default point, normal and
        // velocity.
        if (!trigger) {
            b2WorldManifold wm;
            c->GetWorldManifold(&wm);
            const b2Vec2 p = wm.points[0];
            info.point = vec(p);
            info.normal = vec(-wm.normal);  // Box2D's points from A to B
            // This is B's velocity as seen from A, spin included: A moving right at 3 towards a
            // resting B gives -3 along X.
            info.relativeVelocity = vec(fb.GetBody()->GetLinearVelocityFromWorldPoint(p) -
                                        fa.GetBody()->GetLinearVelocityFromWorldPoint(p));
        }
        touch(fa, fb, trigger, info);
    }
    // Box2D makes no contacts unless a dynamic body takes part; kinematic parts still report.
    for (auto& rec : registry_.records())
        if (rec->rigidbody->type_ == RigidbodyType2D::Kinematic) collectKinematicPairs(*rec);
}

void PhysicsWorld2D::collectKinematicPairs(const BodyRecord2D& rec) {
    Query q;
    // The found_ buffer is shared by all queries to save allocations, so it is emptied before each
    // fixture's search.
    q.found = &found_;
    for (b2Fixture* f : rec.fixtures) {
        if (!f) continue;
        found_.clear();
        world_.QueryAABB(&q, f->GetAABB(0));
        for (b2Fixture* g : found_) {
            const b2Body* other = g->GetBody();
            // Pairs with a dynamic body are already in the contact list. What remains is static or
            // kinematic, and two kinematic bodies meet here twice, once from each side.
            if (other == f->GetBody() || other->GetType() == b2_dynamicBody) continue;
            // The query compares bounding boxes, which can be larger than the shapes, so the
            // shapes themselves are tested before a touch is reported.
            if (!b2TestOverlap(f->GetShape(), 0, g->GetShape(), 0, f->GetBody()->GetTransform(),
                               other->GetTransform()))
                continue;
            ContactInfo2D info;
            const b2Vec2 ca = f->GetAABB(0).GetCenter();
            const b2Vec2 cb = g->GetAABB(0).GetCenter();
            // Without a manifold the contact is estimated from the centres of the two boxes: the
            // point lies halfway between them and the normal runs from g to f, towards the first
            // fixture as in collectPairs. The relative velocity leaves out spin.
            b2Vec2 n = ca - cb;
            n.Normalize();
            info.point = vec(0.5f * (ca + cb));
            info.normal = vec(n);
            info.relativeVelocity =
                vec(other->GetLinearVelocity() - f->GetBody()->GetLinearVelocity());
            touch(*f, *g, f->IsSensor() || g->IsSensor(), info);
        }
    }
}

}  // namespace engine
