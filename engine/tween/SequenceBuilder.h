#pragma once

#include <functional>
#include <memory>

#include "engine/tween/TweenHandle.h"

namespace engine {

class TweenManager;
struct TweenRecord;

// Builds a sequence made by TweenManager::sequence: tweens and intervals one after the other,
// callbacks between them or at given positions, repeated a number of times. Each repetition
// restarts every tween from the value at which it first began. Steps can be added only until
// the sequence first plays; calls on a dead sequence do nothing.
class SequenceBuilder {
public:
    SequenceBuilder(TweenManager& manager, TweenHandle sequence)
        : manager_(&manager), handle_(sequence) {}

    // The tween (not yet started, not in another sequence) now plays only as part of this one,
    // after everything appended so far; its own delay comes first.
    SequenceBuilder& append(TweenHandle tween);
    SequenceBuilder& appendInterval(float seconds);
    // At the end of what has been appended so far.
    SequenceBuilder& appendCallback(std::function<void()> callback);
    // At a position in seconds from the start of each repetition.
    SequenceBuilder& insertCallback(float atSeconds, std::function<void()> callback);
    // Number of plays; -1 (any negative) repeats without end.
    SequenceBuilder& loops(int count);
    SequenceBuilder& realTime(bool on = true);
    // Seconds before the first repetition.
    SequenceBuilder& delay(float seconds);
    SequenceBuilder& owner(std::weak_ptr<int> token);
    SequenceBuilder& onComplete(std::function<void()> callback);

    TweenHandle handle() const { return handle_; }
    operator TweenHandle() const { return handle_; }

private:
    TweenRecord* live() const;

    TweenManager* manager_;
    TweenHandle handle_;
};

}  // namespace engine
