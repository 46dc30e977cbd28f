#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace game {

// Shows or hides a scene reference that may be unassigned: an unassigned one is skipped.
inline void show(const engine::Handle<engine::GameObject>& o, bool on) {
    if (o) o->setActive(on);
}

// The same for the object a component reference sits on.
template <class T>
void showObjectOf(const engine::Handle<T>& c, bool on) {
    if (c) c->gameObject().setActive(on);
}

}  // namespace game
