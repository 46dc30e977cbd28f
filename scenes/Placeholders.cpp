#include "scenes/Placeholders.h"

#include <span>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/core/GameManager.h"
#include "game/core/SceneNames.h"
#include "scenes/kit/Button.h"
#include "scenes/kit/Row.h"
#include "scenes/kit/Screen.h"

namespace scenes {

namespace {

// How a placeholder's button leads on.
enum class Way {
    Load,     // straight to the scene's build index, as the wheels and the main menu do
    Garage,   // by name through the "Loading" scene, as the garage screens do
};

struct Exit {
    const char* name;
    const char* label;
    game::SceneInfo to;
    Way way = Way::Load;
};

struct PlaceholderSpec {
    const char* title;
    const char* what;
    std::span<const Exit> exits;
};

// The application manager's name for a scene, which a scene may have changed.
std::string managersName(const game::GameManager& gm, game::SceneInfo to) {
    using N = game::SceneNames;
    const N defaults;
    for (std::string N::*field :
         {&N::LoadingScene, &N::MainMenu, &N::ModeSelection, &N::CarSelection, &N::GamePlay})
        if (defaults.*field == to.name) return gm.scene.*field;
    return std::string(to.name);
}

void leadOn(engine::Engine& e, const Exit& exit) {
    const game::SceneInfo to = exit.to;
    if (exit.way == Way::Garage) {
        // A scene started on its own has no application manager and loads the target itself.
        if (game::GameManager* gm = game::GameManager::Instance) {
            gm->PreviousScene = e.scenes().activeIndex();
            gm->LoadScene(managersName(*gm, to));
        } else {
            e.scenes().load(std::string(to.name));
        }
    } else {
        e.scenes().load(to.index);
    }
}

// A placeholder screen: its name, what it will be, and a column of the scene changes that lead
// on from it.
void placeholder(engine::Scene& scene, const PlaceholderSpec& spec) {
    engine::Engine& e = scene.engine();
    const kit::Page page =
        kit::page(e, {.title = spec.title, .subtitle = std::string(spec.what) + " (placeholder)"});
    kit::RowSpec column{.anchor = engine::Anchor::Top,
                        .offset = {0, -page.contentTop},
                        .slot = {640, 100},
                        .vertical = true};
    std::vector<std::string_view> labels;
    for (const Exit& x : spec.exits) labels.emplace_back(x.label);
    const std::vector<engine::UiPlace> slots = kit::rowLayout(column, labels);
    for (std::size_t i = 0; i < spec.exits.size(); ++i) {
        const Exit& x = spec.exits[i];
        engine::Button& b =
            kit::button(*page.backdrop, {x.name, x.label, kit::Tone::Accent}, slots[i]);
        engine::Engine* engine = &e;
        b.onClick.add([engine, x] { leadOn(*engine, x); });
    }
}

using namespace game;

constexpr Exit CarSelectionExits[] = {
    {"Drive", "Drive", Scenes::GamePlay, Way::Garage},
    {"Home", "Mode Selection", Scenes::ModeSelection, Way::Garage},
    {"Btn_MainMenu", "Main Menu", Scenes::MainMenu, Way::Garage},
};

}  // namespace

void buildCarSelectionPlaceholder(engine::Scene& scene) {
    placeholder(scene, {"Car Selection", "The garage's character and face-mask screens",
                        CarSelectionExits});
}

}  // namespace scenes
