#pragma once

#include <SDL2/SDL_audio.h>

#include <vector>

namespace engine {
class AudioSystem;
class Log;
}  // namespace engine

namespace app {

// The sound card. Once a frame, on the main thread, it queues that frame's worth of the
// engine's mix, so the mixer needs no lock. Without an audio device the game plays silently.
class AudioOut {
public:
    static constexpr int SampleRate = 48000;
    static constexpr int Channels = 2;

    explicit AudioOut(engine::Log& log);
    ~AudioOut();
    AudioOut(const AudioOut&) = delete;
    AudioOut& operator=(const AudioOut&) = delete;

    bool open() const { return device_ != 0; }
    // Queues the mix for a frame that lasted `realSeconds`.
    void pump(const engine::AudioSystem& audio, double realSeconds);
    // The application pause: the device stops and resumes with it.
    void setPaused(bool paused);

private:
    void queue(const float* samples, int frames);

    SDL_AudioDeviceID device_ = 0;
    bool ownsSubsystem_ = false;
    double carry_ = 0;  // fraction of a sample frame left over from the last frame
    std::vector<float> buffer_;
};

}  // namespace app
