/*
 * Connects a component to its object, scene and engine. Enabled changes are folded into one cached
 * activity flag, which the scene is told about, while routines and delayed calls go to the
 * engine's shared services with this component as their owner.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Invoker.h"
#include "engine/core/Scene.h"

namespace engine {

Component::~Component() = default;

Transform& Component::transform() const { return object_->transform(); }
Engine& Component::engine() const { return object_->engine(); }
Scene& Component::scene() const { return object_->scene(); }

void Component::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    // Without an object there is no scene or engine to reach, so only the flag is kept.
    if (!object_) return;
    refreshActivity();
    // The cached flag is refreshed first, so syncComponent() sees the new state. During
    // construction this call is skipped.
    if (!engine().constructing()) object_->syncComponent(*this);
}

void Component::refreshActivity() {
    // A component being destroyed counts as inactive even while its enabled flag is still set.
    activeAndEnabled_ = enabled_ && !destroying_ && object_ && object_->activeInHierarchy();
    if (object_) object_->scene().track(*this);
}

// An empty handle comes back when nothing starts. Only the object's activity is tested, so a
// disabled component on an active object can still start routines.
RoutineHandle Component::startRoutine(Routine routine) {
    // A hidden object starts nothing, as a script engine would refuse it.
    if (!object_ || !object_->activeInHierarchy() || destroying_) return {};
    return engine().routines().start(*this, std::move(routine));
}

void Component::stopRoutine(RoutineHandle handle) { engine().routines().stop(handle); }
void Component::stopAllRoutines() { engine().routines().stopAll(*this); }

void Component::invokeAfter(std::string name, float seconds, std::function<void()> call,
                            TimeBase base) {
    // The interval of 0 marks a call that does not repeat.
    engine().invoker().schedule(*this, std::move(name), seconds, 0, std::move(call), base);
}

void Component::invokeRepeating(std::string name, float first, float interval,
                                std::function<void()> call, TimeBase base) {
    engine().invoker().schedule(*this, std::move(name), first, interval, std::move(call), base);
}

void Component::cancelInvoke(std::string_view name) { engine().invoker().cancel(*this, name); }
void Component::cancelAllInvokes() { engine().invoker().cancelAll(*this); }
bool Component::isInvoking(std::string_view name) const {
    return engine().invoker().pending(*this, name);
}

}  // namespace engine
