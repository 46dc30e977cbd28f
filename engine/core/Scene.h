#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/HookList.h"

namespace engine {

class Engine;
class GameObject;
class Component;

// One loaded scene: owns its objects, the list of their components and, for each frame hook,
// the list of those that override it and run (started, active and enabled), which is all a
// phase walks.
class Scene {
public:
    Scene(Engine& engine, int buildIndex, std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    Engine& engine() const { return engine_; }
    int buildIndex() const { return buildIndex_; }
    const std::string& name() const { return name_; }

    GameObject& createObject(std::string name, GameObject* parent = nullptr);
    std::vector<GameObject*> roots() const;
    // A root by name, or a path of names from a root joined by "/".
    GameObject* find(std::string_view path) const;
    // Every object (alive), in creation order.
    void forEachObject(const std::function<void(GameObject&)>& fn) const;
    std::size_t objectCount() const;

private:
    friend class Engine;
    friend class GameObject;
    friend class Component;

    // Puts the component in the lists its state asks for and takes it out of the others.
    void track(Component& c);
    // Out of every list, before it moves to another scene.
    void untrack(Component& c);
    HookList& hookList(FrameHook hook);

    Engine& engine_;
    int buildIndex_;
    std::string name_;
    std::vector<std::unique_ptr<GameObject>> objects_;  // null once freed
    std::vector<Component*> components_;                // null once destroyed
    HookList pendingStart_;
    HookList fixedUpdates_;
    HookList updates_;
    HookList lateUpdates_;
    bool hasHoles_ = false;
};

}  // namespace engine
