/*
 * Maps each piece of player progress to an integer under a stored key. The public methods pair a
 * key from StoredKeys with one of the private helpers, and those helpers alone touch the store and
 * handle its absence. Single values use the key's own text, while per-car, per-character and
 * per-dog values use a key built from the item's index. Changes to balances and counters are a
 * read followed by a write, with the arithmetic clamped to the int range.
 */
#include "game/core/ConstantValues.h"

#include <limits>

#include "engine/store/SettingsStore.h"

namespace game {

namespace {

// Balances and counters stop at the ends of the int range instead of wrapping around.
int saturatingAdd(int a, int b) {
    int sum = 0;
    // The builtin returns true on overflow, and detects it without the undefined behaviour of a
    // plain signed addition.
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    // A sum overflows only when both operands have the same sign, so the sign of b tells which end
    // was passed. With a 32-bit int, 2147483600 + 100 gives 2147483647.
    return b > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
}

int saturatingSub(int a, int b) {
    int difference = 0;
    if (!__builtin_sub_overflow(a, b, &difference)) return difference;
    // The test is the reverse of the one for addition: subtracting a negative number can only
    // overflow upwards, and subtracting a positive one only downwards. A b of 0 never gets here.
    return b < 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
}

}  // namespace

// Not owned: nothing here deletes the store, so it has to outlive the binding or be unbound with
// nullptr first.
engine::SettingsStore* ConstantValues::store_ = nullptr;

void ConstantValues::bindStore(engine::SettingsStore* store) {
    store_ = store;
}

int ConstantValues::read(const StoredKey& key) {
    return store_ ? key.readInt(*store_) : key.intDefault;
}

// The default belongs to the key, so without a store every index gives the same value.
int ConstantValues::readItem(const StoredKey& key, int index) {
    return store_ ? key.readInt(*store_, index) : key.intDefault;
}

void ConstantValues::write(const StoredKey& key, int value) {
    if (store_) store_->setInt(key.text, value);
}

void ConstantValues::writeItem(const StoredKey& key, int index, int value) {
    if (store_) store_->setInt(key.forItem(index), value);
}

// Without a store the answer is false, so every item then counts as locked.
bool ConstantValues::hasItem(const StoredKey& key, int index) {
    return store_ && store_->hasKey(key.forItem(index));
}

void ConstantValues::erase(const StoredKey& key) {
    if (store_) store_->deleteKey(key.text);
}

void ConstantValues::eraseItem(const StoredKey& key, int index) {
    if (store_) store_->deleteKey(key.forItem(index));
}

int ConstantValues::lvlCurrent() {
    return read(StoredKeys::Lvl);
}
void ConstantValues::lvlset(int lvlId) {
    write(StoredKeys::Lvl, lvlId);
}
// The stored level is the highest one open: with 3 stored, levels 0 to 3 pass and 4 does not.
bool ConstantValues::lvl_is_Unlocked(int lvlid) {
    return lvlCurrent() >= lvlid;
}

int ConstantValues::modeNum() {
    return read(StoredKeys::Mode);
}
void ConstantValues::Mode_Set(int modeNo) {
    write(StoredKeys::Mode, modeNo);
}

int ConstantValues::currentCar() {
    return read(StoredKeys::SelCar);
}
void ConstantValues::Car_Set(int selectedCar) {
    write(StoredKeys::SelCar, selectedCar);
}
bool ConstantValues::Car_Unlock_Check(int CarId) {
    return hasItem(StoredKeys::Car, CarId);
}
// Unlocking again just rewrites the same flag. Car_Unlock_Check looks for the key alone, so
// writing 0 here would unlock the car too.
void ConstantValues::Car_Unlock(int CarId) {
    writeItem(StoredKeys::Car, CarId, 1);
}

int ConstantValues::currentTestDriveCar() {
    return read(StoredKeys::TestDriveCar);
}
void ConstantValues::Set_TestDriveIndex(int testDriveIndex) {
    write(StoredKeys::TestDriveCar, testDriveIndex);
}
// A test drive takes precedence over the selection without changing it: with test car 4 and
// selected car 2 the result is 4, and once the test value is 0 it is 2 again. Negative values also
// fall back to the selection.
int ConstantValues::Get_TestDriveIndex() {
    const int testDrive = currentTestDriveCar();
    return testDrive > 0 ? testDrive : currentCar();
}

int ConstantValues::currentPlayer() {
    return read(StoredKeys::SelPlayer);
}
void ConstantValues::Player_Set(int playerId) {
    write(StoredKeys::SelPlayer, playerId);
}
bool ConstantValues::Player_Unlock_Check(int PlayerId) {
    return hasItem(StoredKeys::Player, PlayerId);
}
void ConstantValues::Player_Unlock(int PlayerId) {
    writeItem(StoredKeys::Player, PlayerId, 1);
}

int ConstantValues::currentTestDrivePlayer() {
    return read(StoredKeys::TryPlayer);
}
void ConstantValues::Set_Test_Player_Index(int testIndex) {
    write(StoredKeys::TryPlayer, testIndex);
}
// Same rule as Get_TestDriveIndex, so character 0 cannot be tried out either.
int ConstantValues::Get_TestPlayerIndex() {
    const int trial = currentTestDrivePlayer();
    return trial > 0 ? trial : currentPlayer();
}
// Both trials end together; the selected car and character are stored under other keys and stay as
// they are.
void ConstantValues::DeleteTestValues() {
    erase(StoredKeys::TryPlayer);
    erase(StoredKeys::TestDriveCar);
}

int ConstantValues::dogSelected() {
    return read(StoredKeys::SelDog);
}
void ConstantValues::Dog_Set(int dogId) {
    write(StoredKeys::SelDog, dogId);
}
bool ConstantValues::Dog_Unlock_Check(int dogId) {
    return hasItem(StoredKeys::Dog, dogId);
}
void ConstantValues::Dog_Unlock(int dogId) {
    writeItem(StoredKeys::Dog, dogId, 1);
}

int ConstantValues::AdCount_UnlockCar(int carIndex) {
    return readItem(StoredKeys::AdUnlockCarCount, carIndex);
}
// Each car has its own counter, so ads watched for one do not count toward another. Nothing is
// unlocked here, whatever the count reaches.
void ConstantValues::AdCount_Car_Inc(int carIndex) {
    writeItem(StoredKeys::AdUnlockCarCount, carIndex,
              saturatingAdd(AdCount_UnlockCar(carIndex), 1));
}
// Removes the counter only; the car's unlock flag is under a different key and stays.
void ConstantValues::AdUnlock_PrefesDel(int carIndex) {
    eraseItem(StoredKeys::AdUnlockCarCount, carIndex);
}
int ConstantValues::AdCount_UnlockPlayer(int playerIndex) {
    return readItem(StoredKeys::AdUnlockPlayerCount, playerIndex);
}
void ConstantValues::AdCount_PLayer_Inc(int playerIndex) {
    writeItem(StoredKeys::AdUnlockPlayerCount, playerIndex,
              saturatingAdd(AdCount_UnlockPlayer(playerIndex), 1));
}
void ConstantValues::AdUnlock__PLayer_PrefesDel(int playerIndex) {
    eraseItem(StoredKeys::AdUnlockPlayerCount, playerIndex);
}

int ConstantValues::CoinsTotal() {
    return read(StoredKeys::Coins);
}
void ConstantValues::Coins_Add(int coinValue) {
    write(StoredKeys::Coins, saturatingAdd(CoinsTotal(), coinValue));
}
// A balance of 100 less 150 is stored as -50; clamping happens only at the ends of the int range.
void ConstantValues::Coins_Sub(int coinValue) {
    write(StoredKeys::Coins, saturatingSub(CoinsTotal(), coinValue));
}

int ConstantValues::ControlIndex() {
    return read(StoredKeys::Control);
}
void ConstantValues::set_ControlIndex(int value) {
    write(StoredKeys::Control, value);
}
void ConstantValues::SetControlIndex(int controlId) {
    set_ControlIndex(controlId);
}

bool ConstantValues::GrantRewards() {
    // Exactly 1 means on, so any other stored number reads as off.
    return read(StoredKeys::GrantRewards) == 1;
}
void ConstantValues::set_GrantRewards(bool on) {
    write(StoredKeys::GrantRewards, on ? 1 : 0);
}

int ConstantValues::graphicCurrent() {
    return read(StoredKeys::Graphic);
}
void ConstantValues::set_graphicCurrent(int value) {
    write(StoredKeys::Graphic, value);
}
void ConstantValues::GraphicSet(int graphicIndex) {
    set_graphicCurrent(graphicIndex);
}

int ConstantValues::boostCount() {
    return read(StoredKeys::Booster);
}
void ConstantValues::boostAdd(int addBooster) {
    write(StoredKeys::Booster, saturatingAdd(boostCount(), addBooster));
}
// The first use with no stored count starts from the default of 2 and writes 1, after which the
// key exists.
void ConstantValues::boosterUse() {
    write(StoredKeys::Booster, saturatingSub(boostCount(), 1));
}
// Brings back the default count rather than leaving the player with none.
void ConstantValues::boosterPrefsDelete() {
    erase(StoredKeys::Booster);
}

}  // namespace game
