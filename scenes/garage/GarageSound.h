#pragma once

namespace engine {
class Scene;
}

namespace scenes {

// What every garage scene holds for its sound: the garage sound manager with its click, music,
// the three radio stations, ambience sources and effect voices (a copy in a later scene removes
// itself), and the hand-over that keeps the game's own music quiet while the scene is up.
void addGarageSound(engine::Scene& scene);

}  // namespace scenes
