/*
 * Composes one affine mapping per object, from a canvas down to an element, to find where layouts
 * fall on the screen. child() does a single step and of() repeats it along the path from the
 * outermost canvas to one object. box() then reduces the result to a center, size and angle, while
 * toLocal() inverts the mapping.
 */
#include "engine/ui/UiFrame.h"

#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectLayout.h"

namespace engine {

namespace {
Vec2 mul(Vec2 a, Vec2 b) {
    return {a.x * b.x, a.y * b.y};
}
}  // namespace

UiFrame UiFrame::canvasRoot(Vec2 screenSize, float scale) {
    UiFrame f;
    // Negating the comparison also catches NaN, and the division below needs a nonzero scale.
    if (!(scale > 0)) scale = 1;
    // Canvas units have y up from the bottom of the screen; pixels have y down from the top.
    f.a_ = scale;
    f.d_ = -scale;
    // With a 1920x1080 screen and scale 2 the canvas is 960x540 units; (0, 0) maps to pixel (0,
    // 1080) and (0, 540) to pixel (0, 0).
    f.ty_ = screenSize.y;
    f.size_ = screenSize * (1.0f / scale);
    return f;
}

std::optional<UiFrame> UiFrame::of(const GameObject& object) {
    std::vector<const GameObject*> chain;
    const Canvas* root = nullptr;
    std::size_t rootIndex = 0;
    for (const GameObject* o = &object; o; o = o->parent()) {
        chain.push_back(o);
        if (const Canvas* c = o->getComponent<Canvas>()) {
            // Overwritten at each canvas found, so the outermost one wins and nested canvases are
            // laid out like other elements.
            root = c;
            rootIndex = chain.size() - 1;
        }
    }
    if (!root) return std::nullopt;
    UiFrame f = canvasRoot(root->screenSize(), root->scaleFactor());
    // The chain runs upwards from the object, so it is read backwards from just below the root;
    // for the root itself the loop does not run.
    for (std::size_t i = rootIndex; i-- > 0;) f = f.child(*chain[i]);
    return f;
}

Vec2 UiFrame::anchorReference(const RectLayout& layout) const {
    const Vec2 lo = min_ + mul(layout.anchorMin(), size_);
    const Vec2 hi = min_ + mul(layout.anchorMax(), size_);
    // For a parent spanning -100 to 100 with anchors 0 and 1, a pivot of 0.25 gives -50.
    return lo + mul(hi - lo, layout.pivot());
}

UiFrame UiFrame::child(const GameObject& object) const {
    const RectLayout* layout = object.getComponent<RectLayout>();
    if (!layout) return *this;

    const Vec2 lo = min_ + mul(layout->anchorMin(), size_);
    const Vec2 hi = min_ + mul(layout->anchorMax(), size_);
    const Vec2 size = (hi - lo) + layout->sizeDelta();
    const Vec2 pivotAt = anchorReference(*layout) + layout->anchoredPosition();

    const Transform& t = object.transform();
    const Vec3 s = t.localScale();
    const float z = t.localEulerAngles().z;
    float cs = 1, sn = 0;
    if (z != 0) {
        cs = std::cos(z * Deg2Rad);
        sn = std::sin(z * Deg2Rad);
    }
    // local = T(pivotAt) * R(z) * S(s)
    const float la = cs * s.x, lb = -sn * s.y, lc = sn * s.x, ld = cs * s.y;

    UiFrame f;
    // The parent's matrix multiplies from the left, so the child's scale and rotation apply first,
    // about its own pivot.
    f.a_ = a_ * la + b_ * lc;
    f.b_ = a_ * lb + b_ * ld;
    f.c_ = c_ * la + d_ * lc;
    f.d_ = c_ * lb + d_ * ld;
    const Vec2 origin = toScreen(pivotAt);
    f.tx_ = origin.x;
    f.ty_ = origin.y;
    f.size_ = size;
    // Keeps the pivot at the local origin: a width of 100 with pivot 0.5 starts at -50.
    f.min_ = {-layout->pivot().x * size.x, -layout->pivot().y * size.y};
    return f;
}

Vec2 UiFrame::toScreen(Vec2 p) const {
    return {a_ * p.x + b_ * p.y + tx_, c_ * p.x + d_ * p.y + ty_};
}

std::optional<Vec2> UiFrame::toLocal(Vec2 screen) const {
    const float det = a_ * d_ - b_ * c_;
    if (std::fabs(det) < 1e-12f) return std::nullopt;
    const float x = screen.x - tx_, y = screen.y - ty_;
    return Vec2{(d_ * x - b_ * y) / det, (-c_ * x + a_ * y) / det};
}

UiBox UiFrame::box() const {
    UiBox b;
    b.center = toScreen(min_ + size_ * 0.5f);
    const Vec2 ex{a_, c_}, ey{b_, d_};
    b.scale = {ex.length(), ey.length()};
    // A size delta that shrinks an element past its anchors makes the layout size negative; the
    // box must not be.
    b.size = {std::fabs(size_.x) * b.scale.x, std::fabs(size_.y) * b.scale.y};
    // Under an unrotated canvas a z rotation of 30, counterclockwise with y up, comes out as -30
    // here because the y axis is flipped.
    b.angle = (ex.x == 0 && ex.y == 0) ? 0.0f : std::atan2(ex.y, ex.x) * Rad2Deg;
    // Rounding noise must not tilt an unrotated box.
    if (std::fabs(b.angle) < 1e-4f) b.angle = 0;
    return b;
}

}  // namespace engine
