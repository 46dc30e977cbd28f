#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "game/garage/GarageScreen.h"

namespace engine {
class Button;
}

namespace game {

// The garage's face-mask screen, in the same scene as the character screen: the focus button
// moves the garage camera to the mask stand, where two arrows step through the masks, one shown
// at a time. The first mask is free; the others are bought with Bucks.
class MaskSelection : public GarageScreen {
public:
    static MaskSelection* Instance;

    // "{0}" is the mask's index.
    static constexpr std::string_view SelectedFaceMaskEvent = "Velmar_SelectedFaceMask_{0}";

    int currentActive = 0;
    std::vector<engine::Handle<engine::GameObject>> Masks;
    std::vector<int> CarPrice;
    engine::Handle<engine::GameObject> Cam;
    engine::Handle<engine::GameObject> CameraPos;
    float moveSpeed = 1;  // seconds
    engine::Handle<engine::Button> RightBtn;
    engine::Handle<engine::Button> LeftBtn;
    engine::Handle<engine::GameObject> CarSelectionPanel;
    engine::Handle<engine::GameObject> MaskSelectionPanel;

    ~MaskSelection() override;

    void start() override;
    void onDestroy() override;

    void CameraFocus();
    void SetupButtons();
    void NextCar();
    void PreviousCar();
    void BuyWithCoins() override;
    void BuyWithRewradAd() {}
    void Drive() override;
    void TestDriveReward() override;
    void OpenAdpopup();

    bool isOwned(int index) const;
    int count() const;
    std::string listMismatch() const override;

private:
    void step(int by);
    void arrived();

    bool arrowsBound_ = false;
};

}  // namespace game
