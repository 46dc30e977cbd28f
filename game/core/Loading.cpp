#include "game/core/Loading.h"

#include <algorithm>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/device/Device.h"
#include "engine/device/Random.h"
#include "engine/store/SettingsStore.h"
#include "engine/text/Format.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/core/AdManager.h"
#include "game/core/StoredKeys.h"

namespace game {

void Loading::start() {
    startRoutine(LoadingSequence());
    if (useRandomBg) pickBackground();
    if (AdManager::instance) AdManager::instance->Request(AdSite::LoadingStart);
}

void Loading::onDisable() {
    if (AdManager::instance) AdManager::instance->Request(AdSite::LoadingDisable);
}

void Loading::pickBackground() {
    const int count = static_cast<int>(loadingBgSprite.size());
    if (count == 0) {
        engine().log().warning("Loading: no backgrounds to pick from; keeping the current one");
        return;
    }
    const std::string* picture = &loadingBgSprite[engine().random().range(0, count)];
    // An empty slot falls back on the third picture.
    if (picture->empty() && count > 2) picture = &loadingBgSprite[2];
    if (picture->empty() || !loadingBg) return;
    loadingBg->setSprite(*picture);
}

void Loading::showProgress(float fill) {
    if (fillBar) fillBar->setFillAmount(fill);
    // The last frame may run past the end; a bar never reads more than full.
    const int percent = engine::Format::truncate(std::min(fill, 1.0f) * 100.0);
    if (txtLoading) txtLoading->setText(std::to_string(percent) + "%");
}

engine::Routine Loading::LoadingSequence() {
    if (onLaunchDealy < static_cast<float>(delay)) {
        const float length = static_cast<float>(delay);
        float elapsed = 0;
        while (elapsed < length) {
            // Game time: behind the pop-up (time scale 0) the bar stands still.
            elapsed += engine().time().deltaTime();
            showProgress(elapsed / length);
            if (showPolicyPanel && !engine().store().hasKey(StoredKeys::NewUser.text) &&
                panelPolicy && elapsed > PolicyAfterSeconds && !openPolicyOnce) {
                engine().time().setTimeScale(0);
                openPolicyOnce = true;
                panelPolicy->setActive(true);
            }
            co_await engine::nextFrame();
        }
        if (txtLoading) txtLoading->setText("100%");
        // The load replaces this scene at the end of the frame, and this panel with it. A
        // refused index is logged by the engine and leaves the full bar on screen.
        engine().scenes().load(sceneIndex);
        co_return;
    }
    if (txtLoading) txtLoading->setText("100%");
}

void Loading::AcceptPolicy() {
    if (panelPolicy) panelPolicy->setActive(false);
    engine().store().setInt(StoredKeys::NewUser.text, 1);
    engine().time().setTimeScale(1);
}

void Loading::OpenUrl(std::string_view URl) {
    // The device opens web links only and logs anything else it refuses.
    engine().device().openUrl(URl);
}

}  // namespace game
