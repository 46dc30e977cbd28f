/*
 * Runs a visit to the gameplay scene by moving control between a character on foot and a car.
 * Driving builds a CarController from a parked DummyCar, copies fuel and health across and hides
 * the parked car; leaving copies them back and destroys the drivable one. currentCar is the driven
 * car, currentDummyCar the parked car touched on foot or hidden during the drive, and
 * triggerDummyCar the one touched while driving. Leaving and switching are routines that span
 * several frames, so exiting_ and switching_ keep a second one from starting.
 */
#include "game/gameplay/GamePlay.h"

#include <algorithm>
#include <optional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/device/Device.h"
#include "engine/device/Random.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/TextLabel.h"
#include "game/core/AdManager.h"
#include "game/core/AdRequests.h"
#include "game/core/ConstantValues.h"
#include "game/core/GameManager.h"
#include "game/core/SoundManager.h"
#include "game/core/SoundName.h"
#include "game/core/StoredKeys.h"
#include "game/garage/GarageScreen.h"
#include "game/gameplay/CarController.h"
#include "game/gameplay/DummyCar.h"
#include "game/gameplay/PlayerController.h"
#include "game/gameplay/TemplateIndex.h"
#include "game/gameplay/Visibility.h"
#include "game/gameplay/dogController.h"
#include "packages/character/FollowCamera.h"
#include "packages/character/StickInput.h"
#include "packages/character/Walker.h"
#include "packages/traffic/TrafficRegistry.h"
#include "packages/traffic/TrafficSpawner.h"
#include "packages/vehicle/ChaseCamera.h"
#include "packages/vehicle/DrivingUi.h"
#include "packages/vehicle/TouchInputs.h"
#include "packages/vehicle/VehicleCar.h"
#include "packages/vehicle/VehicleSettings.h"

namespace game {

GamePlay* GamePlay::instance = nullptr;

namespace {

// A copy of a template that must carry script T: without one the copy is destroyed again and
// the scene's fault logged.
template <class T>
T* instantiateWith(engine::Engine& e, const engine::Prefab& prefab, engine::Vec3 at,
                   engine::Quat facing, std::string_view what, int index, std::string_view script) {
    engine::GameObject& made = e.instantiate(prefab, at, facing);
    T* found = made.getComponent<T>();
    if (!found) {
        e.log().error("GamePlay: " + std::string(what) + " template " + std::to_string(index) +
                      " has no " + std::string(script));
        // Destroyed so that no copy without its script stays in the scene; callers get null and
        // must check for it.
        e.destroy(made);
    } else {
        made.addComponent<TemplateIndex>().index = index;
    }
    return found;
}

}  // namespace

// Also here: an engine torn down without destroy hooks must not leave a dangling instance.
GamePlay::~GamePlay() {
    if (instance == this) instance = nullptr;
}

void GamePlay::awake() {
    instance = this;
    show(env, true);
    // Links set beforehand win; the engine's own are used only where these were left empty.
    if (!vehSetting) vehSetting = &vehicle::VehicleSettings::of(engine());
    if (!mobileInputs) mobileInputs = &vehicle::TouchInputs::of(engine());
}

void GamePlay::onDestroy() {
    // Another GamePlay may already have taken the slot, and must not be cleared from here.
    if (instance == this) instance = nullptr;
}

void GamePlay::fixedUpdate() {
    rememberResetSpot();
}

void GamePlay::start() {
    show(ObjectivePanel, true);
    ConstantValues::boosterPrefsDelete();
    adRequest(AdSite::GamePlayStart);
    _StartEvnet();
    startRoutine(SpawnDummyCars());
    UpdateCoin_Simple();
    // Filled before the label is written, as UpdateBoosterText() reads it and shows "AD" for 0 or
    // less.
    remainingBooster = maxbosterCount;
    UpdateBoosterText();
}

void GamePlay::_StartEvnet() {
    if (vehSetting) vehSetting->setControllerType(ConstantValues::ControlIndex());
    SetCarControls(false);
    SetPlayerControl(true, playerPos ? &playerPos->transform() : nullptr, true);
    MobileTrafficSet();
    const engine::Platform platform = engine().device().platform();
    if (platform == engine::Platform::Android) {
        if (vehSetting) vehSetting->mobileControllerEnabled = true;
    } else if (platform == engine::Platform::WindowsEditor) {
        // Replaces the count that MobileTrafficSet() has just chosen from memory; the props and
        // clip planes keep their tier.
        SetTraffic(8);
    }
    gamePlayMusic();
}

void GamePlay::HideObjectivePanel() {
    show(ObjectivePanel, false);
    Click_Sound();
    isPlayingGame = true;
    adRequest(AdSite::HideObjectivePanel);
}

void GamePlay::UpdateCoin_Simple() {
    if (txtCoinsCount) txtCoinsCount->setText(std::to_string(ConstantValues::CoinsTotal()));
}

void GamePlay::Click_Sound() {
    if (SoundManager::instance) SoundManager::instance->Sound_Play_Once(SoundName::Button_Click);
}

void GamePlay::UpdateBoosterText() {
    if (!txtBoostCount) return;
    txtBoostCount->setText(remainingBooster <= 0 ? std::string("AD")
                                                 : std::to_string(remainingBooster));
}

// Puts the character in or out of control, building it on the first call even when state is false.
// pos may be null: an existing character then stays where it is, and a new one is built at the
// origin. Taking control at pos resets the rotation to identity, and isOnstrat then applies the
// rotation of pos as well. The dog follows the character's place and active state.
void GamePlay::SetPlayerControl(bool state, engine::Transform* pos, bool isOnstrat) {
    if (!currentPlayer) {
        const engine::Vec3 at = pos ? pos->position() : engine::Vec3{};
        const engine::Quat facing = pos ? pos->rotation() : engine::Quat::identity();
        currentPlayer = makePlayer(at, facing);
        if (currentPlayer) {
            // The on-foot camera and stick serve whichever character this visit brings.
            engine::GameObject& made = currentPlayer->gameObject();
            if (playerCamera) playerCamera->setTarget(&made);
            if (playerCanvas)
                if (auto* stick = playerCanvas->gameObject()
                                      .getComponentInChildren<character::StickInput>(true))
                    stick->setWalker(made.getComponent<character::Walker>());
        }
    }
    showObjectOf(playerCamera, state);
    if (playerCanvas) playerCanvas->setEnabled(state);

    PlayerController* player = currentPlayer.get();
    if (state) {
        if (player && pos)
            player->transform().setPositionAndRotation(pos->position(), engine::Quat::identity());
        handTrafficCamera(playerCamera_Traffic.get());
    }
    if (isOnstrat && player && pos)
        player->transform().setPositionAndRotation(pos->position(), pos->rotation());
    if (!player) return;

    player->gameObject().setActive(state);
    // Makes the dog if there is none yet, so it has to come before currentDog is used.
    DogSet(player->transform());
    if (dogController* dog = currentDog.get()) {
        dog->player = &player->gameObject();
        dog->playerAnim = player->playerAnimator;
        dog->gameObject().setActive(state);
    }
}

// True only when this scene was reached through the loading scene and the game manager's
// PreviousScene is the garage. If either name is not found in the scene list, the answer is false.
bool GamePlay::enteredFromGarage() const {
    const GameManager* gm = GameManager::Instance;
    if (!gm) return false;
    const engine::SceneManager& scenes = engine().scenes();
    const std::optional<int> loading = scenes.indexOf(gm->scene.LoadingScene);
    const std::optional<int> garage = scenes.indexOf(gm->scene.CarSelection);
    return loading && garage && scenes.cameFromIndex() == *loading &&
           gm->PreviousScene == *garage;
}

// The garage's choice comes first, and an index outside its templates falls through to the
// selected character with a warning. A garage template without its script does not fall through:
// null comes back.
PlayerController* GamePlay::makePlayer(engine::Vec3 at, engine::Quat facing) {
    if (enteredFromGarage()) {
        const GameManager& gm = *GameManager::Instance;
        const int index = gm.carToSpawn;
        if (index >= 0 && static_cast<std::size_t>(index) < garageCharacters.size()) {
            PlayerController* player = instantiateWith<PlayerController>(
                engine(), garageCharacters[static_cast<std::size_t>(index)], at, facing,
                "garage character", index, "PlayerController");
            if (player) wearGarageMask(*player, gm.SelectedMask);
            return player;
        }
        engine().log().warning("GamePlay: garage character " + std::to_string(index) +
                               " is outside the " + std::to_string(garageCharacters.size()) +
                               " garage character templates; the selected character comes");
    }
    const int index =
        tableIndex(ConstantValues::Get_TestPlayerIndex(), carControllers.size(), "character");
    if (index < 0) return nullptr;
    return instantiateWith<PlayerController>(engine(), carControllers[index], at, facing,
                                             "character", index, "PlayerController");
}

// Each check that fails leaves the character without a mask; NoMask is tested first so that
// choosing none logs no warning.
void GamePlay::wearGarageMask(PlayerController& player, int mask) {
    if (mask == GameManager::NoMask) return;
    if (mask < 0 || static_cast<std::size_t>(mask) >= garageMasks.size()) {
        engine().log().warning("GamePlay: mask " + std::to_string(mask) + " is outside the " +
                               std::to_string(garageMasks.size()) +
                               " mask templates; the character goes without");
        return;
    }
    if (!GarageScreen::owned(mask, StoredKeys::Mask.readInt(engine().store(), mask))) return;
    engine::GameObject* head = player.head.get();
    if (!head) return;
    engine().instantiate(garageMasks[static_cast<std::size_t>(mask)], head);
}

// An existing dog is moved but keeps its rotation; only a new one takes the facing of dogPos.
void GamePlay::DogSet(engine::Transform& dogPos) {
    if (currentDog) {
        currentDog->transform().setPosition(dogPos.position());
        return;
    }
    const int index = tableIndex(ConstantValues::dogSelected(), dogControllers.size(), "dog");
    if (index < 0) return;
    currentDog = instantiateWith<dogController>(engine(), dogControllers[index], dogPos.position(),
                                                dogPos.rotation(), "dog", index, "dogController");
}

void GamePlay::SetCarControls(bool state) {
    showObjectOf(vehCamera, state);
    showObjectOf(vehCanvas, state);
    // Turning the car controls off hands nothing over; SetPlayerControl() with state true gives
    // the traffic its on-foot camera.
    if (state) handTrafficCamera(carCamera_Traffic.get());
}

void GamePlay::SetCarCamera() {
    if (!currentCar) return;
    if (vehCamera) {
        currentCar->SetCameraSetting(*vehCamera);
        vehCamera->setTarget(currentCar->vehCar.get());
    }
    // The speed and gear read-outs follow the same car.
    if (vehCanvas) vehCanvas->setCar(currentCar->vehCar.get());
}

// Fills the spawn points before the last with differing random cars, one per frame, and keeps the
// last for the car this visit is for. With 4 points, points 0 to 2 draw a car and point 3 gets
// carForVisit(). A point whose handle is empty still uses up a draw.
engine::Routine GamePlay::SpawnDummyCars() {
    if (carPos.empty()) co_return;
    for (std::size_t i = 0; i + 1 < carPos.size(); ++i) {
        const int index = GetRandomCarIndex();
        if (engine::GameObject* at = carPos[i].get()) SpawnDummyCar(index, at->transform(), true);
        co_await engine::endOfFrame();
    }
    if (engine::GameObject* last = carPos.back().get())
        SpawnDummyCar(carForVisit(), last->transform(), true);
}

// Draws a template index that is neither used yet nor reserved for the visit, and records it as
// used. The scan first proves that such an index exists, because the draw-again loop below would
// never end without one. With 3 templates, 1 reserved and 0 already used, only 2 is left; the call
// after that returns -1, which SpawnDummyCar() ignores.
int GamePlay::GetRandomCarIndex() {
    const int count = static_cast<int>(dummyCars.size());
    const int reserved = carForVisit();
    bool anyLeft = false;
    for (int i = 0; i < count && !anyLeft; ++i) {
        const bool used =
            i == reserved || std::find(listSpawnCarIndex.begin(), listSpawnCarIndex.end(), i) !=
                                 listSpawnCarIndex.end();
        anyLeft = !used;
    }
    if (!anyLeft) {
        engine().log().warning("All unique indices have been used.");
        return -1;
    }
    int drawn;
    do {
        drawn = engine().random().range(0, count);
    } while (drawn == reserved || std::find(listSpawnCarIndex.begin(), listSpawnCarIndex.end(),
                                            drawn) != listSpawnCarIndex.end());
    listSpawnCarIndex.push_back(drawn);
    return drawn;
}

void GamePlay::SpawnDummyCar(int carIndex, engine::Transform& pos, bool showParticels) {
    if (carIndex < 0) return;
    if (carIndex >= static_cast<int>(dummyCars.size())) {
        engine().log().warning("GamePlay: no parked-car template " + std::to_string(carIndex));
        return;
    }
    engine::GameObject& made =
        engine().instantiate(dummyCars[carIndex], pos.position(), pos.rotation(), carPar.get());
    if (DummyCar* parked = made.getComponent<DummyCar>()) parked->canShowParticals = showParticels;
}

// Boards currentDummyCar: the controls move to the car first, then DummyToCar() builds the
// drivable copy, and the parked car is hidden only once that has worked. A failed build turns the
// controls back and leaves currentDummyCar as it was.
void GamePlay::_DriveCar() {
    Click_Sound();
    adRequest(AdSite::DriveCar);
    // Without a touched parked car there is nothing to drive: stay on foot.
    if (!currentDummyCar || currentCar) {
        debugLog("Dummay car Can't Founds");
        return;
    }
    DummyCar& parked = *currentDummyCar;
    SetPlayerControl(false, nullptr, false);
    SetCarControls(true);
    DummyToCar(parked);
    if (!currentCar) {
        // No drivable template for this car: give the player the character back.
        SetCarControls(false);
        if (currentPlayer) SetPlayerControl(true, &currentPlayer->transform(), false);
        return;
    }
    triggerDummyCar = nullptr;
    showObjectOf(driveBtnUi, false);
    UpdateBtnUI(true, false, false);
    parked.gameObject().setActive(false);
    debugLog("Player set to Driving");
    drivingMusic();
    canUpdateUI = true;
    isDrivingCar = true;
}

// Builds the drivable car for carId at the parked car's place and hands it the fuel and health.
// currentCar is set only when the copy carries a CarController, which is how _DriveCar() notices a
// failure. The parked car is left showing, for the caller to hide.
void GamePlay::DummyToCar(DummyCar& tempCar) {
    const int index = tableIndex(tempCar.carId, cars.size(), "car");
    if (index < 0) return;
    engine::Transform& at = tempCar.transform();
    CarController* car = instantiateWith<CarController>(
        engine(), cars[index], at.position(), at.rotation(), "car", index, "CarController");
    if (!car) return;
    currentCar = car;
    if (car->vehCar) car->vehCar->fuelTank.fuel = tempCar.fuelCount;
    car->carHealth = tempCar.carHealth;
    // Works on currentCar, so it has to follow the assignment above.
    SetCarCamera();
    controllerType = ControllerType::Car;
}

void GamePlay::_ExitCar() {
    // The exit button hides itself at once; a second press while braking changes nothing.
    if (!currentCar || engine().routines().running(exiting_)) return;
    exiting_ = startRoutine(ApplyBrakeOnCar());
}

// Slows the car nearly to a stop, then tries to put the player out beside it. Control is cut at
// once and the drag grows a little each frame until the speed is 2 or less; only then is CanExit()
// asked. A refusal gives the canvas, button and control back and shows a warning for 2 s.
engine::Routine GamePlay::ApplyBrakeOnCar() {
    // A handle, not a plain pointer: the car can be destroyed while the routine waits, so it is
    // tested again before further use.
    const engine::Handle<CarController> car = currentCar;
    if (!car) co_return;
    Click_Sound();
    const engine::Handle<engine::Rigidbody> body =
        car->carRb
            ? car->carRb
            : engine::Handle<engine::Rigidbody>(car->vehCar ? car->vehCar->rigidbody() : nullptr);
    // Kept to be put back after braking, since the loop adds 0.01 per frame: 100 frames from 0.05
    // would leave 1.05.
    const float drag = body ? body->drag() : 0.0f;
    if (car->vehCar) car->vehCar->canControl = false;
    showObjectOf(vehCanvas, false);
    showObjectOf(exitBtnUi, false);

    while (car && car->vehCar && car->vehCar->speed() > 2) {
        if (body) body->setDrag(body->drag() + 0.01f);
        co_await engine::nextFrame();
    }
    co_await engine::endOfFrame();
    if (body) body->setDrag(drag);
    if (!car) co_return;  // gone meanwhile (the scene is ending)

    if (car->CanExit()) {
        canUpdateUI = false;
        isDrivingCar = false;
        engine::GameObject* side = car->playerPos.get();
        SetPlayerControl(true, side ? &side->transform() : nullptr, false);
        if (currentPlayer) DogSet(currentPlayer->transform());
        SetCarControls(false);
        // Copies place, fuel and health from currentCar, so it must run before the car is
        // destroyed and the two handles are cleared.
        CartoDummy(currentDummyCar.get());
        engine().destroy(car->gameObject());
        currentCar = nullptr;
        currentDummyCar = nullptr;
        co_await engine::endOfFrame();
        UpdateBtnUI(false, false, false);
        showObjectOf(switchBtnUi, false);
        gamePlayMusic();
        debugLog("Player Exit");
    } else {
        debugLog("Player can not  exit  =>");
        showObjectOf(vehCanvas, true);
        showObjectOf(exitBtnUi, true);
        if (car->vehCar) car->vehCar->canControl = true;
        // Otherwise the pending call from an earlier refusal would take the new warning down too
        // soon.
        cancelInvoke("OffExitWarning");
        show(warringExit, true);
        invokeAfter("OffExitWarning", 2.0f, [this] { OffExitWarning(); });
    }
}

void GamePlay::OffExitWarning() {
    show(warringExit, false);
}

// The reverse of DummyToCar(): the parked car appears where the drivable one stands, with its fuel
// and health. The drivable car is not destroyed here; callers do that afterwards.
void GamePlay::CartoDummy(DummyCar* tempCar) {
    CarController* car = currentCar.get();
    if (!tempCar || !car) {
        engine().log().warning("GamePlay: no parked car to put back");
        return;
    }
    const engine::Transform& from = car->transform();
    tempCar->transform().setPositionAndRotation(from.position(), from.rotation());
    tempCar->gameObject().setActive(true);
    if (car->vehCar) tempCar->fuelCount = car->vehCar->fuelTank.fuel;
    tempCar->carHealth = car->carHealth;
    controllerType = ControllerType::Player;
}

void GamePlay::SwitchCar() {
    adRequest(AdSite::SwitchCar);
    // One switch at a time: the button stays up until the new car is in place.
    if (engine().routines().running(switching_)) return;
    // Without a driven car, or with one whose canSwitchCar is off, the press brings up the warning
    // for 2 s instead.
    if (currentCar && currentCar->canSwitchCar) {
        Click_Sound();
        controllerType = ControllerType::Car;
        switching_ = startRoutine(_SwitchingCar());
    } else {
        cancelInvoke("SwitchWarning");
        show(warringSwitch, true);
        invokeAfter("SwitchWarning", 2.0f, [this] { SwitchWarning(); });
    }
}

// Puts the driven car back as its parked twin, destroys it, waits 0.2 s and drives the touched one
// instead. Up to the wait currentDummyCar means the car being left; afterwards it becomes the twin
// of the new one. canUpdateUI stays off meanwhile. With no touched car nothing is swapped and the
// flags are set at once.
engine::Routine GamePlay::_SwitchingCar() {
    canUpdateUI = false;
    if (currentCar && triggerDummyCar) {
        CartoDummy(currentDummyCar.get());
        engine().destroy(currentCar->gameObject());
        co_await engine::seconds(0.2);
        // Should the touched car be gone by now, take back the one we came in with.
        DummyCar* next = triggerDummyCar ? triggerDummyCar.get() : currentDummyCar.get();
        if (next) {
            DummyToCar(*next);
            currentDummyCar = next;
            next->gameObject().setActive(false);
            co_await engine::endOfFrame();
            SetCarCamera();
            triggerDummyCar = nullptr;
            UpdateBtnUI(true, false, false);
            debugLog("Car to car Driving ");
        }
    }
    canUpdateUI = true;
    isDrivingCar = true;
}

void GamePlay::SwitchWarning() {
    show(warringSwitch, false);
}

void GamePlay::UpdateBtnUI(bool exitBtn, bool driveBtn, bool switchCar) {
    showObjectOf(exitBtnUi, exitBtn);
    showObjectOf(driveBtnUi, driveBtn);
    showObjectOf(switchBtnUi, switchCar);
}

// Records a touched parked car in the slot for the current mode: currentDummyCar on foot,
// triggerDummyCar while driving. They are kept apart because the driven car still needs its own
// twin in currentDummyCar when another car is touched.
void GamePlay::ActiveCardriveBtn(DummyCar* triggerCar, bool isCardriving) {
    if (!isCardriving) {
        debugLog("Player Hit to car");
        currentDummyCar = triggerCar;
        return;
    }
    if (currentCar && !dummyCars.empty()) {
        debugLog("Car hit to car");
        triggerDummyCar = triggerCar;
    } else {
        showObjectOf(driveBtnUi, false);
        showObjectOf(switchBtnUi, false);
    }
}

void GamePlay::ClearDummyCarReference(bool KeepCurrentDummayCar, bool KeepTriggerDummyCar) {
    if (KeepCurrentDummayCar && KeepTriggerDummyCar) return;
    if (!KeepCurrentDummayCar)
        currentDummyCar = nullptr;
    else
        triggerDummyCar = nullptr;
}

// Starts a drive without the player walking up to a car. A parked copy is made at pos, hidden and
// passed to DummyToCar(), so that leaving the car later has a twin to put back.
void GamePlay::Set_MissionCar(engine::Transform& pos) {
    if (currentCar) {
        engine().log().warning("GamePlay: a mission car was asked for while a car is driven");
        return;
    }
    SetPlayerControl(false, nullptr, false);
    SetCarControls(true);
    // The selected car, not the test-drive car.
    const int index = tableIndex(ConstantValues::currentCar(), dummyCars.size(), "car");
    if (index < 0) return;
    DummyCar* parked = instantiateWith<DummyCar>(engine(), dummyCars[index], pos.position(),
                                                 pos.rotation(), "parked-car", index, "DummyCar");
    if (!parked) return;
    currentDummyCar = parked;
    parked->gameObject().setActive(false);
    DummyToCar(*parked);
    showObjectOf(driveBtnUi, false);
    UpdateBtnUI(true, false, false);
    triggerDummyCar = nullptr;
    canUpdateUI = true;
    isDrivingCar = true;
}

void GamePlay::OnOffGamePlay(bool state) {
    show(panelGameplay, state);
}

void GamePlay::OffCamAndCanvas() {
    show(panelGameplay, false);
    showObjectOf(vehCanvas, false);
    SetPlayerControl(false, nullptr, false);
}

// True while a routine for leaving or switching is under way, when currentCar and the parked-car
// handles may be about to change.
bool GamePlay::changingCar() {
    return engine().routines().running(exiting_) || engine().routines().running(switching_);
}

// Chooses a tier by system memory in MB. Exactly 3000 still gets the lowest, 3001 to 5999 the
// middle and 6000 the highest: 4096 MB gives 5 traffic cars, the static props without the unstatic
// ones, and a far clip of 250.
void GamePlay::MobileTrafficSet() {
    struct Tier {
        int traffic;
        bool staticShown;
        bool unstaticShown;
        float farClip;
    };
    const int memory = engine().device().systemMemoryMb();
    const Tier tier = memory <= 3000  ? Tier{3, false, false, 200}
                      : memory < 6000 ? Tier{5, true, false, 250}
                                      : Tier{8, true, true, 350};
    show(staticProps, tier.staticShown);
    show(unstaticProps, tier.unstaticShown);
    if (waterEffect_Car_Camera) waterEffect_Car_Camera->setFarClipPlane(tier.farClip);
    if (waterEffect_Player_Camera) waterEffect_Player_Camera->setFarClipPlane(tier.farClip);
    SetTraffic(tier.traffic);
}

void GamePlay::SetTraffic(int trafficCount) {
    if (trafficSpawner) trafficSpawner->maxTrafficCars = trafficCount;
    if (trafficManager) trafficManager->refresh();
    debugLog("Traffic Count  => " + std::to_string(trafficCount));
}

// The car's camera wins when both flags are true; with neither, the main camera is looked up.
void GamePlay::SetTraffic_Camera(bool isCarTraffic, bool isPlayerTraffic) {
    if (isCarTraffic) {
        handTrafficCamera(carCamera_Traffic.get());
        return;
    }
    if (isPlayerTraffic) {
        handTrafficCamera(playerCamera_Traffic.get());
        return;
    }
    // The scene's main camera: the one tagged so, else the one the window draws through.
    engine::Camera* main = nullptr;
    scene().forEachObject([&main](engine::GameObject& o) {
        // A tagged object without a Camera leaves main null, so the search goes on to the next
        // one; once a camera is found, later objects are passed over.
        if (!main && o.tag() == "MainCamera" && o.activeInHierarchy())
            main = o.getComponent<engine::Camera>();
    });
    if (!main) main = engine::CameraRegistry::of(engine()).activeCamera();
    handTrafficCamera(main);
}

void GamePlay::debugLog(std::string_view text) {
    if (allowDebug) engine().log().info(text);
}

void GamePlay::adRequest(AdSite site) {
    if (AdManager::instance) AdManager::instance->Request(site);
}

void GamePlay::gamePlayMusic() {
    if (SoundManager::instance) SoundManager::instance->SetGamePlayMusic();
}

void GamePlay::drivingMusic() {
    if (SoundManager::instance) SoundManager::instance->SetDrivingMusic();
}

// Makes a stored index fit a table: in range it comes back unchanged, out of range it becomes 0,
// and -1 means the table is empty, so callers must test for a negative result before indexing.
// With 5 templates, 4 stays 4, while 5 and -2 both give 0. Turning warn off silences only the
// range message, not the empty-table error.
int GamePlay::tableIndex(int stored, std::size_t tableSize, std::string_view what, bool warn) {
    const std::string item(what);
    if (tableSize == 0) {
        engine().log().error("GamePlay: the scene has no " + item + " templates");
        return -1;
    }
    // The sign is tested before the cast, which would turn a negative number into a huge one.
    if (stored >= 0 && static_cast<std::size_t>(stored) < tableSize) return stored;
    if (warn)
        engine().log().warning("GamePlay: " + item + " index " + std::to_string(stored) +
                               " is outside the " + std::to_string(tableSize) + " " + item +
                               " templates; using " + item + " 0");
    return 0;
}

// The index reserved for the last spawn point. GetRandomCarIndex() asks for it on each draw to
// keep that car out, so an index outside the table would repeat its warning without the flag.
int GamePlay::carForVisit() {
    const int stored = ConstantValues::Get_TestDriveIndex();
    const int index = tableIndex(stored, dummyCars.size(), "car", !visitCarWarned_);
    if (index != stored) visitCarWarned_ = true;  // once per visit, not once per spawn point
    return index;
}

void GamePlay::handTrafficCamera(engine::Camera* camera) {
    if (trafficSpawner) trafficSpawner->setCamera(camera);
}

}  // namespace game
