#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/CastCache.h"
#include "engine/core/Component.h"
#include "engine/core/HookList.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;
class Engine;

// A scene object: a name, an active flag, a layer, a parent, a transform and its components.
class GameObject : public Object {
public:
    GameObject(Scene& scene, std::string name);
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    int layer() const { return layer_; }
    void setLayer(int layer) { layer_ = layer; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool on);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene& scene() const { return *scene_; }
    Engine& engine() const;

    GameObject* parent() const { return parent_; }
    const std::vector<GameObject*>& children() const { return children_; }
    // Keeps the world pose unless told otherwise.
    void setParent(GameObject* parent, bool keepWorldPose = true);
    // A direct child by name, or a path of names joined by "/".
    GameObject* find(std::string_view path) const;
    // Names from the scene root joined by "/".
    std::string path() const;
    bool isChildOf(const GameObject& other) const;

    template <class T, class... Args>
    T& addComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *c;
        attach(std::move(c), frameHooksOf<T>(), contactHooksOf<T>(), typeTag<T>());
        return ref;
    }
    // Its world position, then what every component publishes, in the order they were added.
    void publishReadings(Readings& readings) const;

    template <class T>
    T* getComponent() const {
        for (auto& c : components_)
            if (T* t = as<T>(*c); t && !c->destroying_) return t;
        return nullptr;
    }
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const {
        if (includeInactive || activeInHierarchy_)
            if (T* t = getComponent<T>()) return t;
        for (GameObject* ch : children_)
            if (T* t = ch->getComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    void getComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (auto& c : components_)
            if (T* t = as<T>(*c); t && !c->destroying_) out.push_back(t);
        for (GameObject* ch : children_) ch->getComponentsInChildren(out, includeInactive);
    }
    template <class T>
    T* getComponentInParent() const {
        for (const GameObject* o = this; o; o = o->parent_)
            if (T* t = o->getComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    // Whether a component of this object may hear the report: its class overrides the hook. It
    // can answer yes for a component since removed, never no for one that is there.
    bool hasContactHook(ContactHook h) const { return (contactHooks_ & bitOf(h)) != 0; }

    bool destroyRequested() const { return destroyRequested_; }

private:
    friend class Scene;
    friend class Engine;
    friend class Component;

    // A hook is T's own when &T::hook is not Component's: T or a class between overrides it.
    // One out of reach (private or protected) is an override too.
    template <class T>
    static constexpr std::uint8_t frameHooksOf() {
        using Hook = void (Component::*)();
        std::uint8_t hooks = 0;
        if constexpr (!requires { requires std::is_same_v<decltype(&T::fixedUpdate), Hook>; })
            hooks |= static_cast<std::uint8_t>(FrameHook::FixedUpdate);
        if constexpr (!requires { requires std::is_same_v<decltype(&T::update), Hook>; })
            hooks |= static_cast<std::uint8_t>(FrameHook::Update);
        if constexpr (!requires { requires std::is_same_v<decltype(&T::lateUpdate), Hook>; })
            hooks |= static_cast<std::uint8_t>(FrameHook::LateUpdate);
        return hooks;
    }
    template <class T>
    static constexpr std::uint16_t contactHooksOf() {
        std::uint16_t hooks = 0;
        auto own = [&hooks](bool inherited, ContactHook h) {
            if (!inherited) hooks |= bitOf(h);
        };
        using OnCollision = void (Component::*)(const Collision&);
        using OnTrigger = void (Component::*)(Collider&);
        using OnTrigger2D = void (Component::*)(Collider2D&);
        using OnCollision2D = void (Component::*)(const Collision2D&);
        own(requires { requires std::is_same_v<decltype(&T::onCollisionEnter), OnCollision>; },
            ContactHook::CollisionEnter);
        own(requires { requires std::is_same_v<decltype(&T::onCollisionStay), OnCollision>; },
            ContactHook::CollisionStay);
        own(requires { requires std::is_same_v<decltype(&T::onCollisionExit), OnCollision>; },
            ContactHook::CollisionExit);
        own(requires { requires std::is_same_v<decltype(&T::onTriggerEnter), OnTrigger>; },
            ContactHook::TriggerEnter);
        own(requires { requires std::is_same_v<decltype(&T::onTriggerStay), OnTrigger>; },
            ContactHook::TriggerStay);
        own(requires { requires std::is_same_v<decltype(&T::onTriggerExit), OnTrigger>; },
            ContactHook::TriggerExit);
        own(requires { requires std::is_same_v<decltype(&T::onTriggerEnter2D), OnTrigger2D>; },
            ContactHook::TriggerEnter2D);
        own(requires { requires std::is_same_v<decltype(&T::onTriggerExit2D), OnTrigger2D>; },
            ContactHook::TriggerExit2D);
        own(requires {
            requires std::is_same_v<decltype(&T::onCollisionEnter2D), OnCollision2D>;
        }, ContactHook::CollisionEnter2D);
        return hooks;
    }
    void attach(std::unique_ptr<Component> c, std::uint8_t hooks, std::uint16_t contactHooks,
                TypeTag type);

    // The component as a T, or none. Its own class is a tag compare; a base class is asked of
    // RTTI once per pair of classes (a final class has no subclass to ask about).
    template <class T>
    T* as(Component& c) const {
        if constexpr (std::is_base_of_v<Component, T>) {
            if (c.componentType_ == typeTag<T>()) return static_cast<T*>(&c);
            if constexpr (std::is_final_v<T>) {
                return nullptr;
            } else {
                return derives(c, typeTag<T>(), &isA<T>) ? static_cast<T*>(&c) : nullptr;
            }
        } else {
            return dynamic_cast<T*>(&c);
        }
    }
    template <class T>
    static bool isA(const Component& c) {
        return dynamic_cast<const T*>(&c) != nullptr;
    }
    bool derives(const Component& c, TypeTag wanted, CastCache::Probe probe) const;
    // The flag and, when it changed, the components' activity.
    void setActiveInHierarchy(bool on);
    void refreshHierarchy(bool parentActive);
    // Brings every component's hooks up to date with the object's effective activity.
    void syncComponents();
    void syncComponent(Component& c);

    Scene* scene_;
    std::string name_;
    std::string tag_;
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyRequested_ = false;
    bool destroyed_ = false;
    std::uint16_t contactHooks_ = 0;  // of every component it has had
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
    std::vector<std::unique_ptr<Component>> components_;
    Transform transform_;
};

}  // namespace engine
