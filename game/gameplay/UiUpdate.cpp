/*
 * Refreshes the driving HUD on each update while GamePlay allows it and a car is current. update()
 * first renews tempCar, which the later steps read, then shows speed and gear, tests fuel and
 * damage, settles the buttons and last follows the jump. Air time and the take-off point carry a
 * jump across updates until the car is grounded, when the landing may be counted and paid. The two
 * warnings share one way of slowing the game, each with its own flag.
 */
#include "game/gameplay/UiUpdate.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/device/Device.h"
#include "engine/device/Random.h"
#include "engine/physics/Physics3D.h"
#include "engine/physics/RaycastHit.h"
#include "engine/text/Format.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/gameplay/CarController.h"
#include "game/gameplay/GamePlay.h"
#include "game/gameplay/Visibility.h"
#include "game/missions/CarJump.h"
#include "game/missions/CoinsManager.h"
#include "game/missions/MissionsManager.h"
#include "game/missions/StuntActivator.h"
#include "packages/vehicle/VehicleCar.h"

namespace game {

namespace {

void setText(const engine::Handle<engine::TextLabel>& label, std::string text) {
    if (label) label->setText(std::move(text));
}

MissionsManager* missions() {
    return GamePlay::instance ? GamePlay::instance->missionsManager.get() : nullptr;
}

}  // namespace

std::string UiUpdate::htmlColor(engine::Color c) {
    // Rounds to the nearest of 256 steps: 0.5 gives 127.5, which lround takes to 128, written as
    // 80. NaN becomes 0 first because clamp would let it through.
    auto byte = [](float v) {
        return static_cast<unsigned>(
            std::lround(std::clamp(std::isnan(v) ? 0.0f : v, 0.0f, 1.0f) * 255.0f));
    };
    char out[9];
    std::snprintf(out, sizeof out, "%02X%02X%02X%02X", byte(c.r), byte(c.g), byte(c.b), byte(c.a));
    return out;
}

// The plain "0" never equals the coloured text kept in shownSpeedText_, so the next UpdateSpeed()
// writes the label afresh.
void UiUpdate::onEnable() {
    show(bgAirtime, false);
    show(bgdistance, false);
    setText(txtGear, "N");
    setText(txtSpeed, "0");
}

void UiUpdate::update() {
    GamePlay* gp = GamePlay::instance;
    if (!gp || !gp->canUpdateUI || !gp->currentCar) return;
    NullCheck();
    if (!tempCar) return;
    const float speed = tempCar->speed();
    UpdateSpeed(speed);
    setText(txtGear, std::to_string(tempCar->currentGear()));
    if (MissionsManager* m = missions()) m->UpdateCarSpeed(engine::Format::truncate(speed));
    FuelTank();
    DamageCheck();
    // No exit while the car is out of the player's hands (leaving or switching already).
    const bool exitOk = CanActive_ExitButton() && tempCar->canControl;
    showObjectOf(exitBtn, exitOk);
    CheckCarInAir();
}

// Taken anew on each update, so the HUD follows a change of car and drops the old one.
void UiUpdate::NullCheck() {
    GamePlay* gp = GamePlay::instance;
    tempCar = gp && gp->currentCar ? gp->currentCar->vehCar.get() : nullptr;
}

void UiUpdate::UpdateSpeed(float speed) {
    const double a = std::isnan(speed) ? 0.0 : std::fabs(static_cast<double>(speed));
    // The cap keeps even an infinite speed within what long long can hold; the sign is already
    // gone, so reversing shows a positive number.
    const auto v = static_cast<long long>(std::floor(std::min(a, 1e9)));
    const ShownSpeed now{v, defaultColor, speedColor};
    // The label's own text is compared too, so a write from elsewhere is replaced even at a steady
    // speed.
    if (now == shownSpeed_ && txtSpeed && txtSpeed->text() == shownSpeedText_) return;
    shownSpeed_ = now;
    const std::string s = engine::Format::zeroPadded(v, 3);
    // Written into one buffer kept between changes: a new speed costs no allocation.
    std::string& t = speedText_;
    t.clear();
    auto colored = [&t](engine::Color c, std::string_view digits) {
        t += "<color=#";
        t += htmlColor(c);
        t += '>';
        t += digits;
        t += "</color>";
    };
    if (v >= 100) {
        colored(speedColor, s);
    } else {
        // Only the leading zeros take defaultColor: 7 becomes "007", split into "00" and "7"; 42
        // becomes "042", split into "0" and "42".
        const std::size_t n = v < 10 ? 2 : 1;
        colored(defaultColor, std::string_view(s).substr(0, n));
        colored(speedColor, std::string_view(s).substr(n));
    }
    if (!txtSpeed) return;
    txtSpeed->setText(t);
    shownSpeedText_ = t;
}

// With the time scale at 0 the flag stays false, so a warning that begins during a pause takes
// hold on a later call once time runs again.
void UiUpdate::holdForWarning(bool& held) {
    if (held) return;
    engine::Time& time = engine().time();
    if (time.timeScale() == 0) return;
    held = true;
    time.setTimeScale(WarningTimeScale);
    engine::AudioSystem::of(engine()).setPaused(true);
}

void UiUpdate::FuelTank() {
    GamePlay* gp = GamePlay::instance;
    if (!gp || !tempCar) return;
    // A tank of no size cannot run dry.
    const float share =
        gp->maxCarfuel > 0 ? tempCar->fuelTank.fuel / static_cast<float>(gp->maxCarfuel) : 1.0f;
    if (fuelFillAmount) fuelFillAmount->setFillAmount(share);
    // With a tank of 50, 4 left is a share of 0.08 and warns, while 6 is 0.12 and clears the flag,
    // so the next shortage can slow the game again.
    if (share <= FuelWarningShare) {
        show(fuelWarning, true);
        tempCar->engineRunning = false;
        holdForWarning(fuelHeld_);
    } else {
        show(fuelWarning, false);
        fuelHeld_ = false;
    }
}

void UiUpdate::DamageCheck() {
    GamePlay* gp = GamePlay::instance;
    if (!gp || !gp->currentCar) return;
    const float share = std::clamp(
        static_cast<float>(std::clamp(gp->currentCar->carHealth, 0, 100)) / 100.0f, 0.0f, 1.0f);
    if (damageFillAmount) damageFillAmount->setFillAmount(share);
    // Health 5 is a share of 0.05 and still warns; 6 does not.
    if (share <= DamageWarningShare) {
        if (tempCar) tempCar->engineRunning = false;
        holdForWarning(damageHeld_);
        show(damageWarning, true);
    } else {
        show(damageWarning, false);
        damageHeld_ = false;
    }
}

// Also sets the jump and ramp buttons, so it must run on each update even when the exit button
// will stay hidden for another reason. In the air or on a stunt all three are refused.
bool UiUpdate::CanActive_ExitButton() {
    GamePlay* gp = GamePlay::instance;
    CarJump* jump = CarJump::Instance;
    StuntActivator* ramp = StuntActivator::Instance;
    const bool onStunt = gp && gp->currentCar && gp->currentCar->iscarOnStunt;
    if (!tempCar || !tempCar->isGrounded() || onStunt) {
        if (jump) show(jump->jumpButton, false);
        if (ramp) show(ramp->RampButton, false);
        return false;
    }
    if (jump) show(jump->jumpButton, !jump->JumpPressed);
    if (ramp) show(ramp->RampButton, !ramp->StuntActivated);
    return true;
}

bool UiUpdate::groundBelow(const engine::Transform& at) {
    // A car's origin sits on the road under its wheels: a probe starting there misses a road the
    // car has sunk into by a hair (a kerb, a ramp's foot), which would read as a jump.
    engine::RaycastHit hit;
    // Lifting the start by 0.5 and lengthening the ray by the same keeps the reach below the
    // origin at carRaycatDistance: 3.5 long by default, ending 3 below.
    return engine::Physics3D::of(engine()).raycast(at.position() + engine::Vec3{0, ProbeLift, 0},
                                                   {0, -1, 0}, carRaycatDistance + ProbeLift, hit,
                                                   carRayhitLayer, false);
}

void UiUpdate::CheckCarInAir() {
    GamePlay* gp = GamePlay::instance;
    if (!gp || !gp->currentCar || !tempCar) return;
    CarController& car = *gp->currentCar;
    const engine::Transform& at = car.transform();
    MissionsManager* m = missions();

    if (tempCar->isGrounded()) {
        // Air time is above zero only if the ground was out of the probe's reach since the car
        // last stood, so a mere hop pays nothing. This test must come before the reset below.
        if (carAirTime > 0 && collectCoinsOnce && !(m && m->isMissionStarting)) {
            collectCoinsOnce = false;
            invokeAfter("DelayCoins", LandingLockSeconds, [this] { DelayCoins(); });
            if (car.canStuntCount) {
                if (m) m->StuntCount();
                if (gp->coinsManager)
                    gp->coinsManager->PlayCoinsAnim(
                        engine().random().range(StuntCoinsMin, StuntCoinsMax));
                // Used up by this landing, so the next one is not counted until the flag is set
                // again.
                car.canStuntCount = false;
            }
        }
        show(bgAirtime, false);
        show(bgdistance, false);
        // Renewed on every grounded update, so in the air it holds the last place the car stood.
        carStunt_startPoistion = at.position();
        carAirTime = 0;
        return;
    }

    if (groundBelow(at)) {
        // A hop: the ground stays within reach, so this is no jump.
        show(bgAirtime, false);
        show(bgdistance, false);
        // carAirTime is kept, so a jump coming down through the probe's reach still counts when
        // the car lands.
        return;
    }
    show(bgAirtime, true);
    carAirTime += engine().time().deltaTime();
    setText(txtcarAirTime, "Air time: " + AirTime_Convert(carAirTime));
    show(bgdistance, true);
    setText(txtcarAirDistance,
            "Air Distance: " + AirTime_Distance(carStunt_startPoistion, at.position()));
    if (m) m->UpdateAirTime();
}

std::string UiUpdate::AirTime_Convert(float timeInSeconds) {
    const double t = std::isnan(timeInSeconds) || timeInSeconds < 0 ? 0.0 : timeInSeconds;
    const double whole = std::floor(t);
    // Rounds down and pads to two digits: 3.456 gives "3:45s" and 2.0625 gives "2:06s".
    const double hundredths = std::floor((t - whole) * 100.0);
    return std::to_string(static_cast<long long>(whole)) + ":" +
           engine::Format::zeroPadded(static_cast<long long>(hundredths), 2) + "s";
}

std::string UiUpdate::AirTime_Distance(engine::Vec3 player, engine::Vec3 target) const {
    // Height counts as well: an offset of (3, 4, 12) measures 13.
    const engine::Vec3 d = target - player;
    const double len = std::sqrt(static_cast<double>(d.x) * d.x + static_cast<double>(d.y) * d.y +
                                 static_cast<double>(d.z) * d.z);
    return engine::Format::fixed(len, 1, engine().device().region()) + "m";
}

// Runs when the landing lock ends and lets the next landing count.
void UiUpdate::DelayCoins() {
    collectCoinsOnce = true;
}

}  // namespace game
