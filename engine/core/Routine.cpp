/*
 * Runs coroutines step by step within the frame loop. Each started routine gets a heap entry with
 * its coroutine handle, owner and current wait, and its promise points back to that entry. A
 * co_await that suspends records its wait through setWait, and the two frame passes resume the
 * entries whose wait is over. Ending or stopping a routine goes through finish, which also resumes
 * the routines waiting for it.
 */
#include "engine/core/Routine.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

bool Routine::await_suspend(Handle parent) {
    // True keeps the parent suspended, false lets it go on at once. The child is moved out so that
    // the scheduler owns its coroutine.
    return parent.promise().scheduler->awaitChild(parent, std::move(*this));
}

void WaitNextFrame::await_suspend(Routine::Handle h) const {
    h.promise().scheduler->setWait(h, WaitKind::NextFrame);
}
void WaitEndOfFrame::await_suspend(Routine::Handle h) const {
    h.promise().scheduler->setWait(h, WaitKind::EndOfFrame);
}
void WaitSeconds::await_suspend(Routine::Handle h) const {
    h.promise().scheduler->setWait(h, real ? WaitKind::RealSeconds : WaitKind::GameSeconds,
                                   seconds);
}
void WaitUntil::await_suspend(Routine::Handle h) {
    h.promise().scheduler->setWait(h, WaitKind::Condition, 0, std::move(condition));
}
void WaitRoutine::await_suspend(Routine::Handle h) const {
    h.promise().scheduler->setWait(h, WaitKind::Routine, 0, {}, target.id);
}

RoutineScheduler::~RoutineScheduler() { stopEverything(); }

RoutineScheduler::Entry* RoutineScheduler::find(std::uint64_t id) {
    for (auto& e : entries_)
        if (e->id == id) return e.get();
    return nullptr;
}
const RoutineScheduler::Entry* RoutineScheduler::find(std::uint64_t id) const {
    for (auto& e : entries_)
        if (e->id == id) return e.get();
    return nullptr;
}

RoutineHandle RoutineScheduler::start(Component& owner, Routine routine) {
    Routine::Handle h = routine.release();
    // An empty routine gives id 0, which no entry has, since ids start at 1.
    if (!h) return {};
    auto entry = std::make_unique<Entry>();
    entry->id = nextId_++;
    entry->handle = h;
    entry->owner = &owner;
    entry->ownerLife = owner.lifeToken();
    entry->frame = time_.frameCount();
    // The promise must be filled in before the first resume: the routine's first co_await finds
    // the scheduler and its entry through it.
    h.promise().scheduler = this;
    h.promise().owner = &owner;
    h.promise().id = entry->id;
    h.promise().entry = entry.get();
    Entry& e = *entry;
    entries_.push_back(std::move(entry));
    // The first step may run to the end, so the caller can receive a handle that already reads as
    // finished.
    const RoutineHandle handle{e.id};
    resume(e);
    return handle;
}

bool RoutineScheduler::awaitChild(Routine::Handle parent, Routine child) {
    auto* self = static_cast<Entry*>(parent.promise().entry);
    // Stopped before the await (its object hidden, say): the child never starts.
    if (!self || self->finished) return true;
    RoutineHandle started = start(*self->owner, std::move(child));
    // The child may have stopped its parent (hiding or destroying their object) before it
    // ended: the parent stays suspended and is destroyed when its step returns.
    if (self->finished) return true;
    if (!running(started)) return false;  // ended before its first wait
    setWait(parent, WaitKind::Routine, 0, {}, started.id);
    return true;
}

void RoutineScheduler::setWait(Routine::Handle h, WaitKind kind, double until,
                               std::function<bool()> condition, std::uint64_t target) {
    auto* e = static_cast<Entry*>(h.promise().entry);
    if (!e) return;
    // Marking the target lets finish skip its search for parents when nobody waits.
    if (kind == WaitKind::Routine) {
        if (Entry* t = find(target)) t->awaited = true;
    }
    e->kind = kind;
    // Both marks keep a wait from ending in the pass that began it. A wait of 0 seconds begun in
    // frame 10 is due in frame 11 at the earliest.
    e->frame = time_.frameCount();
    e->pass = endPass_;
    e->condition = std::move(condition);
    e->target = target;
    if (!(until >= 0)) until = 0;  // a negative or not-a-number wait is no wait
    if (kind == WaitKind::GameSeconds) e->until = time_.time() + until;
    if (kind == WaitKind::RealSeconds) e->until = time_.realtimeSinceStartup() + until;
}

void RoutineScheduler::resume(Entry& e) {
    // Entries live on the heap and are only erased outside a resume, so `e` stays valid.
    Entry* self = &e;
    e.kind = WaitKind::Ready;
    // While this is set, finish only marks the entry. A coroutine may be destroyed only while
    // suspended, so one that stops itself mid-step is destroyed below, after its step returns.
    e.running = true;
    ++depth_;
    e.handle.resume();
    --depth_;
    self->running = false;
    if (self->finished || self->handle.done()) {
        // The error lives in the promise, so it must be read before finish destroys the coroutine.
        // It is logged and not passed on: a parent waiting for this routine resumes normally.
        if (auto err = self->handle.promise().error) {
            try {
                std::rethrow_exception(err);
            } catch (const std::exception& ex) {
                log_.error(std::string("sequence stopped by an error: ") + ex.what());
            } catch (...) {
                log_.error("sequence stopped by an unknown error");
            }
        }
        finish(*self);
    }
}

void RoutineScheduler::finish(Entry& e) {
    if (e.handle && !e.running) {
        e.handle.destroy();
        e.handle = {};
    }
    e.finished = true;
    if (e.handle || !e.awaited) return;  // a running one is destroyed once its step returns
    // Parents waiting on this one go on in the same frame.
    const std::uint64_t id = e.id;
    // Walks by index because a resumed parent can start routines and grow entries_, which would
    // invalidate iterators.
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        Entry& p = *entries_[i];
        if (!p.finished && !p.running && p.kind == WaitKind::Routine && p.target == id) {
            // A parent whose owner is gone is ended instead of resumed, which in turn releases the
            // routines waiting for it.
            if (p.ownerLife.expired()) {
                finish(p);
                continue;
            }
            resume(p);
        }
    }
}

// An unknown or already finished id is ignored. A child that the routine awaits is a separate
// entry and keeps running.
void RoutineScheduler::stop(RoutineHandle h) {
    if (Entry* e = find(h.id)) {
        if (!e->finished) finish(*e);
    }
}

void RoutineScheduler::stopAll(const Component& owner) {
    // The size is read again each turn, so routines started for this owner while others are being
    // stopped are reached too.
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        Entry& e = *entries_[i];
        if (e.owner == &owner && !e.finished) finish(e);
    }
}

// Destroys the coroutines directly rather than through finish, so no waiting parent is resumed
// during the teardown.
void RoutineScheduler::stopEverything() {
    for (auto& e : entries_) {
        if (e->handle) e->handle.destroy();
        e->handle = {};
        e->finished = true;
    }
    entries_.clear();
}

bool RoutineScheduler::running(RoutineHandle h) const {
    const Entry* e = find(h.id);
    return e && !e->finished;
}

std::size_t RoutineScheduler::count() const {
    return static_cast<std::size_t>(std::count_if(
        entries_.begin(), entries_.end(), [](const auto& e) { return !e->finished; }));
}

bool RoutineScheduler::due(const Entry& e) const {
    if (e.frame >= time_.frameCount()) return false;  // at least one frame passes
    switch (e.kind) {
        case WaitKind::NextFrame: return true;
        case WaitKind::GameSeconds: return time_.time() >= e.until;
        case WaitKind::RealSeconds: return time_.realtimeSinceStartup() >= e.until;
        // An empty condition counts as met.
        case WaitKind::Condition: return !e.condition || e.condition();
        // EndOfFrame waits are woken by resumeEndOfFrame and Routine waits by finish.
        default: return false;
    }
}

void RoutineScheduler::resumeFrameWaiters() {
    const std::size_t n = entries_.size();  // routines started during the pass wait a frame
    for (std::size_t i = 0; i < n && i < entries_.size(); ++i) {
        Entry& e = *entries_[i];
        if (e.finished || e.running) continue;
        if (e.ownerLife.expired()) {
            finish(e);
            continue;
        }
        if (due(e)) resume(e);
    }
    compact();
}

void RoutineScheduler::resumeEndOfFrame() {
    const std::uint64_t pass = ++endPass_;
    const std::size_t n = entries_.size();
    for (std::size_t i = 0; i < n && i < entries_.size(); ++i) {
        Entry& e = *entries_[i];
        // With endPass_ at 4, a wait begun before the pass records 4 and is resumed by pass 5. If
        // the routine waits for the end of frame again during that pass, it records 5 and is held
        // until pass 6.
        if (e.finished || e.running || e.kind != WaitKind::EndOfFrame || e.pass >= pass) continue;
        if (e.ownerLife.expired()) {
            finish(e);
            continue;
        }
        resume(e);
    }
    compact();
}

void RoutineScheduler::compact() {
    // During a step, outer loops still index entries_ and resume still holds a reference to its
    // entry, so finished entries stay until a later pass.
    if (depth_ > 0) return;
    std::erase_if(entries_, [](const auto& e) { return e->finished && !e->handle; });
}

}  // namespace engine
