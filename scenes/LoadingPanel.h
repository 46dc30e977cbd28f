#pragma once

#include <string>

#include "engine/core/Math.h"
#include "game/core/SceneNames.h"

namespace engine {
class GameObject;
class Image;
class TextLabel;
}  // namespace engine

namespace game {
class Loading;
}

namespace scenes {

// Scene values of a loading panel (game::Loading).
struct LoadingPanelSettings {
    int sceneIndex = game::Scenes::MainMenu.index;
    int delay = 3;
    bool showPolicyPanel = false;
    // Where the policy pop-up's link leads; only used with showPolicyPanel.
    std::string privacyPolicyUrl;
    // Hidden panels start their bar when a button shows them.
    bool startActive = true;
};

// A full-screen loading panel named "LoadingPanel" under `parent` (a canvas or a panel): a
// background "loadingBg", a percentage "txtLoading", a bar "fillBar" and, when the settings
// ask for it, the privacy-policy pop-up "panelPolicy" with its "OpenUrl" and "AcceptPolicy"
// buttons.
game::Loading& makeLoadingPanel(engine::GameObject& parent, const LoadingPanelSettings& settings,
                                const std::string& name = "LoadingPanel");

// The colours every loading screen shares.
inline constexpr engine::Color LoadingBackdrop{0.08f, 0.1f, 0.14f, 1};
inline constexpr engine::Color LoadingText{0.95f, 0.95f, 0.95f, 1};

// A percentage label ("0%") over a horizontal bar, at the bottom of a loading screen.
struct ProgressBar {
    engine::TextLabel* label;
    engine::Image* fill;
};
ProgressBar makeProgressBar(engine::GameObject& parent, std::string labelName,
                            std::string fillName, engine::Color fillColour);

}  // namespace scenes
