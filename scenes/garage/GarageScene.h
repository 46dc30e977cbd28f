#pragma once

namespace engine {
class Scene;
}

namespace scenes {

// The garage's "CarSelection" scene: the character screen, and the face-mask screen the camera
// moves to.
void buildGarageScene(engine::Scene& scene);

}  // namespace scenes
