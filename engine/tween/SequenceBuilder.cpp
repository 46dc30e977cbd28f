/*
 * Fills in a sequence's record through chained calls, each looking the record up again from the
 * handle, so a dead sequence turns them into no-ops. Steps and the delay go through the manager's
 * buildable, which refuses them once the sequence has started; the other settings go through live
 * and can still change while it plays. The append calls share appendAt as a cursor: tweens and
 * intervals move it on, callbacks leave it where it is.
 */
#include "engine/tween/SequenceBuilder.h"

#include <algorithm>

#include "engine/tween/TweenManager.h"

namespace engine {

// Null also for a handle that names a plain tween, so the setters below cannot alter one.
TweenRecord* SequenceBuilder::live() const {
    TweenRecord* s = manager_->find(handle_);
    return s && s->kind == TweenRecord::Kind::Sequence ? s : nullptr;
}

SequenceBuilder& SequenceBuilder::append(TweenHandle tween) {
    manager_->appendTween(handle_, tween);
    return *this;
}

SequenceBuilder& SequenceBuilder::appendInterval(float seconds) {
    if (TweenRecord* s = manager_->buildable(handle_)) {
        s->appendAt += nonNegativeSeconds(seconds);
        // An interval adds no step, so without this a closing pause would be cut off. The max
        // keeps a later inserted step: appendAt 2 leaves a duration of 5 alone.
        s->duration = std::max(s->duration, s->appendAt);
    }
    return *this;
}

SequenceBuilder& SequenceBuilder::appendCallback(std::function<void()> callback) {
    if (TweenRecord* s = manager_->buildable(handle_)) {
        TweenRecord::Step step;
        step.at = s->appendAt;
        step.callback = std::move(callback);
        manager_->addStep(*s, std::move(step));
    }
    return *this;
}

SequenceBuilder& SequenceBuilder::insertCallback(float atSeconds, std::function<void()> callback) {
    if (TweenRecord* s = manager_->buildable(handle_)) {
        TweenRecord::Step step;
        // Past the current end this lengthens the sequence, but the append cursor stays, so a
        // later append still follows the last appended item.
        step.at = nonNegativeSeconds(atSeconds);
        step.callback = std::move(callback);
        manager_->addStep(*s, std::move(step));
    }
    return *this;
}

SequenceBuilder& SequenceBuilder::loops(int count) {
    // A count of 0 plays once, like 1.
    if (TweenRecord* s = live()) s->loops = count < 0 ? -1 : std::max(count, 1);
    return *this;
}

SequenceBuilder& SequenceBuilder::realTime(bool on) {
    if (TweenRecord* s = live()) s->realTime = on;
    return *this;
}

SequenceBuilder& SequenceBuilder::delay(float seconds) {
    if (TweenRecord* s = manager_->buildable(handle_)) s->delayLeft = nonNegativeSeconds(seconds);
    return *this;
}

SequenceBuilder& SequenceBuilder::owner(std::weak_ptr<int> token) {
    if (TweenRecord* s = live()) {
        s->owner = std::move(token);
        // A weak_ptr that was never set also reads as expired, so the flag records that a token
        // was given.
        s->hasOwner = true;
    }
    return *this;
}

SequenceBuilder& SequenceBuilder::onComplete(std::function<void()> callback) {
    if (TweenRecord* s = live()) s->onComplete = std::move(callback);
    return *this;
}

}  // namespace engine
