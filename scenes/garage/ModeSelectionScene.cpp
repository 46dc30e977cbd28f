/*
 * Assembles the mode screen on one kit page and connects its buttons. Back and play call
 * operations of the ModeSelection script, which sits on the page's backdrop, while the pause
 * button shows a pop-up directly. The order of building matters: the script must exist before
 * buttons are bound to it, and later children of the backdrop are drawn over earlier ones.
 */
#include "scenes/garage/ModeSelectionScene.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/garage/GamePlaySoundManager.h"
#include "game/garage/ModeSelection.h"
#include "scenes/garage/GaragePauseScreen.h"
#include "scenes/garage/BucksPill.h"
#include "scenes/garage/GarageSound.h"
#include "scenes/kit/Button.h"
#include "scenes/kit/Panel.h"
#include "scenes/kit/Press.h"
#include "scenes/kit/Screen.h"

namespace scenes {

namespace {

using engine::Anchor;
using engine::UiPlace;
using game::ModeSelection;
using kit::Tone;

constexpr engine::Vec2 ModeCardSize{900, 520};

}  // namespace

void buildModeSelectionScene(engine::Scene& scene) {
    engine::Engine& e = scene.engine();
    addGarageSound(scene);

    const kit::Page page = kit::page(e, {.title = "MODE SELECTION",
                                         .subtitle = "Choose how to play with the garage's crew"});
    auto& modes = page.backdrop->gameObject().addComponent<ModeSelection>();
    bucksPill(*page.backdrop, UiPlace::at(Anchor::TopRight, {420, 96}, {-30, -30}));

    engine::Button& back = kit::button(*page.backdrop, {"BackBtn", "BACK", Tone::Calm},
                                       UiPlace::at(Anchor::BottomLeft, {220, 110}, {40, 40}));
    kit::bindPress(back, modes, &ModeSelection::BackBtn);

    // Half of `contentTop` below the middle is the centre of the space under the headings; the
    // card sits 60 above that. Title and subtitle make `contentTop` 280 + Gap, so the offset is
    // -80 - Gap / 2.
    engine::Image& card = kit::panel(
        *page.backdrop, {.name = "FreeRoam",
                         .place = UiPlace::centered(ModeCardSize, {0, -page.contentTop / 2 + 60}),
                         .title = "FREE ROAM"});
    // The insets are left, right, top and bottom: 130 clears the panel's 110-high title band and
    // 180 leaves room for the play button.
    engine::makeLabel(card, "Text", UiPlace::stretch(60, 60, 130, 180),
                      "Pick a character, buy one with Bucks or try it, and walk the city.",
                      kit::BodySize, palette::Paper);
    engine::Button& play = kit::button(card, {"ModeSelectionBtn", "PLAY", Tone::Go},
                                       UiPlace::at(Anchor::Bottom, {360, kit::ButtonHeight}, {0, 40}));
    kit::bindPress(play, modes, &ModeSelection::ModeSelectionBtn);

    // The button first, so the pop-up's dimmer covers it once shown.
    engine::Button& open = kit::button(*page.backdrop, {"PauseBtn", "PAUSE", Tone::Calm},
                                       UiPlace::at(Anchor::BottomRight, {220, 110}, {-40, 40}));
    engine::GameObject& pause = buildGaragePauseScreen(*page.backdrop);
    // No script operation is involved, so bindPress does not fit. The handle plays the same part:
    // once the pop-up is destroyed it tests false and the press does nothing, not even the click
    // sound.
    open.onClick.add([shown = engine::Handle<engine::GameObject>(&pause)] {
        if (!shown) return;
        game::GamePlaySoundManager::click();
        shown->setActive(true);
    });
}

}  // namespace scenes
