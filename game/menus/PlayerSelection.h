#pragma once

#include <vector>

#include "game/menus/PlayerProp.h"
#include "game/menus/PlayerStats.h"
#include "game/menus/Showroom.h"

namespace game {

// The character showroom of the main menu, run like the car showroom: browse in a ring with
// four stat bars, buy with coins (selecting stays a separate press), unlock after three
// rewarded ads, or try a character for one gameplay visit after one. Character 0 is every
// player's from the start.
class PlayerSelection : public Showroom {
public:
    std::vector<PlayerProp> playerData;
    std::vector<PlayerSpec> playerSpecs;  // top speed, power, jump, speed
    engine::Handle<engine::GameObject> currentPlayer;

    void onEnable() override;

    // The stored selected character, in view.
    void ActiveCurrentPlayer();
    void Btn_Next();
    void Btn_Prev();
    void Btn_BuyBus();
    void Btn_SelectPlayer();
    void Btn_TestDrive();
    void Btn_Unlock_Ad();
    void UpdateUiPanel() override;

    bool isUnlocked(int index) const override;

protected:
    void storeUnlock(int index) override;
    int adCount(int index) const override;
    void addAd(int index) override;
    void deleteAds(int index) override;

private:
    int count() const { return static_cast<int>(playerData.size()); }
    void browse(int step);
};

}  // namespace game
