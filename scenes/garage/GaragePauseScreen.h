#pragma once

#include "engine/ui/UiBuilder.h"

namespace engine {
class GameObject;
}

namespace scenes {

// The garage's pause pop-up over `parent`, hidden until shown: the music and sound sliders, the
// radio's station buttons, and resume, save and home. Returns what to show.
engine::GameObject& buildGaragePauseScreen(engine::UiParent parent);

}  // namespace scenes
