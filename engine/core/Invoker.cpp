#include "engine/core/Invoker.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Time.h"

namespace engine {

void Invoker::schedule(Component& owner, std::string name, double delay, double interval,
                       std::function<void()> call) {
    calls_.push_back({&owner, owner.lifeToken(), std::move(name), time_.time() + std::max(0.0, delay),
                      std::max(0.0, interval), nextOrder_++, std::move(call)});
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
    if (firing_) return;
    firing_ = true;
    const double now = time_.time();
    const std::uint64_t lastOrder = nextOrder_;  // calls scheduled while firing wait a frame
    while (true) {
        // The earliest due call first; ties keep the order they were scheduled in.
        Call* next = nullptr;
        for (auto& c : calls_) {
            if (c.cancelled || c.order >= lastOrder || c.due > now) continue;
            if (!next || c.due < next->due || (c.due == next->due && c.order < next->order))
                next = &c;
        }
        if (!next) break;
        if (next->ownerLife.expired()) {
            next->cancelled = true;
            continue;
        }
        std::function<void()> fn = next->call;
        if (next->interval > 0) {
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
