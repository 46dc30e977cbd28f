#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Engine;
class GameObject;
class Component;

// One loaded scene: owns its objects and keeps the list of their components that the frame
// loop walks.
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

    Engine& engine_;
    int buildIndex_;
    std::string name_;
    std::vector<std::unique_ptr<GameObject>> objects_;  // null once freed
    std::vector<Component*> components_;                // null once destroyed
    std::vector<Component*> pendingStart_;
    bool hasHoles_ = false;
};

}  // namespace engine
