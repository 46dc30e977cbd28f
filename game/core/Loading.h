#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class GameObject;
class Image;
class TextLabel;
}  // namespace engine

namespace game {

// A loading panel: fills a bar over `delay` seconds, then loads the scene at `sceneIndex`. On
// a panel that may show it, a new player gets the privacy-policy pop-up a little after 2 s;
// the game stands still (time scale 0) until the policy is accepted, and never asks again.
class Loading : public engine::Component {
public:
    // The pop-up waits this long into the bar.
    static constexpr float PolicyAfterSeconds = 2;

    bool showPolicyPanel = false;
    engine::Handle<engine::GameObject> panelPolicy;
    bool useRandomBg = false;
    engine::Handle<engine::Image> loadingBg;
    std::vector<std::string> loadingBgSprite;
    int sceneIndex = 0;
    engine::Handle<engine::TextLabel> txtLoading;
    engine::Handle<engine::Image> fillBar;
    int delay = 0;
    float onLaunchDealy = 0;  // the bar runs only while this is below `delay`
    bool openPolicyOnce = false;
    // Where the pop-up's policy link leads (http or https only).
    std::string privacyPolicyUrl;

    void start() override;
    void onDisable() override;

    // The pop-up's accept button.
    void AcceptPolicy();
    // The pop-up's link button.
    void OpenUrl(std::string_view URl);
    // OpenUrl(privacyPolicyUrl), for the link button.
    void OpenPolicy() { OpenUrl(privacyPolicyUrl); }

    engine::Routine LoadingSequence();

private:
    void showProgress(float fill);
    void pickBackground();
};

}  // namespace game
