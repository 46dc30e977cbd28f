/*
 * Turns the camera once per frame, either by the pointer's horizontal travel or by elapsed time.
 * update() first settles isDragging from the pointer queue, then picks ManualRotate() or
 * AutoRotate(), which both end in turn(). lastPointer_ carries the pointer position from one frame
 * to the next, so a drag is measured as a per-frame difference.
 */
#include "game/gameplay/CameraRotate.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/UiSystem.h"
#include "game/garage/GarageCarSelection.h"

namespace game {

void CameraRotate::update() {
    if (const GarageCarSelection* screen = GarageCarSelection::Instance)
        if (screen->AdPannel && screen->AdPannel->activeInHierarchy()) return;
    const engine::Input& in = engine().input();
    bool pressed = false, released = false;
    for (const engine::PointerInput& p : in.pointerQueue()) {
        // A press on a button or panel is the UI's, not a drag of the view.
        if (p.action == engine::PointerAction::Down && !isDragging &&
            !engine::UiSystem::of(engine()).isPointerOverUi(p.position)) {
            isDragging = pressed = true;
            lastPointer_ = p.position;
        } else if (p.action == engine::PointerAction::Up && isDragging) {
            isDragging = false;
            released = true;
        }
    }
    if (released) {
        AutoRotate();
    } else if (isDragging) {
        // The press frame counts as no movement; later frames take the difference, so 10 pixels at
        // the default dragSpeed of 0.5 turn 5 degrees.
        horizontalInput = pressed ? 0 : in.pointerPosition().x - lastPointer_.x;
        ManualRotate(horizontalInput);
    } else {
        AutoRotate();
    }
    // Must come after the difference is taken, or a drag would read 0.
    lastPointer_ = in.pointerPosition();
}

void CameraRotate::ManualRotate(float input) {
    turn(dragSpeed * input);
}

void CameraRotate::AutoRotate() {
    turn(autoRotateSpeed * engine().time().deltaTime());
}

void CameraRotate::turn(float degrees) {
    if (const engine::GameObject* t = target.get())
        transform().rotateAround(t->transform().position(), engine::Vec3::up(), degrees);
}

}  // namespace game
