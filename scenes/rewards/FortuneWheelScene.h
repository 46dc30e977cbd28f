#pragma once

namespace engine {
class Scene;
}

namespace scenes {

// The fortune wheel: twelve prizes on a wheel ringed by 23 lamps, the pointer over its top, the
// wheel's own coin count, the claim button with its countdown, the hand hint, the double-coin
// and video pop-ups, and the ways back to the spin wheel and the main menu.
void buildFortuneWheelScene(engine::Scene& scene);

}  // namespace scenes
