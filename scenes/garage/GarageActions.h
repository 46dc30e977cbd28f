#pragma once

#include <string>

namespace engine {
class GameObject;
}

namespace game {
class GarageScreen;
}

namespace scenes {

// What both garage panels have: the way home and the title along the top, and along the
// bottom buy (its price above it) and test drive for an item not owned, drive for one that is.
void garageHeader(engine::GameObject& panel, game::GarageScreen& screen, const std::string& title);
void garageActions(engine::GameObject& panel, game::GarageScreen& screen);

}  // namespace scenes
