#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace engine {

enum class PairPhase : std::uint8_t { Enter, Stay, Exit };

// Turns the pairs of colliders touching at each step into enter, stay and exit reports. The two
// sides of a pair are ordered by their registration ids, and pairs keep the order in which they
// began, so the reports come out in the same order on every run. `Info` describes the contact
// from side a and has `flipped()` for side b.
template <class C, class B, class Info>
class PairTracker {
public:
    // What a report tells about its pair.
    struct Contact {
        bool trigger;
        Handle<C> a, b;
        Handle<B> bodyA, bodyB;  // the bodies the colliders moved with, when last touched
        Info info;
        // The objects of both sides and of their bodies as last touched, unchecked: read only
        // during the delivery of the step that touched them, when their memory is still there
        // even if a handler destroyed them (it is freed at the end of the frame).
        const GameObject* objects[4];
    };
    // A report points at its pair's record rather than copying its handles; it holds until the
    // next step's pairs are collected.
    struct Report {
        PairPhase phase;
        const Contact* contact;
        const Contact& operator*() const { return *contact; }
        const Contact* operator->() const { return contact; }
    };

    // Records that two colliders touch in this step; the first touch of a step sets the info.
    void touch(C& a, std::uint32_t idA, B* bodyA, C& b, std::uint32_t idB, B* bodyB, bool trigger,
               const Info& info) {
        if (idB < idA) {
            touch(b, idB, bodyB, a, idA, bodyA, trigger, info.flipped());
            return;
        }
        if (!compacted_) compact();
        const std::uint64_t key = (std::uint64_t{idA} << 32) | idB;
        if (const std::size_t* at = find(key)) {
            Pair& p = pairs_[*at];
            if (p.seen) return;
            p.seen = true;
            Contact& k = p.contact;
            k.trigger = trigger;
            // A handle is made only when the body changed: most pairs keep theirs step after step.
            if (!k.bodyA.sameAs(bodyA)) k.bodyA = Handle<B>(bodyA);
            if (!k.bodyB.sameAs(bodyB)) k.bodyB = Handle<B>(bodyB);
            k.info = info;
            k.objects[1] = bodyA ? &bodyA->gameObject() : nullptr;
            k.objects[3] = bodyB ? &bodyB->gameObject() : nullptr;
            return;
        }
        index_.insert(index_.begin() + static_cast<std::ptrdiff_t>(lowerBound(key)),
                      {key, pairs_.size()});
        pairs_.push_back(Pair{key, &a, &b,
                              Contact{trigger,
                                      Handle<C>(a),
                                      Handle<C>(b),
                                      Handle<B>(bodyA),
                                      Handle<B>(bodyB),
                                      info,
                                      {&a.gameObject(), bodyA ? &bodyA->gameObject() : nullptr,
                                       &b.gameObject(), bodyB ? &bodyB->gameObject() : nullptr}},
                              true, true, false});
    }

    // Appends this step's reports to `out`: exits of pairs that ended between steps first, then
    // the pairs in the order they began; pairs not touched in this step end.
    void finishStep(std::vector<Report>& out) {
        if (!compacted_) compact();
        exitsNow_.swap(pendingExits_);
        pendingExits_.clear();
        for (const Contact& e : exitsNow_) out.push_back(Report{PairPhase::Exit, &e});
        for (Pair& p : pairs_) {
            if (p.seen) {
                out.push_back(Report{p.fresh ? PairPhase::Enter : PairPhase::Stay, &p.contact});
                p.seen = false;
                p.fresh = false;
            } else {
                out.push_back(Report{PairPhase::Exit, &p.contact});
                erase(p.key);
                p.dead = true;
                compacted_ = false;  // it goes once its reports are delivered
            }
        }
    }

    // A collider leaves the world: its pairs end at once. The exit goes out with the next step's
    // reports, unless the collider is being destroyed, when the pair is simply forgotten.
    void remove(const C& c, bool reportExit) {
        for (Pair& p : pairs_) {
            if (p.dead || (p.rawA != &c && p.rawB != &c)) continue;
            // A pair that began in this step and was never reported needs no exit either.
            if (reportExit && !p.fresh) pendingExits_.push_back(p.contact);
            p.dead = true;
            compacted_ = false;
            erase(p.key);
        }
        if (!reportExit)
            std::erase_if(pendingExits_,
                          [&c](const Contact& r) { return r.a.sameAs(&c) || r.b.sameAs(&c); });
    }

    std::size_t size() const { return index_.size(); }
    // No pair touching and no exit waiting: a step would report nothing.
    bool idle() const { return index_.empty() && pendingExits_.empty(); }

    void clear() {
        pairs_.clear();
        index_.clear();
        pendingExits_.clear();
        exitsNow_.clear();
        compacted_ = true;
    }

private:
    struct Pair {
        std::uint64_t key;
        const C* rawA;
        const C* rawB;
        Contact contact;
        bool seen;   // touched in this step
        bool fresh;  // began in this step
        bool dead;   // ended or removed; its record stays until the reports naming it are out
    };

    // Drops the pairs that ended, keeping the order of the others. Runs before the next step's
    // touches, when no report points at them any more.
    void compact() {
        std::size_t kept = 0;
        for (std::size_t i = 0; i < pairs_.size(); ++i) {
            if (pairs_[i].dead) continue;
            if (kept != i) {
                pairs_[kept] = std::move(pairs_[i]);
                *find(pairs_[kept].key) = kept;
            }
            ++kept;
        }
        pairs_.resize(kept);
        compacted_ = true;
    }

    // The index is a sorted list of (key, place in pairs_): once it has grown to the most pairs
    // seen at once, pairs begin and end without touching the heap.
    std::size_t lowerBound(std::uint64_t key) const {
        const auto it = std::lower_bound(
            index_.begin(), index_.end(), key,
            [](const std::pair<std::uint64_t, std::size_t>& e, std::uint64_t k) { return e.first < k; });
        return static_cast<std::size_t>(it - index_.begin());
    }
    std::size_t* find(std::uint64_t key) {
        const std::size_t i = lowerBound(key);
        return i < index_.size() && index_[i].first == key ? &index_[i].second : nullptr;
    }
    void erase(std::uint64_t key) {
        const std::size_t i = lowerBound(key);
        if (i < index_.size() && index_[i].first == key)
            index_.erase(index_.begin() + static_cast<std::ptrdiff_t>(i));
    }

    std::vector<Pair> pairs_;
    std::vector<std::pair<std::uint64_t, std::size_t>> index_;
    std::vector<Contact> pendingExits_;
    std::vector<Contact> exitsNow_;  // the exits of the last step's reports
    bool compacted_ = true;
};

}  // namespace engine
