#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace game {

// The operations of the ad facade, named as on AdManager.
enum class AdOperation {
    ShowBanner,
    ShowBigBanner,
    HideBigBanner,
    ShowMediumBanner,
    ShowInter,
    ShowRewradedAd,
    ShowInter_Or_Rewarded,
    Send_Event,
};

constexpr bool takesReward(AdOperation op) {
    return op == AdOperation::ShowRewradedAd || op == AdOperation::ShowInter_Or_Rewarded;
}

// The moments at which a screen asks the facade for an ad without saying which kind: the
// screen names its moment (AdManager::Request) and the table below decides the kind, so an ad
// plan can be changed in one place.
enum class AdSite {
    // Loading panel.
    LoadingStart,
    LoadingDisable,
    // Gameplay controller and in-level actions.
    GamePlayStart,
    HideObjectivePanel,
    DriveCar,
    SwitchCar,
    BallThrow,
    RestPosition,
    ReloadScene,
    Pause,
    Resume,
    RefilFuel,
    RefienDamage,
    WaterEffect,
    // Missions manager.
    AcceptMission,
    PopupExitMission,
    CloseExitPopup,
    ExitMission,      // takes the exit handler
    ExitMissionDone,  // made by the exit handler itself
    // Main menu.
    MainMenuStart,
    OpenExitPanel,
    CloseExitPanel,
    OpenSetting,
    CloseSetting,
    CloseCarSel,
    OpenModePanel,
    CloseModeSel,
    ModeSet,
    ClosePlayerSel,
    CloseDailyReward,
    OpenAdPopup,
    CloseAdPopup,
    RewardGiven,
    EarnCoins,  // takes the coin reward
    ShowAd,     // takes the coin reward
    // Car showroom.
    SelectCar,
    CarTestDrive,  // takes the test-drive reward
    CarUnlockAd,   // takes the ad-unlock step
    // Garage character and face-mask screens.
    GarageTestDrive,  // takes the test drive
    GarageFreeBucks,  // takes the Bucks reward
    // UI widgets.
    FillAnimationEnable,
    FillAnimationDisable,
};

struct AdRequestRule {
    AdSite site;
    AdOperation operation;
    // Handed to the service so it can tell the moments apart (reporting, pacing).
    std::string_view placement;
};

// The ad plan. Interstitials go where play breaks anyway (menus closing, a mission starting,
// a reload, a warning answered); banners where the player stays on one screen for a while, the
// big one on pop-ups and panels that cover the game and hidden again when they close; actions
// a player repeats often (drive, switch, throw) only keep the standard banner up. Rewarded
// moments pay with a rewarded ad; leaving a mission only needs an ad of either kind to end.
// A connected service is expected to pace interstitials itself.
inline constexpr std::array AdRequestTable{
    AdRequestRule{AdSite::LoadingStart, AdOperation::ShowBigBanner, "loading_start"},
    AdRequestRule{AdSite::LoadingDisable, AdOperation::HideBigBanner, "loading_disable"},
    AdRequestRule{AdSite::GamePlayStart, AdOperation::ShowBanner, "gameplay_start"},
    AdRequestRule{AdSite::HideObjectivePanel, AdOperation::ShowInter, "gameplay_objective_hidden"},
    AdRequestRule{AdSite::DriveCar, AdOperation::ShowBanner, "gameplay_drive"},
    AdRequestRule{AdSite::SwitchCar, AdOperation::ShowBanner, "gameplay_switch_car"},
    AdRequestRule{AdSite::BallThrow, AdOperation::ShowBanner, "gameplay_ball_throw"},
    AdRequestRule{AdSite::RestPosition, AdOperation::ShowInter, "gameplay_reset_position"},
    AdRequestRule{AdSite::ReloadScene, AdOperation::ShowInter, "gameplay_reload"},
    AdRequestRule{AdSite::Pause, AdOperation::ShowBigBanner, "gameplay_pause"},
    AdRequestRule{AdSite::Resume, AdOperation::HideBigBanner, "gameplay_resume"},
    AdRequestRule{AdSite::RefilFuel, AdOperation::ShowInter, "gameplay_refuel"},
    AdRequestRule{AdSite::RefienDamage, AdOperation::ShowInter, "gameplay_repair"},
    AdRequestRule{AdSite::WaterEffect, AdOperation::ShowInter, "gameplay_water"},
    AdRequestRule{AdSite::AcceptMission, AdOperation::ShowInter, "mission_accept"},
    AdRequestRule{AdSite::PopupExitMission, AdOperation::ShowBigBanner, "mission_exit_popup_open"},
    AdRequestRule{AdSite::CloseExitPopup, AdOperation::HideBigBanner, "mission_exit_popup_close"},
    AdRequestRule{AdSite::ExitMission, AdOperation::ShowInter_Or_Rewarded, "mission_exit"},
    AdRequestRule{AdSite::ExitMissionDone, AdOperation::HideBigBanner, "mission_exit_done"},
    AdRequestRule{AdSite::MainMenuStart, AdOperation::ShowBanner, "menu_start"},
    AdRequestRule{AdSite::OpenExitPanel, AdOperation::ShowBigBanner, "menu_exit_open"},
    AdRequestRule{AdSite::CloseExitPanel, AdOperation::HideBigBanner, "menu_exit_close"},
    AdRequestRule{AdSite::OpenSetting, AdOperation::ShowBigBanner, "menu_settings_open"},
    AdRequestRule{AdSite::CloseSetting, AdOperation::HideBigBanner, "menu_settings_close"},
    AdRequestRule{AdSite::CloseCarSel, AdOperation::ShowInter, "menu_car_selection_close"},
    AdRequestRule{AdSite::OpenModePanel, AdOperation::ShowBigBanner, "menu_mode_open"},
    AdRequestRule{AdSite::CloseModeSel, AdOperation::HideBigBanner, "menu_mode_close"},
    AdRequestRule{AdSite::ModeSet, AdOperation::ShowInter, "menu_mode_chosen"},
    AdRequestRule{AdSite::ClosePlayerSel, AdOperation::ShowInter, "menu_player_selection_close"},
    AdRequestRule{AdSite::CloseDailyReward, AdOperation::ShowInter, "menu_daily_reward_close"},
    AdRequestRule{AdSite::OpenAdPopup, AdOperation::ShowBigBanner, "menu_ad_popup_open"},
    AdRequestRule{AdSite::CloseAdPopup, AdOperation::HideBigBanner, "menu_ad_popup_close"},
    AdRequestRule{AdSite::RewardGiven, AdOperation::HideBigBanner, "menu_ad_popup_reward_given"},
    AdRequestRule{AdSite::EarnCoins, AdOperation::ShowRewradedAd, "menu_earn_coins"},
    AdRequestRule{AdSite::ShowAd, AdOperation::ShowRewradedAd, "menu_ad_popup_reward"},
    AdRequestRule{AdSite::SelectCar, AdOperation::ShowInter, "car_select"},
    AdRequestRule{AdSite::CarTestDrive, AdOperation::ShowRewradedAd, "car_test_drive"},
    AdRequestRule{AdSite::CarUnlockAd, AdOperation::ShowRewradedAd, "car_unlock_ad"},
    AdRequestRule{AdSite::GarageTestDrive, AdOperation::ShowRewradedAd, "garage_test_drive"},
    AdRequestRule{AdSite::GarageFreeBucks, AdOperation::ShowRewradedAd, "garage_free_bucks"},
    AdRequestRule{AdSite::FillAnimationEnable, AdOperation::ShowBigBanner, "fill_bar_enable"},
    AdRequestRule{AdSite::FillAnimationDisable, AdOperation::HideBigBanner, "fill_bar_disable"},
};

constexpr const AdRequestRule& adRequestRule(AdSite site) {
    return AdRequestTable[static_cast<std::size_t>(site)];
}

// The moments whose caller hands over a reward handler.
constexpr bool siteTakesReward(AdSite site) {
    switch (site) {
        case AdSite::ExitMission:
        case AdSite::EarnCoins:
        case AdSite::ShowAd:
        case AdSite::CarTestDrive:
        case AdSite::CarUnlockAd:
        case AdSite::GarageTestDrive:
        case AdSite::GarageFreeBucks:
            return true;
        default:
            return false;
    }
}

namespace detail {
constexpr bool adRequestTableIsWellFormed() {
    for (std::size_t i = 0; i < AdRequestTable.size(); ++i) {
        const AdRequestRule& r = AdRequestTable[i];
        if (static_cast<std::size_t>(r.site) != i) return false;  // one row per site, in order
        if (r.placement.empty()) return false;
        if (r.operation == AdOperation::Send_Event) return false;  // events carry a name
        // A handler needs an ad that can call it back, and only a handler needs one.
        if (takesReward(r.operation) != siteTakesReward(r.site)) return false;
    }
    return true;
}
}  // namespace detail

static_assert(AdRequestTable.size() == static_cast<std::size_t>(AdSite::FillAnimationDisable) + 1);
static_assert(detail::adRequestTableIsWellFormed());

}  // namespace game
