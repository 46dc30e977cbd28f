#pragma once

// Internal to engine/physics: the bookkeeping the 2D and 3D worlds share.

#include <algorithm>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/GameObject.h"

namespace engine {

// The colliders, rigidbodies and rigidbody records of one physics world, and which body each
// collider belongs to. What the world builds from them (shapes, bodies of the physics library)
// stays with the world.
//
// Slot, the world's record of a collider: `collider`, `id`, `index`, `body`, `owner`, `placed`.
// The collider and Body, the rigidbody, are components that befriend this registry for their
// links to the world: `slot_` and `physics_`; `registered_`, `record_` and `physics_`.
// Record, the world's body for one rigidbody: `rigidbody`, `colliders`, `depth`.
//
// Slot ids are never reused: pairs order their sides by them, so reports keep their order from
// run to run.
template <class Slot, class Body, class Record>
class ColliderRegistry {
public:
    using Collider = std::remove_pointer_t<decltype(Slot::collider)>;

    // A new slot for the collider, or none when it has one already.
    Slot* add(Collider& c) {
        if (c.slot_) return nullptr;
        auto slot = std::make_unique<Slot>();
        slot->collider = &c;
        slot->id = nextId_++;
        slot->index = slots_.size();
        c.slot_ = slot.get();
        slots_.push_back(std::move(slot));
        return c.slot_;
    }

    // Forgets a slot; the world has taken its collider out of bodies and pairs.
    void remove(Slot& s) {
        s.collider->slot_ = nullptr;
        const std::size_t i = s.index;
        if (i + 1 != slots_.size()) {
            std::swap(slots_[i], slots_.back());
            slots_[i]->index = i;
        }
        slots_.pop_back();
    }

    // The collider is placed anew at the next flush; false when it is not registered.
    bool replace(Collider& c) {
        if (!c.slot_) return false;
        c.slot_->placed = false;
        return true;
    }

    bool addBody(Body& rb) {
        if (rb.registered_) return false;
        rb.registered_ = true;
        bodies_.push_back(&rb);
        return true;
    }

    // The body leaves; the colliders of its record are placed anew at the next flush. The record
    // stays for the world to take apart and erase.
    bool removeBody(Body& rb) {
        if (!rb.registered_) return false;
        rb.registered_ = false;
        std::erase(bodies_, &rb);
        if (const Record* rec = rb.record_)
            for (Collider* c : rec->colliders)
                if (c && c->slot_) {
                    c->slot_->body = nullptr;
                    c->slot_->owner = nullptr;
                    c->slot_->placed = false;
                }
        return true;
    }

    // The nearest registered body on the collider's object or a parent; none for a static one.
    Body* ownerOf(const Collider& c) const {
        for (const GameObject* o = &c.gameObject(); o; o = o->parent())
            for (const auto& comp : o->components())
                if (auto* rb = dynamic_cast<Body*>(comp.get()); rb && rb->registered_) return rb;
        return nullptr;
    }

    // A record for a body, sorted among the others by the next sortRecords.
    Record& addRecord(Body& rb) {
        auto rec = std::make_unique<Record>();
        rec->rigidbody = &rb;
        for (const GameObject* p = rb.gameObject().parent(); p; p = p->parent()) ++rec->depth;
        rb.record_ = rec.get();
        records_.push_back(std::move(rec));
        resort_ = true;
        // Colliders below it that were static or under a parent body now belong to it.
        std::vector<Collider*> below;
        rb.gameObject().getComponentsInChildren(below);
        for (Collider* c : below)
            if (c->slot_) c->slot_->placed = false;
        return *rb.record_;
    }

    void eraseRecord(Record& rec) {
        rec.rigidbody->record_ = nullptr;
        std::erase_if(records_, [&rec](const auto& p) { return p.get() == &rec; });
    }

    // Parents before children, so that a child body's pose is written after its parent's.
    void sortRecords() {
        if (!resort_) return;
        std::stable_sort(records_.begin(), records_.end(),
                         [](const auto& a, const auto& b) { return a->depth < b->depth; });
        resort_ = false;
    }

    // Drops every component's link to the world and forgets them all; the world has taken its
    // bodies out of the physics library first.
    void detachAll() {
        for (auto& s : slots_) {
            s->collider->slot_ = nullptr;
            s->collider->physics_ = nullptr;
        }
        for (Body* rb : bodies_) {
            rb->record_ = nullptr;
            rb->registered_ = false;
            rb->physics_ = nullptr;
        }
        slots_.clear();
        records_.clear();
        bodies_.clear();
    }

    std::vector<std::unique_ptr<Slot>>& slots() { return slots_; }
    const std::vector<Body*>& bodies() const { return bodies_; }
    std::vector<std::unique_ptr<Record>>& records() { return records_; }

private:
    std::vector<std::unique_ptr<Slot>> slots_;
    std::vector<Body*> bodies_;
    std::vector<std::unique_ptr<Record>> records_;
    std::uint32_t nextId_ = 1;
    bool resort_ = false;
};

}  // namespace engine
