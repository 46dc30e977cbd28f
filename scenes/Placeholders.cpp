#include "scenes/Placeholders.h"

#include <functional>
#include <string>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiBuilder.h"
#include "game/core/GameManager.h"
#include "game/core/Loading.h"
#include "game/core/SceneNames.h"
#include "scenes/BuildList.h"
#include "scenes/LoadingPanel.h"

namespace scenes {

namespace {

constexpr int LoadingSeconds = 3;

constexpr engine::Color Backdrop{0.12f, 0.14f, 0.2f, 1};
constexpr engine::Color ButtonColor{0.98f, 0.72f, 0.1f, 1};
constexpr engine::Color Light{0.95f, 0.95f, 0.95f, 1};

// A placeholder screen: a canvas with a title, a line saying what the scene will be, and a
// column of buttons added one by one.
class Page {
public:
    Page(engine::Scene& scene, const std::string& title, const std::string& what)
        : engine_(scene.engine()) {
        engine::Canvas& canvas = engine::makeCanvas(engine_, "Canvas");
        canvas_ = &canvas.gameObject();
        engine::Image& back = engine::makePanel(canvas, "Panel", engine::UiPlace::fill(), Backdrop);
        panel_ = &back.gameObject();
        engine::makeLabel(back, "Title",
                          engine::UiPlace::at(engine::Anchor::Top, {1600, 140}, {0, -80}),
                          "<b>" + title + "</b>", 90, Light);
        engine::makeLabel(back, "Info",
                          engine::UiPlace::at(engine::Anchor::Top, {1600, 120}, {0, -220}),
                          what + " (placeholder)", 40, Light);
    }

    engine::Button& button(std::string name, std::string label, std::function<void()> onClick) {
        const float y = 120 - 130 * static_cast<float>(buttons_++);
        engine::Button& b = engine::makeButton(*panel_, std::move(name),
                                               engine::UiPlace::centered({640, 100}, {0, y}),
                                               std::move(label), {}, ButtonColor);
        b.onClick.add(std::move(onClick));
        return b;
    }
    // Loads a scene of the main game by build index.
    engine::Button& loadButton(std::string name, std::string label, int buildIndex) {
        engine::Engine* e = &engine_;
        return button(std::move(name), std::move(label),
                      [e, buildIndex] { e->scenes().load(buildIndex); });
    }
    // Loads a garage scene by name through the "Loading" scene, as the garage screens do. A
    // scene started on its own has no application manager and loads the target directly.
    engine::Button& garageButton(std::string name, std::string label,
                                 std::string game::SceneNames::*target) {
        engine::Engine* e = &engine_;
        return button(std::move(name), std::move(label), [e, target] {
            if (game::GameManager* gm = game::GameManager::Instance) {
                gm->PreviousScene = e->scenes().activeIndex();
                gm->LoadScene(gm->scene.*target);
            } else {
                e->scenes().load(game::SceneNames{}.*target);
            }
        });
    }
    // A hidden loading panel and the button that shows it.
    engine::Button& loadingButton(std::string name, std::string label, std::string panelName,
                                  int buildIndex) {
        LoadingPanelSettings settings;
        settings.sceneIndex = buildIndex;
        settings.delay = LoadingSeconds;
        settings.startActive = false;
        game::Loading& loading = makeLoadingPanel(*canvas_, settings, std::move(panelName));
        engine::Handle<engine::GameObject> panel(loading.gameObject());
        return button(std::move(name), std::move(label), [panel] {
            if (panel) panel->setActive(true);
        });
    }

private:
    engine::Engine& engine_;
    engine::GameObject* canvas_ = nullptr;
    engine::GameObject* panel_ = nullptr;
    int buttons_ = 0;
};

}  // namespace

void buildMainMenuPlaceholder(engine::Scene& scene) {
    Page page(scene, "Main Menu", "Garage, showrooms, settings and rewards");
    page.loadingButton("Btn_PlayGame", "Play", "panel_Loading", GamePlayIndex);
    page.loadButton("Btn_Open_SpinWheel", "Spin Wheel", SpinWheelIndex);
    page.garageButton("Btn_Garage", "Garage", &game::SceneNames::ModeSelection);
}

void buildSpinWheelPlaceholder(engine::Scene& scene) {
    Page page(scene, "Spin Wheel", "The daily spin wheel");
    page.loadButton("BtnBack", "Main Menu", MainMenuIndex);
    page.loadButton("Btn_FortuneWheel", "Fortune Wheel", FortuneWheelIndex);
}

void buildFortuneWheelPlaceholder(engine::Scene& scene) {
    Page page(scene, "Fortune Wheel", "The fortune wheel with its 24-hour timer");
    page.loadButton("Btn_Back", "Spin Wheel", SpinWheelIndex);
    page.loadButton("Btn_MainMenu", "Main Menu", MainMenuIndex);
}

void buildModeSelectionPlaceholder(engine::Scene& scene) {
    Page page(scene, "Mode Selection", "The garage's mode selection");
    page.garageButton("BackBtn", "Main Menu", &game::SceneNames::MainMenu);
    page.garageButton("ModeSelectionBtn", "Characters", &game::SceneNames::CarSelection);
}

void buildCarSelectionPlaceholder(engine::Scene& scene) {
    Page page(scene, "Car Selection", "The garage's character and face-mask screens");
    page.garageButton("Drive", "Drive", &game::SceneNames::GamePlay);
    page.garageButton("Home", "Mode Selection", &game::SceneNames::ModeSelection);
    page.garageButton("Btn_MainMenu", "Main Menu", &game::SceneNames::MainMenu);
}

}  // namespace scenes
