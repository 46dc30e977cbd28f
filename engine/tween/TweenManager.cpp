/*
 * Runs tweens and sequences held in a pool of records that never move in memory, so references
 * survive when handlers add more. update walks the active list and advances each record that is
 * not inside a sequence; a sequence drives its own tweens. Setters and handlers may kill or create
 * anything, so the handle is checked again before a record is used further. Ending takes two
 * stages: retire marks a record done, and settle frees its slot once depth_ shows that no handler
 * is on the stack.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

namespace {

using Value = TweenRecord::Value;
using State = TweenRecord::State;
using Kind = TweenRecord::Kind;

// Counts the handlers of ours on the stack; slots are released only when none is.
class HandlerScope {
public:
    // Scopes nest: a completing kill made by a handler during an update raises the depth to 2, and
    // only the outermost scope brings it back to 0.
    explicit HandlerScope(int& depth) : depth_(depth) { ++depth_; }
    ~HandlerScope() { --depth_; }
    HandlerScope(const HandlerScope&) = delete;
    HandlerScope& operator=(const HandlerScope&) = delete;

private:
    int& depth_;
};

Value interpolate(const Value& a, const Value& b, float e) {
    // The exact ends, so that a count-up stops on its target and a flash on its start.
    if (e == 1.0f) return b;
    // Values of different types cannot be blended: the start holds until e is exactly 1. Past this
    // check get_if below cannot return null.
    if (e == 0.0f || a.index() != b.index()) return a;
    return std::visit(
        [&](const auto& from) -> Value {
            using T = std::decay_t<decltype(from)>;
            const T& to = *std::get_if<T>(&b);
            if constexpr (std::is_same_v<T, int>) {
                // In double, because to - from can overflow int and a float cannot hold every int.
                // The clamp is needed as an easing may leave 0..1. Rounding goes to the nearest: 0
                // to 10 at 0.26 gives 3, not 2.
                const double v = from + (static_cast<double>(to) - from) * e;
                return static_cast<int>(
                    std::llround(std::clamp(v, double{INT_MIN}, double{INT_MAX})));
            } else if constexpr (std::is_same_v<T, float>) {
                return lerpf(from, to, e);
            } else if constexpr (std::is_same_v<T, Quat>) {
                return Quat::slerp(from, to, e);  // the shortest turn
            } else {
                return lerp(from, to, e);
            }
        },
        a);
}

}  // namespace

TweenManager::TweenManager(Log* log) : log_(log) {}

TweenManager& TweenManager::of(Engine& engine) {
    return engine.requireSystem<TweenManager>();
}

void TweenManager::animate(Engine& engine) {
    const Time& time = engine.time();
    update(time.deltaTime(), time.unscaledDeltaTime());
}

TweenManager::~TweenManager() {
    // Handlers' captured state may call back while it is destroyed: make every handle dead first.
    for (auto& chunk : chunks_)
        for (std::uint32_t i = 0; i < ChunkSize; ++i) chunk[i].state = State::Free;
    for (auto& chunk : chunks_)
        for (std::uint32_t i = 0; i < ChunkSize; ++i) chunk[i] = TweenRecord{};
}

// Counts used and free records together and rounds up to whole chunks.
void TweenManager::reserve(std::size_t records) {
    while (chunks_.size() * ChunkSize < records) grow();
}

void TweenManager::grow() {
    const auto base = static_cast<std::uint32_t>(chunks_.size() * ChunkSize);
    auto chunk = std::make_unique<TweenRecord[]>(ChunkSize);
    for (std::uint32_t i = 0; i < ChunkSize; ++i) chunk[i].index = base + i;
    // chunks_ may move its pointers when it grows, but the records stay put, which keeps the
    // parent and step.tween pointers valid.
    chunks_.push_back(std::move(chunk));
    // Sized so that updates never have to grow them.
    const std::size_t total = chunks_.size() * ChunkSize;
    free_.reserve(total);
    retired_.reserve(total);
    active_.reserve(total);
    // Pushed from last to first, so acquire, taking from the back, hands out the lowest index
    // first.
    for (std::uint32_t i = ChunkSize; i-- > 0;) free_.push_back(base + i);
}

// Does not check the range: the index must come from a handle that find has checked, or from the
// manager's own lists.
TweenRecord& TweenManager::recordAt(std::uint32_t index) const {
    return chunks_[index / ChunkSize][index % ChunkSize];
}

TweenRecord* TweenManager::find(TweenHandle handle) const {
    if (handle.empty() || handle.index_ >= chunks_.size() * ChunkSize) return nullptr;
    TweenRecord& r = recordAt(handle.index_);
    return r.matches(handle) ? &r : nullptr;
}

TweenRecord& TweenManager::acquire(Kind kind, const void* target) {
    if (free_.empty()) grow();
    const std::uint32_t index = free_.back();
    free_.pop_back();
    TweenRecord& r = recordAt(index);
    r.state = State::Active;
    r.kind = kind;
    r.target = target;
    // Only at depth 0: update and killTarget walk active_ by index, and removing entries under
    // them would shift those still to be visited.
    if (depth_ == 0 && active_.size() == active_.capacity()) {
        // Kills outside updates leave stale entries; drop them before growing.
        dropStaleEntries();
    }
    // A handle rather than a bare index, so that an entry whose slot has since been reused is
    // recognised as stale.
    active_.push_back(r.handle());
    ++aliveCount_;
    return r;
}

// An appended tween keeps the list entry it got when it was made, so entries with a parent go too,
// besides the dead ones.
void TweenManager::dropStaleEntries() {
    std::erase_if(active_, [this](TweenHandle h) {
        const TweenRecord& x = recordAt(h.index_);
        return !x.matches(h) || x.parent;
    });
}

TweenRecord& TweenManager::makeTween(const void* target, float duration) {
    TweenRecord& r = acquire(Kind::Tween, target);
    r.duration = nonNegativeSeconds(duration);
    return r;
}

SequenceBuilder TweenManager::sequence(const void* target) {
    return SequenceBuilder(*this, acquire(Kind::Sequence, target).handle());
}

// Makes the handle read as dead but leaves values and handlers in place for code still running in
// them. The second call on a record does nothing; otherwise its slot would enter the free list
// twice.
void TweenManager::retire(TweenRecord& r) {
    if (r.state != State::Active) return;
    r.state = State::Done;
    ++retirements_;
    // appendTween already took a tween with a parent off the count.
    if (!r.parent) --aliveCount_;
    // Child tweens are marked but not queued: release frees them along with their sequence.
    for (TweenRecord::Step& step : r.steps)
        if (step.tween) step.tween->state = State::Done;
    retired_.push_back(r.index);
    settle();
}

void TweenManager::release(TweenRecord& r) {
    for (TweenRecord::Step& step : r.steps)
        if (step.tween) release(*step.tween);
    const std::uint32_t index = r.index;
    // Generation 0 means an empty handle, so the counter skips it when it wraps.
    const std::uint32_t generation = r.generation + 1 == 0 ? 1 : r.generation + 1;
    // This also clears the index and the generation, hence the copies. The slot joins the free
    // list only afterwards, so code run by a handler's destruction cannot acquire it half reset.
    r = TweenRecord{};  // drops the handlers and what they hold
    r.index = index;
    r.generation = generation;
    free_.push_back(index);
}

void TweenManager::settle() {
    if (depth_ > 0) return;
    // Destroying handlers can run code that calls back in: keep deferring meanwhile.
    HandlerScope scope(depth_);
    // Indexed, with the size read again each round: a destructor may retire more records, and
    // these are released in the same loop.
    for (std::size_t i = 0; i < retired_.size(); ++i) release(recordAt(retired_[i]));
    retired_.clear();
}

void TweenManager::warn(const char* text) const {
    if (log_) log_->warning(text);
}

void TweenManager::update(float gameDelta, float realDelta) {
    if (updating_) {
        warn("Tween update called from inside a tween handler; ignored.");
        return;
    }
    gameDelta = nonNegativeSeconds(gameDelta);
    realDelta = nonNegativeSeconds(realDelta);
    updating_ = true;
    {
        HandlerScope scope(depth_);
        // Tweens made by handlers during this pass land beyond n and first move next time.
        const std::size_t n = active_.size();
        // The list is compacted only when this pass met or made entries that are done or
        // inside a sequence: a steady pass does not walk it twice.
        bool stale = false;
        const std::uint64_t retiredBefore = retirements_;
        for (std::size_t i = 0; i < n; ++i) {
            // Copied, because a handler that makes a tween may move the storage of active_.
            const TweenHandle h = active_[i];
            TweenRecord& r = recordAt(h.index_);
            if (!r.matches(h) || r.parent) {
                stale = true;
                continue;
            }
            // Tested before the owner, so a paused record outlives its owner until it is played
            // again or killed.
            if (r.paused) continue;
            if (r.ownerGone()) {
                retire(r);
                continue;
            }
            const float dt = r.realTime ? realDelta : gameDelta;
            if (r.kind == Kind::Tween)
                advanceTween(r, h, dt);
            else
                advanceSequence(r, h, dt);
        }
        if (stale || retirements_ != retiredBefore) dropStaleEntries();
    }
    updating_ = false;
    // Must follow the closing of the scope, since settle does nothing while the depth is above 0.
    settle();
}

// Runs at the first move, after any delay, and an explicit start value wins over the getter. The
// getter may kill the tween, so callers check the handle afterwards.
void TweenManager::takeStartValue(TweenRecord& r) {
    r.started = true;
    if (!r.hasFrom && r.getter) r.from = r.getter();
}

// The guard names the record whose life lets the caller go on: the tween itself, or the sequence
// when the tween is inside one. After false the caller must stop working on it.
bool TweenManager::apply(TweenRecord& r, TweenHandle guard, float t, bool withStep) {
    if (r.ownerGone()) {
        if (r.parent) return true;  // its sequence plays on without it
        retire(r);
        return false;
    }
    const Value v = interpolate(r.from, r.to, r.easing.evaluate(t));
    if (r.setter) r.setter(v);
    if (!find(guard)) return false;
    if (withStep && r.onStep) {
        r.onStep(v);
        if (!find(guard)) return false;
    }
    return true;
}

// Retiring first means that the handler sees its own tween as dead and cannot complete it a second
// time. Callers must hold a HandlerScope; without one retire would free the slot and destroy
// onComplete before it is called.
void TweenManager::finish(TweenRecord& r, TweenHandle h) {
    if (!r.matches(h)) return;
    retire(r);  // the slot stays intact until the handler has returned
    if (r.onComplete) r.onComplete();
}

void TweenManager::advanceTween(TweenRecord& r, TweenHandle h, float dt) {
    if (r.delayLeft > 0) {
        r.delayLeft -= dt;
        if (r.delayLeft > 0) return;
        // Time beyond the delay is not lost: 0.1 s of delay and an update of 0.25 s move the tween
        // by 0.15 s.
        dt = -r.delayLeft;
        r.delayLeft = 0;
    }
    if (!r.started) {
        takeStartValue(r);
        if (!r.matches(h)) return;
    }
    r.elapsed += dt;
    const bool done = r.elapsed >= r.duration;
    // Choosing 1 when done also avoids dividing by a duration of 0; such a tween finishes on its
    // first move.
    if (!apply(r, h, done ? 1.0f : r.elapsed / r.duration, true)) return;
    if (done) finish(r, h);
}

void TweenManager::advanceSequence(TweenRecord& s, TweenHandle h, float dt) {
    if (s.delayLeft > 0) {
        s.delayLeft -= dt;
        if (s.delayLeft > 0) return;
        dt = -s.delayLeft;
        s.delayLeft = 0;
    }
    s.started = true;
    s.position += dt;
    // One update may cross several repetitions: an endless sequence of duration 1 at position 2.5
    // plays to its end twice, then stops at 0.5.
    for (;;) {
        if (!runSteps(s, h, std::min(s.position, s.duration), true)) return;
        if (s.position < s.duration) return;
        // The last repetition finishes without a rewind, so the end values stay in place. Endless
        // sequences skip the counting.
        if (s.loops >= 0 && ++s.loopsDone >= s.loops) {
            finish(s, h);
            return;
        }
        s.position = s.duration > 0 ? s.position - s.duration : 0.0f;
        if (!rewind(s, h)) return;
        if (s.duration <= 0) return;  // an empty endless sequence goes round once per update
    }
}

// Brings the steps up to position in time order; their sorting lets the loop stop at the first
// later one. Without withSteps only the onStep handlers are left out: callbacks and onComplete
// still run. False means that the sequence died on the way.
bool TweenManager::runSteps(TweenRecord& s, TweenHandle h, float position, bool withSteps) {
    for (std::size_t i = 0; i < s.steps.size(); ++i) {
        // Stays valid across handlers, because buildable refuses new steps once started is set.
        TweenRecord::Step& step = s.steps[i];
        if (step.at > position) break;
        if (step.done) continue;
        if (!step.tween) {
            // Marked before the call, so a callback that completes its own sequence is not run
            // again by the nested pass.
            step.done = true;
            if (step.callback) {
                step.callback();
                if (!s.matches(h)) return false;
            }
            continue;
        }
        TweenRecord& t = *step.tween;
        const float local = position - step.at;
        // A step at 2 of length 4 seen from position 3 has local 1 and progress 0.25. A length of
        // 0 is finished at once, so the division below never sees it.
        const bool finished = local >= step.length;
        if (finished) step.done = true;
        if (t.ownerGone()) {
            step.done = true;  // its object is gone: the rest of the sequence plays on
            continue;
        }
        // The flag survives a rewind, so later repetitions reuse the first start value.
        if (!t.started) {
            takeStartValue(t);
            if (!s.matches(h)) return false;
        }
        if (!apply(t, h, finished ? 1.0f : local / step.length, withSteps)) return false;
        // The owner is tested again, as the setter just called may have let it go.
        if (finished && t.onComplete && !t.ownerGone()) {
            t.onComplete();
            if (!s.matches(h)) return false;
        }
    }
    return true;
}

// If one tween takes x from 0 to 1 and the next from 1 to 2, the setters receive 1, then 0, and x
// is back at 0. Tweens that never started have no start value to restore and are skipped.
bool TweenManager::rewind(TweenRecord& s, TweenHandle h) {
    // Backwards, so that where two steps drive one value the earliest start wins.
    for (std::size_t i = s.steps.size(); i-- > 0;) {
        TweenRecord::Step& step = s.steps[i];
        step.done = false;
        TweenRecord* t = step.tween;
        if (!t || !t->started || t->ownerGone() || !t->setter) continue;
        t->setter(t->from);
        if (!s.matches(h)) return false;
    }
    return true;
}

// Skips the delay and jumps to the end without onStep. A sequence finishes only its current
// repetition, whatever its loop count. Callers hold a HandlerScope, as finish requires.
void TweenManager::completeNow(TweenRecord& r, TweenHandle h) {
    r.delayLeft = 0;
    if (r.kind == Kind::Tween) {
        if (!r.started) {
            takeStartValue(r);
            if (!r.matches(h)) return;
        }
        if (!apply(r, h, 1.0f, false)) return;
    } else {
        r.started = true;  // no more steps from here on
        if (!runSteps(r, h, r.duration, false)) return;
    }
    finish(r, h);
}

// A tween inside a sequence cannot be killed on its own. With the owner gone, complete is ignored
// and neither the setter nor onComplete runs.
bool TweenManager::kill(TweenHandle handle, bool complete) {
    TweenRecord* r = find(handle);
    if (!r || r->parent) return false;
    if (complete && !r->ownerGone()) {
        {
            HandlerScope scope(depth_);
            completeNow(*r, handle);
        }
        settle();
    } else {
        retire(*r);
    }
    return true;
}

int TweenManager::killTarget(const void* target, bool complete) {
    int count = 0;
    {
        HandlerScope scope(depth_);
        // Fixed before the walk, so an onComplete that starts a new tween on the same target
        // cannot keep the loop going.
        const std::size_t n = active_.size();
        for (std::size_t i = 0; i < n; ++i) {
            const TweenHandle h = active_[i];
            TweenRecord& r = recordAt(h.index_);
            if (!r.matches(h) || r.parent || r.target != target) continue;
            ++count;
            if (complete && !r.ownerGone())
                completeNow(r, h);
            else
                retire(r);
        }
    }
    settle();
    return count;
}

// Runs no setter or completion handler, so active_ cannot change during the walk; captured state
// is destroyed in settle, after it.
void TweenManager::killAll() {
    {
        HandlerScope scope(depth_);
        for (const TweenHandle h : active_) {
            TweenRecord& r = recordAt(h.index_);
            if (r.matches(h) && !r.parent) retire(r);
        }
    }
    settle();
}

// Pausing works on whole sequences or free tweens; the same holds for pause and play.
bool TweenManager::togglePause(TweenHandle handle) {
    TweenRecord* r = find(handle);
    if (!r || r->parent) return false;
    r->paused = !r->paused;
    return true;
}

bool TweenManager::pause(TweenHandle handle) {
    TweenRecord* r = find(handle);
    if (!r || r->parent) return false;
    r->paused = true;
    return true;
}

bool TweenManager::play(TweenHandle handle) {
    TweenRecord* r = find(handle);
    if (!r || r->parent) return false;
    r->paused = false;
    return true;
}

bool TweenManager::isAlive(TweenHandle handle) const {
    return find(handle) != nullptr;
}

// A tween in a sequence reports the state of that sequence. One still waiting out its delay counts
// as playing.
bool TweenManager::isPlaying(TweenHandle handle) const {
    const TweenRecord* r = find(handle);
    if (!r) return false;
    return r->parent ? !r->parent->paused : !r->paused;
}

// A dead handle or a plain tween gives null silently, a started sequence with a warning: runSteps
// holds references into the step list, which an insertion could move.
TweenRecord* TweenManager::buildable(TweenHandle sequence) const {
    TweenRecord* s = find(sequence);
    if (!s || s->kind != Kind::Sequence) return nullptr;
    if (s->started) {
        warn("A sequence takes no more steps once it has started playing.");
        return nullptr;
    }
    return s;
}

// Keeps steps sorted by start, as runSteps needs; those with equal starts stay in the order added.
// A step at 2 of length 3 raises a duration of 4 to 5.
void TweenManager::addStep(TweenRecord& s, TweenRecord::Step step) {
    s.duration = std::max(s.duration, step.at + step.length);
    const auto at = std::upper_bound(
        s.steps.begin(), s.steps.end(), step.at,
        [](float position, const TweenRecord::Step& other) { return position < other.at; });
    s.steps.insert(at, std::move(step));
}

void TweenManager::appendTween(TweenHandle sequence, TweenHandle tween) {
    TweenRecord* s = buildable(sequence);
    if (!s) return;
    TweenRecord* t = find(tween);
    if (!t || t->kind != Kind::Tween) {
        warn("Only a live tween can be appended to a sequence.");
        return;
    }
    if (t->parent || t->started) {
        warn("A tween that has started or belongs to a sequence cannot be appended.");
        return;
    }
    // From here on update and kill pass the tween over, and only the sequence moves it.
    t->parent = s;
    --aliveCount_;
    TweenRecord::Step step;
    // The tween's delay becomes a gap in the timeline: appendAt 2, delay 0.5 and duration 1 place
    // the step at 2.5 and the cursor at 3.5. It is read only here, so a delay set on the tween
    // afterwards has no effect.
    step.at = s->appendAt + t->delayLeft;
    step.length = t->duration;
    step.tween = t;
    s->appendAt = step.at + step.length;
    addStep(*s, std::move(step));
}

}  // namespace engine
