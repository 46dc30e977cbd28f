#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/missions/TriggerType.h"

namespace vehicle {
class ChaseCamera;
}

namespace game {

class CarController;

// A special volume of the city or of a stunt track: a coin, a damaging obstacle, water, a
// spiral loop or a stunt-camera volume at the lip of a jump. The contact handlers of the car
// and of the character carry out what the kind means; this script owns the two reactions that
// take time: the stunt-camera sequence and the return of a collected coin.
class TriggerEvnetSender : public engine::Component {
public:
    // Least speed reading (km/h) that starts the stunt camera. Every enable puts it back to
    // this, so a value set in the scene never lasts.
    static constexpr int RequiredSpeed = 50;
    // A collected coin shows again after this much game time.
    static constexpr float CoinReturnSeconds = 10;

    TriggerType triggerType = TriggerType::Coin;
    float timeAnims = 3;
    int carRequireSpeed = 80;
    engine::Handle<vehicle::ChaseCamera> tempCamera;
    engine::Handle<CarController> tempCar;
    // When cleared, the restore step leaves the camera where the stunt put it.
    bool canSetCamera = true;

    void onEnable() override;
    // A volume removed mid-stunt (the level reloaded, the player gone home) gives gravity back:
    // the physics world outlives the scene.
    void onDestroy() override;

    // The car entered this stunt-camera volume: pitch it nose-up, pull the camera back and up
    // under lowered gravity, and restore everything timeAnims + 0.2 s later.
    void StuntCameraSet();
    engine::Routine SetRotation();
    engine::Routine SetCamWithPitch(float targetHeight = 5, float targetDistance = 9,
                                    float targetPitch = 39, float duration = 3,
                                    bool setEarthGravity = true);
    void ResetStuntValues();
    // Normal gravity (9.81) when true, the floaty stunt gravity (7) when false.
    void SetEarthGravity(bool setOriginal = true);

    // The coin was collected (its object is hidden): bring it back later. The delayed call
    // fires on the hidden object.
    void Active_Coin_AfterDelay();
    void DelayObj();

private:
    bool gravityLowered_ = false;
};

}  // namespace game
