#pragma once

namespace engine {
class Scene;
}

namespace scenes {

// The garage's mode screen, the first garage scene a player meets from the main menu: back to
// the menu, the free-roam mode on to the character screen, and the pause screen with the
// garage's volumes and radio.
void buildModeSelectionScene(engine::Scene& scene);

}  // namespace scenes
