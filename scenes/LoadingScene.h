#pragma once

namespace engine {
class Scene;
}

namespace scenes {

// The scene named "Loading": loads GameManager::nextSceneName in the background behind a bar.
void buildLoadingScene(engine::Scene& scene);

}  // namespace scenes
