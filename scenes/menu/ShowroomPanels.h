#pragma once

#include "engine/ui/UiBuilder.h"

namespace game {
class CarSelection;
class MainMenu;
class PlayerSelection;
}  // namespace game

namespace scenes {

struct MenuWorld;

// The car panel and the character panel (with its dog row) over the showroom, each hidden
// until the menu shows it. Prices and stats come from the catalogues.
game::CarSelection& buildCarPanel(engine::UiParent parent, const MenuWorld& world,
                                  game::MainMenu& menu);
game::PlayerSelection& buildCharacterPanel(engine::UiParent parent, const MenuWorld& world,
                                           game::MainMenu& menu);

}  // namespace scenes
