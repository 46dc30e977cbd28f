#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Slider;
}

namespace game {

// The garage's pause pop-up: a music slider and a sound slider over the garage sound manager's
// volumes, and resume, save and home. Resume and save only hide it; neither touches time.
class PauseScreen : public engine::Component {
public:
    engine::Handle<engine::Slider> MusicSlider;
    engine::Handle<engine::Slider> SoundSlider;

    void start() override;

    void onMusicSliderChanged();
    void onSoundSliderChanged();
    void Home();
    void Resume();
    void Save();
};

}  // namespace game
