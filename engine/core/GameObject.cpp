/*
 * Keeps each object's place in the hierarchy, its effective activity and its components' hooks in
 * step. Attaching a component, toggling the object or re-parenting it updates the activity flags
 * first and then syncs components, which is where awake, onEnable and onDisable are called. While
 * the engine is constructing, only the flags move, and the hooks wait for endConstruction. Hooks
 * may re-enter this code, so loops and flags are arranged to survive changes made underneath them.
 */
#include "engine/core/GameObject.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>

#include "engine/core/Engine.h"
#include "engine/core/Readings.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"

namespace engine {

GameObject::GameObject(Scene& scene, std::string name)
    : scene_(&scene), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() {
    // Components go while the transform they may reach for in their destructors still exists.
    components_.clear();
}

Engine& GameObject::engine() const { return scene_->engine(); }

// The cache is keyed by the component's type tag, so a component without one is probed directly
// each time.
bool GameObject::derives(const Component& c, TypeTag wanted, CastCache::Probe probe) const {
    if (!c.componentType_) return probe(c);
    return engine().casts_->derives(c, c.componentType_, wanted, probe);
}

// The fields are filled in before registration and before any hook can run. Inside a construction
// batch the sync is left to endConstruction, so awake sees the finished object.
void GameObject::attach(std::unique_ptr<Component> c, std::uint8_t hooks,
                        std::uint16_t contactHooks, TypeTag type) {
    Component& ref = *c;
    ref.object_ = this;
    ref.componentType_ = type;
    ref.hooks_ = hooks;
    ref.contactHooks_ = contactHooks;
    contactHooks_ |= contactHooks;
    components_.push_back(std::move(c));
    engine().registerComponent(ref);
    ref.refreshActivity();
    if (!engine().constructing()) syncComponent(ref);
}

// Sets flags only and calls no enable or disable hook; endConstruction relies on this to settle a
// whole batch before the first awake.
void GameObject::setActiveInHierarchy(bool on) {
    activeInHierarchy_ = on;
    for (auto& c : components_) c->refreshActivity();
}

// Brings one component's hooks in line with its state. Each flag changes before its hook is
// called, so a nested sync cannot call the same hook twice. A disabled component on an active
// object still gets awake, but no onEnable; under an inactive object awake waits.
void GameObject::syncComponent(Component& c) {
    if (c.destroying_) return;
    if (!activeInHierarchy_) {
        if (c.onEnableCalled_) {
            c.onEnableCalled_ = false;
            c.onDisable();
        }
        // Hiding an object ends its sequences.
        engine().routines().stopAll(c);
        return;
    }
    if (!c.awoken_) {
        c.awoken_ = true;
        c.awake();
        if (c.destroying_ || !activeInHierarchy_) return;  // awake may destroy or hide it
    }
    if (c.enabled_ && !c.onEnableCalled_) {
        c.onEnableCalled_ = true;
        c.onEnable();
    } else if (!c.enabled_ && c.onEnableCalled_) {
        c.onEnableCalled_ = false;
        c.onDisable();
    }
}

void GameObject::syncComponents() {
    // Index loop: a hook may add components to this object.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        syncComponent(*components_[i]);
        if (destroyed_) return;
    }
}

// Under an inactive parent this only records the wish, which takes effect once the parent shows.
void GameObject::setActive(bool on) {
    if (activeSelf_ == on || destroyed_) return;
    activeSelf_ = on;
    refreshHierarchy(parent_ ? parent_->activeInHierarchy_ : true);
}

void GameObject::refreshHierarchy(bool parentActive) {
    const bool now = parentActive && activeSelf_;
    // Children depend on this object only through this flag, so an unchanged value ends the walk
    // here.
    if (now == activeInHierarchy_) return;
    setActiveInHierarchy(now);
    if (!engine().constructing()) syncComponents();
    // A hook may re-parent children: walk a copy, on the stack for the usual few.
    constexpr std::size_t Few = 16;
    std::array<GameObject*, Few> few;
    std::vector<GameObject*> many;
    std::span<GameObject* const> kids;
    if (children_.size() <= Few) {
        std::copy(children_.begin(), children_.end(), few.begin());
        kids = {few.data(), children_.size()};
    } else {
        many = children_;
        kids = many;
    }
    for (GameObject* ch : kids)
        if (ch->parent_ == this) ch->refreshHierarchy(activeInHierarchy_);
}

void GameObject::setParent(GameObject* parent, bool keepWorldPose) {
    if (parent == parent_ || parent == this) return;
    // A cycle would make the parent walks in isChildOf and path endless.
    if (parent && parent->isChildOf(*this)) return;  // no cycles
    // The world pose must be read before relinking, while the old parent still determines it.
    const Vec3 pos = transform_.position();
    const Quat rot = transform_.rotation();
    const Vec3 scale = transform_.lossyScale();
    const std::uint64_t version = transform_.version();
    if (parent_) std::erase(parent_->children_, this);
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    // A child lives and dies with its parent's scene: handed to a persistent holder it survives
    // loads; handed to a scene object it goes with that scene.
    if (parent_ && parent_->scene_ != scene_) engine().moveToScene(*this, *parent_->scene_);
    if (keepWorldPose) {
        transform_.setPosition(pos);
        transform_.setRotation(rot);
        const Vec3 ps = parent_ ? parent_->transform_.lossyScale() : Vec3::one();
        // World scale 6 under a parent of scale 2 gives local 3; under a parent of scale 0 it
        // stays 6 instead of dividing by zero.
        auto safe = [](float v, float d) { return std::fabs(d) > 1e-9f ? v / d : v; };
        transform_.setLocalScale({safe(scale.x, ps.x), safe(scale.y, ps.y), safe(scale.z, ps.z)});
    }
    transform_.touchPast(version);
    // Runs last, so hooks triggered by the new parent's activity see the final pose and scene.
    refreshHierarchy(parent_ ? parent_->activeInHierarchy_ : true);
}

bool GameObject::isChildOf(const GameObject& other) const {
    for (const GameObject* p = parent_; p; p = p->parent_)
        if (p == &other) return true;
    return false;
}

// Descends one name per step, taking the first living child that matches, active or not, without
// backtracking. "HUD/Coins" looks for HUD, then Coins below it; an empty path gives null.
GameObject* GameObject::find(std::string_view path) const {
    const GameObject* cur = this;
    while (!path.empty() && cur) {
        const auto slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (GameObject* ch : cur->children_)
            if (!ch->destroyed_ && ch->name_ == part) {
                next = ch;
                break;
            }
        cur = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<GameObject*>(cur == this ? nullptr : cur);
}

std::string GameObject::path() const {
    std::string p = name_;
    for (const GameObject* o = parent_; o; o = o->parent_) p = o->name_ + "/" + p;
    return p;
}

void GameObject::publishReadings(Readings& readings) const {
    readings.add("position", transform_.position());
    // Compass degrees of the forward direction on the ground, 0 to 360, as teleport's yaw.
    const Vec3 f = transform_.forward();
    // Forward along +z reads 0 and along +x 90; along -x atan2 gives -90, published as 270.
    const float heading = std::atan2(f.x, f.z) * Rad2Deg;
    readings.add("heading", heading < 0 ? heading + 360 : heading);
    for (const auto& c : components_) c->publishReadings(readings);
}

}  // namespace engine
