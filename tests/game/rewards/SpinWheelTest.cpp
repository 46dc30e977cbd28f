/*
 * Checks a prize wheel from layout to payment: ten parts round a centre, a spin that slows and
 * stops on a chosen part, the coins paid, and the daily limit with its ad extras. The fixture
 * builds the screen under an inactive root, and tests call open() to activate it and run a frame.
 * A spin starts with a direct call to the button's handler and advances only as frames are run,
 * until spinning() turns false. The number of spins left lives in the settings store, so tests
 * write that key to allow another spin. Days change through the rig's clock, and ad rewards arrive
 * when the test grants them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/core/StoredKeys.h"
#include "game/rewards/SpinRewardCheck.h"
#include "game/rewards/SpinWheel.h"
#include "game/rewards/SpinWheelParts.h"
#include "game/rewards/SpinWheelTimeCounts.h"
#include "tests/game/rewards/RewardsRig.h"

namespace game {
namespace {

using engine::GameObject;
using engine::TextLabel;

constexpr int Parts = 10;
// Amounts run from 10 for part 0 to 100 for part 9, all different, so the coins gained identify
// the part that was paid.
int amountOf(int part) {
    return 10 * (part + 1);
}

// A wheel of ten parts laid out round its centre, the pointer at part 0's place, the spin
// button, the countdown and the result pop-up.
class SpinWheelTest : public ::testing::Test {
protected:
    SpinWheelTest() {
        // Keeps the whole tree inactive while it is wired up, so the components are first enabled
        // by open(), with their fields already set.
        root.setActive(false);
        GameObject& wheelObject = rig.w.object("Wheel", &root);
        wheelObject.addComponent<engine::Rigidbody2D>().setBodyType(
            engine::RigidbodyType2D::Kinematic);
        wheel = &wheelObject.addComponent<SpinWheel>();
        wheel->radius = 2;
        wheel->startPosition = {2, 0, 0};
        wheel->partsParent = engine::Handle<GameObject>(&wheelObject);
        wheel->spinDuration = 3;
        // The trigger circles must stay clear of each other. Neighbouring centres are 2 * 2 *
        // sin(18°), about 1.24, apart, which leaves about 0.64 between circles of radius 0.3, more
        // than the pointer's 0.3 box can bridge.
        wheel->objectToSpawn = engine::Prefab{"Part", [](GameObject& o) {
                                                  o.addComponent<SpinWheelParts>();
                                                  auto& c =
                                                      o.addComponent<engine::CircleCollider2D>();
                                                  c.setRadius(0.3f);
                                                  c.setTrigger(true);
                                              }};
        for (int i = 0; i < Parts; ++i)
            wheel->data.push_back({amountOf(i), "part" + std::to_string(i)});
        auto obj = [&](const char* name) {
            return engine::Handle<GameObject>(&rig.w.object(name, &root));
        };
        wheel->nextdaytimerParent = obj("timerArea");
        wheel->nextDaytimer = obj("timer");
        wheel->panelReward = obj("popup");
        // Hidden from the start, so finding it active after a spin means that the spin opened it.
        wheel->panelReward->setActive(false);
        wheel->spinBtn =
            engine::Handle<engine::Button>(&obj("spin")->addComponent<engine::Button>());
        wheel->rewardText = engine::Handle<TextLabel>(&obj("text")->addComponent<TextLabel>());
        wheel->rewardImage =
            engine::Handle<engine::Image>(&obj("image")->addComponent<engine::Image>());
        wheel->currentRewardImage =
            engine::Handle<engine::Image>(&obj("under")->addComponent<engine::Image>());
        GameObject& pointer = rig.w.object("Pointer", &root);
        pointer.transform().setPosition({2, 0, 0});
        auto& box = pointer.addComponent<engine::BoxCollider2D>();
        box.setSize({0.3f, 0.3f});
        box.setTrigger(true);
        pointer.addComponent<SpinRewardCheck>();
        countdown = &wheel->nextDaytimer->addComponent<SpinWheelTimeCounts>();
        countdown->txtTimeCount =
            engine::Handle<TextLabel>(&wheel->nextDaytimer->addComponent<TextLabel>());
        // Comes after the prefab, radius, start position and data are set. The parts then exist
        // before open(), and the layout test reads them without opening the screen.
        wheel->CreateParts();
    }

    void open() {
        // Switching off first makes every call a real activation, even when the screen is already
        // open.
        root.setActive(false);
        root.setActive(true);
        rig.w.frame();
    }
    bool spinShown() { return wheel->spinBtn->gameObject().activeSelf(); }
    bool countdownShown() {
        return wheel->nextdaytimerParent->activeSelf() && wheel->nextDaytimer->activeSelf();
    }
    // Spins and waits for the payment.
    void spinToTheEnd() {
        wheel->BtnSpnWheel();
        // The cap of 3600 frames keeps a wheel that never stops from hanging the run; the
        // assertion below then reports it.
        for (int i = 0; i < 60 * 60 && wheel->spinning(); ++i) rig.w.frame();
        ASSERT_FALSE(wheel->spinning());
    }
    // Compares floats exactly, which works because the target is expected to hold the very angle
    // of one part. With no match it returns -1, which amountOf turns into 0 coins.
    int chosenPart() {
        for (const auto& p : wheel->listParts)
            if (p->angle == wheel->targetAngle) return p->partId;
        return -1;
    }
    engine::SettingsStore& store() { return rig.w.engine().store(); }

    // Must stay declared before root, whose initialiser already uses the rig's world.
    testing_support::RewardsRig rig;
    GameObject& root = rig.w.object("SpinWheel");
    SpinWheel* wheel = nullptr;
    SpinWheelTimeCounts* countdown = nullptr;
};

TEST_F(SpinWheelTest, PartsRunClockwiseFromTheStartDirection) {
    ASSERT_EQ(wheel->listParts.size(), static_cast<std::size_t>(Parts));
    for (int i = 0; i < Parts; ++i) {
        const SpinWheelParts& p = *wheel->listParts[static_cast<std::size_t>(i)];
        EXPECT_EQ(p.partId, i);
        EXPECT_FLOAT_EQ(p.angle, 36.0f * static_cast<float>(i));
        // A part's stored angle grows clockwise, so its place is at the negative angle: part 1
        // stores 36 and sits at -36 degrees, about (1.62, -1.18).
        const float placed = -36.0f * static_cast<float>(i) * engine::Deg2Rad;
        const engine::Vec3 at = p.transform().position();
        EXPECT_NEAR(at.x, 2 * std::cos(placed), 1e-4) << i;
        EXPECT_NEAR(at.y, 2 * std::sin(placed), 1e-4) << i;
        // Each part's up direction must point outwards from the centre.
        const engine::Vec3 up = p.transform().up();
        EXPECT_NEAR(up.x, std::cos(placed), 1e-4) << i;
        EXPECT_NEAR(up.y, std::sin(placed), 1e-4) << i;
    }
    // Building again replaces the parts, giving 10 and not 20; with a count of 0 the old ones go
    // and none are made.
    wheel->CreateParts();
    EXPECT_EQ(wheel->listParts.size(), static_cast<std::size_t>(Parts));
    wheel->objectCount = 0;
    wheel->CreateParts();
    EXPECT_TRUE(wheel->listParts.empty());
}

TEST_F(SpinWheelTest, TheFirstSpinIsFree) {
    open();
    EXPECT_TRUE(spinShown());
    EXPECT_FALSE(countdownShown());
    EXPECT_EQ(wheel->remainingSpin(), 1);
    EXPECT_EQ(rig.w.log().entries().back().text, "1st Day =>  0 ");
}

TEST_F(SpinWheelTest, AfterASpinTheButtonWaitsForTheNextDay) {
    // Six hours before midnight: the few seconds of the spin bring the countdown just under that,
    // hence the "5 H:" expected below.
    rig.setLocal(2026, 3, 10, 18, 0, 0);
    open();
    const int before = rig.coins();
    spinToTheEnd();
    const int part = chosenPart();
    EXPECT_EQ(rig.coins(), before + amountOf(part));
    EXPECT_EQ(wheel->rewardText->text(), "Congratulations, you win <color=#ff6c00>" +
                                             std::to_string(amountOf(part)) + "  </color>");
    EXPECT_TRUE(wheel->panelReward->activeSelf());
    EXPECT_FALSE(spinShown());
    EXPECT_TRUE(countdownShown());
    EXPECT_EQ(store().getInt(SpinWheel::remianingSpinKey, -1), 0);
    // One more frame lets the countdown, shown only now, write its label.
    rig.w.frame();
    EXPECT_EQ(countdown->txtTimeCount->text().substr(0, 4), "5 H:");
    open();
    EXPECT_FALSE(spinShown());
    // Only about six hours after the spin, but past midnight: the calendar date renews the spin,
    // not 24 elapsed hours.
    rig.setLocal(2026, 3, 11, 0, 0, 5);
    open();
    EXPECT_TRUE(spinShown());
    EXPECT_FALSE(countdownShown());
    EXPECT_EQ(rig.w.log().entries().back().text, "It's a new day   1");
}

TEST_F(SpinWheelTest, SpeedFallsFromMaxToMinOverTheSlowingPhase) {
    open();
    wheel->BtnSpnWheel();
    const float dt = static_cast<float>(rig.w.frameSeconds);
    std::vector<float> speeds;
    float last = 0;  // the first turn happens in the press itself
    for (int i = 0; i < 3 * 60; ++i) {
        const float now = wheel->wheelAngle();
        float turned = now - last;
        // The angle wraps at 360: going from 355 to 3 gives -352, which becomes a turn of 8.
        if (turned < 0) turned += 360;
        speeds.push_back(turned / dt);
        last = now;
        rig.w.frame();
    }
    // Speed falls evenly from 500 to 50 over 180 frames, 2.5 a frame. Halfway, at index 90, it is
    // 500 - 225 = 275, and the last sample, index 179, is about 52.5, within its tolerance.
    EXPECT_NEAR(speeds.front(), 500, 1);
    EXPECT_NEAR(speeds[90], 275, 3);
    EXPECT_NEAR(speeds.back(), 50, 4);
    // The half-degree allowance absorbs rounding, as speeds are small angle differences divided by
    // a short frame time.
    for (std::size_t i = 1; i < speeds.size(); ++i) EXPECT_LE(speeds[i], speeds[i - 1] + 0.5f) << i;
}

TEST_F(SpinWheelTest, StopsExactlyOnTheChosenPartAndPaysIt) {
    open();
    for (int spin = 0; spin < 3; ++spin) {
        SCOPED_TRACE(spin);
        // Each spin uses up the count, so it is refilled here. The screen is not reopened, so the
        // press has to go by the stored number.
        store().setInt(SpinWheel::remianingSpinKey, 1);
        const int before = rig.coins();
        spinToTheEnd();
        const engine::Vec3 e = wheel->transform().eulerAngles();
        // A part placed at -36 * i degrees returns to the pointer when the wheel stands at +36 *
        // i. Adding 720 keeps the dividend positive, because fmod keeps its sign: a wheel at 0
        // with target 324 gives 396, remainder 36, and fails.
        EXPECT_NEAR(std::fmod(e.z - wheel->targetAngle + 720, 360), 0, 1e-3);
        EXPECT_NEAR(e.x, 0, 1e-4);
        EXPECT_NEAR(e.y, 0, 1e-4);
        const int part = chosenPart();
        EXPECT_EQ(rig.coins(), before + amountOf(part));
        // The pointer sits where the chosen part rests.
        EXPECT_EQ(wheel->currentRewardImage->sprite(), "part" + std::to_string(part));
    }
}

TEST_F(SpinWheelTest, PaysTheChosenPartWhateverThePointerReportedLast) {
    open();
    wheel->BtnSpnWheel();
    // The target is already fixed by the press, so the part to be paid is known before the wheel
    // has slowed.
    const int part = chosenPart();
    const int before = rig.coins();
    for (int i = 0; i < 60 * 60 && wheel->spinning(); ++i) {
        // Reports the opposite part every frame. If part 7 is chosen, part 2 is reported, and
        // paying by the report would give 30 instead of 80.
        wheel->UpdateCurrentReward((part + 5) % Parts);
        rig.w.frame();
    }
    EXPECT_EQ(rig.coins(), before + amountOf(part));
}

TEST_F(SpinWheelTest, TheCreepEndsAtLowFrameRatesAndWithoutSpeed) {
    // At 50 degrees a second, one frame turns 2.5 degrees at 20 fps and about 7 at 7 fps, so a
    // step can jump over the target. A speed of zero or below would never reach it by creeping.
    const struct {
        const char* name;
        double frameSeconds;
        float minSpeed;
    } cases[] = {{"20 fps", 1.0 / 20, 50},
                 {"7 fps", 1.0 / 7, 50},
                 {"no speed", 1.0 / 60, 0},
                 {"backwards", 1.0 / 60, -30}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        rig.w.frameSeconds = c.frameSeconds;
        wheel->minSpinSpeed = c.minSpeed;
        store().setInt(SpinWheel::remianingSpinKey, 1);
        open();
        wheel->BtnSpnWheel();
        // The slowing phase, up to one turn of creeping and the rest before the payment.
        rig.w.seconds(wheel->spinDuration + 360.0 / 50 + SpinWheel::PayDelaySeconds + 1);
        EXPECT_FALSE(wheel->spinning());
        EXPECT_NEAR(wheel->wheelAngle(), std::fmod(wheel->targetAngle, 360), 1e-3);
    }
}

TEST_F(SpinWheelTest, NoPartsNoSpinAndASecondPressWhileSpinningDoesNothing) {
    open();
    wheel->BtnSpnWheel();
    rig.w.frames(10);
    const float target = wheel->targetAngle;
    // Presses during a spin must leave the target alone, and the checks below also allow only one
    // payment and one recorded event.
    for (int i = 0; i < 5; ++i) wheel->BtnSpnWheel();
    EXPECT_EQ(wheel->targetAngle, target);
    const int before = rig.coins();
    for (int i = 0; i < 60 * 60 && wheel->spinning(); ++i) rig.w.frame();
    EXPECT_EQ(rig.coins(), before + amountOf(chosenPart()));
    EXPECT_EQ(rig.ads->events(), (std::vector<std::string>{"spinwheel_spinbtn"}));

    wheel->DestroyBtn();
    // A spin is available again, so the count cannot be what stops the press after DestroyBtn.
    store().setInt(SpinWheel::remianingSpinKey, 1);
    wheel->BtnSpnWheel();
    EXPECT_FALSE(wheel->spinning());
}

TEST_F(SpinWheelTest, FiveTimesPaysFourMoreOncePerSpin) {
    open();
    spinToTheEnd();
    const int paid = rig.coins();
    const int amount = amountOf(chosenPart());
    wheel->Btn_5X_Rewrad();
    wheel->Btn_5X_Rewrad();
    // Grants until no reward is left, so that both presses are answered if both asked for one.
    while (rig.ads->grantNextReward()) {
    }
    // The spin has already paid the amount once, so four more make five: a win of 30 gains another
    // 120. A second bonus would show as eight more.
    EXPECT_EQ(rig.coins(), paid + 4 * amount);
    EXPECT_FALSE(wheel->panelReward->activeSelf());
    EXPECT_TRUE(rig.ads->sentEvent("spinwheel_5xrewardbtn"));
}

TEST_F(SpinWheelTest, AnExtraSpinForAnAdSpinsAndPaysOnceMore) {
    open();
    spinToTheEnd();
    wheel->BtnRewardSpin();
    wheel->BtnRewardSpin();
    EXPECT_TRUE(rig.ads->grantNextReward());
    EXPECT_TRUE(spinShown());
    // The extra spin does not renew the day, so the countdown stays up beside the button.
    EXPECT_TRUE(countdownShown());
    EXPECT_EQ(wheel->remainingSpin(), 1);
    const int before = rig.coins();
    spinToTheEnd();
    EXPECT_EQ(rig.coins(), before + amountOf(chosenPart()));
    EXPECT_EQ(wheel->remainingSpin(), 0);
    // The second answer belonged to the first spin.
    EXPECT_TRUE(rig.ads->grantNextReward());
    EXPECT_EQ(wheel->remainingSpin(), 0);
    EXPECT_FALSE(spinShown());
}

TEST_F(SpinWheelTest, BackLeavesForTheMainMenuSayingSo) {
    open();
    wheel->BtnBack();
    // The flag goes through the settings store, so it can be read after this screen is gone.
    EXPECT_EQ(store().getInt(SpinWheel::keyComefromSpin), 1);
    EXPECT_TRUE(rig.ads->sentEvent("spinwheel_back"));
}

TEST_F(SpinWheelTest, AnUnreadableDateIsReplacedWithOneWarningAndTheFlagsKept) {
    // This day-first text counts as unreadable. The flags say today's reward is collected and no
    // spin is left, so replacing the date must not hand out a free one.
    store().setString(SpinWheel::lastClaimedDateKey, "10.03.2026 12:00:00");
    store().setInt(SpinWheel::isRewardCollectedKey, 1);
    store().setInt(SpinWheel::remianingSpinKey, 0);
    open();
    EXPECT_FALSE(spinShown());
    EXPECT_EQ(rig.w.log().entries().back().text,
              "No valid last claimed date found. This might be the first claim.");
    EXPECT_EQ(rig.w.log().entries().back().level, engine::LogLevel::Warning);
}

}  // namespace
}  // namespace game
