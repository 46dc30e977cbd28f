#pragma once

namespace engine {
class Scene;
}

// Stand-ins for the scenes whose screens are still being written. Each shows its name and what
// it will be, and offers the scene changes that lead on from it, always including a way back to
// the main menu, so that every scene change of the game lands somewhere already.
namespace scenes {

// The garage's character screen, reached by name through the "Loading" scene.
void buildCarSelectionPlaceholder(engine::Scene& scene);

}  // namespace scenes
