#pragma once

// Internal to engine/physics: hands contact reports to the components of an object.

#include <cstddef>

#include "engine/core/Component.h"
#include "engine/core/ContactHook.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/physics/PairTracker.h"

namespace engine {

// Calls `call` on each active component of `target` whose class overrides `hook`, while both
// colliders of the report live: a handler may destroy either side, or add and remove components.
template <class C, class F>
void deliverToObject(const Handle<GameObject>& target, ContactHook hook, const Handle<C>& self,
                     const Handle<C>& other, F& call) {
    for (std::size_t i = 0;; ++i) {
        GameObject* o = target.get();
        if (!o || !self || !other) return;
        const auto& components = o->components();
        if (i >= components.size()) return;
        Component* c = components[i].get();
        if (c && c->hasContactHook(hook) && c->isActiveAndEnabled()) call(*c);
    }
}

// A report reaches the collider's object and, when the collider is part of a body on another
// object, that body's object too. An object none of whose components has the hook is passed
// over before any handle is made.
template <class C, class B, class F>
void deliverToBothObjects(ContactHook hook, const Handle<C>& self, const Handle<B>& selfBody,
                          const Handle<C>& other, F&& call) {
    C* s = self.get();
    if (!s || !other) return;
    GameObject& own = s->gameObject();
    GameObject* bodyObject = nullptr;
    if (B* b = selfBody.get(); b && &b->gameObject() != &own) bodyObject = &b->gameObject();
    Handle<GameObject> body;
    if (bodyObject && bodyObject->hasContactHook(hook)) body = Handle<GameObject>(bodyObject);
    if (own.hasContactHook(hook)) deliverToObject(Handle<GameObject>(&own), hook, self, other, call);
    if (!body && bodyObject) {
        // The body's object may have been given a listening component by the first delivery.
        if (B* b = selfBody.get(); b && b->gameObject().hasContactHook(hook))
            body = Handle<GameObject>(&b->gameObject());
    }
    if (body) deliverToObject(body, hook, self, other, call);
}

// Hands a pair's report to both its sides: `onTrigger(component, otherCollider)` for a trigger
// pair, `onCollision(component, collision)` for a solid one, the collision filled in as that side
// sees the contact. Which hook the phase calls is the caller's; `triggerHook` and
// `collisionHook` name it.
template <class Collision, class Report, class OnTrigger, class OnCollision>
void deliverToBothSides(const Report& report, ContactHook triggerHook, ContactHook collisionHook,
                        OnTrigger&& onTrigger, OnCollision&& onCollision) {
    const auto& r = *report;
    if (report.phase != PairPhase::Exit) {
        // Touched in this step, so its objects are all there: when none of them has a component
        // with the hook, nothing would be called, and no handle need be checked.
        const ContactHook hook = r.trigger ? triggerHook : collisionHook;
        bool heard = false;
        for (const GameObject* o : r.objects) heard = heard || (o && o->hasContactHook(hook));
        if (!heard) return;
    }
    for (int side = 0; side < 2; ++side) {
        const bool a = side == 0;
        const auto& self = a ? r.a : r.b;
        const auto& other = a ? r.b : r.a;
        const auto& selfBody = a ? r.bodyA : r.bodyB;
        if (r.trigger) {
            deliverToBothObjects(triggerHook, self, selfBody, other,
                                 [&](Component& c) { onTrigger(c, *other.get()); });
            continue;
        }
        const auto& otherBody = a ? r.bodyB : r.bodyA;
        deliverToBothObjects(collisionHook, self, selfBody, other, [&](Component& c) {
            const auto info = a ? r.info : r.info.flipped();
            Collision col;
            col.collider = other.get();
            col.gameObject = &col.collider->gameObject();
            col.rigidbody = otherBody.get();
            col.thisCollider = self.get();
            col.relativeVelocity = info.relativeVelocity;
            col.point = info.point;
            col.normal = info.normal;
            onCollision(c, col);
        });
    }
}

}  // namespace engine
