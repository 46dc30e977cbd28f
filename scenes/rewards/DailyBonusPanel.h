#pragma once

#include <vector>

#include "engine/ui/UiBuilder.h"

namespace engine {
class GameObject;
}

namespace scenes {

// The daily-rewards package's bonus pop-up, opened by a BONUS button on `openerCard`: it clears
// the screen behind it (`behind` hidden while it shows), fills a bar for three seconds before its
// LATER button appears, and a claim adds the day's bonus to the stored total with a money pop.
void buildDailyBonusPanel(engine::UiParent canvas, engine::GameObject& openerCard,
                          const std::vector<engine::GameObject*>& behind);

}  // namespace scenes
