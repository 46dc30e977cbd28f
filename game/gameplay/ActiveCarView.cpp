/*
 * Follows one pointer from press to release and fades a car panel according to where the press
 * began. update() reads the frame's pointer queue, StartInteraction() stores the UI hit test in
 * isTouchingUI, and EndInteraction() goes by that stored answer, so a press that faded the panel
 * out is also the one that brings it back. Both fades go through FadePanel(), which keeps one
 * tween at a time in fade_.
 */
#include "game/gameplay/ActiveCarView.h"

#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiSystem.h"

namespace game {

namespace {
// A target alpha above this counts as shown: FadeIn()'s 1 passes, FadeOut()'s 0 does not.
constexpr float InteractiveAbove = 0.9f;
}

void ActiveCarView::awake() {
    if (!graphicRaycaster) graphicRaycaster = &engine::UiSystem::of(engine());
}

void ActiveCarView::update() {
    // Touches and the mouse arrive as the same pointer events; the first one down is followed.
    for (const engine::PointerInput& p : engine().input().pointerQueue()) {
        if (p.action == engine::PointerAction::Down && !interactionInProgress) {
            pointer_ = p.pointerId;
            StartInteraction(p.position);
        } else if (p.action == engine::PointerAction::Up && interactionInProgress &&
                   p.pointerId == pointer_) {
            EndInteraction();
        }
    }
}

void ActiveCarView::StartInteraction(engine::Vec2 screenPosition) {
    isTouchingUI = IsPointerOverUI(screenPosition);
    interactionInProgress = true;
    if (!isTouchingUI) FadeOut();
}

void ActiveCarView::EndInteraction() {
    if (!isTouchingUI) FadeIn();
    interactionInProgress = false;
    pointer_ = -1;
}

bool ActiveCarView::IsPointerOverUI(engine::Vec2 screenPosition) const {
    return graphicRaycaster && graphicRaycaster->isPointerOverUi(screenPosition);
}

void ActiveCarView::FadePanel(float targetAlpha) {
    if (!carPanel) return;
    engine::TweenManager& tweens = engine::TweenManager::of(engine());
    // A quick release can come mid-fade; without the kill two tweens would write the same alpha.
    tweens.kill(fade_);
    const engine::Handle<engine::CanvasGroup> group = carPanel;
    fade_ = tweens
                .to(
                    group.get(), [group] { return group ? group->alpha() : 0.0f; },
                    [group](float a) {
                        if (group) group->setAlpha(a);
                    },
                    targetAlpha, fadeDuration)
                .ease(engine::Ease::OutQuad)
                .owner(carPanel->lifeToken());
    // Decided from the target, not the current alpha, so the panel stops taking touches as soon as
    // a fade out begins.
    const bool live = targetAlpha > InteractiveAbove;
    carPanel->setInteractable(live);
    carPanel->setBlocksRaycasts(live);
}

void ActiveCarView::FadeIn() {
    FadePanel(1);
}

void ActiveCarView::FadeOut() {
    FadePanel(0);
}

}  // namespace game
