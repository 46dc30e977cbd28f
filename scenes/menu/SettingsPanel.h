#pragma once

#include <string>

#include "engine/ui/UiBuilder.h"

namespace engine {
class Button;
}

namespace game {
class SettingPanel;
}

namespace scenes {

// The settings card the main menu and the gameplay pause panel share: music and effects
// sliders with their percentages, three graphics levels, four control schemes and the version
// line. Hidden; the caller binds its close button.
struct SettingsPanelParts {
    game::SettingPanel* panel = nullptr;
    engine::Button* close = nullptr;
};
SettingsPanelParts buildSettingsPanel(engine::UiParent parent, const std::string& name);

}  // namespace scenes
