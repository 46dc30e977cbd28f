#include "game/core/loadingscreen.h"

#include <algorithm>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/text/Format.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/core/GameManager.h"
#include "game/core/SceneNames.h"

namespace game {

void loadingscreen::start() {
    startRoutine(LoadingSequence());
}

bool loadingscreen::loadReady() const {
    return asyncLoad && asyncLoad->progress() >= ReadyProgress;
}

engine::Routine loadingscreen::LoadingSequence() {
    onLaunchDealy = 0;
    std::string target = GameManager::Instance ? GameManager::Instance->nextSceneName : "";
    if (!engine().scenes().indexOf(target)) {
        // Nowhere to go would leave the player on this screen for good: go to the main menu.
        const std::string menu =
            GameManager::Instance ? GameManager::Instance->scene.MainMenu : SceneNames{}.MainMenu;
        engine().log().warning("Loading: no scene named \"" + target + "\" to load; loading \"" +
                               menu + "\" instead");
        target = menu;
    }
    asyncLoad = engine().scenes().loadAsync(target);
    asyncLoad->allowSceneActivation = false;

    while (onLaunchDealy < delay) {
        onLaunchDealy += engine().time().deltaTime();
        const float fill = onLaunchDealy / delay;
        if (loadingFill) loadingFill->setFillAmount(fill);
        // The last frame may run past the end; a bar never reads more than full.
        const int percent = engine::Format::truncate(std::min(fill, 1.0f) * 100.0);
        if (loadingBar) loadingBar->setText(std::to_string(percent) + "%");
        if (loadReady() && onLaunchDealy >= delay) asyncLoad->allowSceneActivation = true;
        co_await engine::nextFrame();
    }
    // The bar is full; a slow load keeps it so until the scene is ready.
    while (!loadReady()) co_await engine::nextFrame();
    asyncLoad->allowSceneActivation = true;
    // The engine replaces this scene at the end of the frame, which ends this sequence.
    bLoadDone = false;
}

}  // namespace game
