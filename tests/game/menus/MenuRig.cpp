/*
 * Puts together a working main menu scene in code and connects its scripts by hand, so tests can
 * press buttons and look at the outcome. build() makes every object through one local helper that
 * also files it by name, and obj() and shown() search that record. All references are set between
 * beginConstruction() and endConstruction(), before start() steps the first frame. The pointers
 * the rig hands out belong to objects in its world and last no longer than it does.
 */
#include "tests/game/menus/MenuRig.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/core/AdManager.h"
#include "game/core/FakeLoading.h"
#include "game/core/Loading.h"
#include "game/core/RecordingAdService.h"
#include "game/menus/CarSelection.h"
#include "game/menus/DogSelection.h"
#include "game/menus/MainMenu.h"
#include "game/menus/PlayerSelection.h"
#include "packages/camrig/OrbitCamera.h"

namespace menus_test {

std::vector<CarStats> MenuRig::defaultCars() {
    // Order of values: price, top speed, power, brake, drift. The first car is free, the others
    // cost 500 and 900, so an empty balance cannot buy them.
    return {{0, 160, 0.4f, 0.5f, 0.3f}, {500, 200, 0.756f, 0.5f, 0.5f}, {900, 350, 0.9f, 0.9f, 1}};
}

engine::GameObject& MenuRig::obj(const std::string& name) {
    // at() throws on an unknown name, so a typing error in a test stops it here; operator[] would
    // add a null entry instead.
    return *names_.at(name);
}

bool MenuRig::shown(const std::string& name) {
    // Reads the object's own flag, not its parents': a child left active counts as shown even
    // while its panel is closed.
    return obj(name).activeSelf();
}

// Meant to run once per rig. The vectors are only appended to, so a second call would leave the
// old models in front of the new ones.
void MenuRig::build(std::vector<CarStats> carStats) {
    engine::Engine& e = w.engine();
    e.beginConstruction();
    auto make = [&](const std::string& name, engine::GameObject* parent = nullptr,
                    bool active = true) -> engine::GameObject& {
        engine::GameObject& o = w.object(name, parent);
        o.setActive(active);
        // A repeated name would replace the earlier entry, which is why items in a row carry a
        // prefix and their index.
        names_[name] = &o;
        return o;
    };

    adManager = &make("AdManager").addComponent<game::AdManager>();
    // The manager takes over the recorder through the unique_ptr; ads is only a borrowed pointer
    // to it.
    ads = &adManager->useService(std::make_unique<game::RecordingAdService>());

    engine::GameObject& root = make("MainMenu");
    menu = &root.addComponent<game::MainMenu>();
    // The panels start inactive, so one that a test finds open was opened by a script.
    menu->panel_Mainmenu = &make("panel_Mainmenu", &root, false);
    menu->panel_ModSel = &make("panel_ModSel", &root, false);
    menu->panel_NoCoins = &make("panel_NoCoins", &root, false);
    menu->panel_exit = &make("panel_exit", &root, false);
    menu->panel_DailyReward = &make("panel_DailyReward", &root, false);
    menu->AdPanel = &make("AdPanel", &root, false);
    menu->AdPopup = &make("AdPopup", &root, false);
    menu->RewardGivenPopup = &make("RewardGivenPopup", &root, false);
    // These three start active, the other way round from the panels, so a test can see the menu
    // switch off what does not suit the device.
    menu->grageProps = &make("grageProps", &root);
    menu->garageLights = &make("garageLights", &root);
    menu->lowGarageLights = &make("lowGarageLights", &root);
    menu->mainMenuCamera = &make("mainMenuCamera", &root, false);
    menu->playerCamera = &make("playerCamera", &root, false);
    // Starts active while the main camera starts inactive, the reverse of what the menu's start
    // has to reach, so both switches can be observed.
    engine::GameObject& garageCam = make("grageCamera", &root);
    garageCamera = &garageCam.addComponent<camrig::OrbitCamera>();
    garageInput = &garageCam.addComponent<camrig::OrbitInputProvider>();
    garageInput->setCamera(garageCamera);
    menu->grageCamera = garageCamera;
    for (int i = 0; i < 2; ++i) {
        coins[i] = &make("Coins" + std::to_string(i), &root).addComponent<engine::TextLabel>();
        menu->allCoins.emplace_back(coins[i]);
    }

    engine::GameObject& overlayObject = make("panel_fakeloading", &root, false);
    overlay = &overlayObject.addComponent<game::FakeLoading>();
    // At this speed the 1.5 s of settle() are enough for the bar to finish.
    overlay->loadingSpeed = 1;
    menu->panel_fakeloading = overlay;

    engine::GameObject& loadingObject = make("panel_Loading", &root, false);
    game::Loading& loading = loadingObject.addComponent<game::Loading>();
    loading.sceneIndex = 4;
    loading.delay = 3;
    menu->panel_Loading = &loading;

    engine::GameObject& carPanel = make("panel_Garage", &root, false);
    cars = &carPanel.addComponent<game::CarSelection>();
    cars->panelLock = &make("carLock", &carPanel, false);
    cars->panelUnlock = &make("carUnlock", &carPanel, false);
    price = &make("carPrice", &carPanel).addComponent<engine::TextLabel>();
    adCount = &make("carAdCount", &carPanel).addComponent<engine::TextLabel>();
    cars->txtBusprice = price;
    cars->txtAdUnlockCount = adCount;
    // Hangs on the root and not on the garage panel, because the main menu shows the selected car
    // while that panel is closed.
    engine::GameObject& carPar = make("carPar", &root);
    cars->carPar = &carPar;
    for (std::size_t i = 0; i < carStats.size(); ++i) {
        engine::GameObject& model = make("car" + std::to_string(i), &carPar, false);
        carModels.push_back(&model);
        const CarStats& s = carStats[i];
        // Model, data and stats share the index i. The leading flag is true for the first car
        // only.
        cars->carData.push_back(
            {i == 0, "car", s.price, &model, s.topSpeed, s.power, s.brake, s.drift});
    }
    for (int i = 0; i < 4; ++i) {
        engine::GameObject& bar = make("carBar" + std::to_string(i), &carPanel);
        bars.push_back(&bar.addComponent<engine::Image>());
        // Emptied first, so any fill a test reads later was set by the showroom.
        bars.back()->setFillAmount(0);
        barLabels.push_back(
            &make("carBarLabel" + std::to_string(i), &bar).addComponent<engine::TextLabel>());
        cars->carSpecs.push_back({bars.back(), barLabels.back()});
    }
    menu->panel_Garage = cars;

    engine::GameObject& playerPanel = make("panel_playerSelection", &root, false);
    players = &playerPanel.addComponent<game::PlayerSelection>();
    players->panelLock = &make("playerLock", &playerPanel, false);
    players->panelUnlock = &make("playerUnlock", &playerPanel, false);
    players->txtBusprice = &make("playerPrice", &playerPanel).addComponent<engine::TextLabel>();
    players->txtAdUnlockCount =
        &make("playerAdCount", &playerPanel).addComponent<engine::TextLabel>();
    // The highest value is in the middle, so neither the first nor the last character gives the
    // maximum.
    const float topSpeeds[] = {60, 150, 90};
    for (int i = 0; i < 3; ++i) {
        engine::GameObject& model = make("player" + std::to_string(i), &root, false);
        playerModels.push_back(&model);
        // Prices are 0, 300 and 600.
        players->playerData.push_back(
            {i == 0, "player", 300 * i, &model, topSpeeds[i], 0.5f, 0.25f, 0.75f});
    }
    for (int i = 0; i < 4; ++i) {
        engine::GameObject& bar = make("playerBar" + std::to_string(i), &playerPanel);
        playerBars.push_back(&bar.addComponent<engine::Image>());
        playerBarLabels.push_back(
            &make("playerBarLabel" + std::to_string(i), &bar).addComponent<engine::TextLabel>());
        players->playerSpecs.push_back({playerBars.back(), playerBarLabels.back()});
    }
    menu->panel_playerSelection = players;

    // A child of the character panel, so it opens and closes with it; the dog models hang on the
    // root instead.
    engine::GameObject& dogRow = make("dogRow", &playerPanel);
    dogs = &dogRow.addComponent<game::DogSelection>();
    dogs->panelLock = &make("dogLock", &dogRow, false);
    dogs->panelUnlock = &make("dogUnlock", &dogRow, false);
    dogs->txtBusprice = &make("dogPrice", &dogRow).addComponent<engine::TextLabel>();
    for (int i = 0; i < 2; ++i) {
        engine::GameObject& model = make("dog" + std::to_string(i), &root, false);
        dogModels.push_back(&model);
        // Prices are 0 and 400.
        dogs->dogData.push_back({i == 0, "dog", 400 * i, &model, 80, 0.5f, 0.5f, 0.5f});
        engine::GameObject& bar = make("dogBar" + std::to_string(i), &dogRow);
        dogs->dogSpecs.push_back({&bar.addComponent<engine::Image>(),
                                  &make("dogBarLabel" + std::to_string(i), &bar)
                                       .addComponent<engine::TextLabel>()});
    }
    // Only two rows are made. Entries 2 and 3 are copies of the second, so the list has four like
    // the other showrooms, but entries 1 to 3 share one bar and label and the last write to them
    // wins.
    dogs->dogSpecs.resize(4, dogs->dogSpecs.back());
    e.endConstruction();
}

void MenuRig::start() {
    // Skipped when a test has already called build() to pass its own cars or set fields. A further
    // start() only steps another frame.
    if (!menu) build();
    w.frame();
}

}  // namespace menus_test
