#pragma once

namespace engine {
class Canvas;
class Engine;
}  // namespace engine

namespace game {
class GamePlay;
}

namespace scenes {

// The mission flow of the free roam: the missions manager with its start points, the offer,
// the loading panel, the count-in, the mission HUD (time left, progress, icon, exit), the win,
// fail and exit pop-ups.
void buildMissions(engine::Engine& e, engine::Canvas& hud, game::GamePlay& gp);

// The two result panels, each carrying its reward script.
void buildResultPanels(engine::Canvas& hud, game::GamePlay& gp);

}  // namespace scenes
