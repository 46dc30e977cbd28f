/*
 * Builds the daily wheel's parts, decides whether a spin is due, turns the wheel and pays its
 * coins. Showing the wheel checks the stored date, then sets button and countdown from stored
 * values. A press draws a part and starts a routine that turns the wheel to that part's angle,
 * waits and pays; pointer reports on the way change the reward on show, which is overwritten
 * before payment. Ad callbacks share the spin counter and flags with that routine, so a late
 * answer cannot pay for another spin.
 */
#include "game/rewards/SpinWheel.h"

#include <climits>
#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/device/Random.h"
#include "engine/render/ParticleSystem.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/core/AdManager.h"
#include "game/core/ConstantValues.h"
#include "game/core/SceneNames.h"
#include "game/core/SoundManager.h"
#include "game/gameplay/Visibility.h"
#include "game/rewards/RewardDates.h"
#include "game/rewards/SpinWheelParts.h"

namespace game {

SpinWheel* SpinWheel::instance = nullptr;

namespace {

// The remainder keeps the sign of the input, so a negative one gains a turn: -90 becomes 270,
// while 450 becomes 90.
float wrap360(float deg) {
    const float a = std::fmod(deg, 360.0f);
    return a < 0 ? a + 360.0f : a;
}

// The shortest signed turn from `from` to `to`, -180 to 180 degrees.
float deltaAngle(float from, float to) {
    // From 350 to 10 the difference is -340, which gains a turn and gives 20; from 10 to 350 it
    // gives -20.
    float d = std::fmod(to - from, 360.0f);
    if (d > 180) d -= 360;
    if (d < -180) d += 360;
    return d;
}

}  // namespace

SpinWheel::SpinWheel() = default;

// Also here: an engine torn down without destroy hooks must not leave a dangling instance.
SpinWheel::~SpinWheel() {
    if (instance == this) instance = nullptr;
}

void SpinWheel::awake() {
    instance = this;
}

void SpinWheel::onDestroy() {
    if (instance == this) instance = nullptr;
}

void SpinWheel::onEnable() {
    // The day check goes first because it may reset the stored values the UI update reads.
    CheckDay();
    UpdateUI();
}

void SpinWheel::onDisable() {
    // Hiding the wheel ends its spin unpaid; shown again, it may spin again.
    spinning_ = false;
}

void SpinWheel::CreateParts() {
    DestroyBtn();
    SpawnObjectsAroundCircle();
}

void SpinWheel::DestroyBtn() {
    for (const auto& p : listParts)
        if (p) engine().destroyImmediate(p->gameObject());
    listParts.clear();
}

void SpinWheel::SpawnObjectsAroundCircle() {
    const engine::Vec3 p = transform().position();
    const float b = std::atan2(startPosition.y - p.y, startPosition.x - p.x) * engine::Rad2Deg;
    if (objectCount <= 0 || !objectToSpawn) return;
    const float step = 360.0f / static_cast<float>(objectCount);
    for (int i = 0; i < objectCount; ++i) {
        // Place falls by one step per part while the stored angle rises by one, so their sum is 2b
        // for each part. When the parts turn with the wheel from a zero rotation, each part's own
        // angle therefore brings it to the same spot. With 10 parts and b at 90, part 1 lies at 54
        // and stores 126, part 2 lies at 18 and stores 162.
        const float place = (b - step * static_cast<float>(i)) * engine::Deg2Rad;
        const engine::Vec3 at = p + engine::Vec3{std::cos(place), std::sin(place), 0} * radius;
        engine::GameObject& o =
            engine().instantiate(objectToSpawn, at, engine::Quat{}, partsParent.get());
        const engine::Vec3 out = at - p;
        if (out.length() >= 0.00001f)
            o.transform().setRotation(engine::Quat::lookRotation({0, 0, 1}, out.normalized()));
        SpinWheelParts* part = o.getComponent<SpinWheelParts>();
        if (!part) part = &o.addComponent<SpinWheelParts>();
        part->partId = i;
        part->angle = b + step * static_cast<float>(i);
        listParts.emplace_back(part);
    }
}

int SpinWheel::remainingSpin() const {
    return StoredKeys::RemaingSpin.readInt(engine().store());
}

void SpinWheel::CheckDay() {
    engine::Engine& e = engine();
    engine::SettingsStore& store = e.store();
    // A first run only records the date; the collected flag and spin count keep their defaults.
    if (!store.hasKey(lastClaimedDateKey)) {
        currentDay = 0;
        RewardDates::storeNow(e, lastClaimedDateKey);
        e.log().info("1st Day =>  " + std::to_string(currentDay) + " ");
        return;
    }
    const std::optional<engine::DateTime> stored = RewardDates::readStored(
        e, lastClaimedDateKey, "No valid last claimed date found. This might be the first claim.");
    // An unreadable date is replaced by now, so the flag and count are reset on a later local date
    // at the earliest.
    if (!stored) {
        RewardDates::storeNow(e, lastClaimedDateKey);
        return;
    }
    if (!RewardDates::isNewDay(e, *stored)) return;
    currentDay = StoredKeys::SpinWheelPrevDay.readInt(store) + 1;
    store.setInt(isRewardCollectedKey, 0);
    RewardDates::storeNow(e, lastClaimedDateKey);
    store.setInt(remianingSpinKey, 1);
    e.log().info("It's a new day   " + std::to_string(currentDay));
}

void SpinWheel::UpdateUI() {
    if (IsSpinRewardCollected()) {
        show(nextdaytimerParent, true);
        showObjectOf(spinBtn, false);
        show(nextDaytimer, true);
        // The button was just hidden; a count above 0, as after an extra spin from an ad, brings
        // it back beside the countdown.
        UpdateRemainingSpin();
    } else {
        show(nextDaytimer, false);
        show(nextdaytimerParent, false);
        showObjectOf(spinBtn, true);
    }
}

void SpinWheel::UpdateRemainingSpin() {
    showObjectOf(spinBtn, remainingSpin() > 0);
}

bool SpinWheel::IsSpinRewardCollected() const {
    return StoredKeys::SpinWheelCollected.readInt(engine().store()) == 1;
}

SpinWheelData SpinWheel::chosenReward() const {
    // An index outside the rewards, such as -1 for a lost part, gives a blank reward of 0 coins.
    if (chosen_ < 0 || chosen_ >= static_cast<int>(data.size())) return {};
    return data[static_cast<std::size_t>(chosen_)];
}

// Pays whatever currentReward holds, so the caller must set it to the chosen part first.
void SpinWheel::ClaimReward() {
    show(nextdaytimerParent, true);
    show(nextDaytimer, true);
    if (rewardImage) rewardImage->setSprite(currentReward.rewardImage);
    engine().store().setInt(isRewardCollectedKey, 1);
    ConstantValues::Coins_Add(currentReward.rewardCount);
    if (rewardText)
        rewardText->setText("Congratulations, you win <color=#ff6c00>" +
                            std::to_string(currentReward.rewardCount) + "  </color>");
}

void SpinWheel::UpdateCurrentReward(int partId) {
    currentReward = partId >= 0 && partId < static_cast<int>(data.size())
                        ? data[static_cast<std::size_t>(partId)]
                        : SpinWheelData{};
    if (currentRewardImage) currentRewardImage->setSprite(currentReward.rewardImage);
}

float SpinWheel::wheelAngle() const {
    return wrap360(transform().eulerAngles().z);
}

void SpinWheel::BtnSpnWheel() {
    // Nothing to land on, or a spin already running: the press does nothing.
    if (listParts.empty() || spinning_) return;
    const int index = engine().random().range(0, static_cast<int>(listParts.size()));
    const auto& part = listParts[static_cast<std::size_t>(index)];
    // An empty handle still spins: the wheel stops at 0 degrees and the blank reward is paid.
    chosen_ = part ? part->partId : -1;
    targetAngle = part ? part->angle : 0;
    startRoutine(SpinWheelAnim());
    SendEvent("spinwheel_spinbtn");
}

engine::Routine SpinWheel::SpinWheelAnim() {
    spinning_ = true;
    // The new number makes answers to earlier spins fail their check, and the cleared flags allow
    // this spin one bonus payment and one extra spin.
    ++spins_;
    fiveTimesPaid_ = false;
    extraSpinGranted_ = false;
    float elapsed = 0;
    showObjectOf(spinBtn, false);
    const engine::Time& time = engine().time();
    while (elapsed < spinDuration) {
        const float dt = time.deltaTime();
        float t = spinDuration > 0 ? elapsed / spinDuration : 1;
        t = t < 0 ? 0 : (t > 1 ? 1 : t);
        // With the default speeds and length, 2.5 seconds in, t is 0.5 and the speed is 500 + 0.5
        // * (50 - 500) = 275 degrees a second.
        const float speed = maxSpinSpeed + t * (minSpinSpeed - maxSpinSpeed);
        transform().rotate({0, 0, speed * dt});
        elapsed += dt;
        co_await engine::nextFrame();
    }
    // The creep ends within the stop window, or when its next step would carry the wheel past
    // the target: at a low frame rate a step is wider than the window and would circle forever.
    // A speed that cannot move the wheel stops it where it is.
    for (;;) {
        const float current = wheelAngle();
        const float delta = deltaAngle(current, targetAngle);
        if (std::fabs(delta) <= StopWindow) break;
        const float step = minSpinSpeed * time.deltaTime();
        // The way left is measured forwards, as the creep turns one way only: from 350 to a target
        // of 10 it is 20 degrees. At 50 degrees a second a 0.1 second frame steps 5, so the creep
        // goes on; with 4 left it ends here.
        if (!(step > 0) || step >= wrap360(targetAngle - current)) break;
        transform().rotate({0, 0, step});
        co_await engine::nextFrame();
    }
    transform().setEulerAngles({0, 0, targetAngle});
    // The part chosen is the part paid, whatever the pointer last reported.
    currentReward = chosenReward();
    if (currentRewardImage) currentRewardImage->setSprite(currentReward.rewardImage);
    if (rewardParticals) {
        rewardParticals->gameObject().setActive(true);
        rewardParticals->play();
    }
    co_await engine::seconds(PayDelaySeconds);
    // Taken again, because a pointer report during the wait may have replaced it.
    currentReward = chosenReward();
    // The spin is used up only here, so one cut short earlier keeps its count. With the count at 0
    // and the flag the claim sets, the closing UI update leaves the countdown without the button.
    engine().store().setInt(remianingSpinKey, 0);
    show(panelReward, true);
    ClaimReward();
    spinning_ = false;
    UpdateUI();
}

void SpinWheel::Btn_5X_Rewrad() {
    if (!AdManager::instance) return;
    const engine::Handle<SpinWheel> self(this);
    const int spin = spins_;
    AdManager::instance->ShowRewradedAd([self, spin] {
        // Once per spin, and only for a spin that has paid.
        if (!self || self->spins_ != spin || self->spinning_ || spin == 0 || self->fiveTimesPaid_)
            return;
        self->fiveTimesPaid_ = true;
        // The claim already paid the prize once, so four more make five: a win of 50 adds 200. The
        // 64-bit product is held at INT_MAX.
        const long long extra = 4LL * self->currentReward.rewardCount;
        ConstantValues::Coins_Add(static_cast<int>(extra > INT_MAX ? INT_MAX : extra));
        show(self->panelReward, false);
        self->SendEvent("spinwheel_5xrewardbtn");
    });
}

void SpinWheel::BtnClose_RewardPAnel() {
    if (SoundManager::instance) SoundManager::instance->Sound_Play_Once(SoundName::Button_Click);
    show(panelReward, false);
    SendEvent("spinwheel_spinbtn");
}

void SpinWheel::BtnRewardSpin() {
    if (!AdManager::instance) return;
    const engine::Handle<SpinWheel> self(this);
    const int spin = spins_;
    AdManager::instance->ShowRewradedAd([self, spin] {
        // One extra spin per spin, and only when none is left.
        if (!self || self->spins_ != spin || self->spinning_ || self->extraSpinGranted_ ||
            self->remainingSpin() > 0)
            return;
        self->extraSpinGranted_ = true;
        self->engine().store().setInt(remianingSpinKey, 1);
        self->UpdateUI();
        self->SendEvent("spinwheel_rewardedspin_btn");
    });
}

void SpinWheel::BtnBack() {
    engine().scenes().load(Scenes::MainMenu.index);
    engine().store().setInt(keyComefromSpin, 1);
    if (SoundManager::instance) SoundManager::instance->Sound_Play_Once(SoundName::Button_Click);
    if (AdManager::instance) AdManager::instance->ShowInter();
    SendEvent("spinwheel_back");
}

// Without an ad manager the event is dropped and the caller carries on.
void SpinWheel::SendEvent(std::string_view msg) {
    if (AdManager::instance) AdManager::instance->Send_Event(msg);
}

}  // namespace game
