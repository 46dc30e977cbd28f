#pragma once

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Prefab.h"
#include "game/garage/CharacterProperties.h"
#include "game/garage/GarageScreen.h"

namespace engine {
class Image;
}

namespace game {

// The garage's character screen (its scene carries the car name): one character on the stand,
// the list with its markers, five stat bars, and buy, test-drive and drive. Characters are
// bought with Bucks; the first is every player's.
class GarageCarSelection : public GarageScreen {
public:
    static GarageCarSelection* Instance;

    static constexpr float BarSeconds = 0.5f;

    int currentActiveChar = 0;
    std::vector<engine::Prefab> Characters;
    std::vector<int> CharPrice;
    engine::Handle<engine::GameObject> currentActiveCharacter;
    std::vector<CharacterProperties> CharSpecs;
    engine::Handle<engine::Image> Walk;
    engine::Handle<engine::Image> Run;
    engine::Handle<engine::Image> Jump;
    engine::Handle<engine::Image> Slide;
    engine::Handle<engine::Image> Skills;
    engine::Handle<engine::TextLabel> CharName;
    std::vector<engine::Handle<engine::TextLabel>> Names;
    std::vector<engine::Handle<engine::GameObject>> SelectedPngs;
    std::vector<engine::Handle<engine::GameObject>> TickPngs;
    std::vector<engine::Handle<engine::GameObject>> LockPngs;
    std::vector<engine::Handle<engine::GameObject>> AvailablePngs;

    ~GarageCarSelection() override;

    void start() override;
    void onDestroy() override;

    void SetupButtons();
    void CharacterPress(int id);
    void BuyWithCoins() override;
    void Drive() override;
    void TestDriveReward() override;
    void OpenAdpopup();

    bool isOwned(int index) const;
    // Entries every list has.
    int count() const;
    std::string listMismatch() const override;

private:
    void putOnStand();
    void fillBar(const engine::Handle<engine::Image>& bar, float target);
};

}  // namespace game
