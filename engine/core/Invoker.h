#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/TimeBase.h"

namespace engine {

class Component;
class Time;

// Delayed calls keyed by the callee's name, in game time or real time. They survive their object
// being hidden, not its destruction.
class Invoker {
public:
    explicit Invoker(const Time& time) : time_(time) {}

    void schedule(Component& owner, std::string name, double delay, double interval,
                  std::function<void()> call, TimeBase base = TimeBase::Game);
    void cancel(const Component& owner, std::string_view name);
    void cancelAll(const Component& owner);
    bool pending(const Component& owner, std::string_view name) const;
    // Calls still to come (cancelled ones and those of destroyed owners do not count).
    std::size_t count() const;

    // Fires every call that is due, the longest overdue first (each measured on its own clock).
    void fireDue();
    void clear() { calls_.clear(); }

private:
    double now(TimeBase base) const;
    struct Call {
        const Component* owner;
        std::weak_ptr<int> ownerLife;
        std::string name;
        double due;       // on the clock of `base`
        double interval;  // 0: once
        TimeBase base;
        std::uint64_t order;
        std::function<void()> call;
        bool cancelled = false;
    };
    const Time& time_;
    std::vector<Call> calls_;
    std::uint64_t nextOrder_ = 0;
    bool firing_ = false;
};

}  // namespace engine
