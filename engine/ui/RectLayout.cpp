/*
 * Reports where an element lies on the screen and moves it there, asking UiFrame afresh on each
 * call. The stored anchors, pivot, position and size are its own state; without a frame, queries
 * return nothing and a move changes nothing.
 */
#include "engine/ui/RectLayout.h"

#include "engine/core/GameObject.h"
#include "engine/core/Readings.h"
#include "engine/ui/UiFrame.h"

namespace engine {

void RectLayout::setPlace(const UiPlace& p) {
    anchorMin_ = p.anchorMin;
    anchorMax_ = p.anchorMax;
    pivot_ = p.pivot;
    anchoredPosition_ = p.anchoredPosition;
    sizeDelta_ = p.sizeDelta;
}

UiPlace RectLayout::place() const {
    return {anchorMin_, anchorMax_, pivot_, anchoredPosition_, sizeDelta_};
}

std::optional<Vec2> RectLayout::size() const {
    const auto f = UiFrame::of(gameObject());
    if (!f) return std::nullopt;
    return f->rectSize();
}

std::optional<UiBox> RectLayout::screenBox() const {
    return boxOf(gameObject());
}

std::optional<Vec2> RectLayout::screenPosition() const {
    const auto f = UiFrame::of(gameObject());
    if (!f) return std::nullopt;
    return f->toScreen({0, 0});
}

bool RectLayout::setScreenPosition(Vec2 screenPoint) {
    const GameObject* parent = gameObject().parent();
    if (!parent) return false;
    const auto pf = UiFrame::of(*parent);
    if (!pf) return false;
    const auto local = pf->toLocal(screenPoint);
    if (!local) return false;
    // The anchored position is an offset from the anchor reference: a local point (120, 40) with
    // the reference at (100, 50) stores (20, -10).
    anchoredPosition_ = *local - pf->anchorReference(*this);
    return true;
}

void RectLayout::publishReadings(Readings& readings) const {
    const auto box = screenBox();
    // Adds no reading at all, since zeros would look like a real position.
    if (!box) return;
    readings.add("screen.x", box->center.x);
    readings.add("screen.y", box->center.y);
}

std::optional<UiBox> RectLayout::boxOf(const GameObject& object) {
    const auto f = UiFrame::of(object);
    if (!f) return std::nullopt;
    return f->box();
}

}  // namespace engine
