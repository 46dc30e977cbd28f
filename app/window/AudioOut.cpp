#include "app/window/AudioOut.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"

namespace app {

namespace {
constexpr int BytesPerFrame = AudioOut::Channels * static_cast<int>(sizeof(float));
// Silence queued ahead so that a late frame does not click; a queue longer than the cap means the
// device fell behind (a stall), and what is queued is dropped rather than heard late.
constexpr double LeadSeconds = 0.05;
constexpr double CapSeconds = 0.25;
// Longest frame mixed at once.
constexpr double MaxFrameSeconds = 0.1;
}  // namespace

AudioOut::AudioOut(engine::Log& log) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log.info(std::string("No sound: ") + SDL_GetError() + "; the game plays silently");
        return;
    }
    ownsSubsystem_ = true;
    SDL_AudioSpec want{};
    want.freq = SampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = Channels;
    want.samples = 1024;
    SDL_AudioSpec have{};
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) {
        log.info(std::string("No audio device: ") + SDL_GetError() + "; the game plays silently");
        return;
    }
    SDL_PauseAudioDevice(device_, 0);
}

AudioOut::~AudioOut() {
    if (device_ != 0) SDL_CloseAudioDevice(device_);
    if (ownsSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioOut::setPaused(bool paused) {
    if (device_ != 0) SDL_PauseAudioDevice(device_, paused ? 1 : 0);
}

void AudioOut::queue(const float* samples, int frames) {
    if (frames > 0) SDL_QueueAudio(device_, samples, static_cast<Uint32>(frames * BytesPerFrame));
}

void AudioOut::pump(const engine::AudioSystem& audio, double realSeconds) {
    if (device_ == 0) return;
    const double queued =
        static_cast<double>(SDL_GetQueuedAudioSize(device_)) / BytesPerFrame / SampleRate;
    if (queued > CapSeconds) SDL_ClearQueuedAudio(device_);
    const double exact = std::clamp(realSeconds, 0.0, MaxFrameSeconds) * SampleRate + carry_;
    const int frames = static_cast<int>(exact);
    carry_ = exact - frames;
    const int lead =
        queued <= 0 || queued > CapSeconds ? static_cast<int>(LeadSeconds * SampleRate) : 0;
    const std::size_t needed = static_cast<std::size_t>(std::max(frames, lead)) * Channels;
    if (buffer_.size() < needed) buffer_.resize(needed);
    if (lead > 0) {
        // The queue ran dry: start again a little ahead.
        std::fill(buffer_.begin(), buffer_.begin() + static_cast<long>(lead) * Channels, 0.0f);
        queue(buffer_.data(), lead);
    }
    if (frames <= 0) return;
    audio.mix(buffer_.data(), frames, SampleRate, Channels);
    queue(buffer_.data(), frames);
}

}  // namespace app
