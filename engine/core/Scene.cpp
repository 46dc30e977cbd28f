/*
 * Owns a scene's objects and sorts their components into lists by frame hook, plus one list of
 * those waiting to start. A component's recorded flags are compared with its current state, so a
 * list changes only when that state does. Searches and counts skip empty slots and objects marked
 * destroyed, which can still be in objects_.
 */
#include "engine/core/Scene.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {

Scene::Scene(Engine& engine, int buildIndex, std::string name)
    : engine_(engine), buildIndex_(buildIndex), name_(std::move(name)) {}

Scene::~Scene() = default;

GameObject& Scene::createObject(std::string name, GameObject* parent) {
    // A child lives in its parent's scene.
    if (parent && &parent->scene() != this)
        return parent->scene().createObject(std::move(name), parent);
    auto obj = std::make_unique<GameObject>(*this, std::move(name));
    GameObject& ref = *obj;
    objects_.push_back(std::move(obj));
    if (parent) {
        ref.parent_ = parent;
        parent->children_.push_back(&ref);
        // A child created under an inactive parent starts out inactive in the hierarchy.
        ref.activeInHierarchy_ = parent->activeInHierarchy_;
    }
    if (engine_.constructing()) engine_.constructed_.push_back(&ref);
    return ref;
}

HookList& Scene::hookList(FrameHook hook) {
    switch (hook) {
        case FrameHook::FixedUpdate:
            return fixedUpdates_;
        case FrameHook::Update:
            return updates_;
        case FrameHook::LateUpdate:
            break;
    }
    return lateUpdates_;
}

void Scene::track(Component& c) {
    const bool run = c.started_ && c.activeAndEnabled_;
    if (run != c.running_) {
        c.running_ = run;
        for (auto hook : {FrameHook::FixedUpdate, FrameHook::Update,
                          FrameHook::LateUpdate}) {
            // hooks_ is a bit mask, so a component enters only the lists of the hooks it has.
            if (!(c.hooks_ & static_cast<std::uint8_t>(hook))) continue;
            if (run)
                hookList(hook).insert(c);
            else
                hookList(hook).remove(c);
        }
    }
    // Waiting needs started_ false and running needs it true, so a component is never in both
    // kinds of list. Calling track after the start moves it from one to the other.
    const bool wait = !c.started_ && c.activeAndEnabled_;
    if (wait != c.queued_) {
        c.queued_ = wait;
        if (wait)
            pendingStart_.insert(c);
        else
            pendingStart_.remove(c);
    }
}

void Scene::untrack(Component& c) {
    const bool active = c.activeAndEnabled_;
    // With the flag off, both tests in track come out false and the component leaves every list it
    // was in. The flag is then restored, so the component's own state reads as before.
    c.activeAndEnabled_ = false;
    track(c);
    c.activeAndEnabled_ = active;
}

std::vector<GameObject*> Scene::roots() const {
    std::vector<GameObject*> out;
    for (auto& o : objects_)
        if (o && !o->destroyed_ && !o->parent_) out.push_back(o.get());
    return out;
}

GameObject* Scene::find(std::string_view path) const {
    const auto slash = path.find('/');
    const std::string_view root = path.substr(0, slash);
    for (auto& o : objects_) {
        if (!o || o->destroyed_ || o->parent_ || o->name_ != root) continue;
        if (slash == std::string_view::npos) return o.get();
        // Roots may share a name: "car/wheel" tries each root called "car" until one has a
        // "wheel".
        if (GameObject* f = o->find(path.substr(slash + 1))) return f;
    }
    return nullptr;
}

void Scene::forEachObject(const std::function<void(GameObject&)>& fn) const {
    // Indexing with a fresh size lets `fn` create objects in this scene, and those are visited
    // too.
    for (std::size_t i = 0; i < objects_.size(); ++i)
        if (objects_[i] && !objects_[i]->destroyed_) fn(*objects_[i]);
}

std::size_t Scene::objectCount() const {
    std::size_t n = 0;
    for (auto& o : objects_)
        if (o && !o->destroyed_) ++n;
    return n;
}

}  // namespace engine
