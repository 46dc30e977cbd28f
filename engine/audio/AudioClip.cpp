/*
 * Holds a named sound as a length and samples that are absent, given at once or made on demand.
 * The static factories forward to the constructors, and generate() wraps a wave function as a
 * deferred maker. The first call of samples() runs that maker and stores its result through
 * keep(), the same path that directly given samples take, so both obey the same rules on count and
 * finite values.
 */
#include "engine/audio/AudioClip.h"

#include <cmath>

namespace engine {

AudioClip::AudioClip(std::string name, float lengthSeconds)
    : name_(std::move(name)),
      length_(std::isfinite(lengthSeconds) && lengthSeconds > 0 ? lengthSeconds : 0) {}

AudioClip::AudioClip(std::string name, std::vector<float> samples, int sampleRate)
    : name_(std::move(name)) {
    if (sampleRate <= 0 || samples.empty()) return;  // nothing sensible to play: an empty clip
    // The count must be set before keep(), which resizes the samples to it.
    sampleCount_ = samples.size();
    sampleRate_ = sampleRate;
    length_ = static_cast<float>(static_cast<double>(sampleCount_) / sampleRate_);
    keep(std::move(samples));
}

AudioClip::AudioClip(std::string name, std::size_t sampleCount, int sampleRate,
                     std::function<std::vector<float>()> make)
    : name_(std::move(name)) {
    if (sampleRate <= 0 || sampleCount == 0 || !make) return;
    make_ = std::move(make);
    sampleCount_ = sampleCount;
    sampleRate_ = sampleRate;
    // The length is known without running the maker: 66150 samples at 44100 give 1.5 s. Dividing
    // in double leaves a single rounding, to float.
    length_ = static_cast<float>(static_cast<double>(sampleCount_) / sampleRate_);
}

const std::vector<float>& AudioClip::samples() const {
    if (make_) {
        // The maker is taken out and cleared first, so it runs once and whatever it captured is
        // freed on return. This changes the clip although the method is const, so a first call
        // must not overlap another on the same clip.
        auto make = std::move(make_);
        make_ = nullptr;
        keep(make());
    }
    return samples_;
}

// With a count of 4, three samples gain a zero and six lose their last two.
void AudioClip::keep(std::vector<float> samples) const {
    // The length was promised before the samples were made: a maker that gives another count
    // is held to it (silence past its end).
    samples.resize(sampleCount_, 0.0f);
    // One bad value from a synthesiser must not poison every mix it takes part in.
    for (float& s : samples)
        if (!std::isfinite(s)) s = 0;
    samples_ = std::move(samples);
}

std::shared_ptr<const AudioClip> AudioClip::silent(std::string name, float lengthSeconds) {
    return std::make_shared<const AudioClip>(std::move(name), lengthSeconds);
}

std::shared_ptr<const AudioClip> AudioClip::fromSamples(std::string name,
                                                        std::vector<float> samples,
                                                        int sampleRate) {
    return std::make_shared<const AudioClip>(std::move(name), std::move(samples), sampleRate);
}

std::shared_ptr<const AudioClip> AudioClip::deferred(std::string name, std::size_t sampleCount,
                                                     int sampleRate,
                                                     std::function<std::vector<float>()> make) {
    return std::make_shared<const AudioClip>(std::move(name), sampleCount, sampleRate,
                                             std::move(make));
}

std::shared_ptr<const AudioClip> AudioClip::generate(std::string name, float lengthSeconds,
                                                     int sampleRate,
                                                     std::function<float(double)> wave) {
    // Unusable input still yields a clip, never null: the empty vector gives one of no samples.
    if (sampleRate <= 0 || !std::isfinite(lengthSeconds) || lengthSeconds <= 0 || !wave)
        return fromSamples(std::move(name), {}, sampleRate);
    const auto n = static_cast<std::size_t>(std::llround(lengthSeconds * sampleRate));
    // Everything is captured by value because the maker runs long after this call may have
    // returned.
    return deferred(std::move(name), n, sampleRate, [n, sampleRate, wave = std::move(wave)] {
        std::vector<float> samples(n);
        // Time is worked out from the index rather than added up step by step, so rounding errors
        // do not build up over a long clip.
        for (std::size_t i = 0; i < n; ++i) samples[i] = wave(static_cast<double>(i) / sampleRate);
        return samples;
    });
}

}  // namespace engine
