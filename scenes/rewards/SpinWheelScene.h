#pragma once

namespace engine {
class Scene;
}

namespace scenes {

// The daily spin wheel: ten coloured parts round a wheel, the pointer over its top, the spin
// button, the countdown to the next free spin with the extra-spin offer, the result pop-up and
// the way back to the main menu.
void buildSpinWheelScene(engine::Scene& scene);

}  // namespace scenes
