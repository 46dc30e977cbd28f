#include "engine/audio/AudioClip.h"

#include <cmath>

namespace engine {

AudioClip::AudioClip(std::string name, float lengthSeconds)
    : name_(std::move(name)),
      length_(std::isfinite(lengthSeconds) && lengthSeconds > 0 ? lengthSeconds : 0) {}

AudioClip::AudioClip(std::string name, std::vector<float> samples, int sampleRate)
    : name_(std::move(name)) {
    if (sampleRate <= 0 || samples.empty()) return;  // nothing sensible to play: an empty clip
    // One bad value from a synthesiser must not poison every mix it takes part in.
    for (float& s : samples)
        if (!std::isfinite(s)) s = 0;
    samples_ = std::move(samples);
    sampleRate_ = sampleRate;
    length_ = static_cast<float>(static_cast<double>(samples_.size()) / sampleRate_);
}

std::shared_ptr<const AudioClip> AudioClip::silent(std::string name, float lengthSeconds) {
    return std::make_shared<const AudioClip>(std::move(name), lengthSeconds);
}

std::shared_ptr<const AudioClip> AudioClip::fromSamples(std::string name,
                                                        std::vector<float> samples,
                                                        int sampleRate) {
    return std::make_shared<const AudioClip>(std::move(name), std::move(samples), sampleRate);
}

std::shared_ptr<const AudioClip> AudioClip::generate(std::string name, float lengthSeconds,
                                                     int sampleRate,
                                                     const std::function<float(double)>& wave) {
    std::vector<float> samples;
    if (sampleRate > 0 && std::isfinite(lengthSeconds) && lengthSeconds > 0 && wave) {
        const auto n = static_cast<std::size_t>(std::llround(lengthSeconds * sampleRate));
        samples.resize(n);
        for (std::size_t i = 0; i < n; ++i) samples[i] = wave(static_cast<double>(i) / sampleRate);
    }
    return fromSamples(std::move(name), std::move(samples), sampleRate);
}

}  // namespace engine
