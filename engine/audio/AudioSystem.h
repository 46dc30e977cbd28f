#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Object.h"

namespace engine {

class AudioSource;
class Engine;

// The engine's audio: a null mixer that keeps every playing source's time in real seconds, the
// global audio pause, and the mix a window's audio device pulls from.
//
// Time and sound meet like this: each frame (phase 1) every playing voice moves on by the
// frame's real duration; mix() only reads each voice at its cursor and moves nothing. A front
// end that, once per frame on the main thread, queues one frame's worth of mix() (e.g.
// SDL_QueueAudio) hears a continuous stream without any lock, because the next frame's advance
// moves the cursors by about as much as was just rendered.
class AudioSystem : public EngineSystem {
public:
    AudioSystem() = default;
    // The engine's audio system, adopted on first use.
    static constexpr std::string_view SystemName = "AudioSystem";
    // The one registered with the engine; never made on first use.
    static AudioSystem& of(Engine& engine);

    // A global pause holds every source where it is (they still report playing) and silences
    // the mix; time resumes where it stopped.
    bool paused() const { return paused_; }
    void setPaused(bool paused) { paused_ = paused; }

    // Writes `frames` frames of `channels` interleaved samples at `sampleRate` into `out`: the
    // sum of every sounding voice (one-shots included) times its volume, clipped to [-1, 1].
    // Mono clips go to every channel. Allocates nothing and advances nothing.
    void mix(float* out, int frames, int sampleRate, int channels = 2) const;

    // Sources with something to play.
    std::size_t activeSourceCount() const;
    // Some source plays a clip of that name (AudioSource::isPlaying).
    bool isPlaying(std::string_view clipName) const;

    void beginFrame(Engine& engine) override;

private:
    friend class AudioSource;
    void track(AudioSource& source);

    // Handles, so a source destroyed in any way simply drops out.
    std::vector<Handle<AudioSource>> sources_;
    bool paused_ = false;
};

}  // namespace engine
