/*
 * Sets up the surroundings a garage screen needs and answers questions about what it shows. The
 * constructor registers the scenes and creates the managers; a test then calls wire() to give its
 * screen buttons, a price label and pop-ups. Objects made through make() are remembered by name,
 * and the query methods look them up there. Balance reads and writes go straight to the store.
 */
#include "tests/game/garage/GarageRig.h"

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/TextLabel.h"
#include "game/core/AdManager.h"
#include "game/core/GameManager.h"
#include "game/core/RecordingAdService.h"
#include "game/core/SceneNames.h"
#include "game/garage/Economy.h"
#include "game/garage/GarageScreen.h"

namespace garage_test {

GarageRig::GarageRig() {
    engine::SceneManager& scenes = w.engine().scenes();
    // The scenes are empty because the tests only check which one is active or named as next.
    for (const game::SceneInfo s : {game::Scenes::Loading, game::Scenes::GamePlay,
                                    game::Scenes::ModeSelection, game::Scenes::CarSelection})
        scenes.add(s.index, std::string(s.name), [](engine::Scene&) {});
    // Not a first launch: the balance is what the test sets.
    w.engine().store().setInt("FisrtLaunch", 100);
    gm = &w.object("GameManager").addComponent<game::GameManager>();
    economy = &w.object("Economy").addComponent<game::Economy>();
    adManager = &w.object("AdManager").addComponent<game::AdManager>();
    // The ad manager takes over the service, so ads is a plain pointer that is valid only while
    // the manager keeps that service.
    ads = &adManager->useService(std::make_unique<game::RecordingAdService>());
    root = &w.object("Garage");
}

GarageRig::~GarageRig() {
    // The option is static, so it would otherwise stay on for later tests and let them collect
    // rewards without an ad.
    game::AdManager::setGrantRewardsOption(false);
}

engine::GameObject& GarageRig::make(const std::string& name, engine::GameObject* parent) {
    engine::GameObject& o = w.object(name, parent ? parent : root);
    // Making a second object with the same name replaces the entry but not the object: the earlier
    // one stays in the world, out of reach of shown().
    made[name] = &o;
    return o;
}

void GarageRig::wire(game::GarageScreen& s) {
    s.buyWithCoinBtn = &make("buyWithCoinBtn");
    s.testDriveBtn = &make("testDriveBtn");
    s.driveBtn = &make("driveBtn");
    price = &make("priceText").addComponent<engine::TextLabel>();
    s.priceText = price;
    engine::GameObject& panel = make("AdPannel");
    s.AdPannel = &panel;
    // The pop-ups are children of the panel, so one is visible only when it and the panel are both
    // active.
    s.AdPopup = &make("AdPopup", &panel);
    s.AdNotready = &make("AdNotready", &panel);
    s.RewardGiven = &make("RewardGiven", &panel);
    s.NotEnoughCoins = &make("NotEnoughCoins", &panel);
    // The panel and its pop-ups are switched off separately, so opening the panel alone reveals
    // none of them.
    panel.setActive(false);
    for (const char* name : {"AdPopup", "AdNotready", "RewardGiven", "NotEnoughCoins"})
        made.at(name)->setActive(false);
}

bool GarageRig::shown(const std::string& name) const {
    const auto it = made.find(name);
    // A name that was never made reads as hidden, so a misspelt name would satisfy a check that
    // something is not shown.
    return it != made.end() && it->second->activeInHierarchy();
}

std::string GarageRig::actions() const {
    std::string out;
    for (const char* b : {"buyWithCoinBtn", "testDriveBtn", "driveBtn"}) out += shown(b) ? "1" : "0";
    return out;
}

int GarageRig::bucks() {
    return w.engine().store().getInt("Bucks", 0);
}

void GarageRig::setBucks(int value) {
    w.engine().store().setInt("Bucks", value);
}

bool GarageRig::leftThroughLoading() {
    w.frame();
    return w.engine().scenes().activeName() == game::Scenes::Loading.name;
}

}  // namespace garage_test
