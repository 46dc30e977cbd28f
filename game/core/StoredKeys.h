#pragma once

#include <span>
#include <string>
#include <string_view>

namespace engine {
class SettingsStore;
}

namespace game {

enum class KeyType {
    Int,
    Float,
    String,
    Unknown,  // only ever deleted: the game never looks at what it holds
};

enum class KeyForm {
    Single,  // the text alone
    Prefix,  // text followed by an item index: "Car_12"
    Suffix,  // a name followed by the text: "Spin" + "lastClaimTime"
};

// One key of the settings store with its type and the value a read yields when it is absent.
// Keys that the game only tests for presence, or never reads, carry a default of 0.
struct StoredKey {
    std::string_view text;
    KeyType type;
    KeyForm form = KeyForm::Single;
    int intDefault = 0;
    float floatDefault = 0.0f;
    std::string_view stringDefault = {};

    // Prefix keys: the text and the index in plain decimal ("Car_" and 12 give "Car_12").
    std::string forItem(int index) const;
    // Suffix keys: the name and then the text.
    std::string forName(std::string_view name) const;

    // Typed reads that fall back on this key's default.
    int readInt(const engine::SettingsStore& store) const;
    int readInt(const engine::SettingsStore& store, int index) const;
    float readFloat(const engine::SettingsStore& store) const;
    std::string readString(const engine::SettingsStore& store) const;
};

// Every key the game keeps in the settings store; the one place where key texts are written.
namespace StoredKeys {

// Progress (read and written through ConstantValues).
inline constexpr StoredKey Lvl{"Lvl_", KeyType::Int};
inline constexpr StoredKey Mode{"Mode_", KeyType::Int};
inline constexpr StoredKey Car{"Car_", KeyType::Int, KeyForm::Prefix};  // presence = unlocked
inline constexpr StoredKey SelCar{"Sel_Car_", KeyType::Int};
inline constexpr StoredKey TestDriveCar{"Test_Drive_Car_", KeyType::Int};     // 0 means none
inline constexpr StoredKey Player{"Player_", KeyType::Int, KeyForm::Prefix};  // presence
inline constexpr StoredKey SelPlayer{"Sel_Player_", KeyType::Int};
inline constexpr StoredKey TryPlayer{"Try_Player_", KeyType::Int};      // 0 means none
inline constexpr StoredKey Dog{"Dog_", KeyType::Int, KeyForm::Prefix};  // presence
inline constexpr StoredKey SelDog{"Sel_Dog_", KeyType::Int};
inline constexpr StoredKey AdUnlockCarCount{"AdUnlock_Car_Count_", KeyType::Int, KeyForm::Prefix};
inline constexpr StoredKey AdUnlockPlayerCount{"AdUnlock_Player_Count_", KeyType::Int,
                                               KeyForm::Prefix};
inline constexpr StoredKey Coins{"Coins_", KeyType::Int};
inline constexpr StoredKey Control{"Control_", KeyType::Int};
inline constexpr StoredKey Graphic{"Graphic_", KeyType::Int};
inline constexpr StoredKey Booster{"Booster_", KeyType::Int, KeyForm::Single, 2};
// 1: the ad facade grants every rewarded request at once (for players without an ad service).
inline constexpr StoredKey GrantRewards{"Grant_Rewards", KeyType::Int};

// Application manager.
inline constexpr StoredKey FisrtLaunch{"FisrtLaunch", KeyType::Int};  // presence
inline constexpr StoredKey RoomUnlocked{"RoomUnlocked", KeyType::Int};
inline constexpr StoredKey Bucks{"Bucks", KeyType::Int};
inline constexpr StoredKey LoadInterstitialAD{"loadInterstitialAD", KeyType::Int};
inline constexpr StoredKey BgCounter{"BgCounter", KeyType::Unknown};
inline constexpr StoredKey PreviousNumber{"PreviousNumber", KeyType::Unknown};
inline constexpr StoredKey BgCounterReset{"BgCounterReset", KeyType::Int};
inline constexpr StoredKey NewUser{"NewUser_", KeyType::Int};  // presence

// Menus.
inline constexpr StoredKey ComingFromSpinWheel{"ComingFrom_SpinWheel", KeyType::Int};  // presence
inline constexpr StoredKey PlayerAge{"PlayerAge", KeyType::String};
inline constexpr StoredKey PlayerName{"PlayerName", KeyType::String};
// Where the rate and more-games buttons lead; settings so a release for another store needs no
// new build.
inline constexpr StoredKey StoreAddress{"Store_Address", KeyType::String, KeyForm::Single, 0, 0.0f,
                                        "https://play.google.com"};
inline constexpr StoredKey DeveloperId{"Developer_Id", KeyType::String, KeyForm::Single, 0, 0.0f,
                                       "cityroam"};

// Sound. "Sound" and "Music" each serve two readers with their own type or default; the store
// keeps one value per key, so the last writer decides what the other reads.
inline constexpr StoredKey Sound{"Sound", KeyType::Int, KeyForm::Single, 1};
inline constexpr StoredKey SoundVol{"Sound_Vol", KeyType::Float, KeyForm::Single, 0, 1.0f};
inline constexpr StoredKey Music{"Music", KeyType::Int, KeyForm::Single, 1};
inline constexpr StoredKey MusicVol{"Music_Vol", KeyType::Float, KeyForm::Single, 0, 0.5f};

// Garage screens.
inline constexpr StoredKey Sounds{"Sounds", KeyType::Int};
inline constexpr StoredKey GarageSound{Sound.text, KeyType::Float, KeyForm::Single, 0, 1.0f};
inline constexpr StoredKey GarageMusic{Music.text, KeyType::Int};
inline constexpr StoredKey BGM{"BGM", KeyType::Float};
inline constexpr StoredKey CH{"CH", KeyType::Int, KeyForm::Prefix};
inline constexpr StoredKey CurrentActiveCH{"CurrentActiveCH", KeyType::Int};
inline constexpr StoredKey Mask{"Mask", KeyType::Int, KeyForm::Prefix};
inline constexpr StoredKey CurrentActiveMask{"CurrentActiveMask", KeyType::Int};

// Rewards.
inline constexpr StoredKey DailyRewardLastClaimedDate{"DailyReward_Last_Claimed_Date",
                                                      KeyType::String};
inline constexpr StoredKey DailyRewardPrevDay{"DailyReward_Prev_Day_", KeyType::Int};
inline constexpr StoredKey DailyRewardCollected{"DailyReward_Collected_", KeyType::Int};
// The calendar entry offered on the day last begun: a second showing that day offers it again.
inline constexpr StoredKey DailyRewardDayBegun{"DailyReward_Day_Begun", KeyType::Int};
inline constexpr StoredKey SpinWheelLastClaimedDate{"SpinWheel_Last_Claimed_Date", KeyType::String};
inline constexpr StoredKey SpinWheelPrevDay{"SpinWheel_Prev_Day_", KeyType::Int};
inline constexpr StoredKey SpinWheelCollected{"SpinWheel_Collected_", KeyType::Int};
inline constexpr StoredKey RemaingSpin{"Remaing_Spin", KeyType::Int, KeyForm::Single, 1};
inline constexpr StoredKey CoinsCount{"COINS_COUNT", KeyType::Int};
inline constexpr StoredKey LevelPoints{"LevelPoints", KeyType::Int};
inline constexpr StoredKey SpinHandAnim{"SpinHandAnim", KeyType::Int};
inline constexpr StoredKey Hidebtn{"Hidebtn", KeyType::Int};
inline constexpr StoredKey LastClaimTime{"lastClaimTime", KeyType::String, KeyForm::Suffix};
inline constexpr StoredKey MyRewardKey{"MY_REWARD_KEY", KeyType::Int};
// The daily-rewards package's own: the local date of its last claim and the day that claim took.
inline constexpr StoredKey DailyRewardsPackageLastClaim{"DailyRewardsPackage_LastClaim",
                                                        KeyType::String};
inline constexpr StoredKey DailyRewardsPackageDay{"DailyRewardsPackage_Day", KeyType::Int};

// The desktop window as the player left it: the windowed size and place (kept while in full
// screen, so leaving it comes back to them) and whether it was in full screen.
inline constexpr StoredKey WindowWidth{"Window_Width", KeyType::Int};  // presence = remembered
inline constexpr StoredKey WindowHeight{"Window_Height", KeyType::Int};
inline constexpr StoredKey WindowX{"Window_X", KeyType::Int};
inline constexpr StoredKey WindowY{"Window_Y", KeyType::Int};
inline constexpr StoredKey WindowFullscreen{"Window_Fullscreen", KeyType::Int};
// Presence: the "F1: keys" hint of the first play has been shown.
inline constexpr StoredKey KeysHintShown{"Keys_Hint_Shown", KeyType::Int};
// The keys and pad buttons a player bound to an action, joined by commas ("i,pad a"); the
// action's name comes first: "throttle_Binding". Absent: the key map's defaults.
inline constexpr StoredKey Binding{"_Binding", KeyType::String, KeyForm::Suffix};

// All of the above, in this order.
std::span<const StoredKey> all();

}  // namespace StoredKeys

}  // namespace game
