#pragma once

#include <cmath>
#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <variant>
#include <vector>

#include "engine/core/Math.h"
#include "engine/tween/Easing.h"
#include "engine/tween/TweenHandle.h"

namespace engine {

// The kinds of value a tween can drive.
template <class T>
concept TweenValue = std::same_as<T, float> || std::same_as<T, int> || std::same_as<T, Vec3> ||
    std::same_as<T, Quat> || std::same_as<T, Color>;

// A duration or delay as the tween system takes it: not a number, infinite or negative is none.
inline float nonNegativeSeconds(float seconds) {
    return std::isfinite(seconds) && seconds > 0 ? seconds : 0.0f;
}

// One slot of the tween pool: a tween or a sequence. Internal to the tween system; scripts go
// through TweenManager, the builders and TweenHandle. Slots never move, so a builder may keep a
// pointer to one while it checks the handle's generation.
struct TweenRecord {
    using Value = std::variant<float, int, Vec3, Quat, Color>;
    enum class State : std::uint8_t { Free, Active, Done };
    enum class Kind : std::uint8_t { Tween, Sequence };

    // A piece of a sequence's timeline: a tween or a callback at a position in seconds.
    struct Step {
        float at = 0;
        float length = 0;
        TweenRecord* tween = nullptr;  // null for a callback
        std::function<void()> callback;
        bool done = false;  // in the current repetition
    };

    bool matches(TweenHandle h) const {
        return state == State::Active && index == h.index_ && generation == h.generation_;
    }
    TweenHandle handle() const { return {index, generation}; }
    bool ownerGone() const { return hasOwner && owner.expired(); }

    std::uint32_t index = 0;
    std::uint32_t generation = 1;
    State state = State::Free;
    Kind kind = Kind::Tween;
    bool paused = false;
    bool realTime = false;
    bool started = false;  // a tween has taken its start value; a sequence has begun to play
    bool hasFrom = false;
    bool hasOwner = false;
    const void* target = nullptr;
    std::weak_ptr<int> owner;
    TweenRecord* parent = nullptr;  // the sequence a tween was appended to
    float delayLeft = 0;

    // Tween.
    float duration = 0;
    float elapsed = 0;
    Easing easing;
    Value from;
    Value to;
    std::function<Value()> getter;
    std::function<void(const Value&)> setter;
    std::function<void(const Value&)> onStep;
    std::function<void()> onComplete;

    // Sequence.
    std::vector<Step> steps;  // by position, then in the order they were added
    float appendAt = 0;
    float position = 0;  // in the current repetition
    int loops = 1;       // -1: endless
    int loopsDone = 0;
};

}  // namespace engine
