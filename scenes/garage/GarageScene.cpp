#include "scenes/garage/GarageScene.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "game/garage/Economy.h"
#include "game/garage/GarageCarSelection.h"
#include "scenes/content/GarageCatalog.h"
#include "scenes/garage/CharacterPanel.h"
#include "scenes/garage/GaragePopups.h"
#include "scenes/garage/GarageWorld.h"
#include "scenes/kit/Screen.h"

namespace scenes {

namespace {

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

}  // namespace

void buildGarageScene(engine::Scene& scene) {
    engine::Engine& e = scene.engine();
    // The persistent one from the boot scene when there is one; this copy then removes itself.
    e.createObject("Economy").addComponent<game::Economy>();
    const GarageWorld world = buildGarageWorld(e);

    auto& characters = world.stand->addComponent<game::GarageCarSelection>();
    fillCharacters(characters);

    engine::Canvas& canvas = kit::canvas(e, "Canvas");
    buildCharacterPanel(canvas, characters);
    buildGaragePopups(canvas, characters);
    checkLists(e, characters, "GarageCarSelection");
}

}  // namespace scenes
