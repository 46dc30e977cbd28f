#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// A sound: a name, a length and, when it is meant to be heard, mono PCM at its own rate.
// Clips are immutable once built and shared by every source that plays them.
class AudioClip {
public:
    // A clip that only keeps time (nothing to hear), e.g. for headless scenes.
    AudioClip(std::string name, float lengthSeconds);
    // Mono samples in [-1, 1] at `sampleRate` Hz; the length follows from the sample count.
    AudioClip(std::string name, std::vector<float> samples, int sampleRate);

    static std::shared_ptr<const AudioClip> silent(std::string name, float lengthSeconds);
    static std::shared_ptr<const AudioClip> fromSamples(std::string name,
                                                        std::vector<float> samples, int sampleRate);
    // Procedural sounds: `wave(t)` is sampled at `sampleRate` for `lengthSeconds`.
    static std::shared_ptr<const AudioClip> generate(std::string name, float lengthSeconds,
                                                     int sampleRate,
                                                     const std::function<float(double)>& wave);

    const std::string& name() const { return name_; }
    float length() const { return length_; }
    bool hasSamples() const { return !samples_.empty(); }
    const std::vector<float>& samples() const { return samples_; }
    // 0 when the clip has no samples.
    int sampleRate() const { return sampleRate_; }

private:
    std::string name_;
    std::vector<float> samples_;
    int sampleRate_ = 0;
    float length_ = 0;
};

}  // namespace engine
