#pragma once

#include "engine/core/Component.h"

namespace engine {

// A particle effect as scripts drive it: played and stopped, looping or running for its
// duration of game time (so it holds at time scale 0), with a count of what was emitted.
// The window draws a puff while it plays.
class ParticleSystem : public Component {
public:
    static constexpr float MinDuration = 0.05f;

    float duration() const { return duration_; }
    void setDuration(float seconds);
    bool loop() const { return loop_; }
    void setLoop(bool on) { loop_ = on; }
    // When set (the default), the effect starts whenever it becomes enabled on an active object.
    bool playOnAwake() const { return playOnAwake_; }
    void setPlayOnAwake(bool on) { playOnAwake_ = on; }

    // Starts the effect, and those on the object's active children unless told otherwise. One
    // that already plays carries on. Nothing happens on a hidden object.
    void play(bool withChildren = true);
    void stop(bool withChildren = true);
    // A non-looping effect stops by itself once its duration of game time has passed.
    bool isPlaying() const;
    // Game seconds into the current cycle; 0 when stopped.
    double time() const;

    // Bursts of particles asked for by scripts.
    void emit(int count);
    long emittedCount() const { return emitted_; }
    // How many times the effect was started.
    int playCount() const { return plays_; }

    void onEnable() override;
    void onDisable() override;

private:
    void playSelf();
    void stopSelf() { playing_ = false; }
    double elapsed() const;

    float duration_ = 5;
    bool loop_ = true;
    bool playOnAwake_ = true;
    bool playing_ = false;
    double startedAt_ = 0;
    long emitted_ = 0;
    int plays_ = 0;
};

}  // namespace engine
