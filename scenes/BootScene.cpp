#include "scenes/BootScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiBuilder.h"
#include "game/core/AdManager.h"
#include "game/core/GameManager.h"
#include "game/core/Loading.h"
#include "game/core/RemoteConfgValues.h"
#include "scenes/LoadingPanel.h"

namespace scenes {

namespace {

constexpr int MainMenuIndex = 1;
// The boot bar; the policy pop-up comes a little after 2 s of it.
constexpr int BootLoadingSeconds = 5;
// The published policy page goes here; the .example host is a stand-in that never resolves.
constexpr const char* PrivacyPolicyUrl = "https://cityroam.example/privacy";

void buildManagers(engine::Scene& scene) {
    scene.createObject("GameManager").addComponent<game::GameManager>();

    engine::GameObject& ads = scene.createObject("AdManager");
    ads.addComponent<game::AdManager>();
    // Ad unit ids belong to whoever connects an ad service; none is connected, so none is set.
    ads.addComponent<game::RemoteConfgValues>();

    // SOUND MANAGER HOOK: the SoundManager object (game/core/SoundManager) is created here.
}

}  // namespace

void buildBootScene(engine::Scene& scene) {
    buildManagers(scene);

    engine::Canvas& canvas = engine::makeCanvas(scene.engine(), "Canvas");
    LoadingPanelSettings panel;
    panel.sceneIndex = MainMenuIndex;
    panel.delay = BootLoadingSeconds;
    panel.showPolicyPanel = true;
    panel.privacyPolicyUrl = PrivacyPolicyUrl;
    makeLoadingPanel(canvas.gameObject(), panel);
}

}  // namespace scenes
