/*
 * Combines the canvas groups at and above an object by walking up its parents and folding each
 * enabled group into one alpha or one flag.
 */
#include "engine/ui/CanvasGroup.h"

#include <cmath>

#include "engine/core/GameObject.h"

namespace engine {

namespace {
template <class F>
void forEachGroupAbove(const GameObject& object, F&& f) {
    for (const GameObject* o = &object; o; o = o->parent()) {
        const CanvasGroup* g = o->getComponent<CanvasGroup>();
        if (!g || !g->enabled()) continue;
        // Runs before the stop below, so a group that ignores its parents still counts itself: 0.5
        // inside such a 0.8 gives 0.4.
        f(*g);
        if (g->ignoreParentGroups()) return;
    }
}
}  // namespace

void CanvasGroup::setAlpha(float a) {
    alpha_ = std::isnan(a) ? 1.0f : clamp01(a);
}

float CanvasGroup::alphaAt(const GameObject& object) {
    float a = 1;
    forEachGroupAbove(object, [&](const CanvasGroup& g) { a *= g.alpha(); });
    return a;
}

bool CanvasGroup::interactableAt(const GameObject& object) {
    bool on = true;
    forEachGroupAbove(object, [&](const CanvasGroup& g) { on = on && g.interactable(); });
    return on;
}

}  // namespace engine
