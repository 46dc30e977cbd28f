#include "game/gameplay/PlayerController.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/gameplay/DummyCar.h"
#include "game/gameplay/GamePlay.h"

namespace game {

void PlayerController::onTriggerEnter(engine::Collider& other) {
    if (!isActiveAndEnabled()) return;
    DummyCar* parked = other.gameObject().getComponent<DummyCar>();
    GamePlay* gp = GamePlay::instance;
    if (!parked || !gp) return;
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
