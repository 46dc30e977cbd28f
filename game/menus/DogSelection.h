#pragma once

#include <vector>

#include "game/menus/PlayerProp.h"
#include "game/menus/PlayerStats.h"
#include "game/menus/Showroom.h"

namespace game {

// The dog row of the character panel: browse the dogs with their stat bars, buy one with
// coins (it comes along at once), or pick one already owned. The gameplay scene spawns the
// stored dog. Dog 0 is every player's from the start; dogs have no ad unlock and no trial.
class DogSelection : public Showroom {
public:
    std::vector<PlayerProp> dogData;
    std::vector<PlayerSpec> dogSpecs;  // top speed, power, jump, speed
    engine::Handle<engine::GameObject> currentDog;

    void onEnable() override;

    void ActiveCurrentDog();
    void Btn_NextDog();
    void Btn_PrevDog();
    void Btn_BuyDog();
    void Btn_SelectDog();
    void UpdateUiPanel() override;

    bool isUnlocked(int index) const override;

protected:
    void storeUnlock(int index) override;
    // No stored ad counters for dogs.
    int adCount(int) const override { return 0; }
    void addAd(int) override {}
    void deleteAds(int) override {}

private:
    int count() const { return static_cast<int>(dogData.size()); }
    void browse(int step);
};

}  // namespace game
