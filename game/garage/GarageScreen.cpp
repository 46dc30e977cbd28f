/*
 * Holds what the garage screens share: the buy and drive buttons, payment from the Bucks balance,
 * the ad panels, scene changes and checks on list lengths. A derived screen calls pay() and
 * showActions() and supplies TestDriveReward(). Ad rewards arrive later, through callbacks wrapped
 * by rewardOnce. The managers are looked up at each use, and each may be absent.
 */
#include "game/garage/GarageScreen.h"

#include <algorithm>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/TextLabel.h"
#include "game/core/AdManager.h"
#include "game/core/GameManager.h"
#include "game/core/ListIndex.h"
#include "game/core/RewardOnce.h"
#include "game/garage/Economy.h"
#include "game/garage/GamePlaySoundManager.h"
#include "game/garage/GarageScenes.h"
#include "game/gameplay/Visibility.h"

namespace game {

void GarageScreen::click() {
    GamePlaySoundManager::click();
}

void GarageScreen::showActions(bool isOwned, const std::string& price) {
    show(buyWithCoinBtn, !isOwned);
    show(testDriveBtn, !isOwned);
    show(driveBtn, isOwned);
    if (!isOwned && priceText) priceText->setText(price);
}

bool GarageScreen::pay(int price) {
    Economy* bank = Economy::instance;
    // This test is the only floor under the balance, as SubCoins() has none. An exact match is
    // enough: 500 Bucks against a price of 500 leaves 0.
    if (bank && bank->GetCoins() >= price) {
        bank->SubCoins(price);
        return true;
    }
    // A missing Economy ends in the same refusal panels as too small a balance; only the log tells
    // them apart.
    if (!bank) engine().log().warning("Garage: no Economy in this run; nothing can be bought");
    show(AdPannel, true);
    show(NotEnoughCoins, true);
    return false;
}

void GarageScreen::TestDrive() {
    click();
    if (AdManager* ads = AdManager::instance)
        ads->Request(AdSite::GarageTestDrive, rewardOnce(*this, [this] { TestDriveReward(); }));
}

void GarageScreen::Home() {
    leadTo(&SceneNames::ModeSelection);
    click();
}

void GarageScreen::openAdPanel() {
    show(AdPannel, true);
    show(AdPopup, true);
}

void GarageScreen::CloseAdPopup() {
    // Hides whatever pay(), openAdPanel(), Success() or Failed() may have shown, so closing works
    // from any of those states.
    show(AdPannel, false);
    show(AdPopup, false);
    show(RewardGiven, false);
    show(NotEnoughCoins, false);
    show(AdNotready, false);
    if (GameManager* gm = GameManager::Instance) gm->HideBanner = true;
    click();
}

void GarageScreen::ShowAD() {
    click();
    AdManager* ads = AdManager::instance;
    if (!ads) {
        Failed();
        return;
    }
    ads->Request(AdSite::GarageFreeBucks, rewardOnce(*this, [this] { Success(); }));
}

void GarageScreen::Success() {
    // Only the popup is swapped for the result; AdPannel stays up until CloseAdPopup().
    show(AdPopup, false);
    show(RewardGiven, true);
    if (Economy::instance) Economy::instance->AddCoins(VideoBucks);
}

void GarageScreen::Failed() {
    show(AdPopup, false);
    show(AdNotready, true);
}

void GarageScreen::CoinWithAd() {
    if (Economy::instance) Economy::instance->AddCoins(RewardBucks);
}

void GarageScreen::Reward() {
    CoinWithAd();
}

void GarageScreen::playsound() {
    click();
}

void GarageScreen::leadTo(std::string SceneNames::*which) {
    loadGarageScene(engine(), which);
}

std::string GarageScreen::mismatch(std::initializer_list<ListSize> lists) {
    bool differ = false;
    // Each size is compared with the first. Sizes 5, 5 and 4 differ, and the message then names
    // all three; an empty list never enters the loop and gives an empty string.
    for (const ListSize& l : lists) differ = differ || l.size != lists.begin()->size;
    if (!differ) return {};
    std::string out = "the lists differ in length:";
    for (const ListSize& l : lists) out += std::string(" ") + l.name + " " + std::to_string(l.size);
    return out;
}

int GarageScreen::common(std::initializer_list<std::size_t> sizes) {
    // No sizes at all give 0, which callers can treat as nothing to show; 5, 4 and 6 give 4.
    std::size_t n = sizes.size() ? *sizes.begin() : 0;
    for (std::size_t s : sizes) n = std::min(n, s);
    return static_cast<int>(n);
}

int GarageScreen::shownIndex(int stored, int count, std::string_view what) {
    return indexOrFirst(engine().log(), stored, count, warnedIndex_, "Garage", what);
}

}  // namespace game
