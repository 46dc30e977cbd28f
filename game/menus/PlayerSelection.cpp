/*
 * Keeps two indices apart: CurrentIndex is the character being looked at, while the one stored
 * through ConstantValues is the character chosen for play. Browsing moves only the first and swaps
 * the model in view; Btn_SelectPlayer is what writes the second. Buying is handled here, but an ad
 * unlock runs in the base class's adUnlockStep, which calls back into the four storage overrides
 * at the end.
 */
#include "game/menus/PlayerSelection.h"

#include "engine/core/GameObject.h"
#include "game/core/AdManager.h"
#include "game/core/ConstantValues.h"
#include "game/menus/MainMenu.h"

namespace game {

void PlayerSelection::onEnable() {
    if (playerData.empty()) return;
    // Each showing starts from the stored choice, so a character merely browsed to last time is
    // forgotten.
    CurrentIndex = shownIndex(ConstantValues::currentPlayer(), count(), "character");
    ActiveCurrentPlayer();
    UpdateUiPanel();
}

bool PlayerSelection::isUnlocked(int index) const {
    // An index outside the list counts as locked, which also keeps Btn_SelectPlayer from storing a
    // choice while the list is empty.
    if (index < 0 || index >= count()) return false;
    return index == 0 || playerData[static_cast<std::size_t>(index)].defaultUnlock ||
           ConstantValues::Player_Unlock_Check(index);
}

void PlayerSelection::ActiveCurrentPlayer() {
    if (playerData.empty()) return;
    const int selected = shownIndex(ConstantValues::currentPlayer(), count(), "character");
    currentPlayer = playerData[static_cast<std::size_t>(selected)].Player;
    bringIntoView(currentPlayer.get());
}

void PlayerSelection::browse(int step) {
    if (playerData.empty()) return;
    CurrentIndex = stepped(CurrentIndex, step, count());
    currentPlayer = playerData[static_cast<std::size_t>(CurrentIndex)].Player;
    bringIntoView(currentPlayer.get());
    UpdateUiPanel();
}

void PlayerSelection::Btn_Next() {
    browse(1);
    click();
}

void PlayerSelection::Btn_Prev() {
    click();
    browse(-1);
}

void PlayerSelection::UpdateUiPanel() {
    if (playerData.empty()) return;
    // The subscript below relies on this result lying inside the list.
    CurrentIndex = shownIndex(CurrentIndex, count(), "character");
    const PlayerProp& who = playerData[static_cast<std::size_t>(CurrentIndex)];
    showName(who.name);
    showLockPanel(isUnlocked(CurrentIndex), who.PlayerPrice,
                  ConstantValues::AdCount_UnlockPlayer(CurrentIndex));
    setStats(who, playerSpecs);
}

void PlayerSelection::Btn_BuyBus() {
    if (playerData.empty() || isUnlocked(CurrentIndex)) return;
    const PlayerProp& who = playerData[static_cast<std::size_t>(CurrentIndex)];
    if (!affords(who.PlayerPrice)) return;
    // The unlock is stored before UpdateUiPanel runs, because the panel asks isUnlocked again to
    // swap the lock side for the unlocked one.
    ConstantValues::Player_Unlock(CurrentIndex);
    ConstantValues::Coins_Sub(who.PlayerPrice);
    UpdateUiPanel();
    celebratePurchase();
}

void PlayerSelection::Btn_SelectPlayer() {
    if (!isUnlocked(CurrentIndex)) return;
    ConstantValues::Player_Set(CurrentIndex);
    click();
    ActiveCurrentPlayer();
}

void PlayerSelection::Btn_TestDrive() {
    click();
    AdManager* ads = AdManager::instance;
    // Character 0 is owned, and 0 stored as the trial means none.
    if (!ads || CurrentIndex <= 0 || CurrentIndex >= count()) return;
    // Copied because the reward arrives later, when CurrentIndex may already point at another
    // character.
    const int index = CurrentIndex;
    ads->ShowRewradedAd(rewardOnce([index] {
        ConstantValues::Set_Test_Player_Index(index);
        if (MainMenu::instance) MainMenu::instance->Btn_Open_ModePanel();
    }));
}

void PlayerSelection::Btn_Unlock_Ad() {
    AdManager* ads = AdManager::instance;
    if (!ads || isUnlocked(CurrentIndex)) return;
    const int index = CurrentIndex;
    // The index is fixed at the press; adUnlockStep compares it with CurrentIndex to decide
    // whether the screen needs updating.
    ads->ShowRewradedAd(rewardOnce([this, index] { adUnlockStep(index); }));
}

void PlayerSelection::storeUnlock(int index) {
    ConstantValues::Player_Unlock(index);
}
int PlayerSelection::adCount(int index) const {
    return ConstantValues::AdCount_UnlockPlayer(index);
}
void PlayerSelection::addAd(int index) {
    ConstantValues::AdCount_PLayer_Inc(index);
}
void PlayerSelection::deleteAds(int index) {
    ConstantValues::AdUnlock__PLayer_PrefesDel(index);
}

}  // namespace game
