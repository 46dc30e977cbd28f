/*
 * Freezes game time and the car when the loading panel is enabled, then runs a fill tween that
 * drives both the bar and the percentage. When the fill ends, the missions manager starts its
 * count-in and the panel hides itself, which leads through onDisable().
 */
#include "game/missions/MissionLoading.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/device/Random.h"
#include "engine/physics/Rigidbody.h"
#include "engine/text/Format.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/core/AdManager.h"
#include "game/gameplay/CarController.h"
#include "game/gameplay/GamePlay.h"
#include "game/missions/MissionsManager.h"

namespace game {

// A fill of 0.125 is 12.5 and gives "12%", while 0.375 is 37.5 and gives "38%".
std::string MissionLoading::PercentText(float fill) {
    return std::to_string(engine::Format::roundToEven(static_cast<double>(fill) * 100.0)) + "%";
}

void MissionLoading::onEnable() {
    // The fill tween runs on real time because of this; on game time it would not advance.
    engine().time().setTimeScale(0);
    if (fillImage) fillImage->setFillAmount(0);
    if (GamePlay::instance && GamePlay::instance->currentCar) {
        if (engine::Rigidbody* body = GamePlay::instance->currentCar->carRb.get())
            body->setKinematic(true);
    }
    FillImage();
    if (loadingBg && !bgSprites.empty()) {
        const int i = engine().random().range(0, static_cast<int>(bgSprites.size()));
        loadingBg->setSprite(bgSprites[static_cast<std::size_t>(i)]);
    }
    if (AdManager::instance) AdManager::instance->ShowBigBanner();
}

void MissionLoading::onDisable() {
    // A panel hidden before its fill ends must not start a count-in later.
    engine::TweenManager::of(engine()).kill(fill_);
    if (AdManager::instance) AdManager::instance->HideBigBanner();
}

void MissionLoading::FillImage() {
    if (txtLoading) txtLoading->setText(PercentText(0));
    const engine::Handle<engine::Image> bar = fillImage;
    const engine::Handle<engine::TextLabel> label = txtLoading;
    const engine::Handle<MissionLoading> self(this);
    engine::TweenManager& tweens = engine::TweenManager::of(engine());
    // Drops a fill still running, so two tweens never drive the bar and start the count-in twice.
    tweens.kill(fill_);
    fill_ = tweens
                .fromTo(this, bar ? bar->fillAmount() : 0.0f, 1.0f, fillTime,
                        [bar](float v) {
                            if (bar) bar->setFillAmount(v);
                        })
                .onStep([label](float v) {
                    if (label) label->setText(PercentText(v));
                })
                .realTime()
                .owner(lifeToken())
                .onComplete([self] {
                    if (!self) return;
                    GamePlay* gp = GamePlay::instance;
                    // StartMission_Counting() sets the time scale back to 1, which ends the freeze
                    // made in onEnable(). Its routine belongs to the manager, so hiding this panel
                    // next does not stop it.
                    if (gp && gp->missionsManager) gp->missionsManager->StartMission_Counting();
                    self->gameObject().setActive(false);
                });
}

}  // namespace game
