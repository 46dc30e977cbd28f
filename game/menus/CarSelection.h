#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "game/menus/CarProp.h"
#include "game/menus/CarStats.h"
#include "game/menus/Showroom.h"

namespace game {

// The car showroom of the main menu: browse the cars in a ring with four stat bars, buy a
// locked car with coins (it becomes the selected car), unlock it after three rewarded ads, or
// take it for one gameplay visit after one. Car 0 is every player's from the start.
class CarSelection : public Showroom {
public:
    engine::Vec3 offset{};  // where a model stands, from its place in the scene, while in view
    std::vector<CarProp> carData;
    std::vector<CarSpec> carSpecs;  // top speed, power, brake, drift
    engine::Handle<engine::GameObject> carPar;
    engine::Handle<engine::GameObject> currentCar;

    static constexpr float SelectShowDelay = 0.1f;

    void onEnable() override;

    // The stored selected car, in view.
    void ActiveCurrentCar();
    void HideCars();
    void Btn_Next();
    void Btn_Prev();
    void Btn_BuyBus();
    void SelectCar();
    void Btn_TestDrive();
    void Btn_Unlock_Ad();
    void UpdateUiPanel() override;
    void SetProps();

    bool isUnlocked(int index) const override;

protected:
    void storeUnlock(int index) override;
    int adCount(int index) const override;
    void addAd(int index) override;
    void deleteAds(int index) override;

private:
    int count() const { return static_cast<int>(carData.size()); }
    void browse(int step);
    // Each model's place in the scene, taken the first time a model comes into view.
    std::vector<engine::Vec3> homes_;
};

}  // namespace game
