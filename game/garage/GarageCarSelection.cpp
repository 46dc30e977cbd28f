/*
 * Keeps one index, currentActiveChar, and derives the model on the stand, the markers, the bars
 * and the buttons from it. The index is restored from the settings store at start; a press changes
 * it, swaps the model and stores it, whether or not the character is owned. A purchase leaves the
 * index alone: it sets the stored bought flag and redraws from that. Paying, panels and scene
 * changes come from the base screen.
 */
#include "game/garage/GarageCarSelection.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/store/SettingsStore.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/core/GameManager.h"
#include "game/core/StoredKeys.h"
#include "game/gameplay/Visibility.h"

namespace game {

GarageCarSelection* GarageCarSelection::Instance = nullptr;

GarageCarSelection::~GarageCarSelection() {
    if (Instance == this) Instance = nullptr;
}

void GarageCarSelection::onDestroy() {
    if (Instance == this) Instance = nullptr;
}

int GarageCarSelection::count() const {
    // The shortest list sets the limit, so an index below it is valid in all eight: with five
    // prefabs but four prices the screen offers four characters.
    return common({Characters.size(), CharPrice.size(), CharSpecs.size(), Names.size(),
                   SelectedPngs.size(), TickPngs.size(), LockPngs.size(), AvailablePngs.size()});
}

std::string GarageCarSelection::listMismatch() const {
    return mismatch({{"Characters", Characters.size()},
                     {"CharPrice", CharPrice.size()},
                     {"CharSpecs", CharSpecs.size()},
                     {"Names", Names.size()},
                     {"SelectedPngs", SelectedPngs.size()},
                     {"TickPngs", TickPngs.size()},
                     {"LockPngs", LockPngs.size()},
                     {"AvailablePngs", AvailablePngs.size()}});
}

bool GarageCarSelection::isOwned(int index) const {
    return owned(index, StoredKeys::CH.readInt(engine().store(), index));
}

void GarageCarSelection::start() {
    // The first screen to start holds the field; the destructor and onDestroy() clear it only if
    // it still points at themselves.
    if (!Instance) Instance = this;
    if (count() == 0) return;
    currentActiveChar = shownIndex(StoredKeys::CurrentActiveCH.readInt(engine().store()), count(),
                                   "character");
    putOnStand();
    SetupButtons();
}

// Needs a valid currentActiveChar, and does not remove the previous model: CharacterPress() does
// that before calling here.
void GarageCarSelection::putOnStand() {
    const engine::Transform& here = transform();
    currentActiveCharacter = &engine().instantiate(Characters[currentActiveChar], here.position(),
                                                   here.rotation());
}

void GarageCarSelection::fillBar(const engine::Handle<engine::Image>& bar, float target) {
    engine::Image* image = bar.get();
    if (!image) return;
    engine::TweenManager& tweens = engine::TweenManager::of(engine());
    tweens.killTarget(image);  // still moving for the character pressed before
    // Both lambdas hold a bare pointer to the image, so the tween is given the image's life token
    // as its owner.
    tweens
        .to<float>(
            image, [image] { return image->fillAmount(); },
            [image](float v) { image->setFillAmount(v); }, target, BarSeconds)
        .owner(image->lifeToken());
}

void GarageCarSelection::SetupButtons() {
    const int n = count();
    if (n == 0) return;
    const int current = currentActiveChar;
    showActions(isOwned(current), std::to_string(CharPrice[current]) + "$");
    // The loop puts every entry in its plain state from the stored flags; the exceptions for the
    // first and the current character must come after it, or it would overwrite them.
    for (int a = 0; a < n; ++a) {
        show(SelectedPngs[a], false);
        show(TickPngs[a], false);
        const bool bought = StoredKeys::CH.readInt(engine().store(), a) != 0;
        show(LockPngs[a], !bought);
        show(AvailablePngs[a], !bought);
    }
    // The first character is free.
    show(AvailablePngs[0], false);
    show(LockPngs[0], false);
    // The shown character loses its lock even when not bought. With character 2 shown and
    // unbought, its lock is hidden while its AvailablePngs entry stays visible.
    show(LockPngs[current], false);
    show(SelectedPngs[current], true);
    show(TickPngs[current], true);

    const CharacterProperties& stats = CharSpecs[current];
    fillBar(Walk, stats.WalkSpeed);
    fillBar(Run, stats.RunSpeed);
    fillBar(Jump, stats.JumpSpeed);
    fillBar(Slide, stats.SlideSpeed);
    fillBar(Skills, stats.SkillsSpeed);
    if (CharName && Names[current]) CharName->setText(Names[current]->text());
}

void GarageCarSelection::CharacterPress(int id) {
    if (id < 0 || id >= count()) return;
    currentActiveChar = id;
    if (engine::GameObject* old = currentActiveCharacter.get()) {
        old->setActive(false);  // gone at the end of the frame; out of view now
        engine().destroy(*old);
    }
    SetupButtons();
    putOnStand();
    engine().store().setInt(StoredKeys::CurrentActiveCH.text, id);
    click();
}

void GarageCarSelection::BuyWithCoins() {
    const int current = currentActiveChar;
    // The ownership test keeps a repeated press from charging again for a character already
    // bought.
    if (current < 0 || current >= count() || isOwned(current)) return;
    if (pay(CharPrice[current])) {
        // The flag is written only once pay() has taken the price, and before SetupButtons(),
        // which reads it back to choose the buttons and markers.
        engine().store().setInt(StoredKeys::CH.forItem(current), 1);
        SetupButtons();
    } else if (GameManager* gm = GameManager::Instance) {
        gm->ShowMediumBanner();
    }
    click();
}

void GarageCarSelection::Drive() {
    // The choice is handed over before the scene change begins; without a manager the scene is
    // still loaded, but no choice is passed on.
    if (GameManager* gm = GameManager::Instance) gm->carToSpawn = currentActiveChar;
    leadTo(&SceneNames::GamePlay);
    click();
}

// Reached through the base's TestDrive() as the ad's reward. It drives the shown character without
// setting its bought flag, so the character still has to be paid for.
void GarageCarSelection::TestDriveReward() {
    Drive();
}

void GarageCarSelection::OpenAdpopup() {
    openAdPanel();
    if (GameManager* gm = GameManager::Instance) {
        // CloseAdPopup() sets this back to true.
        gm->HideBanner = false;
        gm->ShowMediumBanner();
    }
    click();
}

}  // namespace game
