/*
 * Builds the full text of a settings key and reads typed values from the store, passing the key's
 * own default along with it. The indexed read goes through forItem, so it shares that method's
 * check of the form. The asserts vanish when NDEBUG is defined, and a key of the wrong form then
 * gives a wrong text unnoticed.
 */
#include "game/core/StoredKeys.h"

#include <cassert>

#include "engine/store/SettingsStore.h"

namespace game {

std::string StoredKey::forItem(int index) const {
    assert(form == KeyForm::Prefix);
    return std::string(text) + std::to_string(index);
}

// No separator is added: "Spin" with LastClaimTime gives "SpinlastClaimTime".
std::string StoredKey::forName(std::string_view name) const {
    assert(form == KeyForm::Suffix);
    return std::string(name) + std::string(text);
}

int StoredKey::readInt(const engine::SettingsStore& store) const {
    assert(form == KeyForm::Single);
    return store.getInt(text, intDefault);
}

int StoredKey::readInt(const engine::SettingsStore& store, int index) const {
    return store.getInt(forItem(index), intDefault);
}

float StoredKey::readFloat(const engine::SettingsStore& store) const {
    assert(form == KeyForm::Single);
    return store.getFloat(text, floatDefault);
}

std::string StoredKey::readString(const engine::SettingsStore& store) const {
    return store.getString(text, stringDefault);
}

namespace StoredKeys {

namespace {
// Copies of the header's constants; a key declared there must be added here by hand, since nothing
// checks that the two agree. Texts are not unique: GarageSound repeats Sound's and GarageMusic
// repeats Music's.
constexpr StoredKey AllKeys[] = {
    Lvl,
    Mode,
    Car,
    SelCar,
    TestDriveCar,
    Player,
    SelPlayer,
    TryPlayer,
    Dog,
    SelDog,
    AdUnlockCarCount,
    AdUnlockPlayerCount,
    Coins,
    Control,
    Graphic,
    Booster,
    GrantRewards,
    FisrtLaunch,
    RoomUnlocked,
    Bucks,
    LoadInterstitialAD,
    BgCounter,
    PreviousNumber,
    BgCounterReset,
    NewUser,
    ComingFromSpinWheel,
    PlayerAge,
    PlayerName,
    StoreAddress,
    DeveloperId,
    Sound,
    SoundVol,
    Music,
    MusicVol,
    Sounds,
    GarageSound,
    GarageMusic,
    BGM,
    CH,
    CurrentActiveCH,
    Mask,
    CurrentActiveMask,
    DailyRewardLastClaimedDate,
    DailyRewardPrevDay,
    DailyRewardCollected,
    DailyRewardDayBegun,
    SpinWheelLastClaimedDate,
    SpinWheelPrevDay,
    SpinWheelCollected,
    RemaingSpin,
    CoinsCount,
    LevelPoints,
    SpinHandAnim,
    Hidebtn,
    LastClaimTime,
    MyRewardKey,
    DailyRewardsPackageLastClaim,
    DailyRewardsPackageDay,
    WindowWidth,
    WindowHeight,
    WindowX,
    WindowY,
    WindowFullscreen,
    KeysHintShown,
    Binding,
};
}  // namespace

// The span views static storage, so it stays valid after the call.
std::span<const StoredKey> all() {
    return AllKeys;
}

}  // namespace StoredKeys

}  // namespace game
