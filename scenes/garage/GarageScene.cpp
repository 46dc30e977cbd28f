#include "scenes/garage/GarageScene.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "game/garage/Economy.h"
#include "game/gameplay/CameraRotate.h"
#include "game/gameplay/LookAt.h"
#include "game/garage/GarageCarSelection.h"
#include "game/garage/MaskSelection.h"
#include "scenes/content/GarageCatalog.h"
#include "scenes/garage/CharacterPanel.h"
#include "scenes/garage/GaragePopups.h"
#include "scenes/garage/GarageSound.h"
#include "scenes/garage/GarageWorld.h"
#include "scenes/garage/MaskPanel.h"
#include "scenes/kit/Button.h"
#include "scenes/kit/Press.h"
#include "scenes/kit/Screen.h"

namespace scenes {

namespace {

constexpr float CameraMoveSeconds = 1.2f;

// A screen whose lists disagree is a content fault: say so where a developer looks first.
void checkLists(engine::Engine& e, const game::GarageScreen& screen, const char* what) {
    const std::string fault = screen.listMismatch();
    if (!fault.empty()) e.log().error(std::string(what) + ": " + fault);
}

void fillCharacters(game::GarageCarSelection& screen) {
    screen.Characters = garageCharacters();
    for (const GarageCharacterInfo& c : GarageCatalog::characters()) {
        screen.CharPrice.push_back(c.price);
        screen.CharSpecs.push_back({.WalkSpeed = c.walk,
                                    .RunSpeed = c.run,
                                    .JumpSpeed = c.jump,
                                    .SlideSpeed = c.slide,
                                    .SkillsSpeed = c.skills});
    }
}

// The mask screen shares the character screen's pop-ups; its focus button sits on the
// character panel.
void masks(const GarageWorld& world, engine::GameObject& characterPanel, engine::UiParent canvas,
           const game::GarageCarSelection& characters) {
    auto& screen = world.maskStand->addComponent<game::MaskSelection>();
    for (engine::GameObject* m : world.masks) screen.Masks.emplace_back(m);
    for (const MaskInfo& m : GarageCatalog::masks()) screen.CarPrice.push_back(m.price);
    screen.Cam = world.Cam;
    screen.CameraPos = world.CameraPos;
    screen.moveSpeed = CameraMoveSeconds;
    screen.CarSelectionPanel = &characterPanel;
    screen.MaskSelectionPanel = &buildMaskPanel(canvas, screen);
    screen.AdPannel = characters.AdPannel;
    screen.AdPopup = characters.AdPopup;
    screen.AdNotready = characters.AdNotready;
    screen.RewardGiven = characters.RewardGiven;
    screen.NotEnoughCoins = characters.NotEnoughCoins;

    engine::Button& focus =
        kit::button(characterPanel, {"CameraFocus", "FACE MASKS", kit::Tone::Swap},
                    engine::UiPlace::at(engine::Anchor::BottomRight, {340, 110}, {-30, 40}));
    kit::bindPress(focus, screen, &game::MaskSelection::CameraFocus);
    // The camera leaves its orbit of the character stand for the mask stand.
    if (auto* orbit = world.Cam->getComponent<game::CameraRotate>())
        kit::bindPress(focus, *orbit, [](game::CameraRotate& r) { r.setEnabled(false); });
    checkLists(canvas.object.engine(), screen, "MaskSelection");
}

}  // namespace

void buildGarageScene(engine::Scene& scene) {
    engine::Engine& e = scene.engine();
    // The persistent one from the boot scene when there is one; this copy then removes itself.
    e.createObject("Economy").addComponent<game::Economy>();
    addGarageSound(scene);
    const GarageWorld world = buildGarageWorld(e);
    auto& orbit = world.Cam->addComponent<game::CameraRotate>();
    orbit.target = world.stand;
    // The mask on show faces the player wherever the camera stands.
    world.head->addComponent<game::LookAt>().Target = world.Cam;

    auto& characters = world.stand->addComponent<game::GarageCarSelection>();
    fillCharacters(characters);

    engine::Canvas& canvas = kit::canvas(e, "Canvas");
    engine::GameObject& characterPanel = buildCharacterPanel(canvas, characters);
    buildGaragePopups(canvas, characters);
    checkLists(e, characters, "GarageCarSelection");
    masks(world, characterPanel, canvas, characters);
}

}  // namespace scenes
