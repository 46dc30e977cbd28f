/*
 * Ties two volume sliders to the settings store and to the garage sound manager, and closes the
 * pop-up or leaves for the main menu. A moved slider is written to the store first and then
 * applied to the manager, if there is one.
 */
#include "game/garage/PauseScreen.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Slider.h"
#include "game/core/StoredKeys.h"
#include "game/garage/GamePlaySoundManager.h"
#include "game/garage/GarageScenes.h"

namespace game {

void PauseScreen::start() {
    // Shown without notifying: opening the pop-up writes nothing. A "Sound" that holds the
    // game's own effects switch (an int) shows the float default, full volume.
    const engine::SettingsStore& store = engine().store();
    // With nothing stored, the slider keeps the value the scene gave it.
    if (MusicSlider && store.hasKey(StoredKeys::BGM.text))
        MusicSlider->setValueWithoutNotify(StoredKeys::BGM.readFloat(store));
    if (SoundSlider && store.hasKey(StoredKeys::GarageSound.text))
        SoundSlider->setValueWithoutNotify(StoredKeys::GarageSound.readFloat(store));
}

void PauseScreen::onMusicSliderChanged() {
    if (!MusicSlider) return;
    const float v = MusicSlider->value();
    engine().store().setFloat(StoredKeys::BGM.text, v);
    if (GamePlaySoundManager* m = GamePlaySoundManager::instance)
        if (m->backgroundMusic) m->backgroundMusic->setVolume(v);
}

void PauseScreen::onSoundSliderChanged() {
    if (!SoundSlider) return;
    const float v = SoundSlider->value();
    engine().store().setFloat(StoredKeys::GarageSound.text, v);
    if (GamePlaySoundManager* m = GamePlaySoundManager::instance) m->setSoundVolume(v);
}

void PauseScreen::Home() {
    // Time scale and audio pause belong to the engine, not to this scene, so they are put back
    // before the main menu loads.
    engine().time().setTimeScale(1);
    engine::AudioSystem::of(engine()).setPaused(false);
    GamePlaySoundManager::click();
    loadGarageScene(engine(), &SceneNames::MainMenu);
    GamePlaySoundManager* m = GamePlaySoundManager::instance;
    if (!m) return;
    // The old track is paused before the handle moves to the menu's track; afterwards
    // backgroundMusic no longer reaches it.
    if (m->backgroundMusic) m->backgroundMusic->pause();
    m->backgroundMusic = m->MainMenuBG;
    if (m->PlayerAmbience) m->PlayerAmbience->stop();
    if (m->backgroundMusic) m->backgroundMusic->play();
}

void PauseScreen::Resume() {
    gameObject().setActive(false);
    GamePlaySoundManager::click();
}

// The slider handlers have stored their values already, so nothing is left to write.
void PauseScreen::Save() {
    gameObject().setActive(false);
    GamePlaySoundManager::click();
}

}  // namespace game
