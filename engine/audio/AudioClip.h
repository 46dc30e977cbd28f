#pragma once

#include <cstddef>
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
    // `sampleCount` samples that `make` gives the first time they are read.
    AudioClip(std::string name, std::size_t sampleCount, int sampleRate,
              std::function<std::vector<float>()> make);

    static std::shared_ptr<const AudioClip> silent(std::string name, float lengthSeconds);
    static std::shared_ptr<const AudioClip> fromSamples(std::string name,
                                                        std::vector<float> samples, int sampleRate);
    // A synthesised sound whose samples are made when first read (the mix, a test): a run that
    // never mixes, as a headless one, never pays for them, and a window pays once, when the
    // sound is first heard. Its length is known at once. Samples are read on the main thread
    // only (the window mixes there), so the first read needs no lock.
    static std::shared_ptr<const AudioClip> deferred(std::string name, std::size_t sampleCount,
                                                     int sampleRate,
                                                     std::function<std::vector<float>()> make);
    // Procedural sounds: `wave(t)` is sampled at `sampleRate` for `lengthSeconds` (deferred).
    static std::shared_ptr<const AudioClip> generate(std::string name, float lengthSeconds,
                                                     int sampleRate,
                                                     std::function<float(double)> wave);

    const std::string& name() const { return name_; }
    float length() const { return length_; }
    bool hasSamples() const { return sampleCount_ > 0; }
    const std::vector<float>& samples() const;
    // 0 when the clip has no samples.
    int sampleRate() const { return sampleRate_; }

private:
    void keep(std::vector<float> samples) const;

    std::string name_;
    mutable std::vector<float> samples_;
    mutable std::function<std::vector<float>()> make_;
    std::size_t sampleCount_ = 0;
    int sampleRate_ = 0;
    float length_ = 0;
};

}  // namespace engine
