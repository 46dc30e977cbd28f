/*
 * Holds handles to the sources that have something to play and drives them in two separate steps.
 * beginFrame() advances their cursors and drops the finished ones, then mix() sums their voices
 * without changing any state. Sources add themselves through track() when they start to play.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace engine {

AudioSystem& AudioSystem::of(Engine& engine) {
    return engine.requireSystem<AudioSystem>();
}

void AudioSystem::track(AudioSource& source) {
    sources_.emplace_back(source);
}

void AudioSystem::beginFrame(Engine& engine) {
    const double dt = engine.time().unscaledDeltaTime();
    if (!paused_)
        for (const Handle<AudioSource>& h : sources_)
            if (AudioSource* s = h.get()) s->advance(dt);
    // Sources fall silent or die; the next play tracks them again.
    std::erase_if(sources_, [](const Handle<AudioSource>& h) {
        // A paused source still counts as sounding, so its handle stays. For a live source that is
        // dropped, clearing the flag lets its next play register it again.
        AudioSource* s = h.get();
        if (s && s->sounding()) return false;
        if (s) s->tracked_ = false;
        return true;
    });
}

void AudioSystem::mix(float* out, int frames, int sampleRate, int channels) const {
    if (!out || frames <= 0 || channels <= 0) return;
    // The buffer is silenced before the pause check, so a paused system gives zeros rather than
    // whatever the buffer held.
    std::fill(out, out + static_cast<std::ptrdiff_t>(frames) * channels, 0.0f);
    if (paused_ || sampleRate <= 0) return;
    for (const Handle<AudioSource>& h : sources_)
        if (const AudioSource* s = h.get()) s->mixInto(out, frames, sampleRate, channels);
    // Clipping waits for the full sum: voices of 0.8, 0.7 and -0.6 give 0.9, where clipping along
    // the way would give 0.4.
    for (float* p = out; p != out + static_cast<std::ptrdiff_t>(frames) * channels; ++p)
        *p = std::clamp(*p, -1.0f, 1.0f);
}

std::size_t AudioSystem::activeSourceCount() const {
    return static_cast<std::size_t>(
        std::count_if(sources_.begin(), sources_.end(), [](const Handle<AudioSource>& h) {
            const AudioSource* s = h.get();
            return s && s->sounding();
        }));
}

bool AudioSystem::isPlaying(std::string_view clipName) const {
    return std::any_of(sources_.begin(), sources_.end(), [&](const Handle<AudioSource>& h) {
        const AudioSource* s = h.get();
        return s && s->isPlaying(clipName);
    });
}

}  // namespace engine
