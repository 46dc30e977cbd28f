#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/ContactHook.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/TimeBase.h"
#include "engine/core/TypeTag.h"

namespace engine {

class Engine;
class GameObject;
class Readings;
class Scene;
class Transform;
class Collider;
class Collider2D;
struct Collision;
struct Collision2D;
struct PointerEvent;

// Behaviour attached to a scene object. Override the hooks you need; an object that is inactive
// in the hierarchy gets no calls but disabled/enabled.
class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    GameObject& gameObject() const { return *object_; }
    Transform& transform() const;
    Engine& engine() const;
    Scene& scene() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    // Enabled and on an object active in the hierarchy: the test every call goes through, kept
    // up to date as the component, its object or a parent changes.
    bool isActiveAndEnabled() const { return activeAndEnabled_; }
    // Whether this component's class overrides the report hook.
    bool hasContactHook(ContactHook h) const { return (contactHooks_ & bitOf(h)) != 0; }

    // Lifecycle.
    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void update() {}
    virtual void fixedUpdate() {}
    virtual void lateUpdate() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}

    // Physics reports, 3D and 2D; delivered after the physics step.
    virtual void onCollisionEnter(const Collision&) {}
    virtual void onCollisionStay(const Collision&) {}
    virtual void onCollisionExit(const Collision&) {}
    virtual void onTriggerEnter(Collider&) {}
    virtual void onTriggerStay(Collider&) {}
    virtual void onTriggerExit(Collider&) {}
    virtual void onTriggerEnter2D(Collider2D&) {}
    virtual void onTriggerExit2D(Collider2D&) {}
    virtual void onCollisionEnter2D(const Collision2D&) {}

    // Pointer events routed by the UI to the element hit.
    virtual void onPointerDown(const PointerEvent&) {}
    virtual void onPointerUp(const PointerEvent&) {}

    virtual void onApplicationPause(bool /*paused*/) {}
    virtual void onApplicationQuit() {}

    // The values this component lets play scripts read by name; not part of the frame.
    virtual void publishReadings(Readings&) const {}

    // Timed sequences owned by this component; they end with it or when its object is hidden.
    RoutineHandle startRoutine(Routine routine);
    void stopRoutine(RoutineHandle handle);
    void stopAllRoutines();

    // Delayed calls keyed by name, in game time unless asked for real time; they fire on hidden
    // objects, never after destruction.
    void invokeAfter(std::string name, float seconds, std::function<void()> call,
                     TimeBase base = TimeBase::Game);
    void invokeRepeating(std::string name, float first, float interval, std::function<void()> call,
                         TimeBase base = TimeBase::Game);
    void cancelInvoke(std::string_view name);
    void cancelAllInvokes();
    bool isInvoking(std::string_view name) const;

private:
    friend class GameObject;
    friend class Scene;
    friend class Engine;
    friend class HookList;

    // Works out isActiveAndEnabled again and tells the scene's hook lists.
    void refreshActivity();

    GameObject* object_ = nullptr;
    TypeTag componentType_ = nullptr;  // its own class, given by addComponent
    std::uint64_t order_ = 0;  // arrival in its scene: the order every phase visits in
    std::uint8_t hooks_ = 0;   // the FrameHooks its class overrides
    std::uint16_t contactHooks_ = 0;  // the ContactHooks its class overrides
    bool activeAndEnabled_ = false;
    bool running_ = false;  // in the scene's hook lists: started, active and enabled
    bool queued_ = false;   // waiting for its start: active and enabled, not started
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool onEnableCalled_ = false;  // onEnable ran and onDisable has not yet
    bool destroying_ = false;
};

}  // namespace engine
