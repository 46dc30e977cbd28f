// The in-level actions of the gameplay controller: boost, refuel, repair, reset, water, coins,
// the dog's ball, pause and resume, home and reload, level won and failed, brake lights.
#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/device/Random.h"
#include "engine/physics/Physics3D.h"
#include "engine/render/Camera.h"
#include "engine/render/ColorClamp.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RadialBlur.h"
#include "engine/render/WaterRipple.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/TextLabel.h"
#include "game/core/AdRequests.h"
#include "game/core/ConstantValues.h"
#include "game/core/EventForwarder.h"
#include "game/core/Loading.h"
#include "game/core/SceneNames.h"
#include "game/core/SoundManager.h"
#include "game/gameplay/CarController.h"
#include "game/gameplay/GamePlay.h"
#include "game/gameplay/PlayerController.h"
#include "game/gameplay/Visibility.h"
#include "game/gameplay/dogController.h"
#include "game/missions/CoinsManager.h"
#include "packages/vehicle/ChaseCamera.h"
#include "packages/vehicle/DrivingUi.h"
#include "packages/vehicle/TouchInputs.h"
#include "packages/vehicle/VehicleCar.h"
#include "packages/vehicle/VehicleSettings.h"

namespace game {

namespace {

constexpr float BoostPeakTorqueRpm = 20000;
// Written back when a boost ends. It is a fixed figure, not the value the car had before the
// boost.
constexpr float NormalPeakTorqueRpm = 6000;
// The boost loop runs while the reserve is at or above this, so a boost stops with a little nitro
// left instead of at zero.
constexpr float NitroEmptyBelow = 0.08f;
constexpr float CameraReturnSeconds = 1;
constexpr float ResetLockSeconds = 5;
constexpr int ResetOffsetMin = -20;  // random offset of a reset, whole units, max excluded
constexpr int ResetOffsetMax = 20;
constexpr float ResetStep = 10;
constexpr float ResetLift = 1;
constexpr float WastedSeconds = 2;
constexpr int CoinPickupMin = 100;  // coins per pick-up, max excluded
constexpr int CoinPickupMax = 200;
constexpr float EndOfLevelTimeScale = 0.05f;

// Acts on the engine's whole audio system. Music is stopped and resumed separately through
// SoundManager, which is why pausing and resuming each make both calls.
void setAudioPaused(engine::Engine& e, bool paused) {
    engine::AudioSystem::of(e).setPaused(paused);
}

void playSound(SoundName name) {
    if (SoundManager::instance) SoundManager::instance->Sound_Play_Once(name);
}

void musicResume() {
    if (SoundManager::instance) SoundManager::instance->Music_Resume();
}

}  // namespace

// ---- Boost

void GamePlay::ApplyBoster() {
    // The button is non-interactable while a boost runs; a call from elsewhere changes nothing.
    if (!currentCar || engine().routines().running(boosting_)) return;
    boosting_ = startRoutine(ApplyBoost());
}

// Runs in three stages: switch the effects on, hold the nitro frame by frame until the reserve is
// low, then switch off and ease the camera back for a second. Because the routine is suspended
// between frames, the car, the camera and the panel objects are tested again after the waits.
engine::Routine GamePlay::ApplyBoost() {
    // A copy, so the routine keeps to the car that started the boost even if currentCar is changed
    // while it waits.
    const engine::Handle<CarController> car = currentCar;
    if (!car) co_return;
    Send_Event("carboster_apply");

    // Both flags stay set through the camera's return as well, and are undone in the last lines of
    // the routine.
    car->iscarOnStunt = true;
    car->canSwitchCar = false;
    if (blurEffect) blurEffect->setEnabled(true);
    if (boosterBtn) boosterBtn->setInteractable(false);
    nitroHold(1);
    if (windEffect) {
        windEffect->gameObject().setActive(true);
        windEffect->play();
    }
    show(car->boostParticals, true);
    if (car->vehCar) car->vehCar->peakTorqueRpm = BoostPeakTorqueRpm;
    // Read before the loop moves the camera, since this is the distance the last stage returns to.
    const float cameraDistance = vehCamera ? vehCamera->distance : boostermaxCardistance;

    // With a reserve already below the limit the body never runs, yet the rest still follows and
    // the boost is counted.
    while (car && car->vehCar && car->vehCar->nitroReserve >= NitroEmptyBelow) {
        if (vehCamera) {
            // Each frame closes a share of the remaining gap equal to the frame time. From 6
            // towards 9 with a frame of 0.02 s the distance becomes 6.06, then about 6.119, so it
            // nears 9 ever more slowly. The clamp keeps a very long frame from overshooting.
            const float t = engine::clamp01(engine().time().deltaTime());
            vehCamera->distance = engine::lerpf(vehCamera->distance, boostermaxCardistance, t);
        }
        co_await engine::nextFrame();
    }

    nitroHold(0);
    if (car && car->vehCar) car->vehCar->peakTorqueRpm = NormalPeakTorqueRpm;
    if (windEffect) windEffect->gameObject().setActive(false);
    if (blurEffect) blurEffect->setEnabled(false);
    if (car) show(car->boostParticals, false);
    // Counted once the nitro has run out, not at the press, and with no floor: from 0 it goes to
    // -1.
    --remainingBooster;
    UpdateBoosterText();

    // The distance is set before the time is added, so the last pass falls short of the end. With
    // frames of 0.4 s, t is 0, 0.4 and 0.8, and a return from 9 to 6 gives 9, 7.8 and 6.6; the
    // assignment after the loop supplies the exact 6.
    for (float elapsed = 0; elapsed < CameraReturnSeconds;) {
        if (vehCamera) {
            const float t = engine::clamp01(elapsed / CameraReturnSeconds);
            vehCamera->distance = engine::lerpf(boostermaxCardistance, cameraDistance, t);
        }
        elapsed += engine().time().deltaTime();
        co_await engine::nextFrame();
    }
    if (vehCamera) vehCamera->distance = cameraDistance;
    if (boosterBtn) boosterBtn->setInteractable(true);
    if (car) {
        car->canSwitchCar = true;
        car->iscarOnStunt = false;
    }
}

void GamePlay::nitroHold(float value) {
    if (mobileInputs) mobileInputs->setNitro(value);
}

// ---- Warnings of the HUD

void GamePlay::Btn_RefilFuel() {
    Click_Sound();
    setAudioPaused(engine(), false);
    engine().time().setTimeScale(1);
    musicResume();
    if (currentCar && currentCar->vehCar) {
        currentCar->vehCar->engineRunning = true;
        currentCar->vehCar->fuelTank.fuel = static_cast<float>(maxCarfuel);
    }
    Send_Event("carrefuelpopup_continuebtn");
    adRequest(AdSite::RefilFuel);
}

void GamePlay::Btn_RefienDamage() {
    musicResume();
    setAudioPaused(engine(), false);
    Click_Sound();
    engine().time().setTimeScale(1);
    // Health is kept on the controller and the engine on vehCar, so health is restored even
    // without a vehCar. With no current car, time and sound still resume.
    if (CarController* car = currentCar.get()) {
        if (car->vehCar) car->vehCar->engineRunning = true;
        car->carHealth = 100;
    }
    Send_Event("cardamagepopup_continuebtn");
    adRequest(AdSite::RefienDamage);
}

// ---- Reset

void GamePlay::Btn_RestPosition() {
    CarController* car = currentCar.get();
    if (!car) return;
    adRequest(AdSite::RestPosition);
    Click_Sound();
    // Hidden, the car's own colliders do not count in the free-spot test.
    car->gameObject().setActive(false);
    // The car is hidden at this point and ResetCarPosition shows it again in its last line,
    // whichever spot it chose. An early return added there would leave the car invisible.
    ResetCarPosition(car->transform());
    if (switchBtnUi) switchBtnUi->gameObject().setActive(false);
    if (resetBtn) resetBtn->setInteractable(false);
    engine().time().setTimeScale(1);
    // Drops an unlock still pending from an earlier reset, so the button rests the full time
    // counted from this one.
    cancelInvoke("ResetBtn");
    invokeAfter("ResetBtn", ResetLockSeconds, [this] { ResetBtn(); });
}

void GamePlay::ResetBtn() {
    if (resetBtn) resetBtn->setInteractable(true);
}

void GamePlay::ResetCarPosition(engine::Transform& targetObject) {
    const engine::Vec3 from = targetObject.position();
    engine::Random& random = engine().random();
    // With the car at x = 100 and a draw of -7, x starts at 93 and the first spot tested is 103,
    // then 113, up to 733 at the 64th try. z grows by the same step, which makes the line a
    // diagonal.
    float x = from.x + static_cast<float>(random.range(ResetOffsetMin, ResetOffsetMax));
    float z = from.z + static_cast<float>(random.range(ResetOffsetMin, ResetOffsetMax));
    // The height is fixed once for the whole search; only x and z change between tries.
    const float y = (currentCar ? currentCar->transform().position().y : from.y) + ResetLift;

    engine::Physics3D& physics = engine::Physics3D::of(engine());
    physics.syncTransforms();
    // The box test takes half sizes: a boxSize of 1 gives 0.5 to each side of the centre.
    const engine::Vec3 halfExtents = boxSize * 0.5f;
    bool found = false;
    // The line may run through solid ground or leave the city without meeting a free spot:
    // give up after a bounded number of tries.
    for (int i = 0; i < MaxResetTries && !found; ++i) {
        x += ResetStep;
        z += ResetStep;
        // Kept in fields, so the last spot tested and its result can still be read after the
        // search.
        lastTestedPosition = engine::Vec3{x, y, z};
        positionIsValid = resetSpots.usable(physics, *lastTestedPosition) &&
                          !physics.checkBox(*lastTestedPosition, halfExtents);
        found = positionIsValid;
    }
    float yaw = targetObject.eulerAngles().y;
    // The fallback: where the car is, lifted by 1. It gives way to a free spot if the search found
    // one, or to a remembered spot if there is one and this place is not usable.
    engine::Vec3 spot = from + engine::Vec3{0, ResetLift, 0};
    if (found) {
        spot = *lastTestedPosition;
    } else if (const auto stood = resetSpots.lastStood(physics, halfExtents);
               stood && !resetSpots.usable(physics, spot)) {
        // Off the map (beyond a wall, falling): only a spot it stood on gets it back.
        spot = stood->position;
        // The remembered heading goes with the remembered spot, so the car faces as it did when it
        // stood there.
        yaw = stood->yaw;
        engine().log().warning("GamePlay: no free spot for the reset; back where the car last stood");
    } else {
        engine().log().warning("GamePlay: no free spot for the reset; the car stays where it was");
    }
    // Only the heading is kept. Pitch and roll become zero, which puts an overturned car back
    // upright, and the move happens before the car is shown.
    targetObject.setPositionAndRotation(spot, engine::Quat::euler(0, yaw, 0));
    targetObject.gameObject().setActive(true);
}

void GamePlay::rememberResetSpot() {
    const CarController* car = currentCar.get();
    // With fewer than four wheels on the ground the spot is not noted, so a car in the air or
    // tipping over leaves no place to return to.
    if (!car || !car->vehCar || car->vehCar->groundedWheels() < 4) return;
    const engine::Transform& t = car->transform();
    // Stored with the lift already added, so ResetCarPosition uses the position as it is.
    resetSpots.remember(engine::Physics3D::of(engine()),
                        {t.position() + engine::Vec3{0, ResetLift, 0}, t.eulerAngles().y});
}

// ---- Water

void GamePlay::WaterHit() {
    isPlayingGame = false;
    // Play ends once: a second splash (the car, then the character bobbing) starts nothing.
    if (engine().routines().running(water_)) return;
    water_ = startRoutine(ActiveWaterEffect());
}

engine::Routine GamePlay::ActiveWaterEffect() {
    adRequest(AdSite::WaterEffect);
    show(panelGameplay, false);
    if (currentCar) currentCar->iscarOnStunt = true;
    show(wastedText, true);
    // Both cameras get the effect, so it does not matter whether the player was driving or on
    // foot.
    WaterEffect(waterEffect_Car_Camera.get());
    WaterEffect(waterEffect_Player_Camera.get());

    co_await engine::seconds(WastedSeconds);

    // The character is removed after the wait, so it stays in the world while the "wasted" text
    // shows.
    if (currentPlayer) engine().destroy(currentPlayer->gameObject());
    show(wastedText, false);
    show(panelWaterFall, true);
}

void GamePlay::WaterEffect(engine::Camera* camera) {
    if (!camera) return;
    // The two effects are independent: a camera that has just one of them still gets that one.
    if (auto* ripple = camera->gameObject().getComponent<engine::WaterRipple>())
        ripple->setEnabled(true);
    if (auto* tint = camera->gameObject().getComponent<engine::ColorClamp>())
        tint->setEnabled(true);
}

// ---- Coins and the ball

void GamePlay::CollectCoin() {
    debugLog("Coins Collected");
    for (const auto& burst : parCoinsCollect)
        if (burst) burst->play();
    // Gives 100 to 199. The amount is drawn before the manager is tested so that the warning can
    // name it.
    const int coins = engine().random().range(CoinPickupMin, CoinPickupMax);
    if (coinsManager)
        coinsManager->PlayCoinsAnim(coins);
    else
        engine().log().warning("GamePlay: no coin manager; " + std::to_string(coins) +
                               " coins not paid");
    playSound(SoundName::Coins_Collect);
}

void GamePlay::Btn_BallThrow() {
    Click_Sound();
    if (currentDog) currentDog->ballThrowing();
    Send_Event("throwdogball");
    adRequest(AdSite::BallThrow);
}

// ---- Pause, resume, home, reload

void GamePlay::Btn_Pause() {
    // The click is started before pausePlay pauses the audio system.
    Click_Sound();
    pausePlay();
    Send_Event("pause_btn");
    adRequest(AdSite::Pause);
}

void GamePlay::pausePlay() {
    show(panelPause, true);
    engine().time().setTimeScale(0);
    setAudioPaused(engine(), true);
    if (SoundManager::instance) SoundManager::instance->Music_Stop();
    // Also keeps onApplicationPause from pausing a second time, since it acts only while this is
    // true.
    isPlayingGame = false;
}

void GamePlay::onApplicationPause(bool paused) {
    // A desktop player who switches windows must not come back to a crashed car. Only play in
    // progress pauses: the objective, the pause panel and the end panels stay as they are. No
    // click, event or ad: the player pressed nothing.
    if (paused && isPlayingGame && !(panelPause && panelPause->activeSelf())) pausePlay();
}

void GamePlay::Btn_Resume() {
    // A scheme changed in the pause menu's settings takes effect now.
    if (vehSetting) vehSetting->setControllerType(ConstantValues::ControlIndex());
    // From here the steps of pausePlay are undone: panel, time, audio, music and the play flag.
    // State added there needs its counterpart here.
    show(panelPause, false);
    Click_Sound();
    engine().time().setTimeScale(1);
    setAudioPaused(engine(), false);
    musicResume();
    isPlayingGame = true;
    Send_Event("resume_btn");
    adRequest(AdSite::Resume);
}

void GamePlay::Btn_Home() {
    Click_Sound();
    if (panelLoadinghome) panelLoadinghome->gameObject().setActive(true);
    Click_Sound();
    setAudioPaused(engine(), false);
    // Time scale belongs to the engine, not to this scene; left at 0 from the pause, it would hold
    // up what comes next.
    engine().time().setTimeScale(1);
    musicResume();
    Send_Event("home_btn");
}

void GamePlay::Btn_ReloadScene() {
    Click_Sound();
    if (playerCanvas) playerCanvas->gameObject().setActive(false);
    if (vehCanvas) vehCanvas->gameObject().setActive(false);
    engine().time().setTimeScale(1);
    engine().scenes().load(Scenes::GamePlay.index);
    setAudioPaused(engine(), false);
    musicResume();
    adRequest(AdSite::ReloadScene);
}

// ---- Level won and failed

void GamePlay::LvlWon() {
    // Slow motion rather than a stop: at 0.05, one second of game time takes 20 real seconds.
    engine().time().setTimeScale(EndOfLevelTimeScale);
    isPlayingGame = false;
    show(panelWin, true);
    playSound(SoundName::Win);
    setAudioPaused(engine(), true);
    Send_Event("levelWin");
}

void GamePlay::LvlFail() {
    setAudioPaused(engine(), true);
    engine().time().setTimeScale(EndOfLevelTimeScale);
    // With play marked as over, losing the window's focus does not bring the pause panel up over
    // this one.
    isPlayingGame = false;
    show(panelLose, true);
    playSound(SoundName::Fail);
    Send_Event("levelfailed");
}

// ---- Brake lights and events

void GamePlay::SetMatEmisssion(bool state) {
    CarController* car = currentCar.get();
    // Does nothing on foot or for a car without a brake material. Otherwise the lights are
    // switched by the material's emission keyword alone.
    if (!car || !car->carBrake) return;
    if (state)
        car->carBrake->enableKeyword(engine::Material::EmissionKeyword);
    else
        car->carBrake->disableKeyword(engine::Material::EmissionKeyword);
}

void GamePlay::Send_Event(std::string_view msg) {
    EventForwarder::Send_Event(msg);
}

}  // namespace game
