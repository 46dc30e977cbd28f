/*
 * Stores local values and derives world values from the parent chain on demand. A local setter
 * writes its field and calls touch(), which raises the version and marks the subtree stale; a
 * world getter calls refresh(), which recomputes only if stale. World setters convert their
 * argument into the parent's space and end in the same local fields.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/TransformListener.h"

namespace engine {

Transform* Transform::parent() const {
    GameObject* p = owner_.parent();
    return p ? &p->transform() : nullptr;
}

void Transform::setLocalPosition(Vec3 p) {
    localPosition_ = p;
    touch();
}
void Transform::setLocalRotation(Quat q) {
    localRotation_ = q.normalized();
    touch();
}
void Transform::setLocalScale(Vec3 s) {
    localScale_ = s;
    touch();
}

void Transform::recompute() const {
    if (const Transform* p = parent()) {
        // The parent's cached fields are read directly below, so it must be brought up to date
        // first; this recurses up to the root.
        p->refresh();
        // With an unrotated parent at (10, 0, 0) of scale 2, local (1, 0, 0) lands at (12, 0, 0).
        worldPosition_ = p->worldPosition_ + p->worldRotation_ * localPosition_.scaled(p->worldScale_);
        worldRotation_ = p->worldRotation_ * localRotation_;
        worldScale_ = p->worldScale_.scaled(localScale_);
        version_ = ownVersion_ + p->version_;
    } else {
        worldPosition_ = localPosition_;
        worldRotation_ = localRotation_;
        worldScale_ = localScale_;
        version_ = ownVersion_;
    }
    stale_ = false;
}

void Transform::changed() {
    if (stale_) return;
    // Set before the listeners run, so one that reads this transform gets the new values and not
    // the old cache. Listeners must not call listen() or unlisten() on it from the callback, as
    // the loop walks listeners_ itself.
    stale_ = true;
    for (TransformListener* l : listeners_) l->transformChanged(*this);
    for (GameObject* ch : owner_.children()) ch->transform().changed();
}

void Transform::listen(TransformListener& l) {
    listeners_.push_back(&l);
    refresh();  // a stale transform tells nobody; from now on its first change is heard
}

void Transform::unlisten(TransformListener& l) { std::erase(listeners_, &l); }

Vec3 Transform::transformPoint(Vec3 local) const {
    return position() + rotation() * local.scaled(lossyScale());
}

Vec3 Transform::inverseTransformPoint(Vec3 world) const {
    const Vec3 s = lossyScale();
    const Vec3 r = rotation().inverse() * (world - position());
    // An axis scaled to nearly zero cannot be undone, so it gives 0 instead of infinity or NaN.
    auto safe = [](float v, float d) { return std::fabs(d) > 1e-9f ? v / d : 0.0f; };
    return {safe(r.x, s.x), safe(r.y, s.y), safe(r.z, s.z)};
}

void Transform::setPosition(Vec3 p) {
    const Transform* par = parent();
    setLocalPosition(par ? par->inverseTransformPoint(p) : p);
}

void Transform::setRotation(Quat q) {
    const Transform* par = parent();
    setLocalRotation(par ? par->rotation().inverse() * q : q);
}

// One change for both, so listeners and children are told once.
void Transform::setPositionAndRotation(Vec3 p, Quat q) {
    if (const Transform* par = parent()) {
        localPosition_ = par->inverseTransformPoint(p);
        localRotation_ = (par->rotation().inverse() * q).normalized();
    } else {
        localPosition_ = p;
        localRotation_ = q.normalized();
    }
    touch();
}

void Transform::rotateAround(Vec3 point, Vec3 axis, float deg) {
    const Quat q = Quat::angleAxis(deg, axis);
    // Half a turn about the y axis through the origin takes (1, 0, 0) to (-1, 0, 0).
    setPosition(point + q * (position() - point));
    setRotation(q * rotation());
}

void Transform::lookAt(Vec3 target, Vec3 up) {
    const Vec3 d = target - position();
    // A target closer than about 1e-6 units gives no direction, so the rotation is kept.
    if (d.sqrLength() < 1e-12f) return;
    setRotation(Quat::lookRotation(d, up));
}

void Transform::touchPast(std::uint64_t previous) {
    const Transform* p = parent();
    const std::uint64_t above = p ? p->version() : 0;
    ++ownVersion_;
    // With previous 10, above 2 and ownVersion_ now 4, the sum 6 would be a step back, so
    // ownVersion_ becomes 9 and the sum 11. The subtraction cannot wrap, because the test implies
    // above <= previous.
    if (ownVersion_ + above <= previous) ownVersion_ = previous - above + 1;
    changed();
}

}  // namespace engine
