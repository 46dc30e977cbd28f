#pragma once

#include <memory>
#include <vector>

#include "game/core/SoundData.h"
#include "game/core/SoundName.h"

namespace engine {
class AudioClip;
}

namespace game {

// The game ships no recorded audio: its effects and music loops are synthesised here. A clip's
// notes are laid out when it is made and its samples rendered when first mixed
// (`AudioClip::deferred`), so a headless run never pays for them. Every clip is mono PCM, the same
// samples on every run, and peaks below full scale so that a few overlapping effects do not clip
// the mix at once.
class SoundSynth {
public:
    SoundSynth() = delete;

    static constexpr int SampleRate = 22050;
    // Loudest sample of an effect and of a music loop.
    static constexpr float EffectPeak = 0.8f;
    static constexpr float MusicPeak = 0.5f;

    // The clip of one effect; none for a value outside SoundName.
    static std::shared_ptr<const engine::AudioClip> effect(SoundName name);
    // One entry per SoundName, in the order of its values: the sound manager's list.
    static std::vector<SoundData> effects();

    // Music loops: each holds a whole number of bars, and the notes that ring past the end
    // are folded back onto the start, so looping them has no seam.
    static std::shared_ptr<const engine::AudioClip> mainMenuMusic();
    static std::shared_ptr<const engine::AudioClip> gameplayMusic();
    static std::shared_ptr<const engine::AudioClip> carDrivingMusic();

    // The radio's stations, looped like the music: the in-car radio and the garage play the
    // same three. None for a number outside 0..RadioStations - 1.
    static constexpr int RadioStations = 3;
    static std::shared_ptr<const engine::AudioClip> radioStation(int station);
    // A short burst of static as the radio changes station (an effect).
    static std::shared_ptr<const engine::AudioClip> radioTuning();
    // The garage's street hum (a loop at the music's level) and a phone's ring (an effect).
    static std::shared_ptr<const engine::AudioClip> streetAmbience();
    static std::shared_ptr<const engine::AudioClip> phoneRing();

    // The short bright tick of a fortune-wheel pin passing the pointer ("Ting").
    static std::shared_ptr<const engine::AudioClip> pinTing();
};

}  // namespace game
