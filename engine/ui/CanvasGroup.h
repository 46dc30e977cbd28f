#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// Fades and gates a whole UI subtree. Groups nest: alphas multiply, interactable and
// blocksRaycasts must hold for every group above, up to one that ignores its parents.
// A disabled group has no effect.
class CanvasGroup final : public Component {
public:
    float alpha() const { return alpha_; }
    // Clamped to 0..1; a value that is not a number leaves the group opaque.
    void setAlpha(float a);
    bool interactable() const { return interactable_; }
    void setInteractable(bool on) { interactable_ = on; }
    // Off lets pointers through to whatever lies below the subtree.
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void setBlocksRaycasts(bool on) { blocksRaycasts_ = on; }
    bool ignoreParentGroups() const { return ignoreParentGroups_; }
    void setIgnoreParentGroups(bool on) { ignoreParentGroups_ = on; }

    // The combined effect of the groups at and above an object.
    static float alphaAt(const GameObject& object);
    static bool interactableAt(const GameObject& object);

private:
    float alpha_ = 1;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

}  // namespace engine
