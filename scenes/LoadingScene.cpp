/*
 * Sets up the in-between scene: a canvas with a full-screen backdrop, a title and the shared
 * progress bar, plus an object for the garage music. The bar's label and fill are handed to the
 * loadingscreen component on the backdrop.
 */
#include "scenes/LoadingScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiBuilder.h"
#include "game/core/loadingscreen.h"
#include "game/garage/GarageScreenAudio.h"
#include "scenes/LoadingPanel.h"
#include "scenes/kit/Screen.h"

namespace scenes {

namespace {
constexpr float LeastSecondsOnScreen = 3;
constexpr engine::Color BarFill{0.3f, 0.75f, 0.95f, 1};
}  // namespace

void buildLoadingScene(engine::Scene& scene) {
    engine::Canvas& canvas = kit::canvas(scene.engine(), "Canvas");
    engine::Image& back =
        engine::makePanel(canvas, "LoadingScreen", engine::UiPlace::fill(), LoadingBackdrop);
    game::loadingscreen& screen = back.gameObject().addComponent<game::loadingscreen>();
    screen.delay = LeastSecondsOnScreen;

    engine::makeLabel(back, "Title", engine::UiPlace::centered({1200, 140}, {0, 120}),
                      "<b>Loading...</b>", 90, LoadingText);
    const ProgressBar bar =
        makeProgressBar(back.gameObject(), "loadingBar", "loadingFill", BarFill);
    // These widgets live under the same backdrop object as the component, so the pointers last as
    // long as it does. They start at "0%" and an empty bar.
    screen.loadingBar = bar.label;
    screen.loadingFill = bar.fill;

    // Only the garage's scene changes pass through here: its music plays on across them.
    scene.createObject("GarageScreenAudio").addComponent<game::GarageScreenAudio>();
}

}  // namespace scenes
