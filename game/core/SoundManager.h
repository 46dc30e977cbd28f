#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/core/SoundData.h"
#include "game/core/SoundName.h"
#include "game/core/StoredKeys.h"

namespace engine {
class AudioClip;
class AudioSource;
class Image;
class Slider;
}  // namespace engine

namespace game {

// Plays the game's effects by name and its background music, and keeps the effects switch and
// both volumes in the settings store. One lives for the whole run, made by the first scene;
// callers reach it through `instance` and skip the call when there is none.
class SoundManager : public engine::Component {
public:
    static SoundManager* instance;

    static constexpr std::string_view soundPref = StoredKeys::Sound.text;
    static constexpr std::string_view soundVolPref = StoredKeys::SoundVol.text;
    static constexpr std::string_view musicPref = StoredKeys::Music.text;
    static constexpr std::string_view musicVolPref = StoredKeys::MusicVol.text;

    // Scene values. The music source is expected to loop.
    engine::Handle<engine::AudioSource> musicSource;
    std::shared_ptr<const engine::AudioClip> gameplayMusic;
    std::shared_ptr<const engine::AudioClip> mainMenuMusic;
    std::shared_ptr<const engine::AudioClip> carDriving;
    engine::Handle<engine::AudioSource> soundSource;
    std::vector<SoundData> soundData;  // the first entry with a name wins

    ~SoundManager() override;

    void awake() override;
    void start() override;
    void onDestroy() override;

    // Effects. Nothing ever reaches the caller: a missing clip or source is written to the log.
    void Sound_Play_Once(SoundName name);
    void Sound_Stop();
    void Sound_Resume();
    // An on/off button: shows the picture of the state the button would switch to.
    void Sound_Sprites_Set(engine::Image* btnImage, const std::string& onSprite,
                           const std::string& offSprite);
    void Sound_VolSet(float vol);
    void Sound_VolGet(engine::Slider& slider);

    // Music.
    void SetMainMenuMusic();
    void SetGamePlayMusic();
    void SetDrivingMusic();
    void Music_Stop();
    void Music_Resume();
    void Music_Set_Vol(float vol);
    void Music_Get_Vol(engine::Slider& slider);

private:
    bool isSoundOn() const;
    float soundVol() const;
    bool isMusicOn() const;
    float musicVol() const;

    // Switches to `clip` unless it is already the music's clip.
    void keepOrStart(const std::shared_ptr<const engine::AudioClip>& clip);
    void playOnce(SoundName name);
};

}  // namespace game
