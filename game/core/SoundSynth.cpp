#include "game/core/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace game {

namespace {

constexpr double Pi = 3.14159265358979323846;
constexpr double Rate = SoundSynth::SampleRate;

enum class Wave { Sine, Triangle, Square, Saw, Noise };

// One note: a waveform whose pitch may glide, shaped by a linear attack, an exponential decay and
// a short release that brings it to exactly zero at its end (no click).
struct Note {
    Wave wave = Wave::Sine;
    double hz = 440;
    double hzEnd = 0;  // 0: no glide
    double amp = 0.5;
    double length = 0.2;
    double attack = 0.004;
    double decay = 1e9;  // seconds for the level to fall to 1/e
    double vibratoHz = 0;
    double vibratoDepth = 0;  // fraction of the pitch
    double bell = 0;          // level of an inharmonic partial at 2.76x, for chimes
};

double midiHz(int midi) {
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

// A few harmonics rather than hard edges: warmer, and no aliasing at this sample rate. The
// harmonics come from one sine and cosine by the multiple-angle formulas.
double shape(Wave wave, double phase) {
    const double a = 2 * Pi * phase;
    switch (wave) {
        case Wave::Sine:
            return std::sin(a);
        case Wave::Triangle:
            return 1 - 4 * std::abs(phase - std::floor(phase + 0.5));
        case Wave::Square: {
            const double s = std::sin(a), s2 = s * s;
            const double s3 = s * (3 - 4 * s2);                  // sin 3a
            const double s5 = s * (5 - 20 * s2 + 16 * s2 * s2);  // sin 5a
            return (s + s3 / 3 + s5 / 5) * 0.9;
        }
        case Wave::Saw: {
            const double s = std::sin(a), c = std::cos(a), s2 = s * s;
            const double sin2 = 2 * s * c, sin3 = s * (3 - 4 * s2), sin4 = 2 * sin2 * (1 - 2 * s2);
            return (s - sin2 / 2 + sin3 / 3 - sin4 / 4) * 0.6;
        }
        case Wave::Noise:
            return 0;
    }
    return 0;
}

// Mono mix buffer. A looping buffer folds what rings past its end back onto its start. The
// notes are kept and rendered only when the clip's samples are first read: a headless run
// never mixes, and synthesising every sound took most of its start.
class Track {
public:
    Track(double seconds, bool loop)
        : size_(static_cast<std::size_t>(std::llround(seconds * Rate))), loop_(loop) {}

    void add(double at, const Note& n) { notes_.push_back({at, n}); }

    std::shared_ptr<const engine::AudioClip> finish(std::string name, float peak) {
        return engine::AudioClip::deferred(
            std::move(name), size_, SoundSynth::SampleRate,
            [notes = std::move(notes_), size = size_, loop = loop_, peak] {
                Mix mix(size, loop);
                for (const Placed& p : notes) mix.add(p.at, p.note);
                return mix.finish(peak);
            });
    }

private:
    struct Placed {
        double at;
        Note note;
    };

    class Mix {
    public:
        Mix(std::size_t size, bool loop) : samples_(size, 0.0f), loop_(loop) {}

        void add(double at, const Note& n) {
            const auto count = static_cast<std::int64_t>(std::llround(n.length * Rate));
            const auto start = static_cast<std::int64_t>(std::llround(at * Rate));
            const auto size = static_cast<std::int64_t>(samples_.size());
            const double release = std::min(0.006, n.length * 0.5);
            const double fall = std::exp(-1.0 / (n.decay * Rate));  // decay per sample
            double level = 1;
            double phase = 0;
            double bellPhase = 0;
            for (std::int64_t i = 0; i < count; ++i) {
                std::int64_t pos = start + i;
                if (loop_)
                    pos %= size;
                else if (pos >= size)
                    break;
                const double t = static_cast<double>(i) / Rate;
                double env = level;
                if (t < n.attack)
                    env = t / n.attack;
                else
                    level *= fall;
                const double left = n.length - t;
                if (left < release) env *= left / release;

                double hz = n.hzEnd > 0 ? n.hz + (n.hzEnd - n.hz) * (t / n.length) : n.hz;
                if (n.vibratoDepth > 0)
                    hz *= 1 + n.vibratoDepth * std::sin(2 * Pi * n.vibratoHz * t);
                double v = n.wave == Wave::Noise ? noise() : shape(n.wave, phase);
                if (n.bell > 0) v += n.bell * std::sin(2 * Pi * bellPhase);
                phase += hz / Rate;
                phase -= std::floor(phase);
                if (n.bell > 0) {
                    bellPhase += 2.76 * hz / Rate;
                    bellPhase -= std::floor(bellPhase);
                }
                samples_[static_cast<std::size_t>(pos)] += static_cast<float>(v * env * n.amp);
            }
        }

        std::vector<float> finish(float peak) {
            float loudest = 0;
            for (float s : samples_) loudest = std::max(loudest, std::abs(s));
            if (loudest > 0)
                for (float& s : samples_) s *= peak / loudest;
            return std::move(samples_);
        }

    private:
        // xorshift32 from a fixed seed: the same hiss on every run.
        double noise() {
            rng_ ^= rng_ << 13;
            rng_ ^= rng_ >> 17;
            rng_ ^= rng_ << 5;
            return static_cast<double>(rng_) / 2147483648.0 - 1.0;
        }

        std::vector<float> samples_;
        bool loop_;
        std::uint32_t rng_ = 0x9E3779B9u;
    };

    std::vector<Placed> notes_;
    std::size_t size_;
    bool loop_;
};

Note tone(Wave wave, double hz, double length, double amp, double decay) {
    Note n;
    n.wave = wave;
    n.hz = hz;
    n.length = length;
    n.amp = amp;
    n.decay = decay;
    return n;
}

std::shared_ptr<const engine::AudioClip> click() {
    Track t(0.06, false);
    Note n = tone(Wave::Sine, 1900, 0.06, 1.0, 0.012);
    n.attack = 0.001;
    t.add(0, n);
    t.add(0, tone(Wave::Sine, 3800, 0.03, 0.3, 0.006));
    return t.finish("Button_Click", SoundSynth::EffectPeak);
}

std::shared_ptr<const engine::AudioClip> backBlip() {
    Track t(0.14, false);
    Note n = tone(Wave::Triangle, 900, 0.14, 1.0, 0.06);
    n.hzEnd = 480;
    t.add(0, n);
    return t.finish("Button_Back", SoundSynth::EffectPeak);
}

std::shared_ptr<const engine::AudioClip> unlockChime() {
    Track t(0.9, false);
    double at = 0;
    for (int midi : {84, 88, 91, 96}) {
        Note n = tone(Wave::Sine, midiHz(midi), 0.9 - at, 0.6, 0.25);
        n.bell = 0.25;
        t.add(at, n);
        at += 0.07;
    }
    return t.finish("Unlock_Item", SoundSynth::EffectPeak);
}

std::shared_ptr<const engine::AudioClip> refusalBuzz() {
    Track t(0.36, false);
    for (double at : {0.0, 0.19}) {
        t.add(at, tone(Wave::Square, 110, 0.15, 0.6, 1.0));
        t.add(at, tone(Wave::Square, 116.5, 0.15, 0.6, 1.0));  // the beat makes it a buzz
    }
    return t.finish("Enough_Coins", SoundSynth::EffectPeak);
}

std::shared_ptr<const engine::AudioClip> winJingle() {
    Track t(1.3, false);
    const int notes[] = {72, 76, 79, 84};
    for (int i = 0; i < 4; ++i) {
        const double at = i * 0.13;
        const double len = i < 3 ? 0.2 : 1.3 - at;
        t.add(at, tone(Wave::Triangle, midiHz(notes[i]), len, 0.7, i < 3 ? 0.15 : 0.45));
        t.add(at, tone(Wave::Sine, midiHz(notes[i] - 12), len, 0.3, i < 3 ? 0.15 : 0.45));
    }
    return t.finish("Win", SoundSynth::EffectPeak);
}

std::shared_ptr<const engine::AudioClip> failJingle() {
    Track t(1.4, false);
    const int notes[] = {67, 66, 65, 64};
    for (int i = 0; i < 4; ++i) {
        const double at = i * 0.24;
        Note n =
            tone(Wave::Triangle, midiHz(notes[i]), i < 3 ? 0.26 : 1.4 - at, 0.7, i < 3 ? 0.2 : 0.4);
        if (i == 3) {
            n.vibratoHz = 5.5;
            n.vibratoDepth = 0.012;
        }
        t.add(at, n);
    }
    return t.finish("Fail", SoundSynth::EffectPeak);
}

std::shared_ptr<const engine::AudioClip> coinDing() {
    Track t(0.4, false);
    t.add(0, tone(Wave::Square, midiHz(83), 0.07, 0.5, 1.0));
    t.add(0.07, tone(Wave::Square, midiHz(88), 0.33, 0.5, 0.12));
    return t.finish("Coins_Collect", SoundSynth::EffectPeak);
}

std::shared_ptr<const engine::AudioClip> countTick() {
    Track t(0.12, false);
    t.add(0, tone(Wave::Sine, 660, 0.12, 1.0, 0.04));
    return t.finish("Counting", SoundSynth::EffectPeak);
}

std::shared_ptr<const engine::AudioClip> goHorn() {
    Track t(0.65, false);
    for (int midi : {76, 81, 84}) {
        Note n = tone(Wave::Saw, midiHz(midi), 0.65, 0.5, 0.5);
        n.attack = 0.02;
        t.add(0, n);
    }
    return t.finish("Go", SoundSynth::EffectPeak);
}

// Chord roots and arpeggios over a bar-aligned grid; every loop is eight beats.
constexpr int Beats = 8;

}  // namespace

std::shared_ptr<const engine::AudioClip> SoundSynth::effect(SoundName name) {
    switch (name) {
        case SoundName::Button_Click:
            return click();
        case SoundName::Button_Back:
            return backBlip();
        case SoundName::Unlock_Item:
            return unlockChime();
        case SoundName::Enough_Coins:
            return refusalBuzz();
        case SoundName::Win:
            return winJingle();
        case SoundName::Fail:
            return failJingle();
        case SoundName::Coins_Collect:
            return coinDing();
        case SoundName::Counting:
            return countTick();
        case SoundName::Go:
            return goHorn();
    }
    return nullptr;
}

std::vector<SoundData> SoundSynth::effects() {
    std::vector<SoundData> list;
    list.reserve(SoundNameCount);
    for (int i = 0; i < SoundNameCount; ++i) {
        const auto name = static_cast<SoundName>(i);
        list.push_back(SoundData{name, effect(name)});
    }
    return list;
}

std::shared_ptr<const engine::AudioClip> SoundSynth::mainMenuMusic() {
    // 120 BPM: C, Am, F, G, two beats each, arpeggiated in eighths over a sine bass.
    const double beat = 0.5;
    Track t(Beats * beat, true);
    const int chords[4][3] = {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}};
    for (int c = 0; c < 4; ++c) {
        const double at = c * 2 * beat;
        t.add(at, tone(Wave::Sine, midiHz(chords[c][0] - 24), 2 * beat, 0.5, 0.7));
        const int arp[4] = {chords[c][0], chords[c][1], chords[c][2], chords[c][1] + 12};
        for (int k = 0; k < 4; ++k)
            t.add(at + k * beat / 2, tone(Wave::Triangle, midiHz(arp[k] + 12), 0.45, 0.28, 0.16));
    }
    return t.finish("MainMenuMusic", MusicPeak);
}

std::shared_ptr<const engine::AudioClip> SoundSynth::gameplayMusic() {
    // 96 BPM stroll: a pentatonic pluck line over F, G, Em, Am, with a soft shaker.
    const double beat = 0.625;
    Track t(Beats * beat, true);
    const int roots[4] = {53, 55, 52, 57};
    for (int c = 0; c < 4; ++c)
        t.add(c * 2 * beat, tone(Wave::Sine, midiHz(roots[c] - 12), 2 * beat, 0.5, 0.9));
    const int line[16] = {72, 76, 79, 76, 74, 79, 81, -1, 76, 72, 74, 76, 79, -1, 74, 72};
    for (int k = 0; k < 16; ++k) {
        if (line[k] < 0) continue;
        t.add(k * beat / 2, tone(Wave::Triangle, midiHz(line[k]), 0.5, 0.3, 0.22));
    }
    for (int k = 0; k < 16; ++k)
        t.add(k * beat / 2 + beat / 4, tone(Wave::Noise, 0, 0.05, 0.05, 0.015));
    return t.finish("GameplayMusic", MusicPeak);
}

std::shared_ptr<const engine::AudioClip> SoundSynth::carDrivingMusic() {
    // 140 BPM: four-on-the-floor kick, off-beat hats, an eighth-note saw bass on Am, F, C, G.
    const double beat = 60.0 / 140.0;
    Track t(Beats * beat, true);
    for (int b = 0; b < Beats; ++b) {
        Note kick = tone(Wave::Sine, 150, 0.25, 0.9, 0.1);
        kick.hzEnd = 45;
        kick.attack = 0.002;
        t.add(b * beat, kick);
        t.add(b * beat + beat / 2, tone(Wave::Noise, 0, 0.06, 0.18, 0.02));
    }
    const int roots[4] = {45, 41, 48, 43};
    for (int c = 0; c < 4; ++c)
        for (int k = 0; k < 4; ++k)
            t.add((c * 2 + k * 0.5) * beat,
                  tone(Wave::Saw, midiHz(roots[c] - 12 + (k == 3 ? 12 : 0)), beat * 0.45, 0.35,
                       0.12));
    for (int b = 1; b < Beats; b += 2) {
        const int root = roots[b / 2] + 12;
        for (int interval : {0, 7, 12})
            t.add(b * beat, tone(Wave::Square, midiHz(root + interval), beat * 0.3, 0.12, 0.08));
    }
    return t.finish("CarDrivingMusic", MusicPeak);
}

namespace {

// City FM: 112 BPM pop, D A Bm G, a square lead over a sine bass, a hissing snare on 2 and 4.
std::shared_ptr<const engine::AudioClip> cityFm() {
    const double beat = 60.0 / 112.0;
    Track t(Beats * beat, true);
    const int roots[4] = {50, 57, 59, 55};
    for (int c = 0; c < 4; ++c)
        for (int k = 0; k < 4; ++k)
            t.add((c * 2 + k * 0.5) * beat, tone(Wave::Sine, midiHz(roots[c] - 12), beat * 0.45,
                                                  0.5, 0.3));
    const int lead[16] = {74, 76, 78, 81, 81, 78, 76, -1, 83, 81, 78, 76, 74, -1, 76, 78};
    for (int k = 0; k < 16; ++k)
        if (lead[k] >= 0)
            t.add(k * beat / 2, tone(Wave::Square, midiHz(lead[k]), beat * 0.42, 0.18, 0.2));
    for (int b = 1; b < Beats; b += 2) t.add(b * beat, tone(Wave::Noise, 0, 0.12, 0.22, 0.04));
    return t.finish("Radio_CityFM", SoundSynth::MusicPeak);
}

// Harbour Jazz: 88 BPM, Gm7 C7 Fmaj7 Dm7, a walking bass and soft chord stabs.
std::shared_ptr<const engine::AudioClip> harbourJazz() {
    const double beat = 60.0 / 88.0;
    Track t(Beats * beat, true);
    const int chords[4][4] = {{55, 58, 62, 65}, {48, 52, 55, 58}, {53, 57, 60, 64}, {50, 53, 57, 60}};
    const int walk[8] = {43, 46, 36, 40, 41, 45, 38, 42};
    for (int b = 0; b < Beats; ++b)
        t.add(b * beat, tone(Wave::Triangle, midiHz(walk[b]), beat * 0.9, 0.55, 0.5));
    for (int c = 0; c < 4; ++c) {
        // The stab lands on the swung "and" of each chord's first beat.
        const double at = (c * 2 + 2.0 / 3.0) * beat;
        for (int note : chords[c])
            t.add(at, tone(Wave::Sine, midiHz(note + 12), beat * 1.2, 0.16, 0.35));
    }
    for (int b = 0; b < Beats; ++b)
        t.add(b * beat + beat * 2.0 / 3.0, tone(Wave::Noise, 0, 0.04, 0.05, 0.01));
    return t.finish("Radio_HarbourJazz", SoundSynth::MusicPeak);
}

// Night Drive: 100 BPM synthwave, Am F C G, triangle pads over a kick on every beat.
std::shared_ptr<const engine::AudioClip> nightDrive() {
    const double beat = 0.6;
    Track t(Beats * beat, true);
    const int chords[4][3] = {{57, 60, 64}, {53, 57, 60}, {48, 52, 55}, {55, 59, 62}};
    for (int c = 0; c < 4; ++c)
        for (int note : chords[c]) {
            Note pad = tone(Wave::Triangle, midiHz(note), 2 * beat, 0.16, 3.0);
            pad.attack = 0.15;
            t.add(c * 2 * beat, pad);
        }
    for (int b = 0; b < Beats; ++b) {
        Note kick = tone(Wave::Sine, 120, 0.22, 0.8, 0.09);
        kick.hzEnd = 40;
        kick.attack = 0.002;
        t.add(b * beat, kick);
        t.add(b * beat, tone(Wave::Sine, midiHz(chords[b / 2][0] - 24), beat * 0.8, 0.35, 0.5));
    }
    return t.finish("Radio_NightDrive", SoundSynth::MusicPeak);
}

}  // namespace

std::shared_ptr<const engine::AudioClip> SoundSynth::radioStation(int station) {
    switch (station) {
        case 0:
            return cityFm();
        case 1:
            return harbourJazz();
        case 2:
            return nightDrive();
        default:
            return nullptr;
    }
}

std::shared_ptr<const engine::AudioClip> SoundSynth::radioTuning() {
    Track t(0.25, false);
    t.add(0, tone(Wave::Noise, 0, 0.25, 0.6, 0.12));
    Note whistle = tone(Wave::Sine, 1400, 0.2, 0.25, 0.1);
    whistle.hzEnd = 700;
    t.add(0.02, whistle);
    return t.finish("Radio_Tuning", EffectPeak);
}

std::shared_ptr<const engine::AudioClip> SoundSynth::streetAmbience() {
    // A low hum with distant hiss and the odd far-off horn: a whole loop of eight 0.5 s beats.
    Track t(Beats * 0.5, true);
    for (int b = 0; b < Beats; ++b) {
        t.add(b * 0.5, tone(Wave::Sine, 55, 0.5, 0.3, 1e9));
        t.add(b * 0.5, tone(Wave::Noise, 0, 0.5, 0.08, 1e9));
    }
    for (double at : {0.7, 2.9}) t.add(at, tone(Wave::Square, 311, 0.35, 0.05, 0.3));
    return t.finish("StreetAmbience", MusicPeak);
}

std::shared_ptr<const engine::AudioClip> SoundSynth::phoneRing() {
    Track t(1.2, false);
    for (double at : {0.0, 0.5}) {
        t.add(at, tone(Wave::Sine, 1320, 0.4, 0.5, 1.0));
        t.add(at, tone(Wave::Sine, 1760, 0.4, 0.4, 1.0));
    }
    return t.finish("MobileRing", EffectPeak);
}

std::shared_ptr<const engine::AudioClip> SoundSynth::pinTing() {
    // Short enough that a fast wheel's ticks rarely need more than the wheel's five voices.
    Track t(0.15, false);
    Note n = tone(Wave::Sine, 2640, 0.15, 1.0, 0.035);
    n.attack = 0.001;
    n.bell = 0.35;
    t.add(0, n);
    return t.finish("Ting", EffectPeak);
}

}  // namespace game
