#pragma once

#include "engine/ui/UiBuilder.h"

namespace engine {
class Engine;
}

namespace game {
class MainMenu;
}

namespace scenes {

// The main menu's own panels: the main panel with its ways on, the coin bar, settings, exit,
// daily reward, not-enough-coins and coin-offer pop-ups, the mode panel, the transition
// overlay and the loading panel to the gameplay scene. Each is set on `menu`. `canvas` must
// draw above the coin bar's canvas (sort order 0), so that pop-ups dim the bar.
void buildMenuPanels(engine::Engine& e, engine::UiParent canvas, game::MainMenu& menu);

// How far down from the top the coin and bucks pills of the top right corner reach; what sits
// on that side of a panel starts below it.
constexpr float BalancesBottom = 236;

}  // namespace scenes
