#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/menus/PlayerProp.h"
#include "game/menus/PlayerStats.h"

namespace engine {
class GameObject;
class Image;
class ParticleSystem;
class TextLabel;
}  // namespace engine

namespace game {

// What the car and character showrooms share: one model in view at a time, a lock panel with
// the price and the ad-unlock counter, stat bars, the purchase celebration and the rewarded
// requests. Each showroom keeps its own list and its own stored keys.
class Showroom : public engine::Component {
public:
    engine::Handle<engine::GameObject> panelLock;
    engine::Handle<engine::GameObject> panelUnlock;
    engine::Handle<engine::TextLabel> txtBusprice;
    engine::Handle<engine::TextLabel> txtAdUnlockCount;
    engine::Handle<engine::TextLabel> txtName;  // optional: the name of the item in view
    std::vector<engine::Handle<engine::ParticleSystem>> particals;
    engine::Handle<engine::GameObject> prevCar;  // the model switched on last
    int CurrentIndex = 0;

    // Ads in a row that unlock an item.
    static constexpr int AdsToUnlock = 3;
    static constexpr float BarSeconds = 0.5f;
    static constexpr float CelebrationSeconds = 2;

    // "Unlock {0} \3": the word, the count, a space, a backslash and the digit 3.
    static std::string AdUnlockText(int count);

    virtual bool isUnlocked(int index) const = 0;
    // Lock panel and stats of the item at CurrentIndex.
    virtual void UpdateUiPanel() = 0;

protected:
    // The item's stored unlock flag and ad counter.
    virtual void storeUnlock(int index) = 0;
    virtual int adCount(int index) const = 0;
    virtual void addAd(int index) = 0;
    virtual void deleteAds(int index) = 0;

    // One rewarded ad watched toward `index`: the third unlocks it.
    void adUnlockStep(int index);

    // `stored` when the list holds it; otherwise item 0, with one warning in this showroom's
    // life. The stored value is left as it is.
    int shownIndex(int stored, int count, std::string_view what);
    static int stepped(int index, int step, int count);
    // Switches the last model off and `model` on.
    void bringIntoView(engine::GameObject* model);
    void showLockPanel(bool unlocked, int price, int adCount);
    void showName(const std::string& name);
    void showAdCount(int adCount);
    // One stat bar, at once on a low-end device or moved there over BarSeconds. False when the
    // bar or its label is missing.
    bool setBar(const engine::Handle<engine::Image>& bar,
                const engine::Handle<engine::TextLabel>& label, float target, double shown);
    void statsFailed();
    // The four bars in order; the first one missing stops them with the log line.
    template <class Spec>
    void setStats(const std::vector<Spec>& specs, const float (&targets)[4],
                  const double (&shown)[4]) {
        for (std::size_t k = 0; k < 4; ++k)
            if (k >= specs.size() ||
                !setBar(specs[k].fillBar, specs[k].specCount, targets[k], shown[k])) {
                statsFailed();
                return;
            }
    }
    // A character's or a dog's: 100 fills the first bar (a faster one still shows its number).
    void setStats(const PlayerProp& who, const std::vector<PlayerSpec>& specs);
    // False, with the refusal sound and the not-enough-coins pop-up, when the balance is short.
    bool affords(int price);
    // After coins were spent: the menu's coin labels, the click, the particles for a while.
    void celebratePurchase();
    static void click();
    // A reward handler that runs at most once, and only while this showroom exists.
    std::function<void()> rewardOnce(std::function<void()> grant);

private:
    bool warnedIndex_ = false;
};

}  // namespace game
