#pragma once

// Internal to engine/physics: the bookkeeping the 2D and 3D worlds share.

#include <algorithm>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/InsertionSort.h"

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
// run to run. The slots' memory is: a collider hidden and shown again (a pooled object) takes
// a spare slot, so it costs the heap nothing.
//
// A world may park the record of a body that leaves without being destroyed (Body has
// `parkedRecord_`): it stays out of the records walked each step and comes back with the body.
template <class Slot, class Body, class Record>
class ColliderRegistry {
public:
    using Collider = std::remove_pointer_t<decltype(Slot::collider)>;
    // Whether the world keeps the records of bodies that leave (the 3D one does).
    static constexpr bool Parks = requires(Body & b) { b.parkedRecord_; };

    // A new slot for the collider, or none when it has one already.
    Slot* add(Collider& c) {
        if (c.slot_) return nullptr;
        std::unique_ptr<Slot> slot;
        if (spare_.empty()) {
            slot = std::make_unique<Slot>();
            // Room for every slot in either list, so that giving one back and taking it again
            // never allocate.
            const std::size_t all = slots_.size() + spare_.size() + 1;
            if (spare_.capacity() < all) spare_.reserve(2 * all);
            if (slots_.capacity() < all) slots_.reserve(2 * all);
        } else {
            slot = std::move(spare_.back());
            spare_.pop_back();
        }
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
        std::unique_ptr<Slot> gone = std::move(slots_.back());
        slots_.pop_back();
        *gone = Slot{};
        spare_.push_back(std::move(gone));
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

    // A record for a body, sorted among the others by the next sortRecords: its parked one when
    // it has one, else a new one.
    Record& addRecord(Body& rb) {
        std::unique_ptr<Record> rec;
        if constexpr (Parks)
            if (Record* kept = rb.parkedRecord_) {
                rec = takeParked(*kept);
                rec->depth = 0;
            }
        if (!rec) {
            rec = std::make_unique<Record>();
            rec->rigidbody = &rb;
            // Room for every record in either list, so that parking and coming back never
            // allocate.
            const std::size_t all = records_.size() + parked_.size() + 1;
            if (parked_.capacity() < all) parked_.reserve(2 * all);
            if (records_.capacity() < all) records_.reserve(2 * all);
        }
        for (const GameObject* p = rb.gameObject().parent(); p; p = p->parent()) ++rec->depth;
        rb.record_ = rec.get();
        records_.push_back(std::move(rec));
        resort_ = true;
        // Colliders below it that were static or under a parent body now belong to it.
        unplaceBelow(rb.gameObject());
        return *rb.record_;
    }

    void eraseRecord(Record& rec) {
        rec.rigidbody->record_ = nullptr;
        std::erase_if(records_, [&rec](const auto& p) { return p.get() == &rec; });
    }

    // The body left without being destroyed: its record waits, out of the step, for its return.
    void parkRecord(Record& rec) {
        Body& rb = *rec.rigidbody;
        const auto at = std::find_if(records_.begin(), records_.end(),
                                     [&rec](const auto& p) { return p.get() == &rec; });
        std::unique_ptr<Record> kept = std::move(*at);
        records_.erase(at);
        rb.record_ = nullptr;
        rb.parkedRecord_ = &rec;
        parked_.push_back(std::move(kept));
    }

    // The parked body is destroyed: its record goes with it.
    void dropParked(Body& rb) {
        if (Record* rec = rb.parkedRecord_) takeParked(*rec);
    }

    // Parents before children, so that a child body's pose is written after its parent's. The
    // list is sorted but for the newcomers.
    void sortRecords() {
        if (!resort_) return;
        insertionSort(records_.begin(), records_.end(),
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
        if constexpr (Parks)
            for (auto& rec : parked_) {
                rec->rigidbody->parkedRecord_ = nullptr;
                rec->rigidbody->physics_ = nullptr;
            }
        slots_.clear();
        records_.clear();
        bodies_.clear();
        parked_.clear();
    }

    std::vector<std::unique_ptr<Slot>>& slots() { return slots_; }
    const std::vector<Body*>& bodies() const { return bodies_; }
    std::vector<std::unique_ptr<Record>>& records() { return records_; }
    std::size_t parkedCount() const { return parked_.size(); }

private:
    std::unique_ptr<Record> takeParked(Record& rec) {
        rec.rigidbody->parkedRecord_ = nullptr;
        const auto at = std::find_if(parked_.begin(), parked_.end(),
                                     [&rec](const auto& p) { return p.get() == &rec; });
        std::unique_ptr<Record> kept = std::move(*at);
        *at = std::move(parked_.back());
        parked_.pop_back();
        return kept;
    }

    // Walks the components themselves: a list of them would cost an allocation per body.
    static void unplaceBelow(const GameObject& o) {
        for (const auto& comp : o.components())
            if (auto* c = dynamic_cast<Collider*>(comp.get()); c && c->slot_)
                c->slot_->placed = false;
        for (const GameObject* child : o.children()) unplaceBelow(*child);
    }

    std::vector<std::unique_ptr<Slot>> slots_;
    std::vector<std::unique_ptr<Slot>> spare_;
    std::vector<Body*> bodies_;
    std::vector<std::unique_ptr<Record>> records_;
    std::vector<std::unique_ptr<Record>> parked_;
    std::uint32_t nextId_ = 1;
    bool resort_ = false;
};

}  // namespace engine
