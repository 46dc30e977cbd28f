#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Prefab.h"
#include "engine/core/Routine.h"
#include "game/gameplay/ControllerType.h"
#include "game/gameplay/ResetSpots.h"

namespace engine {
class Button;
class Camera;
class Canvas;
class GameObject;
class ParticleSystem;
class RadialBlur;
class TextLabel;
class Transform;
}  // namespace engine

namespace vehicle {
class ChaseCamera;
class DrivingUi;
class TouchInputs;
class VehicleSettings;
}  // namespace vehicle

namespace character {
class FollowCamera;
}

namespace traffic {
class TrafficRegistry;
class TrafficSpawner;
}  // namespace traffic

namespace game {

enum class AdSite;
class CarController;
class CoinsManager;
class DummyCar;
class Loading;
class MissionsManager;
class PlayerController;
class dogController;

// The controller of the gameplay scene, one per visit: it sets the visit up (character, dog,
// parked cars, traffic density, controls) and carries out every change between walking and
// driving. At most one drivable car exists; every car the player has left stays in the world as
// a parked car that remembers its fuel and health.
class GamePlay : public engine::Component {
public:
    // The controller of the loaded gameplay scene, none outside it.
    static GamePlay* instance;

    bool isPlayingGame = false;
    ControllerType controllerType = ControllerType::Player;
    bool isDrivingCar = false;
    bool canUpdateUI = true;
    bool allowDebug = false;

    engine::Handle<engine::GameObject> env;
    engine::Handle<engine::GameObject> ObjectivePanel;
    engine::Handle<engine::GameObject> panelGameplay;
    engine::Handle<engine::TextLabel> txtCoinsCount;
    engine::Handle<engine::Button> driveBtnUi;
    engine::Handle<engine::Button> exitBtnUi;
    engine::Handle<engine::Button> switchBtnUi;
    engine::Handle<engine::GameObject> warringExit;
    engine::Handle<engine::GameObject> warringSwitch;

    // Templates by car index: drivable car i and parked car i stand for the same car.
    std::vector<engine::Prefab> cars;
    std::vector<engine::Prefab> dummyCars;
    std::vector<engine::Handle<engine::GameObject>> carPos;
    engine::Handle<engine::GameObject> carPar;
    engine::Handle<CarController> currentCar;
    // On foot: the parked car the character touches. Driving: the hidden one the car stands for.
    engine::Handle<DummyCar> currentDummyCar;
    // Driving: the parked car the driven car touches, the switch target.
    engine::Handle<DummyCar> triggerDummyCar;
    std::vector<int> listSpawnCarIndex;

    engine::Handle<vehicle::ChaseCamera> vehCamera;
    engine::Handle<vehicle::DrivingUi> vehCanvas;
    // The engine's vehicle settings; looked up at creation when the scene leaves it unset.
    vehicle::VehicleSettings* vehSetting = nullptr;

    // Templates by character index and by dog index.
    std::vector<engine::Prefab> carControllers;
    // A visit driven out of the garage's character screen brings the garage's character
    // (`GameManager::carToSpawn`, by index here) wearing the mask chosen on the mask screen
    // (`GameManager::SelectedMask`) when the player owns it, made under the character's head.
    std::vector<engine::Prefab> garageCharacters;
    std::vector<engine::Prefab> garageMasks;
    engine::Handle<PlayerController> currentPlayer;
    engine::Handle<engine::GameObject> playerPos;
    engine::Handle<character::FollowCamera> playerCamera;
    engine::Handle<engine::Canvas> playerCanvas;
    std::vector<engine::Prefab> dogControllers;
    engine::Handle<dogController> currentDog;

    engine::Handle<traffic::TrafficSpawner> trafficSpawner;
    engine::Handle<traffic::TrafficRegistry> trafficManager;
    engine::Handle<engine::Camera> carCamera_Traffic;
    engine::Handle<engine::Camera> playerCamera_Traffic;
    engine::Handle<engine::Camera> waterEffect_Car_Camera;
    engine::Handle<engine::Camera> waterEffect_Player_Camera;
    engine::Handle<engine::GameObject> staticProps;
    engine::Handle<engine::GameObject> unstaticProps;
    engine::Handle<MissionsManager> missionsManager;

    // In-level actions. Boosts per visit and left (may go below 0: the label then offers an ad).
    int maxbosterCount = 2;
    int remainingBooster = 0;
    engine::Handle<engine::Button> boosterBtn;
    engine::Handle<engine::TextLabel> txtBoostCount;
    // Chase distance a boost pulls the camera back to.
    float boostermaxCardistance = 9;
    // The engine's touch-input collector; looked up at creation when the scene leaves it unset.
    vehicle::TouchInputs* mobileInputs = nullptr;
    engine::Handle<engine::RadialBlur> blurEffect;
    engine::Handle<engine::ParticleSystem> windEffect;
    // Health a damaging hit costs the driven car.
    int hitDamageAmount = 10;
    // Fuel of a full tank; also the divisor of the fuel gauge.
    int maxCarfuel = 60;
    engine::Handle<engine::Button> resetBtn;
    // The free-spot test of a reset: box size, last spot tested and whether it was free.
    engine::Vec3 boxSize{1, 1, 1};
    std::optional<engine::Vec3> lastTestedPosition;
    bool positionIsValid = false;
    // What a reset spot must stand over and lie in, and the spots the cars stood on lately.
    ResetSpots resetSpots;
    engine::Handle<CoinsManager> coinsManager;
    std::vector<engine::Handle<engine::ParticleSystem>> parCoinsCollect;
    engine::Handle<engine::GameObject> panelPause;
    engine::Handle<engine::GameObject> panelWin;
    engine::Handle<engine::GameObject> panelLose;
    // Showing it starts its loading of the main menu.
    engine::Handle<Loading> panelLoadinghome;
    engine::Handle<engine::GameObject> wastedText;
    engine::Handle<engine::GameObject> panelWaterFall;

    ~GamePlay() override;

    void awake() override;
    void start() override;
    void fixedUpdate() override;
    void onDestroy() override;
    // Losing the window's focus or going to the background pauses play as the pause button does.
    void onApplicationPause(bool paused) override;

    // Start of the visit and its panel.
    void _StartEvnet();
    void HideObjectivePanel();
    void UpdateCoin_Simple();
    void Click_Sound();
    void UpdateBoosterText();

    // Modes. `pos` may be none when `state` is false and the character exists.
    void SetPlayerControl(bool state, engine::Transform* pos, bool isOnstrat);
    void DogSet(engine::Transform& dogPos);
    void SetCarControls(bool state);
    void SetCarCamera();

    // Parked cars at start: one per frame, the car of this visit at the last spawn point.
    engine::Routine SpawnDummyCars();
    int GetRandomCarIndex();
    void SpawnDummyCar(int carIndex, engine::Transform& pos, bool showParticels);

    // Enter, leave and switch.
    void _DriveCar();
    void DummyToCar(DummyCar& tempCar);
    void _ExitCar();
    engine::Routine ApplyBrakeOnCar();
    void OffExitWarning();
    void CartoDummy(DummyCar* tempCar);
    void SwitchCar();
    engine::Routine _SwitchingCar();
    void SwitchWarning();

    // Buttons and what the contacts record.
    void UpdateBtnUI(bool exitBtn, bool driveBtn, bool switchCar);
    void ActiveCardriveBtn(DummyCar* triggerCar, bool isCardriving);
    void ClearDummyCarReference(bool KeepCurrentDummayCar, bool KeepTriggerDummyCar);

    // Hooks of the mission flow and the result panel.
    void Set_MissionCar(engine::Transform& pos);
    void OnOffGamePlay(bool state);
    void OffCamAndCanvas();
    // The exit or car-switch sequence is under way: a mission must not move or make a car now.
    bool changingCar();

    // Traffic density by the device's memory, and the camera traffic spawns around.
    void MobileTrafficSet();
    void SetTraffic(int trafficCount);
    void SetTraffic_Camera(bool isCarTraffic, bool isPlayerTraffic);

    // ---- In-level actions (GamePlayActions.cpp)

    // The boost button: nitro until the reserve runs low, camera pulled back, then 1 s to
    // return. Not refused when no boosts are left.
    void ApplyBoster();
    engine::Routine ApplyBoost();
    // The HUD's warnings: back to play with a full tank, or with full health.
    void Btn_RefilFuel();
    void Btn_RefienDamage();
    // The reset button: the car put on the first free spot along a diagonal from a random
    // offset, over ground and inside the city, else where it last stood on its wheels; the
    // button rests for 5 s.
    void Btn_RestPosition();
    void ResetCarPosition(engine::Transform& targetObject);
    void ResetBtn();
    // Landing in water ends play: 2 s of "wasted", then the water-fall panel.
    void WaterHit();
    engine::Routine ActiveWaterEffect();
    void WaterEffect(engine::Camera* camera);
    void CollectCoin();
    void Btn_BallThrow();
    void Btn_Pause();
    void Btn_Resume();
    void Btn_Home();
    void Btn_ReloadScene();
    // The mission flow's end of a level.
    void LvlWon();
    void LvlFail();
    // The driven car's brake lights.
    void SetMatEmisssion(bool state);
    void Send_Event(std::string_view msg);

    // Tries of the reset's free-spot search before it gives up and lifts the car where it stood.
    static constexpr int MaxResetTries = 64;

private:
    void debugLog(std::string_view text);
    void adRequest(AdSite site);
    void gamePlayMusic();
    void drivingMusic();
    // Stored indices may come from an older version or a hand-edited store: out of range
    // means item 0, with a warning.
    int tableIndex(int stored, std::size_t tableSize, std::string_view what, bool warn = true);
    // The car of this visit (test drive, else selected), as an index of the parked templates.
    int carForVisit();
    // The last hop into this scene was the "Loading" scene, sent there by the garage's
    // character screen (a reload of this scene keeps where it was entered from).
    bool enteredFromGarage() const;
    // Makes the character of this visit at `at`; none when the scene has no template for it.
    PlayerController* makePlayer(engine::Vec3 at, engine::Quat facing);
    void wearGarageMask(PlayerController& player, int mask);
    void handTrafficCamera(engine::Camera* camera);

    // Holds or releases the boost's nitro on the touch-input collector.
    void nitroHold(float value);
    // The pause panel up, time stopped, sound paused: the pause button without its click.
    void pausePlay();
    // Notes the driven car's spot while it stands on all its wheels.
    void rememberResetSpot();

    engine::RoutineHandle exiting_;
    engine::RoutineHandle switching_;
    engine::RoutineHandle boosting_;
    engine::RoutineHandle water_;
    bool visitCarWarned_ = false;
};

}  // namespace game
