#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class GameObject;
class TransformListener;

// Position, rotation and scale of a scene object, local to its parent. The world values are
// worked out when read and kept until this transform or a parent changes: a change marks the
// transform and everything below it stale, stopping where a part is stale already (nothing
// below a stale transform has been read since, so it is stale too).
class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}

    GameObject& gameObject() const { return owner_; }
    Transform* parent() const;

    Vec3 localPosition() const { return localPosition_; }
    Quat localRotation() const { return localRotation_; }
    Vec3 localScale() const { return localScale_; }
    void setLocalPosition(Vec3 p);
    void setLocalRotation(Quat q);
    void setLocalScale(Vec3 s);
    Vec3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void setLocalEulerAngles(Vec3 deg) { setLocalRotation(Quat::euler(deg)); }

    Vec3 position() const {
        refresh();
        return worldPosition_;
    }
    Quat rotation() const {
        refresh();
        return worldRotation_;
    }
    Vec3 lossyScale() const {
        refresh();
        return worldScale_;
    }
    void setPosition(Vec3 p);
    void setRotation(Quat q);
    Vec3 eulerAngles() const { return rotation().eulerAngles(); }
    void setEulerAngles(Vec3 deg) { setRotation(Quat::euler(deg)); }
    void setPositionAndRotation(Vec3 p, Quat q);

    Vec3 forward() const { return rotation() * Vec3::forward(); }
    Vec3 right() const { return rotation() * Vec3::right(); }
    Vec3 up() const { return rotation() * Vec3::up(); }

    void translate(Vec3 worldDelta) { setPosition(position() + worldDelta); }
    // Rotates by Euler degrees about the object's own axes.
    void rotate(Vec3 eulerDeg) { setLocalRotation(localRotation_ * Quat::euler(eulerDeg)); }
    void rotateAround(Vec3 point, Vec3 axis, float deg);
    void lookAt(Vec3 target, Vec3 up = Vec3::up());

    Vec3 transformPoint(Vec3 local) const;
    Vec3 inverseTransformPoint(Vec3 world) const;
    Vec3 transformDirection(Vec3 local) const { return rotation() * local; }
    Vec3 inverseTransformDirection(Vec3 world) const { return rotation().inverse() * world; }

    // Grows whenever this transform or an ancestor is moved, so that physics can tell a script's
    // move from its own.
    std::uint64_t version() const {
        refresh();
        return version_;
    }

    // A listener hears the first change after each read (physics keeps its list of what moved
    // this way). It must stop listening before it goes.
    void listen(TransformListener& l);
    void unlisten(TransformListener& l);

private:
    void touch() {
        ++ownVersion_;
        changed();
    }
    // After a change of parent: the sum restarts from another chain, so make sure it still
    // grows past what it read before.
    void touchPast(std::uint64_t previous);
    // Marks this transform and what lies below it stale and tells their listeners.
    void changed();
    void refresh() const {
        if (stale_) recompute();
    }
    void recompute() const;

    GameObject& owner_;
    Vec3 localPosition_{};
    Quat localRotation_{};
    Vec3 localScale_{1, 1, 1};
    std::uint64_t ownVersion_ = 0;
    std::vector<TransformListener*> listeners_;
    // The world values as last worked out: this one's, and the sum of the versions up the chain.
    mutable Vec3 worldPosition_{};
    mutable Quat worldRotation_{};
    mutable Vec3 worldScale_{1, 1, 1};
    mutable std::uint64_t version_ = 0;
    mutable bool stale_ = true;
    friend class GameObject;
    friend class Engine;
};

}  // namespace engine
