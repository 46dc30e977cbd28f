#pragma once

#include <string>

namespace engine {
class GameObject;
}

namespace game {
class Loading;
}

namespace scenes {

// Scene values of a loading panel (game::Loading).
struct LoadingPanelSettings {
    int sceneIndex = 1;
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

}  // namespace scenes
