/*
 * Switches the main menu scene between its panels and cameras, keeps the coin labels in step with
 * the stored balance, and asks for ads at many of the transitions. Button handlers show and hide
 * panels directly or pass the next one to behindOverlay(), which leaves it to the loading overlay.
 * Code that changes the balance calls Update_Coins() afterwards, since the labels do not follow
 * the store by themselves. Other screens reach the menu through the static instance, which is null
 * while no menu is awake.
 */
#include "game/menus/MainMenu.h"

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/device/Device.h"
#include "engine/store/SettingsStore.h"
#include "engine/text/Url.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/TextLabel.h"
#include "game/core/AdManager.h"
#include "game/core/ConstantValues.h"
#include "game/core/EventForwarder.h"
#include "game/core/FakeLoading.h"
#include "game/core/GameManager.h"
#include "game/core/Loading.h"
#include "game/core/SceneNames.h"
#include "game/core/SoundManager.h"
#include "game/menus/CarSelection.h"
#include "game/menus/PlayerSelection.h"
#include "game/menus/SettingPanel.h"
#include "packages/camrig/OrbitCamera.h"

namespace game {

MainMenu* MainMenu::instance = nullptr;

namespace {

constexpr int LowEndFrameRate = 30;
constexpr int FrameRate = 60;

void show(const engine::Handle<engine::GameObject>& o, bool on) {
    if (o) o->setActive(on);
}

template <class T>
void show(const engine::Handle<T>& c, bool on) {
    if (c) c->gameObject().setActive(on);
}

// Turns an empty handle into a null pointer, which behindOverlay() accepts as no target.
template <class T>
engine::GameObject* objectOf(const engine::Handle<T>& c) {
    return c ? &c->gameObject() : nullptr;
}

void adRequest(AdSite site) {
    if (AdManager::instance) AdManager::instance->Request(site);
}

}  // namespace

MainMenu::~MainMenu() {
    if (instance == this) instance = nullptr;
}

void MainMenu::awake() {
    // The menu that woke last holds the slot. The teardown paths compare before clearing, so an
    // older menu going away does not take the newer one's place from it.
    instance = this;
}

void MainMenu::onDestroy() {
    if (instance == this) instance = nullptr;
}

void MainMenu::start() {
    ConstantValues::DeleteTestValues();
    if (SoundManager::instance) SoundManager::instance->SetMainMenuMusic();
    // Starting from 0 makes the labels count up from nothing: with 500 coins stored they run from
    // 0 to 500, and the coin sound plays.
    prevCoins = 0;
    Update_Coins();
    if (panel_Garage) panel_Garage->ActiveCurrentCar();
    if (panel_playerSelection) panel_playerSelection->ActiveCurrentPlayer();
    show(mainMenuCamera, true);
    setGarageCamera(false);

    // Read once and forgotten at once: a later start of the menu is a regular one again.
    engine::SettingsStore& store = engine().store();
    const bool fromSpin = store.hasKey(keyComefromSpin);
    store.deleteKey(keyComefromSpin);
    // After the spin wheel the menu opens directly; otherwise the daily reward comes first, and
    // Btn_Close_DailyReward() opens the menu panel.
    if (fromSpin) {
        show(panel_DailyReward, false);
        show(panel_Mainmenu, true);
    } else {
        show(panel_DailyReward, true);
    }

    // A low-end device runs at half the frame rate, without the garage props and with the low
    // light set in place of the full one.
    engine().device().setTargetFrameRate(isLowDevice ? LowEndFrameRate : FrameRate);
    show(grageProps, !isLowDevice);
    show(garageLights, !isLowDevice);
    show(lowGarageLights, isLowDevice);
    adRequest(AdSite::MainMenuStart);
}

void MainMenu::onDisable() {
    // A key written while the menu was up goes with it, so only one written after this point can
    // make the next start skip the daily reward.
    engine().store().deleteKey(keyComefromSpin);
}

void MainMenu::Btn_soundClick() {
    if (SoundManager::instance) SoundManager::instance->Sound_Play_Once(SoundName::Button_Click);
}

void MainMenu::Btn_Back_soundClick() {
    if (SoundManager::instance) SoundManager::instance->Sound_Play_Once(SoundName::Button_Back);
}

void MainMenu::behindOverlay(engine::GameObject* target) {
    FakeLoading* overlay = panel_fakeloading.get();
    if (!overlay) {  // no overlay in this scene: straight to the panel
        if (target) target->setActive(true);
        return;
    }
    // The target is handed over before the overlay is switched on, so the overlay has it from its
    // first moment.
    overlay->panelActive = target;
    overlay->gameObject().setActive(true);
}

void MainMenu::setGarageCamera(bool on) {
    if (grageCamera) grageCamera->gameObject().setActive(on);
}

// Switches only the player's hold on the orbit camera; the camera object itself stays on.
// CarSelection turns it off behind the not-enough-coins pop-up.
void MainMenu::setGarageInput(bool on) {
    if (!grageCamera) return;
    if (auto* input = grageCamera->gameObject().getComponent<camrig::OrbitInputProvider>())
        input->setEnabled(on);
}

void MainMenu::Btn_ExitGame() {
    Btn_soundClick();
    engine().quit();
}

void MainMenu::Btn_Open_Exitpanel() {
    show(panel_exit, true);
    Btn_soundClick();
    adRequest(AdSite::OpenExitPanel);
}

void MainMenu::Btn_Close_ExitPanel() {
    show(panel_exit, false);
    Btn_Back_soundClick();
    adRequest(AdSite::CloseExitPanel);
}

void MainMenu::Btn_Open_MainMenu() {
    Btn_soundClick();
    show(panel_Mainmenu, true);
    show(mainMenuCamera, true);
}

void MainMenu::Btn_Close_MainMenu() {
    Btn_Back_soundClick();
    show(panel_Mainmenu, false);
}

void MainMenu::Btn_Open_Setting() {
    show(panel_Setting, true);
    show(panel_Mainmenu, false);
    Btn_soundClick();
    adRequest(AdSite::OpenSetting);
}

void MainMenu::Btn_Close_Setting() {
    show(panel_Setting, false);
    show(panel_Mainmenu, true);
    Btn_Back_soundClick();
    adRequest(AdSite::CloseSetting);
}

void MainMenu::Btn_Open_SpinWheel() {
    Btn_soundClick();
    engine().scenes().load(Scenes::SpinWheel.index);
}

void MainMenu::Btn_Open_FortuneWheel() {
    Btn_soundClick();
    engine().scenes().load(Scenes::FortuneWheel.index);
}

void MainMenu::Btn_Open_Garage() {
    Btn_soundClick();
    if (GameManager* gm = GameManager::Instance) {
        // Noted before the load, while the active scene is still this one.
        gm->PreviousScene = engine().scenes().activeIndex();
        gm->LoadScene(gm->scene.ModeSelection);
    } else {
        // Without a manager, the default scene names stand in for its own.
        engine().scenes().load(SceneNames{}.ModeSelection);
    }
}

void MainMenu::Btn_Open_CarSelection() {
    Btn_Back_soundClick();
    show(panel_Mainmenu, false);
    behindOverlay(objectOf(panel_Garage));
    show(mainMenuCamera, false);
    setGarageCamera(true);
}

void MainMenu::Btn_Close_CarSel() {
    Btn_Back_soundClick();
    show(panel_Garage, false);
    behindOverlay(panel_Mainmenu.get());
    // Browsing may have left another car in view; this brings back the stored one.
    if (panel_Garage) panel_Garage->ActiveCurrentCar();
    show(mainMenuCamera, true);
    setGarageCamera(false);
    adRequest(AdSite::CloseCarSel);
}

// Also reached from CarSelection once the test-drive video is watched, so it must close the garage
// panel itself.
void MainMenu::Btn_Open_PlayerSel() {
    Btn_Back_soundClick();
    show(panel_Garage, false);
    setGarageCamera(false);
    show(playerCamera, true);
    behindOverlay(objectOf(panel_playerSelection));
}

void MainMenu::Btn_Close_PlayerSel() {
    setGarageCamera(true);
    show(playerCamera, false);
    Btn_Back_soundClick();
    show(panel_playerSelection, false);
    behindOverlay(objectOf(panel_Garage));
    // As with the cars, a character only looked at gives way to the stored one.
    if (panel_playerSelection) panel_playerSelection->ActiveCurrentPlayer();
    adRequest(AdSite::ClosePlayerSel);
}

void MainMenu::Btn_Open_ModePanel() {
    Btn_soundClick();
    show(panel_playerSelection, false);
    behindOverlay(panel_ModSel.get());
    setGarageCamera(false);
    adRequest(AdSite::OpenModePanel);
}

void MainMenu::Btn_Close_ModeSel() {
    Btn_Back_soundClick();
    show(panel_ModSel, false);
    behindOverlay(objectOf(panel_playerSelection));
    show(playerCamera, true);
    adRequest(AdSite::CloseModeSel);
}

void MainMenu::Btn_ModeSet(int modeNum) {
    Btn_soundClick();
    // The mode is stored before the loading panel comes up, so whatever loads next finds the new
    // one.
    ConstantValues::Mode_Set(modeNum);
    show(panel_ModSel, false);
    show(panel_Loading, true);
    adRequest(AdSite::ModeSet);
}

void MainMenu::Btn_PlayGame() {
    show(panel_Loading, true);
    show(panel_Garage, false);
}

void MainMenu::Btn_Open_DailyReward() {
    show(panel_DailyReward, true);
    Btn_soundClick();
}

void MainMenu::Btn_Close_DailyReward() {
    show(panel_DailyReward, false);
    show(panel_Mainmenu, true);
    Btn_Back_soundClick();
    show(mainMenuCamera, true);
    adRequest(AdSite::CloseDailyReward);
}

void MainMenu::Btn_Close_NotEnoughCoisn() {
    show(panel_NoCoins, false);
    Btn_soundClick();
    // Undoes the input lock that CarSelection::Btn_BuyBus() set when the coins fell short.
    setGarageInput(true);
}

void MainMenu::Btn_EarnCoins() {
    AdManager* ads = AdManager::instance;
    if (!ads) return;
    engine::Handle<MainMenu> self(this);
    // Shared by every copy of the callback, so a service that calls back twice still pays once.
    // The handle covers a menu that has gone in the meantime; nothing is paid then.
    auto paid = std::make_shared<bool>(false);
    ads->Request(AdSite::EarnCoins, [self, paid] {
        if (*paid || !self) return;
        *paid = true;
        ConstantValues::Coins_Add(RewardCoins);
        self->Update_Coins();
    });
}

void MainMenu::Btn_Add_Coins() {
    ConstantValues::Coins_Add(AddedCoins);
    Update_Coins();
}

void MainMenu::OpenAdPopup() {
    show(AdPanel, true);
    show(AdPopup, true);
    Btn_soundClick();
    adRequest(AdSite::OpenAdPopup);
}

void MainMenu::CloseAdPopup() {
    show(AdPanel, false);
    show(AdPopup, false);
    show(RewardGivenPopup, false);
    Btn_soundClick();
    adRequest(AdSite::CloseAdPopup);
}

void MainMenu::ShowAd() {
    // The flag marks a reward still owed, so another press does not ask for a second video.
    if (rewardShowCashAd) return;
    AdManager* ads = AdManager::instance;
    rewardShowCashAd = true;  // before asking: a service may pay at once
    if (ads) {
        engine::Handle<MainMenu> self(this);
        ads->Request(AdSite::ShowAd, [self] {
            // payReward() clears the flag, so a repeated callback finds it false and pays nothing.
            if (self && self->rewardShowCashAd) self->payReward();
        });
    }
    Btn_soundClick();
}

void MainMenu::payReward() {
    ConstantValues::Coins_Add(RewardCoins);
    Update_Coins();
    rewardShowCashAd = false;
    // AdPanel stays up behind the reward pop-up; RewardGiven() or CloseAdPopup() takes both down.
    show(AdPopup, false);
    show(RewardGivenPopup, true);
}

void MainMenu::RewardGiven() {
    show(AdPanel, false);
    show(RewardGivenPopup, false);
    Btn_soundClick();
    adRequest(AdSite::RewardGiven);
}

// Both store buttons share the stored base address and differ only in the path and the id, which
// goes in as a query parameter.
void MainMenu::openStorePage(std::string_view path, std::string_view id) {
    const std::string base = StoredKeys::StoreAddress.readString(engine().store());
    engine().device().openUrl(engine::Url::withQuery(base, path, "id", id));
}

void MainMenu::Btn_RateUs() {
    openStorePage("/store/apps/details", engine().device().applicationId());
}

void MainMenu::Btn_MoreGames() {
    openStorePage("/store/apps/dev", StoredKeys::DeveloperId.readString(engine().store()));
}

void MainMenu::_Event(std::string_view msg) {
    EventForwarder::Send_Event(msg);
}

void MainMenu::showCoins(int value) {
    const std::string text = std::to_string(value);
    for (const auto& label : allCoins)
        if (label) label->setText(text);
}

// Brings the labels to the stored balance, counting there over CountUpSeconds or, on a low-end
// device, at once. The sound plays for any difference, a drop after spending included.
void MainMenu::Update_Coins() {
    const int balance = ConstantValues::CoinsTotal();
    engine::TweenManager& tweens = engine::TweenManager::of(engine());
    // A count still running would go on writing the same labels as the new one. prevCoins holds
    // the number last shown, so the new count starts there: a run from 0 to 500 cut off at 200 by
    // a gain of 1000 goes on from 200 to 1500.
    tweens.kill(countUp_);
    if (balance != prevCoins && SoundManager::instance)
        SoundManager::instance->Sound_Play_Once(SoundName::Coins_Collect);
    if (isLowDevice) {
        prevCoins = balance;
        showCoins(balance);
        return;
    }
    // The lambdas hold a plain this, so the tween is tied to the menu's life token. At the end the
    // balance is read again, in case it changed during the count.
    countUp_ = tweens
                   .fromTo(this, prevCoins, balance, CountUpSeconds,
                           [this](int v) {
                               prevCoins = v;
                               showCoins(v);
                           })
                   .owner(lifeToken())
                   .onComplete([this] { showCoins(ConstantValues::CoinsTotal()); });
}

}  // namespace game
