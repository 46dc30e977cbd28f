#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void Canvas::awake() {
    // A canvas is what a pointer can touch, so make sure someone routes pointers to it.
    UiSystem::of(engine());
}

float Canvas::scaleFor(Vec2 screen) const {
    if (scaleMode_ == CanvasScaleMode::ConstantPixelSize) return 1;
    // A window being resized can report zero for a frame; no canvas may collapse or blow up.
    const float w = std::max(screen.x, 1.0f), h = std::max(screen.y, 1.0f);
    const float rw = std::max(referenceResolution_.x, 1.0f);
    const float rh = std::max(referenceResolution_.y, 1.0f);
    if (scaleMode_ == CanvasScaleMode::ScaleToFit) return std::min(w / rw, h / rh);
    const float logW = std::log2(w / rw), logH = std::log2(h / rh);
    return std::exp2(lerpf(logW, logH, match_));
}

Vec2 Canvas::screenSize() const {
    const Vec2 s = engine().input().screenSize();
    return {std::max(s.x, 1.0f), std::max(s.y, 1.0f)};
}

bool Canvas::shownAt(const GameObject& object) {
    for (const GameObject* o = &object; o; o = o->parent())
        if (const Canvas* c = o->getComponent<Canvas>(); c && !c->enabled()) return false;
    return true;
}

}  // namespace engine
