/*
 * Flattens the canvases into a list of elements from bottom to top and turns pointer input into
 * clicks, slider drags, text focus and pointer hooks. A press stays in presses_ from its down to
 * its up; beginPress and endPress serve both real pointers, whose target comes from hitTest, and
 * programmatic presses, which name their target. Callbacks may destroy objects or start and end
 * presses, so a press refers to objects through handles that are read again after callbacks, and
 * it is copied out and erased before its release runs.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/FocusRing.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiFrame.h"

namespace engine {

namespace {

// Records that describe an element but do nothing when touched.
bool passive(const Component& c) {
    // The casts match derived types too, so a component derived from one of these does not make
    // its object a handler either.
    return dynamic_cast<const RectLayout*>(&c) || dynamic_cast<const Canvas*>(&c) ||
           dynamic_cast<const CanvasGroup*>(&c) || dynamic_cast<const Image*>(&c) ||
           dynamic_cast<const TextLabel*>(&c) || dynamic_cast<const FocusScope*>(&c);
}

// An image that is disabled or not a target does not decide the matter: a label on the same object
// may still take the pointer.
bool takesPointers(const GameObject& o) {
    if (const Image* img = o.getComponent<Image>(); img && img->enabled() && img->raycastTarget())
        return true;
    const TextLabel* label = o.getComponent<TextLabel>();
    return label && label->enabled() && label->raycastTarget();
}

// Climbs to the nearest object with an active component that is not passive, so a touch on a
// slider's handle reaches the slider's object.
GameObject* handlerFor(GameObject* o) {
    for (; o; o = o->parent())
        for (const auto& c : o->components())
            if (c->isActiveAndEnabled() && !passive(*c)) return o;
    return nullptr;
}

enum class Hook { Down, Up };

void deliver(GameObject* target, Hook hook, const PointerEvent& event) {
    if (!target) return;
    // Hooks may add or destroy components; call those present now that are still alive.
    std::vector<Handle<Component>> now;
    now.reserve(target->components().size());
    for (const auto& c : target->components()) now.emplace_back(c.get());
    for (const auto& h : now) {
        Component* c = h.get();
        // Tested just before each call, since an earlier hook may have destroyed or disabled this
        // component.
        if (!c || !c->isActiveAndEnabled()) continue;
        if (hook == Hook::Down)
            c->onPointerDown(event);
        else
            c->onPointerUp(event);
    }
}

// Where a touch straight on an object lands: the middle of its box.
Vec2 touchPoint(const GameObject& o) {
    const auto box = RectLayout::boxOf(o);
    // Without a box the touch is reported at the screen's origin.
    return box ? box->center : Vec2{};
}

void findCanvases(GameObject& o, std::vector<Canvas*>& out) {
    if (!o.activeInHierarchy()) return;
    if (Canvas* c = o.getComponent<Canvas>()) {
        out.push_back(c);
        // Canvases further down are visited by walk() as part of this one, so their own sort
        // orders play no part.
        return;
    }
    for (GameObject* child : o.children()) findCanvases(*child, out);
}

}  // namespace

UiSystem::UiSystem(Engine& engine)
    : engine_(engine), ring_(std::make_unique<FocusRing>(*this)) {}
UiSystem::~UiSystem() = default;

UiSystem& UiSystem::of(Engine& engine) {
    return engine.requireSystem<UiSystem>();
}

void UiSystem::collect(std::vector<UiElement>& out) const {
    std::vector<Canvas*> canvases;
    for (GameObject* r : engine_.activeScene().roots()) findCanvases(*r, canvases);
    for (GameObject* r : engine_.persistentScene().roots()) findCanvases(*r, canvases);
    // The sort must be stable: canvases of equal order keep the order found, which puts persistent
    // ones above those of the active scene.
    std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortOrder() < b->sortOrder();
    });
    for (Canvas* c : canvases) {
        // A disabled root canvas drops its whole subtree, nested canvases included.
        if (!c->enabled()) continue;
        UiElement state;
        state.sortOrder = c->sortOrder();
        walk(c->gameObject(), UiFrame::canvasRoot(c->screenSize(), c->scaleFactor()), state, out);
    }
}

// Adds an object before its children, which makes the list run bottom to top. The state is passed
// by value, so a group affects its own object and descendants but not its siblings. An alpha of
// 0.5 inside a group of 0.5 gives 0.25, or 0.5 if the inner group ignores its parents.
void UiSystem::walk(GameObject& object, const UiFrame& frame, UiElement state,
                    std::vector<UiElement>& out) const {
    if (const CanvasGroup* g = object.getComponent<CanvasGroup>(); g && g->enabled()) {
        if (g->ignoreParentGroups()) {
            state.alpha = g->alpha();
            state.blocksRaycasts = g->blocksRaycasts();
            state.interactable = g->interactable();
        } else {
            state.alpha *= g->alpha();
            state.blocksRaycasts = state.blocksRaycasts && g->blocksRaycasts();
            state.interactable = state.interactable && g->interactable();
        }
    }
    state.object = &object;
    state.box = frame.box();
    out.push_back(state);
    for (GameObject* child : object.children()) {
        if (!child->activeInHierarchy()) continue;
        if (const Canvas* nested = child->getComponent<Canvas>(); nested && !nested->enabled())
            continue;
        walk(*child, frame.child(*child), state, out);
    }
}

std::vector<UiElement> UiSystem::elements() const {
    std::vector<UiElement> out;
    collect(out);
    return out;
}

std::vector<GameObject*> UiSystem::hitTest(Vec2 p) const {
    std::vector<UiElement> all;
    collect(all);
    std::vector<GameObject*> hits;
    // Read backwards so that the topmost element comes first; callers take hits.front() as the one
    // touched.
    for (auto it = all.rbegin(); it != all.rend(); ++it)
        if (it->blocksRaycasts && takesPointers(*it->object) && it->box.contains(p))
            hits.push_back(it->object);
    return hits;
}

UiSystem::Press* UiSystem::findPress(int pointerId) {
    for (Press& p : presses_)
        if (p.pointerId == pointerId) return &p;
    return nullptr;
}

InputField* UiSystem::focusedInput() const {
    InputField* f = focused_.get();
    // The handle can outlive the edit: a field that was destroyed, disabled or has lost its focus
    // counts as none.
    return f && f->isFocused() && f->isActiveAndEnabled() ? f : nullptr;
}

void UiSystem::focus(InputField* field) {
    // Focusing the field that already has the focus skips this, so it is not switched off in
    // between.
    if (InputField* old = focused_.get(); old && old != field) old->setFocused(false);
    focused_ = field;
    if (field) field->setFocused(true);
}

void UiSystem::beginPress(GameObject* hit, Vec2 position, int pointerId, bool programmatic,
                          GameObject* origin) {
    InputField* field = hit ? hit->getComponentInParent<InputField>() : nullptr;
    // A touch anywhere but on the field being edited ends its edit, as a phone keyboard would.
    if (InputField* editing = focusedInput(); editing && editing != field) {
        // The focus is cleared before endEdit runs, so whatever that sets off already finds no
        // field being edited.
        focus(nullptr);
        editing->endEdit();
    }
    // A touch on empty space ends an edit but leaves no press, so its later moves and up are
    // ignored.
    if (!hit) return;

    Press press;
    press.pointerId = pointerId;
    press.origin = origin;
    press.handler = handlerFor(hit);
    press.button = hit->getComponentInParent<Button>();
    // A programmatic press reports the middle of its target, which would drag a slider to that
    // spot, so it captures none.
    if (!programmatic) press.slider = hit->getComponentInParent<Slider>();
    press.programmatic = programmatic;
    // Recorded before the callbacks below, so that a handler which ends this press can find it;
    // the local copy stays usable if the list changes.
    presses_.push_back(press);

    if (Button* b = press.button.get(); b && b->isActiveAndEnabled() && b->isInteractable())
        b->setPressed(true);
    if (Slider* s = press.slider.get(); s && s->isActiveAndEnabled() && s->isInteractable())
        if (const auto box = RectLayout::boxOf(s->gameObject())) s->dragTo(*box, position);
    if (field && field->isActiveAndEnabled() && field->isInteractable()) focus(field);

    // The hooks come last, when the button already shows as pressed and the slider and focus are
    // up to date.
    deliver(press.handler.get(), Hook::Down, PointerEvent{position, pointerId});
}

// Releases a press already taken off the list and clicks only if the pointer was lifted on the
// button it went down on. Returns nothing when no click was tried.
std::optional<PressResult> UiSystem::endPress(Press press, GameObject* over, Vec2 position) {
    // Looked up before the hooks run, because they may destroy the object under the pointer.
    Handle<Button> liftedOn = over ? over->getComponentInParent<Button>() : nullptr;
    if (Button* b = press.button.get()) b->setPressed(false);
    deliver(press.handler.get(), Hook::Up, PointerEvent{position, press.pointerId});
    // Read again because the up hooks may have destroyed the button.
    Button* b = press.button.get();
    if (b && liftedOn.get() == b) return b->click();
    return std::nullopt;
}

void UiSystem::pointerDown(Vec2 p, int pointerId) {
    // A finger or the mouse on the screen: the keyboard's focus steps aside.
    ring_->hide();
    // A second down from the same finger means its up went missing: let go first, no click.
    if (Press* old = findPress(pointerId)) {
        // Copied and erased first, since handlers run by endPress may change presses_ and leave
        // the pointer dangling.
        const Press copy = *old;
        std::erase_if(presses_, [&](const Press& x) { return x.pointerId == pointerId; });
        endPress(copy, nullptr, p);
    }
    const auto hits = hitTest(p);
    beginPress(hits.empty() ? nullptr : hits.front(), p, pointerId, false, nullptr);
}

void UiSystem::pointerMove(Vec2 p, int pointerId) {
    Press* press = findPress(pointerId);
    if (!press) return;
    Slider* s = press->slider.get();
    // There is no hit test: the slider taken at the down keeps following the pointer after it
    // leaves the slider's box.
    if (!s || !s->isActiveAndEnabled() || !s->isInteractable()) return;
    if (const auto box = RectLayout::boxOf(s->gameObject())) s->dragTo(*box, p);
}

void UiSystem::pointerUp(Vec2 p, int pointerId) {
    Press* press = findPress(pointerId);
    if (!press) return;
    const Press copy = *press;
    std::erase_if(presses_, [&](const Press& x) { return x.pointerId == pointerId; });
    const auto hits = hitTest(p);
    endPress(copy, hits.empty() ? nullptr : hits.front(), p);
}

bool UiSystem::held(const GameObject& target) const {
    return std::any_of(presses_.begin(), presses_.end(),
                       [&](const Press& p) { return p.programmatic && p.origin.get() == &target; });
}

bool UiSystem::pointerDown(GameObject& target) {
    // Covering elements are not looked for here, so a target beneath another can be pressed;
    // check() is what tests for that.
    if (!target.activeInHierarchy() || !Canvas::shownAt(target)) return false;
    // Already held by an earlier call: one press per target is enough, and the down hooks do not
    // run twice.
    if (held(target)) return true;
    beginPress(&target, touchPoint(target), nextProgrammaticId_--, true, &target);
    return true;
}

bool UiSystem::pointerUp(GameObject& target) {
    const auto it = std::find_if(presses_.begin(), presses_.end(), [&](const Press& p) {
        return p.programmatic && p.origin.get() == &target;
    });
    if (it == presses_.end()) return false;
    const Press copy = *it;
    presses_.erase(it);
    // The target itself is passed as the object lifted on, so the click does not depend on what
    // lies on top by now.
    endPress(copy, &target, touchPoint(target));
    return true;
}

// Tells what a press would meet without changing anything, with the button's own state tested
// before its position.
PressResult UiSystem::check(const Button& button) const {
    const GameObject& o = button.gameObject();
    if (!button.isActiveAndEnabled() || !Canvas::shownAt(o)) return PressResult::Inactive;
    if (!button.isInteractable()) return PressResult::NotInteractable;
    const auto box = RectLayout::boxOf(o);
    if (!box) return PressResult::Clicked;  // not on a canvas: nothing can lie on top
    // Only the center counts: a button covered there is reported as Covered even if its edges are
    // free.
    const auto hits = hitTest(box->center);
    const auto mine = [&](const GameObject* g) {
        // Climbing the parents lets hits on the button's child images count as hits on the button.
        return g->getComponentInParent<Button>() == &button;
    };
    // No hit at all belongs to the button, for instance because a canvas group lets pointers
    // through; if one does but is not the topmost, the button is Covered.
    if (std::none_of(hits.begin(), hits.end(), mine)) return PressResult::Unreachable;
    if (!mine(hits.front())) return PressResult::Covered;
    return PressResult::Clicked;
}

PressResult UiSystem::press(Button& button) {
    const PressResult refusal = check(button);
    if (refusal != PressResult::Clicked) return refusal;
    GameObject& o = button.gameObject();
    const Handle<GameObject> target(o);
    // A press begun earlier by pointerDown on this object is reused and finished here.
    if (!held(o)) beginPress(&o, touchPoint(o), nextProgrammaticId_--, true, &o);
    // The down's handlers may have hidden or destroyed the button.
    const auto it = std::find_if(presses_.begin(), presses_.end(), [&](const Press& p) {
        // Testing target first matters: once destroyed it reads as null, and would otherwise match
        // another press whose origin is gone too.
        return p.programmatic && target && p.origin.get() == target.get();
    });
    if (it == presses_.end()) return PressResult::Inactive;
    const Press copy = *it;
    presses_.erase(it);
    // endPress returns nothing when the up hooks have destroyed the button, which counts as
    // Inactive.
    return endPress(copy, &o, touchPoint(o)).value_or(PressResult::Inactive);
}

void UiSystem::beginFrame(Engine& engine) {
    // Once its origin is gone, a programmatic press can no longer be found by pointerUp, so it is
    // dropped here.
    std::erase_if(presses_, [](const Press& p) { return p.programmatic && !p.origin; });
    // Iterates over a copy, so handlers that touch the input queue cannot disturb the loop.
    const std::vector<PointerInput> queue = engine.input().pointerQueue();
    for (const PointerInput& in : queue) {
        switch (in.action) {
            case PointerAction::Down:
                pointerDown(in.position, in.pointerId);
                break;
            case PointerAction::Move:
                pointerMove(in.position, in.pointerId);
                break;
            case PointerAction::Up:
                pointerUp(in.position, in.pointerId);
                break;
        }
    }
    ring_->follow();
}

void UiSystem::sceneUnloading(Engine&, Scene& scene) {
    const auto inScene = [&](const GameObject* o) { return o && &o->scene() == &scene; };
    // These presses vanish without up hooks or a click; a real pointer's later up finds no press
    // and does nothing.
    std::erase_if(presses_, [&](const Press& p) {
        return inScene(p.origin.get()) || inScene(p.handler.get()) ||
               (p.button && inScene(&p.button->gameObject()));
    });
    // Only the focus is dropped; endEdit is not called for a field that goes away with its scene.
    if (InputField* f = focused_.get(); f && inScene(&f->gameObject())) focus(nullptr);
}

}  // namespace engine
