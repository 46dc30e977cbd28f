#include "scenes/LoadingScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiBuilder.h"
#include "game/core/loadingscreen.h"

namespace scenes {

namespace {
constexpr float LeastSecondsOnScreen = 3;
constexpr engine::Color Backdrop{0.08f, 0.1f, 0.14f, 1};
constexpr engine::Color BarBack{0.2f, 0.22f, 0.28f, 1};
constexpr engine::Color BarFill{0.3f, 0.75f, 0.95f, 1};
constexpr engine::Color Light{0.95f, 0.95f, 0.95f, 1};
}  // namespace

void buildLoadingScene(engine::Scene& scene) {
    engine::Canvas& canvas = engine::makeCanvas(scene.engine(), "Canvas");
    engine::Image& back =
        engine::makePanel(canvas, "LoadingScreen", engine::UiPlace::fill(), Backdrop);
    game::loadingscreen& screen = back.gameObject().addComponent<game::loadingscreen>();
    screen.delay = LeastSecondsOnScreen;

    engine::makeLabel(back, "Title", engine::UiPlace::centered({1200, 140}, {0, 120}),
                      "<b>Loading...</b>", 90, Light);
    screen.loadingBar = &engine::makeLabel(
        back, "loadingBar", engine::UiPlace::at(engine::Anchor::Bottom, {400, 70}, {0, 200}), "0%",
        44, Light);
    engine::Image& track = engine::makePanel(
        back, "barBack", engine::UiPlace::at(engine::Anchor::Bottom, {1200, 40}, {0, 140}),
        BarBack);
    engine::Image& fill =
        engine::makeImage(track, "loadingFill", engine::UiPlace::fill(), {}, BarFill);
    fill.setFillMethod(engine::FillMethod::Horizontal);
    fill.setFillAmount(0);
    fill.setRaycastTarget(false);
    screen.loadingFill = &fill;
}

}  // namespace scenes
