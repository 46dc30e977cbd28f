#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Portable.h"

namespace engine {

class Component;
class RoutineScheduler;
class Log;

// Identifies a started sequence; stays valid (reading as finished) after the sequence ends.
struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

// A timed sequence: a coroutine that waits frames, seconds or conditions between its steps.
// Returned by member functions of components and handed to Component::startRoutine.
class Routine {
public:
    struct promise_type {
        RoutineScheduler* scheduler = nullptr;
        Component* owner = nullptr;
        std::uint64_t id = 0;
        void* entry = nullptr;  // the scheduler's record of this routine
        std::exception_ptr error;

        Routine get_return_object() {
            return Routine{coro::coroutine_handle<promise_type>::from_promise(*this)};
        }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    ~Routine() { reset(); }

    // Awaiting a routine from inside another starts it for the same owner and waits for its end.
    bool await_ready() const noexcept { return !handle_; }
    bool await_suspend(Handle parent);
    void await_resume() const noexcept {}

    Handle release() { return std::exchange(handle_, {}); }

private:
    void reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

enum class WaitKind { Ready, NextFrame, EndOfFrame, GameSeconds, RealSeconds, Condition, Routine };

struct WaitNextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
struct WaitEndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
struct WaitSeconds {
    double seconds;
    bool real;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
struct WaitUntil {
    std::function<bool()> condition;
    bool await_ready() const { return condition(); }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};
struct WaitRoutine {
    RoutineHandle target;
    bool await_ready() const noexcept;
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
    RoutineScheduler* scheduler;
};

inline WaitNextFrame nextFrame() { return {}; }
inline WaitEndOfFrame endOfFrame() { return {}; }
// Seconds of game time: the global time scale slows or stops the wait.
inline WaitSeconds seconds(double s) { return {s, false}; }
inline WaitSeconds realSeconds(double s) { return {s, true}; }
inline WaitUntil until(std::function<bool()> condition) { return {std::move(condition)}; }

class Time;

// Runs every started sequence. Frame phases call resumeFrameWaiters and resumeEndOfFrame.
class RoutineScheduler {
public:
    RoutineScheduler(const Time& time, Log& log) : time_(time), log_(log) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the routine at once up to its first wait.
    RoutineHandle start(Component& owner, Routine routine);
    void stop(RoutineHandle h);
    void stopAll(const Component& owner);
    bool running(RoutineHandle h) const;
    std::size_t count() const;
    // A wait on another routine: resumes when that one has ended.
    WaitRoutine waitFor(RoutineHandle h) { return {h, this}; }

    void resumeFrameWaiters();
    void resumeEndOfFrame();
    void stopEverything();

    // `co_await child` inside a routine: starts the child for the same owner; false when the
    // parent goes on at once.
    bool awaitChild(Routine::Handle parent, Routine child);
    // Used by the awaiters.
    void setWait(Routine::Handle h, WaitKind kind, double until = 0,
                 std::function<bool()> condition = {}, std::uint64_t target = 0);

private:
    struct Entry {
        std::uint64_t id = 0;
        Routine::Handle handle;
        Component* owner = nullptr;
        std::weak_ptr<int> ownerLife;
        WaitKind kind = WaitKind::Ready;
        double until = 0;
        std::function<bool()> condition;
        std::uint64_t target = 0;
        long frame = 0;        // frame in which the wait began
        std::uint64_t pass = 0;  // end-of-frame pass in which the wait began
        bool finished = false;
        bool running = false;
        bool awaited = false;  // another routine waits for this one to end
    };
    Entry* find(std::uint64_t id);
    const Entry* find(std::uint64_t id) const;
    void resume(Entry& e);
    void finish(Entry& e);
    void compact();
    bool due(const Entry& e) const;

    const Time& time_;
    Log& log_;
    std::vector<std::unique_ptr<Entry>> entries_;
    std::uint64_t nextId_ = 1;
    std::uint64_t endPass_ = 0;
    int depth_ = 0;
};

// `co_await waitFor(handle)` style helper usable with a handle returned by startRoutine.
inline bool WaitRoutine::await_ready() const noexcept {
    return !scheduler || !scheduler->running(target);
}

}  // namespace engine
