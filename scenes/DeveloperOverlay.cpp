/*
 * Builds one canvas above the game's screens, holding a hidden frame-rate panel and the component
 * that is given that panel to switch. The root stays active and is kept across scene loads with
 * its children.
 */
#include "scenes/DeveloperOverlay.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiBuilder.h"
#include "game/util/DebugOverlay.h"
#include "game/util/PerformanceDisplay.h"
#include "scenes/kit/Screen.h"
#include "scenes/kit/Style.h"

namespace scenes {

namespace {
constexpr int OverlaySortOrder = 1000;  // above every screen of the game
constexpr engine::Color Backing{0, 0, 0, 0.8f};
}  // namespace

void buildDeveloperOverlay(engine::Engine& e) {
    using engine::Anchor;
    using engine::UiPlace;
    engine::Canvas& canvas = kit::canvas(e, "DeveloperOverlay", OverlaySortOrder);
    engine::GameObject& root = canvas.gameObject();

    // Top centre, between the screens' titles and their coin counters.
    engine::Image& back = engine::makePanel(
        root, "FrameRate", UiPlace::at(Anchor::Top, {230, 52}, {0, -6}), Backing);
    // This canvas lies on top, so the panel and its label must let taps through to the screen
    // below.
    back.setRaycastTarget(false);
    engine::TextLabel& label =
        engine::makeLabel(back.gameObject(), "performanceText", UiPlace::fill(), "FPS: --",
                          kit::CaptionSize, engine::Color::white());
    label.setBold(true);
    label.setRaycastTarget(false);
    auto& display = back.gameObject().addComponent<game::PerformanceDisplay>();
    display.performanceText = &label;
    back.gameObject().setActive(false);

    // Sits on the root, not on the panel, since the panel itself is inactive.
    root.addComponent<game::DebugOverlay>().frameRate = &back.gameObject();
    e.dontDestroyOnLoad(root);
}

}  // namespace scenes
