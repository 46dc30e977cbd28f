/*
 * Runs a repeating countdown that shows a panel and the remaining time near its end, then hides
 * the panel and starts over.
 */
#include "game/core/TimerAd.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/device/Device.h"
#include "engine/text/Format.h"
#include "engine/ui/TextLabel.h"

namespace game {

void TimerAd::start() {
    time_ = ReducingTime;
}

void TimerAd::update() {
    // Without a connection the countdown pauses, and later resumes from the same value.
    if (engine().device().reachability() == engine::Reachability::NotReachable) return;
    time_ -= engine().time().deltaTime();
    if (time_ < ShowBelowSeconds) {
        if (!onetime_) {
            onetime_ = true;
            if (TimerAdBG) TimerAdBG->setActive(true);
        }
        timeinInt_ = engine::Format::truncate(time_);
        if (Countdown) Countdown->setText(std::to_string(timeinInt_));
    }
    if (time_ <= 0) {
        // No ad follows here; the next countdown begins at once.
        onetime_ = false;
        // Any overshoot below zero is dropped, so each round starts at the full length.
        time_ = ReducingTime;
        if (TimerAdBG) TimerAdBG->setActive(false);
    }
}

}  // namespace game
