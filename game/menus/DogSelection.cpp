/*
 * Runs the dog showroom: CurrentIndex is the dog in view, and the stored selection changes only
 * when a dog is bought or picked. ActiveCurrentDog() shows the stored dog, while browse() shows
 * the next or previous one and redraws the panel. An empty list leaves the panel untouched.
 */
#include "game/menus/DogSelection.h"

#include "engine/core/GameObject.h"
#include "game/core/ConstantValues.h"

namespace game {

void DogSelection::onEnable() {
    if (dogData.empty()) return;
    CurrentIndex = shownIndex(ConstantValues::dogSelected(), count(), "dog");
    ActiveCurrentDog();
    UpdateUiPanel();
}

// Dog 0 and those marked defaultUnlock need no stored flag; an index outside the list is locked.
bool DogSelection::isUnlocked(int index) const {
    if (index < 0 || index >= count()) return false;
    return index == 0 || dogData[static_cast<std::size_t>(index)].defaultUnlock ||
           ConstantValues::Dog_Unlock_Check(index);
}

void DogSelection::storeUnlock(int index) {
    ConstantValues::Dog_Unlock(index);
}

void DogSelection::ActiveCurrentDog() {
    if (dogData.empty()) return;
    const int selected = shownIndex(ConstantValues::dogSelected(), count(), "dog");
    currentDog = dogData[static_cast<std::size_t>(selected)].Player;
    bringIntoView(currentDog.get());
}

void DogSelection::browse(int step) {
    if (dogData.empty()) return;
    CurrentIndex = stepped(CurrentIndex, step, count());
    currentDog = dogData[static_cast<std::size_t>(CurrentIndex)].Player;
    bringIntoView(currentDog.get());
    UpdateUiPanel();
    click();
}

void DogSelection::Btn_NextDog() {
    browse(1);
}

void DogSelection::Btn_PrevDog() {
    browse(-1);
}

void DogSelection::UpdateUiPanel() {
    if (dogData.empty()) return;
    CurrentIndex = shownIndex(CurrentIndex, count(), "dog");
    const PlayerProp& dog = dogData[static_cast<std::size_t>(CurrentIndex)];
    showName(dog.name);
    // The 0 stands where the car showroom passes its count of watched ads; dogs have none.
    showLockPanel(isUnlocked(CurrentIndex), dog.PlayerPrice, 0);
    setStats(dog, dogSpecs);
}

void DogSelection::Btn_BuyDog() {
    if (dogData.empty() || isUnlocked(CurrentIndex)) return;
    const PlayerProp& dog = dogData[static_cast<std::size_t>(CurrentIndex)];
    if (!affords(dog.PlayerPrice)) return;
    // Unlock, payment and selection are all stored before the panel is redrawn from them.
    ConstantValues::Dog_Unlock(CurrentIndex);
    ConstantValues::Coins_Sub(dog.PlayerPrice);
    ConstantValues::Dog_Set(CurrentIndex);
    UpdateUiPanel();
    celebratePurchase();
}

void DogSelection::Btn_SelectDog() {
    if (!isUnlocked(CurrentIndex)) return;
    // Stored first, because ActiveCurrentDog() reads the selection back from there.
    ConstantValues::Dog_Set(CurrentIndex);
    click();
    ActiveCurrentDog();
}

}  // namespace game
