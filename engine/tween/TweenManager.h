#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/tween/SequenceBuilder.h"
#include "engine/tween/TweenBuilder.h"
#include "engine/tween/TweenHandle.h"
#include "engine/tween/TweenRecord.h"

namespace engine {

class Engine;
class Log;

// Drives values through setters towards targets over time: floats, int counts, vectors,
// rotations and colours, alone or in sequences. The engine's manager (of) updates in phase 5
// of the frame, after the timed sequences; a steady update allocates nothing.
//
// Setters usually reach into scene objects: give such a tween its object's life token
// (owner), so that it dies with the object instead of writing into it afterwards.
//
// A tween eases out-quadratic unless told otherwise and runs on game time. Handlers may create,
// kill and pause tweens (their own included) while they run; a tween made during an update
// first moves in the next one.
class TweenManager : public EngineSystem {
public:
    explicit TweenManager(Log* log = nullptr);
    ~TweenManager() override;
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // The engine's tweens, adopted on first use; they advance with the engine's frame time.
    static constexpr std::string_view SystemName = "TweenManager";
    // The one registered with the engine; never made on first use.
    static TweenManager& of(Engine& engine);
    void animate(Engine& engine) override;

    // From the value `getter` gives when the tween starts (after its delay) to `end`.
    // `target` is the key for killTarget; it is never dereferenced.
    template <TweenValue T, class Getter, class Setter>
    TweenBuilder<T> to(const void* target, Getter&& getter, Setter&& setter, T end,
                       float duration) {
        TweenRecord& r = makeTween(target, duration);
        r.to = end;
        r.getter = [g = std::forward<Getter>(getter)]() mutable -> TweenRecord::Value {
            return T(g());
        };
        r.setter = wrapSetter<T>(std::forward<Setter>(setter));
        return {&r, r.handle()};
    }

    // From `from` to `end`, e.g. a coin label counting up.
    template <TweenValue T, class Setter>
    TweenBuilder<T> fromTo(const void* target, T from, std::type_identity_t<T> end, float duration,
                           Setter&& setter) {
        TweenRecord& r = makeTween(target, duration);
        r.from = from;
        r.hasFrom = true;
        r.to = end;
        r.setter = wrapSetter<T>(std::forward<Setter>(setter));
        return {&r, r.handle()};
    }

    SequenceBuilder sequence(const void* target = nullptr);

    // Advances game-time tweens by `gameDelta` (already scaled) and real-time ones by
    // `realDelta`.
    void update(float gameDelta, float realDelta);

    // Completing jumps to the end (a sequence: to the end of its current repetition), calls
    // the setter, then the completion handler. False when the handle names nothing alive, or
    // a tween that belongs to a sequence (control the sequence instead).
    bool kill(TweenHandle handle, bool complete = false);
    // Every tween and sequence made with this target; returns how many.
    int killTarget(const void* target, bool complete = false);
    // Without completing.
    void killAll();

    bool togglePause(TweenHandle handle);
    bool pause(TweenHandle handle);
    bool play(TweenHandle handle);

    // A tween in a sequence is alive, and playing, as long as its sequence is.
    bool isAlive(TweenHandle handle) const;
    bool isPlaying(TweenHandle handle) const;
    // Tweens and sequences alive outside sequences.
    std::size_t aliveCount() const { return aliveCount_; }

    // Makes room for this many tweens and sequence steps' tweens up front.
    void reserve(std::size_t records);

private:
    friend class SequenceBuilder;

    template <TweenValue T, class Setter>
    static std::function<void(const TweenRecord::Value&)> wrapSetter(Setter&& setter) {
        return [s = std::forward<Setter>(setter)](const TweenRecord::Value& v) mutable {
            s(*std::get_if<T>(&v));
        };
    }

    TweenRecord& makeTween(const void* target, float duration);
    TweenRecord& acquire(TweenRecord::Kind kind, const void* target);
    TweenRecord& recordAt(std::uint32_t index) const;
    TweenRecord* find(TweenHandle handle) const;
    // A sequence that can still take steps.
    TweenRecord* buildable(TweenHandle sequence) const;
    void grow();
    // Drops the entries of tweens that died or joined a sequence.
    void dropStaleEntries();

    void advanceTween(TweenRecord& r, TweenHandle h, float dt);
    void advanceSequence(TweenRecord& s, TweenHandle h, float dt);
    bool runSteps(TweenRecord& s, TweenHandle h, float position, bool withSteps);
    bool rewind(TweenRecord& s, TweenHandle h);
    void takeStartValue(TweenRecord& r);
    bool apply(TweenRecord& r, TweenHandle guard, float t, bool withStep);
    void completeNow(TweenRecord& r, TweenHandle h);
    void finish(TweenRecord& r, TweenHandle h);

    void appendTween(TweenHandle sequence, TweenHandle tween);
    void addStep(TweenRecord& s, TweenRecord::Step step);

    void retire(TweenRecord& r);
    void release(TweenRecord& r);
    void settle();
    void warn(const char* text) const;

    static constexpr std::uint32_t ChunkSize = 256;

    Log* log_;
    std::vector<std::unique_ptr<TweenRecord[]>> chunks_;
    std::vector<std::uint32_t> free_;
    std::vector<TweenHandle> active_;  // tweens and sequences outside sequences, in creation order
    std::uint64_t retirements_ = 0;    // grows with every tween or sequence retired
    std::vector<std::uint32_t> retired_;  // released once no handler is running
    std::size_t aliveCount_ = 0;
    int depth_ = 0;  // handlers of ours on the stack
    bool updating_ = false;
};

}  // namespace engine
