#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/core/SceneNames.h"

namespace engine {
class GameObject;
class TextLabel;
}  // namespace engine

namespace game {

// What the garage's character and face-mask screens share: the three action buttons and the
// price, the Bucks purchase, the free-Bucks pop-ups, the test drive that a watched video pays
// for, and the way out through the application manager. Each screen keeps its own list and
// its own stored keys.
class GarageScreen : public engine::Component {
public:
    engine::Handle<engine::TextLabel> priceText;
    engine::Handle<engine::GameObject> buyWithCoinBtn;
    engine::Handle<engine::GameObject> testDriveBtn;
    engine::Handle<engine::GameObject> driveBtn;
    engine::Handle<engine::GameObject> AdPannel;
    engine::Handle<engine::GameObject> AdPopup;
    engine::Handle<engine::GameObject> AdNotready;
    engine::Handle<engine::GameObject> RewardGiven;
    engine::Handle<engine::GameObject> NotEnoughCoins;

    // What the free-Bucks video pays, and the bigger reward of CoinWithAd and Reward.
    static constexpr int VideoBucks = 100;
    static constexpr int RewardBucks = 1000;

    // Pays for the item in view when the Bucks cover it; an item owned is never paid for again.
    virtual void BuyWithCoins() = 0;
    virtual void Drive() = 0;
    // Asks for a video; once it is watched, TestDriveReward takes the item in view out.
    void TestDrive();
    virtual void TestDriveReward() = 0;
    void Home();

    void CloseAdPopup();
    // Asks for the free-Bucks video; Success pays once it is watched, Failed tells the player
    // that there is none to watch.
    void ShowAD();
    void Success();
    void Failed();
    void CoinWithAd();
    void Reward();
    void playsound();

    // Empty when every list of the screen has as many entries as the first; otherwise what
    // differs. The screen then uses only the entries all its lists have.
    virtual std::string listMismatch() const = 0;

    // Item `index` is the player's when it is the first, free one or its stored flag is set.
    static bool owned(int index, int flag) { return index == 0 || flag != 0; }

protected:
    // The click of every garage screen.
    void click();
    // Buy and test drive with the price for an item not owned, drive for one that is.
    void showActions(bool isOwned, const std::string& price);
    // True when the balance covers `price`, and the price is then paid; otherwise the
    // not-enough pop-up opens and nothing is paid.
    bool pay(int price);
    void openAdPanel();
    // Through the "Loading" scene to `which` of the application manager's scene names.
    void leadTo(std::string SceneNames::*which);
    struct ListSize {
        const char* name;
        std::size_t size;
    };
    // Empty when every list is as long as the first, otherwise each list and its length.
    static std::string mismatch(std::initializer_list<ListSize> lists);
    // The length every list has.
    static int common(std::initializer_list<std::size_t> sizes);
    // `stored` when the list holds it; otherwise item 0, with one warning in this screen's life.
    int shownIndex(int stored, int count, std::string_view what);

private:
    bool warnedIndex_ = false;
};

}  // namespace game
