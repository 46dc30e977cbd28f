#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
class GameObject;
class Image;
class TextLabel;
}  // namespace engine

namespace vehicle {
class VehicleCar;
}

namespace game {

// The driving HUD: speed, gear, fuel and health; the fuel and damage warnings that stop play;
// which of the exit, jump and ramp buttons may show; the air time and distance of a jump; and a
// landing after a stunt-camera volume counted as a stunt and paid, at most once in 5 s.
class UiUpdate : public engine::Component {
public:
    engine::Color defaultColor{0.5f, 0.5f, 0.5f, 1};
    engine::Color speedColor{0, 0, 0, 1};
    engine::Handle<engine::TextLabel> txtSpeed;
    engine::Handle<engine::TextLabel> txtGear;
    engine::Handle<engine::Image> fuelFillAmount;
    engine::Handle<engine::Image> damageFillAmount;
    engine::Handle<engine::GameObject> fuelWarning;
    engine::Handle<engine::GameObject> damageWarning;
    engine::Handle<engine::Button> exitBtn;
    engine::Handle<engine::TextLabel> txtcarAirTime;
    engine::Handle<engine::TextLabel> txtcarAirDistance;
    engine::Handle<engine::GameObject> bgAirtime;
    engine::Handle<engine::GameObject> bgdistance;
    engine::Handle<vehicle::VehicleCar> tempCar;
    std::uint32_t carRayhitLayer = 0xFFFFFFFFu;
    float carRaycatDistance = 3;
    engine::Vec3 carStunt_startPoistion{};
    float carAirTime = 0;
    bool collectCoinsOnce = true;

    static constexpr float WarningTimeScale = 0.05f;
    static constexpr float FuelWarningShare = 0.1f;
    static constexpr float DamageWarningShare = 0.05f;
    static constexpr float LandingLockSeconds = 5;
    static constexpr int StuntCoinsMin = 100;  // max excluded
    static constexpr int StuntCoinsMax = 200;
    // The ground probe starts this far above the car's origin.
    static constexpr float ProbeLift = 0.5f;

    void onEnable() override;
    void update() override;

    void NullCheck();
    void UpdateSpeed(float speed);
    void FuelTank();
    void DamageCheck();
    bool CanActive_ExitButton();
    void CheckCarInAir();
    static std::string AirTime_Convert(float timeInSeconds);
    std::string AirTime_Distance(engine::Vec3 player, engine::Vec3 target) const;
    // Calls `callBack` when no ground lies within the probe below `player`.
    template <class F>
    void RayCast(const engine::Transform& player, F&& callBack) {
        if (!groundBelow(player)) callBack();
    }
    void DelayCoins();

    // "RRGGBBAA", the form the label's colour tags take.
    static std::string htmlColor(engine::Color c);

private:
    bool groundBelow(const engine::Transform& at);
    // Slows the game for a warning once as it starts, and never over a pause or a loading
    // panel, which hold the time scale at 0.
    void holdForWarning(bool& held);

    bool fuelHeld_ = false;
    bool damageHeld_ = false;
    // What the speed label was last given, so a steady speed builds no text each frame.
    struct ShownSpeed {
        long long value = -1;
        engine::Color normal, fast;
        bool operator==(const ShownSpeed&) const = default;
    };
    ShownSpeed shownSpeed_;
    std::string shownSpeedText_;  // unless something else wrote to the label since
    std::string speedText_;
};

}  // namespace game
