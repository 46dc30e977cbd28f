/*
 * Builds the pill from a sign at the left and a right-aligned number, which the game::Coins
 * component on the number's own object keeps current, and returns the pill so that a caller can
 * add a button to it.
 */
#include "scenes/garage/BucksPill.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/garage/Coins.h"
#include "scenes/content/Palette.h"
#include "scenes/kit/Style.h"

namespace scenes {

engine::Image& bucksPill(engine::UiParent parent, const engine::UiPlace& place, float buttonRoom) {
    using engine::Anchor;
    using engine::UiPlace;
    engine::Image& pill = engine::makePanel(parent, "BucksBar", place, palette::Shade);
    engine::Image& sign = engine::makeImage(pill, "BucksIcon",
                                            UiPlace::at(Anchor::Left, {64, 64}, {20, 0}), {},
                                            palette::BucksGreen);
    engine::TextLabel& mark = engine::makeLabel(sign, "Sign", UiPlace::fill(), "<b>B</b>",
                                                kit::BodySize, palette::Ink);
    mark.setRaycastTarget(false);
    // The left inset of 100 clears the sign, which ends at 20 + 64 = 84; a buttonRoom of 90 makes
    // the right inset 120.
    engine::TextLabel& bucks =
        engine::makeLabel(pill, "txtBucks", UiPlace::stretch(100, 30 + buttonRoom, 0, 0), "0",
                          kit::HeadingSize, palette::BucksGreen);
    bucks.setAlignment(engine::TextAlign::MiddleRight);
    bucks.setBold(true);
    bucks.gameObject().addComponent<game::Coins>();
    return pill;
}

}  // namespace scenes
