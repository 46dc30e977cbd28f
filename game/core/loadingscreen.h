#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class AsyncLoad;
class Image;
class TextLabel;
}  // namespace engine

namespace game {

// The script of the "Loading" scene: loads the scene named in GameManager::nextSceneName in
// the background behind a bar that fills over `delay` seconds, and lets it replace this scene
// once both the bar is full and the load is ready.
class loadingscreen : public engine::Component {
public:
    // A background load reports this once the scene is loaded and waits for activation.
    static constexpr float ReadyProgress = 0.9f;

    engine::Handle<engine::TextLabel> loadingBar;
    engine::Handle<engine::Image> loadingFill;
    float delay = 0;          // least time on screen
    float onLaunchDealy = 8;  // seconds on screen, from 0 once the sequence starts
    std::shared_ptr<engine::AsyncLoad> asyncLoad;
    bool bLoadDone = false;

    void start() override;

    engine::Routine LoadingSequence();

private:
    bool loadReady() const;
};

}  // namespace game
