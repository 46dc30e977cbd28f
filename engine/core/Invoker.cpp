/*
 * Holds delayed and repeating calls in one unsorted list and runs the due ones from fireDue.
 * Cancelling only flags an entry; fireDue skips flagged entries and erases them at its end. Each
 * entry watches its owner through a weak life token, and the stored owner pointer is only
 * compared, never dereferenced.
 */
#include "engine/core/Invoker.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Time.h"

namespace engine {

double Invoker::now(TimeBase base) const {
    return base == TimeBase::Real ? time_.realtimeSinceStartup() : time_.time();
}

void Invoker::schedule(Component& owner, std::string name, double delay, double interval,
                       std::function<void()> call, TimeBase base) {
    // Names need not be unique: scheduling the same one twice gives two calls, and cancel stops
    // both. A negative delay counts as 0, and an interval of 0 or less means the call fires once.
    calls_.push_back({&owner, owner.lifeToken(), std::move(name), now(base) + std::max(0.0, delay),
                      std::max(0.0, interval), base, nextOrder_++, std::move(call)});
}

void Invoker::cancel(const Component& owner, std::string_view name) {
    for (auto& c : calls_)
        if (c.owner == &owner && c.name == name) c.cancelled = true;
}

void Invoker::cancelAll(const Component& owner) {
    for (auto& c : calls_)
        if (c.owner == &owner) c.cancelled = true;
}

bool Invoker::pending(const Component& owner, std::string_view name) const {
    return std::any_of(calls_.begin(), calls_.end(), [&](const Call& c) {
        return !c.cancelled && c.owner == &owner && c.name == name && !c.ownerLife.expired();
    });
}

std::size_t Invoker::count() const {
    return static_cast<std::size_t>(std::count_if(calls_.begin(), calls_.end(), [](const Call& c) {
        return !c.cancelled && !c.ownerLife.expired();
    }));
}

void Invoker::fireDue() {
    // A callback that reaches fireDue again returns here, so the list is not erased from under the
    // outer loop.
    if (firing_) return;
    firing_ = true;
    const double gameNow = now(TimeBase::Game), realNow = now(TimeBase::Real);
    const std::uint64_t lastOrder = nextOrder_;  // calls scheduled while firing wait a frame
    while (true) {
        // The longest overdue call first; ties keep the order they were scheduled in.
        Call* next = nullptr;
        double nextLate = 0;
        for (auto& c : calls_) {
            if (c.cancelled || c.order >= lastOrder) continue;
            const double late = (c.base == TimeBase::Real ? realNow : gameNow) - c.due;
            if (late < 0) continue;
            if (!next || late > nextLate || (late == nextLate && c.order < next->order)) {
                next = &c;
                nextLate = late;
            }
        }
        if (!next) break;
        // Flagging the entry keeps the next search from choosing it again, which would loop
        // forever.
        if (next->ownerLife.expired()) {
            next->cancelled = true;
            continue;
        }
        // Copied because the callback may schedule, and growing calls_ would move the function
        // while it runs.
        std::function<void()> fn = next->call;
        if (next->interval > 0) {
            // Counts from the due time, not from now, so lateness does not add up: due at 1.0 with
            // interval 0.5 and fired at 1.2, it is next due at 1.5.
            next->due += next->interval;
            next->order = nextOrder_++;  // fires again no earlier than the next frame
        } else {
            next->cancelled = true;
        }
        fn();  // may schedule or cancel calls: `next` is not used after this
    }
    std::erase_if(calls_, [](const Call& c) { return c.cancelled || c.ownerLife.expired(); });
    firing_ = false;
}

}  // namespace engine
