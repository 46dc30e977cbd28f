#pragma once

namespace game {
class MainMenu;
}

namespace scenes::kit {
struct Card;
}

namespace scenes {

// Fills the main menu's daily reward card with the calendar, its claim pop-up and the
// countdown to the next day, and wires them to the menu.
void buildDailyRewardPanel(const kit::Card& card, game::MainMenu& menu);

}  // namespace scenes
