#pragma once

namespace engine {
class Scene;
}

namespace scenes {

// Build index 0: the long-lived managers (application manager, ad facade, sound manager) and
// the first loading panel, which shows a new player the privacy policy and opens the main menu.
void buildBootScene(engine::Scene& scene);

}  // namespace scenes
