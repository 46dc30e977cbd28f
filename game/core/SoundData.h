#pragma once

#include <memory>

#include "game/core/SoundName.h"

namespace engine {
class AudioClip;
}

namespace game {

// One effect clip of the sound manager's list, filled in by the scene.
struct SoundData {
    SoundName name = SoundName::Button_Click;
    std::shared_ptr<const engine::AudioClip> clip;
};

}  // namespace game
