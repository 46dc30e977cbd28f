#pragma once

namespace engine {
class Scene;
}

namespace scenes {

// Build index 1: the main menu in its showroom, with the car and character showrooms, the
// settings and the way to the gameplay scene.
void buildMainMenuScene(engine::Scene& scene);

}  // namespace scenes
