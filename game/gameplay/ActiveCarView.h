#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/TweenHandle.h"

namespace engine {
class CanvasGroup;
class UiSystem;
}  // namespace engine

namespace game {

// Fades a panel out while the player touches the open scene (to look around) and back in when
// the finger lifts; a touch that begins on the UI leaves it alone.
class ActiveCarView : public engine::Component {
public:
    engine::Handle<engine::CanvasGroup> carPanel;
    float fadeDuration = 0.3f;
    // The hit tester; the engine's UI when unset.
    engine::UiSystem* graphicRaycaster = nullptr;
    bool isTouchingUI = false;
    bool interactionInProgress = false;

    void awake() override;
    void update() override;

    void StartInteraction(engine::Vec2 screenPosition);
    void EndInteraction();
    bool IsPointerOverUI(engine::Vec2 screenPosition) const;
    void FadePanel(float targetAlpha);
    void FadeIn();
    void FadeOut();

private:
    engine::TweenHandle fade_;
    int pointer_ = -1;  // the touch being followed
};

}  // namespace game
