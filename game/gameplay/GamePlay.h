#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Prefab.h"
#include "engine/core/Routine.h"
#include "game/gameplay/ControllerType.h"

namespace engine {
class Button;
class Camera;
class Canvas;
class GameObject;
class TextLabel;
class Transform;
}  // namespace engine

namespace vehicle {
class ChaseCamera;
class DrivingUi;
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
class DummyCar;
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

    // In-level actions: boosts per visit and left, and the free-spot test box of a reset.
    int maxbosterCount = 2;
    int remainingBooster = 0;
    engine::Handle<engine::TextLabel> txtBoostCount;
    engine::Vec3 boxSize{1, 1, 1};

    void awake() override;
    void start() override;
    void onDestroy() override;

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

    // Traffic density by the device's memory, and the camera traffic spawns around.
    void MobileTrafficSet();
    void SetTraffic(int trafficCount);
    void SetTraffic_Camera(bool isCarTraffic, bool isPlayerTraffic);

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
    void handTrafficCamera(engine::Camera* camera);

    engine::RoutineHandle exiting_;
    engine::RoutineHandle switching_;
    bool visitCarWarned_ = false;
};

}  // namespace game
