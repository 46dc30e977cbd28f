/*
 * Runs the car showroom on two separate indices: CurrentIndex is the car being looked at, while
 * the stored current car is the one selected. Browsing moves only the first; buying and selecting
 * write the second. ActiveCurrentCar() goes back to the stored car, and UpdateUiPanel() redraws
 * the name, lock panel and stats for the viewed one.
 */
#include "game/menus/CarSelection.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/core/AdManager.h"
#include "game/core/ConstantValues.h"
#include "game/menus/MainMenu.h"

namespace game {

void CarSelection::onEnable() {
    if (carData.empty()) return;
    CurrentIndex = shownIndex(ConstantValues::currentCar(), count(), "car");
    ActiveCurrentCar();
    UpdateUiPanel();
}

// An index outside the list counts as locked, which also keeps SelectCar() from storing it.
bool CarSelection::isUnlocked(int index) const {
    if (index < 0 || index >= count()) return false;
    return index == 0 || carData[static_cast<std::size_t>(index)].defaultUnlock ||
           ConstantValues::Car_Unlock_Check(index);
}

void CarSelection::ActiveCurrentCar() {
    if (carData.empty()) return;
    const int selected = shownIndex(ConstantValues::currentCar(), count(), "car");
    currentCar = carData[static_cast<std::size_t>(selected)].Player;
    bringIntoView(currentCar.get());
}

void CarSelection::HideCars() {
    if (carPar) carPar->setActive(!carPar->activeSelf());
}

void CarSelection::browse(int step) {
    if (carData.empty()) return;
    // Taken before the offset is first applied below, so these are the scene's own places. A
    // change in the number of cars takes them again.
    if (homes_.size() != carData.size()) {
        homes_.clear();
        for (const CarProp& c : carData)
            homes_.push_back(c.Player ? c.Player->transform().localPosition() : engine::Vec3{});
    }
    CurrentIndex = stepped(CurrentIndex, step, count());
    const auto i = static_cast<std::size_t>(CurrentIndex);
    currentCar = carData[i].Player;
    // Set, not added: a model visited again stands where it stood the first time.
    if (currentCar) currentCar->transform().setLocalPosition(homes_[i] + offset);
    bringIntoView(currentCar.get());
    UpdateUiPanel();
}

void CarSelection::Btn_Next() {
    browse(1);
    click();
}

void CarSelection::Btn_Prev() {
    click();
    browse(-1);
}

void CarSelection::UpdateUiPanel() {
    if (carData.empty()) return;
    CurrentIndex = shownIndex(CurrentIndex, count(), "car");
    const CarProp& car = carData[static_cast<std::size_t>(CurrentIndex)];
    showName(car.name);
    showLockPanel(isUnlocked(CurrentIndex), car.PlayerPrice,
                  ConstantValues::AdCount_UnlockCar(CurrentIndex));
    SetProps();
}

void CarSelection::SetProps() {
    if (carData.empty()) return;
    const CarProp& car = carData[static_cast<std::size_t>(CurrentIndex)];
    // The bar maps 50..350 km/h to 0..1: 200 gives 150 / 300 = 0.5, and 20 is clamped to 0. The
    // number beside it stays the raw speed, while the other three are shown as percentages, 0.8 as
    // 80.
    const float targets[] = {std::clamp((car.topSpeed - 50.0f) / 300.0f, 0.0f, 1.0f), car.power,
                             car.brake, car.drift};
    const double shown[] = {car.topSpeed, car.power * 100.0, car.brake * 100.0,
                            car.drift * 100.0};
    setStats(carSpecs, targets, shown);
}

void CarSelection::Btn_BuyBus() {
    if (carData.empty() || isUnlocked(CurrentIndex)) return;
    const CarProp& car = carData[static_cast<std::size_t>(CurrentIndex)];
    // MainMenu::Btn_Close_NotEnoughCoisn() turns the garage input on again.
    if (!affords(car.PlayerPrice)) {
        // Drags behind the pop-up must not turn the view.
        if (MainMenu::instance) MainMenu::instance->setGarageInput(false);
        return;
    }
    // The unlock is stored before UpdateUiPanel(), whose isUnlocked() call reads it back.
    ConstantValues::Car_Unlock(CurrentIndex);
    ConstantValues::Coins_Sub(car.PlayerPrice);
    ConstantValues::Car_Set(CurrentIndex);
    UpdateUiPanel();
    celebratePurchase();
}

void CarSelection::SelectCar() {
    if (!isUnlocked(CurrentIndex)) return;
    ConstantValues::Car_Set(CurrentIndex);
    click();
    // The delayed call reads the stored car when it runs, so after two quick selections it shows
    // the later one.
    invokeAfter("ActiveCurrentCar", SelectShowDelay, [this] { ActiveCurrentCar(); });
    if (AdManager::instance) AdManager::instance->Request(AdSite::SelectCar);
}

void CarSelection::Btn_TestDrive() {
    click();
    AdManager* ads = AdManager::instance;
    // Car 0 is owned, and 0 stored as the test drive means none.
    if (!ads || CurrentIndex <= 0 || CurrentIndex >= count()) return;
    // Copied, because CurrentIndex may have moved on by the time the video has been watched.
    const int index = CurrentIndex;
    ads->Request(AdSite::CarTestDrive, rewardOnce([index] {
                     ConstantValues::Set_TestDriveIndex(index);
                     // The trial carries on to the character panel, as the next step towards play.
                     if (MainMenu::instance) MainMenu::instance->Btn_Open_PlayerSel();
                 }));
}

void CarSelection::Btn_Unlock_Ad() {
    AdManager* ads = AdManager::instance;
    if (!ads || isUnlocked(CurrentIndex)) return;
    const int index = CurrentIndex;
    ads->Request(AdSite::CarUnlockAd, rewardOnce([this, index] { adUnlockStep(index); }));
}

// These four overrides give Showroom the car's own stored unlock flag and ad count;
// UpdateUiPanel() passes the same count to the lock panel.
void CarSelection::storeUnlock(int index) {
    ConstantValues::Car_Unlock(index);
}
int CarSelection::adCount(int index) const {
    return ConstantValues::AdCount_UnlockCar(index);
}
void CarSelection::addAd(int index) {
    ConstantValues::AdCount_Car_Inc(index);
}
void CarSelection::deleteAds(int index) {
    ConstantValues::AdUnlock_PrefesDel(index);
}

}  // namespace game
