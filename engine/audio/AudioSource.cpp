/*
 * Keeps a source's playback state and turns it into sound. The calls that start sound only set
 * flags and cursors and register the source with the AudioSystem, which then moves the cursors
 * through advance() and reads them through mixInto(). Cursors are held in seconds, so clips of
 * different sample rates share one clock. One pause flag covers the clip and its one-shots, while
 * looping applies to the clip alone.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Math.h"

namespace engine {

namespace {

// Adds one voice into an interleaved buffer, linearly interpolating the clip's samples at the
// output rate. Past its end a non-looping voice adds nothing.
void mixVoice(const AudioClip& clip, double cursor, bool loop, float gain, float* out, int frames,
              int sampleRate, int channels) {
    const std::vector<float>& s = clip.samples();
    const auto n = static_cast<double>(s.size());
    // Clip samples per output frame: a 22050 Hz clip mixed at 44100 Hz steps by 0.5, so each
    // sample spans two frames.
    const double step = static_cast<double>(clip.sampleRate()) / sampleRate;
    double pos = cursor * clip.sampleRate();
    for (int f = 0; f < frames; ++f, pos += step) {
        if (pos >= n) {
            if (!loop) return;
            // Keeps the overshoot, so the loop stays in time: with 100 samples, 100.5 wraps to
            // 0.5.
            pos = std::fmod(pos, n);
        }
        const auto i = static_cast<std::size_t>(pos);
        const float frac = static_cast<float>(pos - static_cast<double>(i));
        const float a = s[i];
        // The last sample blends into the first when looping, which smooths the seam; otherwise it
        // is held.
        const float b = i + 1 < s.size() ? s[i + 1] : (loop ? s[0] : a);
        const float v = (a + (b - a) * frac) * gain;
        float* frame = out + static_cast<std::ptrdiff_t>(f) * channels;
        for (int c = 0; c < channels; ++c) frame[c] += v;
    }
}

}  // namespace

void AudioSource::setClip(std::shared_ptr<const AudioClip> clip) {
    clip_ = std::move(clip);
    clipPlaying_ = false;
    cursor_ = 0;
    // Held one-shots keep the pause; clearing it here would set them sounding again.
    if (oneShots_.empty()) paused_ = false;
}

void AudioSource::setVolume(float volume) {
    volume_ = std::isfinite(volume) ? clamp01(volume) : 0;
}

void AudioSource::play() {
    if (!clip_ || !isActiveAndEnabled()) return;
    // A clip held midway goes on from its cursor. If only one-shots were held, they resume and the
    // clip starts from 0 below.
    if (paused_) {
        unPause();
        if (clipPlaying_) return;
    }
    clipPlaying_ = true;
    cursor_ = 0;
    track();
}

void AudioSource::playOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale) {
    if (!clip || !isActiveAndEnabled()) return;
    // push_back keeps the voices in order of arrival, so the front one is the oldest.
    if (oneShots_.size() >= static_cast<std::size_t>(MaxOneShots))
        oneShots_.erase(oneShots_.begin());
    oneShots_.push_back(
        Voice{std::move(clip), 0, std::isfinite(volumeScale) ? std::max(volumeScale, 0.0f) : 0});
    track();
}

void AudioSource::pause() {
    // A silent source can't be paused, or its next one-shot would start out held.
    if (sounding()) paused_ = true;
}

void AudioSource::unPause() {
    paused_ = false;
}

void AudioSource::stop() {
    clipPlaying_ = false;
    cursor_ = 0;
    oneShots_.clear();
    paused_ = false;
}

void AudioSource::setTime(double seconds) {
    if (!clip_ || !std::isfinite(seconds)) return;
    const double len = clip_->length();
    // Stays just below the length, since advance() takes a cursor at the length as the end:
    // setTime(5) on a 2 s clip lands a hair under 2.
    cursor_ = len > 0 ? std::clamp(seconds, 0.0, std::nextafter(len, 0.0)) : 0;
}

void AudioSource::onEnable() {
    if (playOnAwake_) play();
}

void AudioSource::onDisable() {
    stop();
}

void AudioSource::track() {
    // One handle per source: a second would advance it twice a frame. AudioSystem::beginFrame
    // clears the flag when it drops the handle.
    if (tracked_) return;
    AudioSystem::of(engine()).track(*this);
    tracked_ = true;
}

void AudioSource::advance(double seconds) {
    if (paused_) return;
    if (clipPlaying_) {
        cursor_ += seconds;
        const double len = clip_->length();
        if (cursor_ >= len) {
            if (loop_ && len > 0) {
                // A 2 s clip at 1.9 s that advances by 0.3 s goes on at 0.2 s.
                cursor_ = std::fmod(cursor_, len);
            } else {
                clipPlaying_ = false;
                cursor_ = 0;
            }
        }
    }
    for (Voice& v : oneShots_) v.cursor += seconds;
    std::erase_if(oneShots_, [](const Voice& v) { return v.cursor >= v.clip->length(); });
}

void AudioSource::mixInto(float* out, int frames, int sampleRate, int channels) const {
    // Muting skips only the mix; advance() still moves the cursors, so sound returns further
    // along.
    if (paused_ || mute_ || volume_ <= 0) return;
    if (clipPlaying_ && clip_->hasSamples())
        mixVoice(*clip_, cursor_, loop_, volume_, out, frames, sampleRate, channels);
    for (const Voice& v : oneShots_)
        if (v.clip->hasSamples() && v.scale > 0)
            mixVoice(*v.clip, v.cursor, false, volume_ * v.scale, out, frames, sampleRate,
                     channels);
}

bool AudioSource::isPlaying(std::string_view clipName) const {
    if (paused_) return false;
    if (clipPlaying_ && clip_ && clip_->name() == clipName) return true;
    return std::any_of(oneShots_.begin(), oneShots_.end(),
                       [&](const Voice& v) { return v.clip && v.clip->name() == clipName; });
}

}  // namespace engine
