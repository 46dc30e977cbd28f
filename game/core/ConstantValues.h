#pragma once

#include <string_view>

#include "game/core/StoredKeys.h"

namespace engine {
class SettingsStore;
}

namespace game {

// The player's lasting progress: coins, unlocked and selected cars and characters, test
// drives, ad-unlock counters, level, mode, control scheme, graphics level and boosters.
// Holds nothing itself: every call reads or writes the bound settings store, so two reads in
// a row ask the store twice. Unbound (a scene run on its own before the app binds one), reads
// give the defaults and writes do nothing. Setters of the properties that have one are named
// set_<property>.
class ConstantValues {
public:
    ConstantValues() = delete;

    // The app binds its store at start; nullptr unbinds.
    static void bindStore(engine::SettingsStore* store);
    static engine::SettingsStore* boundStore() { return store_; }

    static constexpr std::string_view LvlKey = StoredKeys::Lvl.text;
    static constexpr std::string_view ModeKey = StoredKeys::Mode.text;
    static constexpr std::string_view CarKey = StoredKeys::Car.text;
    static constexpr std::string_view SelCarKey = StoredKeys::SelCar.text;
    static constexpr std::string_view TestDriveCarKey = StoredKeys::TestDriveCar.text;
    static constexpr std::string_view PlayerKey = StoredKeys::Player.text;
    static constexpr std::string_view SelPlayerKey = StoredKeys::SelPlayer.text;
    static constexpr std::string_view TryPlayerKey = StoredKeys::TryPlayer.text;
    static constexpr std::string_view DogKey = StoredKeys::Dog.text;
    static constexpr std::string_view SelDogKey = StoredKeys::SelDog.text;
    static constexpr std::string_view AdUnlockCarCountKey = StoredKeys::AdUnlockCarCount.text;
    static constexpr std::string_view AdUnlockPlayerCountKey = StoredKeys::AdUnlockPlayerCount.text;
    static constexpr std::string_view CoinsKey = StoredKeys::Coins.text;
    static constexpr std::string_view ControlKey = StoredKeys::Control.text;
    static constexpr std::string_view GraphicKey = StoredKeys::Graphic.text;
    static constexpr std::string_view BoosterKey = StoredKeys::Booster.text;

    // Levels. A level is playable when its index is not above the stored one; 0 always is.
    static int lvlCurrent();
    static void lvlset(int lvlId);  // replaces, so it may lower the playable range
    static bool lvl_is_Unlocked(int lvlid);

    static int modeNum();
    static void Mode_Set(int modeNo);

    // Cars. Unlock flags are presence flags: what the key holds does not matter.
    static int currentCar();
    static void Car_Set(int selectedCar);
    static bool Car_Unlock_Check(int CarId);
    static void Car_Unlock(int CarId);

    // 0 means no test drive, so car 0 cannot be test-driven: the selected car comes instead.
    static int currentTestDriveCar();
    static void Set_TestDriveIndex(int testDriveIndex);
    static int Get_TestDriveIndex();

    static int currentPlayer();
    static void Player_Set(int playerId);
    static bool Player_Unlock_Check(int PlayerId);
    static void Player_Unlock(int PlayerId);

    static int currentTestDrivePlayer();
    static void Set_Test_Player_Index(int testIndex);
    static int Get_TestPlayerIndex();
    // Ends the trial character and the test-drive car.
    static void DeleteTestValues();

    static int dogSelected();
    static void Dog_Set(int dogId);
    static bool Dog_Unlock_Check(int dogId);
    static void Dog_Unlock(int dogId);

    // Ads watched toward unlocking a car or character.
    static int AdCount_UnlockCar(int carIndex);
    static void AdCount_Car_Inc(int carIndex);
    static void AdUnlock_PrefesDel(int carIndex);
    static int AdCount_UnlockPlayer(int playerIndex);
    static void AdCount_PLayer_Inc(int playerIndex);
    static void AdUnlock__PLayer_PrefesDel(int playerIndex);

    // No lower bound: callers compare the balance with the price first.
    static int CoinsTotal();
    static void Coins_Add(int coinValue);
    static void Coins_Sub(int coinValue);

    static int ControlIndex();
    static void set_ControlIndex(int value);
    static void SetControlIndex(int controlId);

    static int graphicCurrent();
    static void set_graphicCurrent(int value);
    static void GraphicSet(int graphicIndex);

    // Rewarded ads granted at once without an ad service; off while absent.
    static bool GrantRewards();
    static void set_GrantRewards(bool on);

    // 2 while the key is absent.
    static int boostCount();
    static void boostAdd(int addBooster);
    static void boosterUse();
    static void boosterPrefsDelete();

private:
    static int read(const StoredKey& key);
    static int readItem(const StoredKey& key, int index);
    static void write(const StoredKey& key, int value);
    static void writeItem(const StoredKey& key, int index, int value);
    static bool hasItem(const StoredKey& key, int index);
    static void erase(const StoredKey& key);
    static void eraseItem(const StoredKey& key, int index);

    static engine::SettingsStore* store_;
};

}  // namespace game
