#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tween/TweenHandle.h"
#include "game/core/StoredKeys.h"

namespace engine {
class GameObject;
class TextLabel;
}  // namespace engine

namespace camrig {
class OrbitCamera;
}

namespace game {

class CarSelection;
class FakeLoading;
class Loading;
class PlayerSelection;
class SettingPanel;

// The main menu: its panels (each changed behind the transition overlay), its three cameras,
// the coin labels counting up to the balance, the coin rewards, the store pages, and the way
// through the showrooms and the mode panel to the gameplay scene.
class MainMenu : public engine::Component {
public:
    static MainMenu* instance;

    static constexpr std::string_view keyComefromSpin = StoredKeys::ComingFromSpinWheel.text;
    static constexpr int AddedCoins = 1000;
    static constexpr int RewardCoins = 1500;
    static constexpr float CountUpSeconds = 1;

    engine::Handle<engine::GameObject> panel_Mainmenu;
    engine::Handle<SettingPanel> panel_Setting;
    engine::Handle<FakeLoading> panel_fakeloading;
    engine::Handle<engine::GameObject> panel_ModSel;
    engine::Handle<CarSelection> panel_Garage;
    engine::Handle<PlayerSelection> panel_playerSelection;
    engine::Handle<engine::GameObject> panel_NoCoins;
    engine::Handle<engine::GameObject> panel_exit;
    engine::Handle<engine::GameObject> panel_DailyReward;
    engine::Handle<Loading> panel_Loading;  // loads the gameplay scene
    std::vector<engine::Handle<engine::TextLabel>> allCoins;
    engine::Handle<camrig::OrbitCamera> grageCamera;
    engine::Handle<engine::GameObject> mainMenuCamera;
    engine::Handle<engine::GameObject> playerCamera;
    engine::Handle<engine::GameObject> grageProps;
    engine::Handle<engine::GameObject> garageLights;
    engine::Handle<engine::GameObject> lowGarageLights;
    engine::Handle<engine::GameObject> AdPanel;
    engine::Handle<engine::GameObject> AdPopup;
    engine::Handle<engine::GameObject> RewardGivenPopup;
    bool isLowDevice = false;
    int prevCoins = 0;
    bool rewardShowCashAd = false;

    ~MainMenu() override;

    void awake() override;
    void start() override;
    void onDisable() override;
    void onDestroy() override;

    void Btn_soundClick();
    void Btn_Back_soundClick();

    void Btn_ExitGame();
    void Btn_Open_Exitpanel();
    void Btn_Close_ExitPanel();
    void Btn_Open_MainMenu();
    void Btn_Close_MainMenu();
    void Btn_Open_Setting();
    void Btn_Close_Setting();
    void Btn_Open_SpinWheel();
    void Btn_Open_CarSelection();
    void Btn_Close_CarSel();
    void Btn_Open_PlayerSel();
    void Btn_Close_PlayerSel();
    void Btn_Open_ModePanel();
    void Btn_Close_ModeSel();
    void Btn_ModeSet(int modeNum);
    void Btn_PlayGame();
    void Btn_Open_DailyReward();
    void Btn_Close_DailyReward();
    void Btn_Close_NotEnoughCoisn();
    void Btn_EarnCoins();
    void Btn_Add_Coins();
    void OpenAdPopup();
    void CloseAdPopup();
    void ShowAd();
    void RewardGiven();
    void Btn_RateUs();
    void Btn_MoreGames();
    void _Event(std::string_view msg);
    // Ways on that the menu offers beside its own panels: the garage screens (by name, through
    // the application manager) and the fortune wheel.
    void Btn_Open_Garage();
    void Btn_Open_FortuneWheel();

    void Update_Coins();
    // The garage camera's drag input (off while a pop-up covers the showroom).
    void setGarageInput(bool on);

private:
    void behindOverlay(engine::GameObject* target);
    void setGarageCamera(bool on);
    void showCoins(int value);
    void payReward();
    void openStorePage(std::string_view path, std::string_view id);

    engine::TweenHandle countUp_;
};

}  // namespace game
