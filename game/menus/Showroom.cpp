/*
 * Holds what a showroom needs whatever it displays: stepping round the list, swapping models, the
 * lock panel, stat bars, the price check and the ad unlock. The derived class owns the list and
 * the stored state, and this code reaches them through isUnlocked, UpdateUiPanel and the storage
 * overrides. prevCar remembers the model in view, and CurrentIndex tells a late ad reward whether
 * its item is still on screen.
 */
#include "game/menus/Showroom.h"

#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/ParticleSystem.h"
#include "engine/text/Format.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/core/ConstantValues.h"
#include "game/core/ListIndex.h"
#include "game/core/RewardOnce.h"
#include "game/core/SoundManager.h"
#include "game/menus/MainMenu.h"

namespace game {

std::string Showroom::AdUnlockText(int count) {
    return "Unlock " + std::to_string(count) + " \\3";
}

int Showroom::shownIndex(int stored, int count, std::string_view what) {
    return indexOrFirst(engine().log(), stored, count, warnedIndex_, "Showroom", what);
}

int Showroom::stepped(int index, int step, int count) {
    if (count <= 0) return 0;
    // The remainder of a negative number is negative in C++, so count is added before the second
    // remainder. With four items, stepping back from 0 gives -1, then 3; stepping on from 3 gives
    // 0.
    return ((index + step) % count + count) % count;
}

void Showroom::bringIntoView(engine::GameObject* model) {
    // Hiding comes before showing, so bringing the same model into view again still leaves it
    // active.
    if (prevCar) prevCar->setActive(false);
    prevCar = model;
    if (model) model->setActive(true);
}

void Showroom::showLockPanel(bool unlocked, int price, int adCount) {
    // Price and ad count belong to the lock side, so they are left as they were for an unlocked
    // item.
    if (!unlocked) {
        if (txtBusprice) txtBusprice->setText(std::to_string(price));
        showAdCount(adCount);
    }
    if (panelLock) panelLock->setActive(!unlocked);
    if (panelUnlock) panelUnlock->setActive(unlocked);
}

void Showroom::showName(const std::string& name) {
    if (txtName) txtName->setText(name);
}

void Showroom::showAdCount(int adCount) {
    if (txtAdUnlockCount) txtAdUnlockCount->setText(AdUnlockText(adCount));
}

bool Showroom::setBar(const engine::Handle<engine::Image>& bar,
                      const engine::Handle<engine::TextLabel>& label, float target,
                      double shown) {
    if (!bar || !label) return false;
    label->setText(std::to_string(engine::Format::roundToEven(shown)));
    engine::TweenManager& tweens = engine::TweenManager::of(engine());
    engine::Image* image = bar.get();
    tweens.killTarget(image);  // a bar still moving for the item browsed past
    const MainMenu* menu = MainMenu::instance;
    if (menu && menu->isLowDevice) {
        image->setFillAmount(target);
        return true;
    }
    // The setters hold a bare image pointer, so the tween is tied to the image's life token.
    tweens
        .to<float>(
            image, [image] { return image->fillAmount(); },
            [image](float v) { image->setFillAmount(v); }, target, BarSeconds)
        .owner(image->lifeToken());
    return true;
}

void Showroom::statsFailed() {
    engine().log().warning("Error to Set Car Proprs");
}

void Showroom::setStats(const PlayerProp& who, const std::vector<PlayerSpec>& specs) {
    // Top speed is stored out of 100 and the rest as fractions: a top speed of 80 fills 0.8 of its
    // bar and reads 80, while a power of 0.5 fills half and reads 50.
    const float targets[] = {who.topSpeed / 100.0f, who.power, who.jump, who.speed};
    const double shown[] = {who.topSpeed, who.power * 100.0, who.jump * 100.0,
                            who.speed * 100.0};
    setStats(specs, targets, shown);
}

bool Showroom::affords(int price) {
    // A balance equal to the price is enough.
    if (ConstantValues::CoinsTotal() >= price) return true;
    if (SoundManager::instance) SoundManager::instance->Sound_Play_Once(SoundName::Enough_Coins);
    if (MainMenu* menu = MainMenu::instance)
        if (menu->panel_NoCoins) menu->panel_NoCoins->setActive(true);
    return false;
}

void Showroom::celebratePurchase() {
    if (MainMenu::instance) MainMenu::instance->Update_Coins();
    click();
    for (const auto& p : particals)
        if (p) p->play();
    invokeAfter("StopParticles", CelebrationSeconds, [this] {
        for (const auto& p : particals)
            if (p) p->stop();
    });
}

void Showroom::adUnlockStep(int index) {
    // The item may have been unlocked while the ad ran; then nothing more is counted.
    if (isUnlocked(index)) return;
    addAd(index);
    if (adCount(index) >= AdsToUnlock) {
        // The unlock must be stored before the panel is redrawn, since UpdateUiPanel reads it
        // back. The ad count is dropped once it has served its purpose.
        storeUnlock(index);
        deleteAds(index);
        if (index == CurrentIndex) UpdateUiPanel();
    }
    click();
    // If the player has browsed on, the ad still counts, but the label on screen belongs to
    // another item and is left alone.
    if (index == CurrentIndex) showAdCount(adCount(index));
}

void Showroom::click() {
    if (SoundManager::instance) SoundManager::instance->Sound_Play_Once(SoundName::Button_Click);
}

std::function<void()> Showroom::rewardOnce(std::function<void()> grant) {
    return game::rewardOnce(*this, std::move(grant));
}

}  // namespace game
