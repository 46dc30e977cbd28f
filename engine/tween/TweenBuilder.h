#pragma once

#include <memory>
#include <utility>

#include "engine/tween/TweenRecord.h"

namespace engine {

// Sets up a tween just made by TweenManager::to or fromTo, in the chained style:
//   tweens.fromTo(this, 0, reward, 1.0f, setLabel).ease(Ease::Linear).realTime().onComplete(f);
// Every call on a tween that is no longer alive does nothing. Keep the handle, not the builder.
template <TweenValue T>
class TweenBuilder {
public:
    TweenBuilder(TweenRecord* record, TweenHandle handle) : record_(record), handle_(handle) {}

    TweenBuilder& ease(Ease ease, float overshoot = Easing::DefaultOvershoot, float period = 0) {
        if (TweenRecord* r = live()) r->easing = Easing(ease, overshoot, period);
        return *this;
    }
    TweenBuilder& ease(AnimationCurve curve) {
        if (TweenRecord* r = live()) r->easing = Easing(std::move(curve));
        return *this;
    }
    // Unscaled time instead of game time (ignored once the tween is in a sequence).
    TweenBuilder& realTime(bool on = true) {
        if (TweenRecord* r = live()) r->realTime = on;
        return *this;
    }
    // Seconds before the tween takes its start value and begins to move.
    TweenBuilder& delay(float seconds) {
        if (TweenRecord* r = live()) r->delayLeft = nonNegativeSeconds(seconds);
        return *this;
    }
    // The tween dies silently, never calling its setter again, once the token expires.
    TweenBuilder& owner(std::weak_ptr<int> token) {
        if (TweenRecord* r = live()) {
            r->owner = std::move(token);
            r->hasOwner = true;
        }
        return *this;
    }
    // Called after the setter at every update, with the new value.
    template <class F>
    TweenBuilder& onStep(F&& step) {
        if (TweenRecord* r = live()) {
            r->onStep = [f = std::forward<F>(step)](const TweenRecord::Value& v) mutable {
                f(*std::get_if<T>(&v));
            };
        }
        return *this;
    }
    // Called once the end value has been set, when the tween completes (or is killed with
    // completion); never when it is killed without.
    template <class F>
    TweenBuilder& onComplete(F&& complete) {
        if (TweenRecord* r = live()) r->onComplete = std::forward<F>(complete);
        return *this;
    }

    TweenHandle handle() const { return handle_; }
    operator TweenHandle() const { return handle_; }

private:
    TweenRecord* live() const { return record_ && record_->matches(handle_) ? record_ : nullptr; }

    TweenRecord* record_;
    TweenHandle handle_;
};

}  // namespace engine
