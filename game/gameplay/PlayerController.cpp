/*
 * Offers the drive button while the walking character touches a parked car and withdraws it on
 * leaving. Enter makes the offer, stay repeats it whenever it is missing, and exit drops the
 * remembered car before hiding the buttons. Each handler does nothing while the component is
 * inactive or no GamePlay exists.
 */
#include "game/gameplay/PlayerController.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Button.h"
#include "game/gameplay/DummyCar.h"
#include "game/gameplay/GamePlay.h"
#include "game/missions/TriggerEvnetSender.h"

namespace game {

void PlayerController::onTriggerEnter(engine::Collider& other) {
    if (!isActiveAndEnabled()) return;
    GamePlay* gp = GamePlay::instance;
    if (!gp) return;
    if (DummyCar* parked = other.gameObject().getComponent<DummyCar>()) {
        gp->ActiveCardriveBtn(parked, false);
        gp->UpdateBtnUI(false, true, false);
    }
    const auto* sender = other.gameObject().getComponent<TriggerEvnetSender>();
    if (sender && sender->triggerType == TriggerType::LoseGame) gp->WaterHit();
}

void PlayerController::onTriggerStay(engine::Collider& other) {
    if (!isActiveAndEnabled()) return;
    GamePlay* gp = GamePlay::instance;
    if (!gp || gp->currentCar) return;
    DummyCar* parked = other.gameObject().getComponent<DummyCar>();
    if (!parked) return;
    // The offer stands only if this very car is the remembered one and its button is showing, so
    // repeated contact with the same car changes nothing.
    const bool offered = gp->currentDummyCar.get() == parked && gp->driveBtnUi &&
                         gp->driveBtnUi->gameObject().activeSelf();
    if (offered) return;
    gp->ActiveCardriveBtn(parked, false);
    gp->UpdateBtnUI(false, true, false);
}

void PlayerController::onTriggerExit(engine::Collider& other) {
    // A hidden character (the player is driving) must not forget the car being driven.
    if (!isActiveAndEnabled()) return;
    GamePlay* gp = GamePlay::instance;
    if (!other.gameObject().getComponent<DummyCar>() || !gp) return;
    gp->ClearDummyCarReference(false, true);
    gp->UpdateBtnUI(false, false, false);
}

}  // namespace game
