/*
 * Keeps one mask of the list visible, its index held in currentActive and in the settings store,
 * and sells it or takes it out to drive. start() restores the stored index; CameraFocus() tweens
 * the camera to the stand, and arrived() then opens the panel and binds the arrows, whose clicks
 * run through step(). Indices are held below count(), which covers the masks and the prices
 * together.
 */
#include "game/garage/MaskSelection.h"

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/store/SettingsStore.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "game/core/GameManager.h"
#include "game/core/StoredKeys.h"
#include "game/gameplay/Visibility.h"

namespace game {

MaskSelection* MaskSelection::Instance = nullptr;

MaskSelection::~MaskSelection() {
    if (Instance == this) Instance = nullptr;
}

void MaskSelection::onDestroy() {
    if (Instance == this) Instance = nullptr;
}

int MaskSelection::count() const {
    return common({Masks.size(), CarPrice.size()});
}

std::string MaskSelection::listMismatch() const {
    return mismatch({{"Masks", Masks.size()}, {"CarPrice", CarPrice.size()}});
}

bool MaskSelection::isOwned(int index) const {
    return owned(index, StoredKeys::Mask.readInt(engine().store(), index));
}

void MaskSelection::start() {
    // The first screen started keeps the slot; both teardown paths clear it only when it is their
    // own.
    if (!Instance) Instance = this;
    if (count() == 0) return;
    currentActive =
        shownIndex(StoredKeys::CurrentActiveMask.readInt(engine().store()), count(), "mask");
    // Exactly one mask is shown, whatever the scene left on.
    for (int i = 0; i < count(); ++i) show(Masks[i], i == currentActive);
}

void MaskSelection::CameraFocus() {
    show(CarSelectionPanel, false);
    SetupButtons();
    engine::GameObject* cam = Cam.get();
    const engine::GameObject* pose = CameraPos.get();
    // With no camera or no pose there is nothing to wait for, so the panel opens at once.
    if (!cam || !pose) {
        arrived();
        return;
    }
    engine::Transform* t = &cam->transform();
    engine::TweenManager& tweens = engine::TweenManager::of(engine());
    tweens.killTarget(t);  // a focus pressed again while the camera still moves
    // The tweens write through a raw Transform pointer, so they belong to the camera object's
    // life, not to this screen's.
    const std::weak_ptr<int> life = cam->lifeToken();
    tweens
        .to<engine::Quat>(
            t, [t] { return t->rotation(); }, [t](engine::Quat q) { t->setRotation(q); },
            pose->transform().rotation(), moveSpeed)
        .owner(life);
    // The camera can outlive this screen, so the callback holds a handle and tests it. Only the
    // position tween reports its end; both last moveSpeed, and one report is enough.
    engine::Handle<MaskSelection> self(this);
    tweens
        .to<engine::Vec3>(
            t, [t] { return t->position(); }, [t](engine::Vec3 p) { t->setPosition(p); },
            pose->transform().position(), moveSpeed)
        .owner(life)
        .onComplete([self] {
            if (self) self->arrived();
        });
}

void MaskSelection::arrived() {
    show(MaskSelectionPanel, true);
    // Bound once: a second focus must not make one click step twice.
    if (arrowsBound_) return;
    arrowsBound_ = true;
    engine::Handle<MaskSelection> self(this);
    if (RightBtn) RightBtn->onClick.add([self] {
        if (self) self.get()->NextCar();
    });
    if (LeftBtn) LeftBtn->onClick.add([self] {
        if (self) self.get()->PreviousCar();
    });
}

// An arrow is off at its end of the list: with 3 masks, index 2 gives 2 + 1 == 3 and the right one
// is off. With one mask both are.
void MaskSelection::SetupButtons() {
    const int n = count();
    if (n == 0) return;
    showActions(isOwned(currentActive), "$" + std::to_string(CarPrice[currentActive]));
    if (LeftBtn) LeftBtn->setInteractable(currentActive > 0);
    if (RightBtn) RightBtn->setInteractable(currentActive + 1 != n);
}

// A step past either end changes nothing but still clicks. SetupButtons() reads currentActive, so
// the new index is set before it runs.
void MaskSelection::step(int by) {
    const int next = currentActive + by;
    if (next >= 0 && next < count()) {
        show(Masks[currentActive], false);
        currentActive = next;
        SetupButtons();
        show(Masks[currentActive], true);
        engine().store().setInt(StoredKeys::CurrentActiveMask.text, currentActive);
    }
    click();
}

void MaskSelection::NextCar() {
    step(1);
}

void MaskSelection::PreviousCar() {
    step(-1);
}

void MaskSelection::BuyWithCoins() {
    const int current = currentActive;
    if (current < 0 || current >= count() || isOwned(current)) return;
    // pay() has taken the price once it returns true, so the flag is stored straight after;
    // SetupButtons() reads that flag back to offer drive.
    if (pay(CarPrice[current])) {
        engine().store().setInt(StoredKeys::Mask.forItem(current), 1);
        SetupButtons();
    }
    click();
}

void MaskSelection::Drive() {
    if (GameManager* gm = GameManager::Instance) gm->SelectedMask = currentActive;
    leadTo(&SceneNames::ModeSelection);
    click();
    if (GameManager::Instance) {
        std::string event(SelectedFaceMaskEvent);
        // The 3 is the length of "{0}"; for mask 2 the event name ends in "_2". The placeholder
        // must stay in the constant, since replace() throws when find() fails.
        event.replace(event.find("{0}"), 3, std::to_string(currentActive));
        GameManager::LogEvent(event);
    }
}

// No owned flag is stored here, so the mask is still for sale after the drive.
void MaskSelection::TestDriveReward() {
    Drive();
}

void MaskSelection::OpenAdpopup() {
    openAdPanel();
}

}  // namespace game
