/*
 * A fortune wheel is run through whole spins in simulated time, together with its claim timer,
 * ring of lamps, pin sounds and double-prize offer. A press on the claim button starts a free spin
 * if the timer allows it, and otherwise opens the video offer. The drawn prize goes to the game's
 * coins when the wheel stops, to the wheel's own count about 2.5 s later, and to Bucks if the
 * player doubles it. The free spin depends on a claim time kept in the settings store, so tests
 * move the clock or rewrite that text and then call UpdateRewardState. The ad manager is absent
 * from the fixture and is added by the tests that need rewards.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/device/Device.h"
#include "engine/device/ManualClock.h"
#include "engine/device/TimeZone.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/core/AdManager.h"
#include "game/core/RecordingAdService.h"
#include "game/core/StoredKeys.h"
#include "game/garage/Economy.h"
#include "game/rewards/DotLight.h"
#include "game/rewards/FortuneWheel.h"
#include "game/rewards/FortuneWheelConfig.h"
#include "game/rewards/SetSortOrder.h"
#include "game/rewards/TimerForSpin.h"
#include "game/rewards/WheelPart.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::GameObject;
using game::FortuneWheel;
using game::TimerForSpin;

// Part i pays (i + 1) * 100, so an amount paid also tells which part was drawn: 400 means index 3.
// Several tests rely on this to work back from coins to the part.
constexpr std::array<int, 12> Prizes{100, 200, 300, 400, 500, 600, 700, 800, 900, 1000, 1100, 1200};
constexpr int Lamps = 23;
const engine::Color Unlit{0.2f, 0.2f, 0.2f, 1};
const engine::Color Lit{1, 0.9f, 0.3f, 1};

// A wheel of twelve prizes with its parts, 23 lamps, timer, claim button, video offer and
// pop-up, in one scene.
class FortuneWheelRig : public ::testing::Test {
protected:
    FortuneWheelRig() {
        // Config, parts and lamps are created before endConstruction, so the wheel finds them all
        // when it lays itself out. The frame at the end runs before a test starts.
        w.engine().beginConstruction();
        config = &w.object("Config").addComponent<game::FortuneWheelConfig>();
        config->prizes.assign(Prizes.begin(), Prizes.end());
        // Picture 0 is the dark lamp and picture 1 the lit one. litLamps() recognises a lit lamp
        // by comparing its colour with the second.
        config->illuminatiDots = {game::LampPicture{"dot_circle", Unlit},
                                  game::LampPicture{"dot_circle", Lit}};
        // A silent clip still has a length, and these 0.3 s decide how long a voice counts as busy
        // in the pin sound test.
        config->tingSound = engine::AudioClip::silent("Ting", 0.3f);
        GameObject& wheelObj = w.object("FortuneWheel");
        wheel = &wheelObj.addComponent<FortuneWheel>();
        wheel->wheelToRotate = &w.object("Wheel");
        // The turning object is also the parent of the parts, so they go round with it while their
        // local angles stay fixed.
        wheel->wheelPartsParent = wheel->wheelToRotate;
        for (std::size_t i = 0; i < Prizes.size(); ++i) {
            GameObject& part = w.object("Part" + std::to_string(i), wheel->wheelPartsParent.get());
            part.addComponent<game::WheelPart>().valueText =
                &w.object("Value", &part).addComponent<engine::TextLabel>();
        }
        wheel->lightsParent = &w.object("Lights");
        for (int i = 0; i < Lamps; ++i) {
            GameObject& lamp = w.object("Lamp" + std::to_string(i), wheel->lightsParent.get());
            lamp.addComponent<engine::Image>();
            lamp.addComponent<game::DotLight>();
        }
        wheel->bgcirle = &w.object("Bg");
        wheel->arrow = &w.object("Arrow");
        wheel->HandAnim = &hidden("Hand");
        wheel->obj = &hidden("DoublePopup");
        wheel->doubleText =
            &w.object("DoubleText", wheel->obj.get()).addComponent<engine::TextLabel>();
        wheel->coinsText = &w.object("Coins").addComponent<engine::TextLabel>();
        GameObject& timerObj = hidden("Timer");
        timer = &timerObj.addComponent<TimerForSpin>();
        timer->spin = wheel;
        wheel->timer4Spin = timer;
        claim = &w.object("ClaimBtn").addComponent<engine::Button>();
        timer->ClaimBtn = claim;
        timer->DemiSpinBtn = &hidden("DemiSpinBtn");
        timer->watchVideoPanal = &hidden("WatchVideo");
        timer->doublerewardpannel = &hidden("DoubleReward");
        timer->lightobject = wheel->lightsParent;
        status = &w.object("Status").addComponent<engine::TextLabel>();
        timer->Status.push_back(status);
        w.object("Economy").addComponent<game::Economy>();
        w.engine().endConstruction();
        w.frame();
    }

    GameObject& hidden(const std::string& name) {
        GameObject& o = w.object(name);
        o.setActive(false);
        return o;
    }
    engine::ManualClock& clock() { return *w.engine().simulatedClock(); }
    int store(std::string_view key) { return w.engine().store().getInt(key, 0); }
    // Three counts are kept apart: the game's coins, read here, the wheel's own count, read
    // through Coins() and saved under "COINS_COUNT", and Bucks. A win reaches them at different
    // moments, so the tests check each by itself.
    int gameCoins() { return store(game::StoredKeys::Coins.text); }
    int bucks() { return store("Bucks"); }
    // Past the stop (5 s), the pop-up (2 s) and the prize (2.5 s).
    void spinToTheEnd() { w.seconds(FortuneWheel::ParticleSeconds + 5.1); }
    void claimPress() { claim->click(); }
    std::string shown() { return status->text(); }
    float zOf(const GameObject& o) { return o.transform().localEulerAngles().z; }
    // Which lamps are lit now, in ring order.
    std::vector<int> litLamps() {
        std::vector<int> lit;
        // Walks the lamps by index, so the result is in rising order and can be compared directly
        // with an expected list.
        for (std::size_t i = 0; i < wheel->lightObjs.size(); ++i)
            if (wheel->lightObjs[i]->spRend->color() == Lit) lit.push_back(static_cast<int>(i));
        return lit;
    }

    testing_support::TestWorld w;
    game::FortuneWheelConfig* config = nullptr;
    FortuneWheel* wheel = nullptr;
    TimerForSpin* timer = nullptr;
    engine::Button* claim = nullptr;
    engine::TextLabel* status = nullptr;
};

TEST_F(FortuneWheelRig, FreeSpinThenTheCooldownInUniversalHours) {
    EXPECT_EQ(shown(), "Spin");
    claimPress();
    ASSERT_TRUE(timer->lastClaimTime());
    // The steps below are counted from the stored time and not from the moment of the press, so a
    // lost fraction of a second cannot shift the expected text.
    const engine::DateTime spun = *timer->lastClaimTime();  // whole seconds, as stored
    EXPECT_TRUE(wheel->spinning);
    EXPECT_EQ(shown(), "23:59:59") << "the countdown at once";
    EXPECT_EQ(store("SpinHandAnim"), 1);
    spinToTheEnd();

    struct Step {
        int secondsAfter;
        const char* status;
    };
    constexpr int H = 3600;
    // One second past 23 hours leaves 59:59 of the 24-hour wait. From 24 hours the spin is free
    // again, and the step at 201 hours also removes the stored time.
    const Step steps[] = {
        {23 * H + 1, "00:59:59"}, {24 * H, "Spin"}, {200 * H, "Spin"}, {201 * H, "Spin"}};
    for (const Step& s : steps) {
        clock().set(spun.addSeconds(s.secondsAfter));
        // The clock jumps without frames passing, so the timer is told to look at it again.
        timer->UpdateRewardState();
        EXPECT_EQ(shown(), s.status) << s.secondsAfter << " s";
    }
    EXPECT_FALSE(w.engine().store().hasKey("SpinlastClaimTime")) << "forgotten past 200 h";
}

TEST_F(FortuneWheelRig, ATimeZoneChangeMovesNothing) {
    claimPress();
    spinToTheEnd();
    const std::string before = shown();
    // The offsets run from 10 hours behind to 14 hours ahead of universal time. The stored claim
    // is compared in universal time, so the countdown must read the same under all three.
    for (int minutes : {-600, 0, 840}) {
        w.engine().device().setTimeZone(engine::TimeZone::fixedOffset(minutes));
        timer->UpdateRewardState();
        EXPECT_EQ(shown(), before) << "offset " << minutes;
    }
}

TEST_F(FortuneWheelRig, StoredTimesOutOfTheOrdinary) {
    const std::string key = "SpinlastClaimTime";
    const engine::DateTime now = clock().universalNow();
    const engine::Region& region = w.engine().device().region();
    struct Case {
        const char* name;
        std::string stored;
        const char* status;
        bool keptAfterUpdate;
    };
    const Case cases[] = {
        {"forgotten after 200 h", now.addHours(-201).format(region), "Spin", false},
        {"clock set back 48 h", now.addHours(48).format(region), "23:59:59", true},
        {"a two-day wait reads in total hours", now.addHours(24).format(region), "23:59:59", true},
        {"not a date", "yesterday-ish", "Spin", true},
    };
    for (const Case& c : cases) {
        w.engine().store().setString(key, c.stored);
        timer->UpdateRewardState();
        EXPECT_EQ(shown(), c.status) << c.name;
        EXPECT_EQ(w.engine().store().hasKey(key), c.keptAfterUpdate) << c.name;
    }
    // The unreadable text is rewritten at the next free spin.
    claimPress();
    EXPECT_EQ(shown(), "23:59:59");
    // Hours are not cut off at a day: one second less than 48 hours reads as 47 hours and not as
    // 23.
    EXPECT_EQ(
        TimerForSpin::countdown(engine::TimeSpan::fromHours(48) - engine::TimeSpan::fromSeconds(1)),
        "47:59:59");
}

TEST_F(FortuneWheelRig, ThePrizeIsTheDrawnPartsAndThePopupComesAfterIt) {
    claimPress();
    // Just after the stop at 5 s the game's coins are already paid, but the win cannot be doubled
    // yet. The further 2.6 s pass the point where the prize is given and the offer opens.
    w.seconds(5.05);
    EXPECT_FALSE(wheel->doublePrize()) << "not before the prize is given";
    EXPECT_FALSE(wheel->obj->activeSelf());
    const int paid = gameCoins();
    EXPECT_GT(paid, 0) << "the game's coins at the stop";
    w.seconds(2.6);
    EXPECT_FALSE(wheel->spinning);
    EXPECT_EQ(wheel->Coins(), paid) << "the wheel's own count";
    ASSERT_TRUE(wheel->doublePrize());
    EXPECT_EQ(*wheel->doublePrize(), paid);
    EXPECT_TRUE(wheel->obj->activeSelf());
    EXPECT_NE(
        wheel->doubleText->text().find("You won " + config->GetValueFormated(paid) + " coins!"),
        std::string::npos)
        << wheel->doubleText->text();
    EXPECT_EQ(bucks(), 0) << "no Bucks before the double-coin press";
    // The wheel rests on the drawn part: its angle is the part's, whatever the pointer met.
    const float z = wheel->wheelToRotate->transform().eulerAngles().z;
    // Part i sits at -30 * i degrees on the wheel, so a turn of 30 * i brings it to the top. A win
    // of 400 means index 3 and an angle of 90.
    EXPECT_NEAR(std::fmod(z + 360.0f, 360.0f), (paid / 100 - 1) * 30.0f, 0.5f);
}

TEST_F(FortuneWheelRig, DoubleCoinPaysTheWinJustFinishedOnce) {
    claimPress();
    spinToTheEnd();
    const int won = *wheel->doublePrize();
    // The first call takes the win out of the offer, so the second finds nothing to pay. The win
    // goes once to Bucks and a second time to the wheel's count, while the game's coins keep the
    // single amount.
    wheel->doubleCoin();
    wheel->doubleCoin();
    w.seconds(3);
    EXPECT_EQ(bucks(), won);
    EXPECT_EQ(wheel->Coins(), 2 * won);
    EXPECT_FALSE(wheel->obj->activeSelf());
    EXPECT_FALSE(wheel->doublePrize());
    EXPECT_EQ(gameCoins(), won) << "the game's coins only once";
}

TEST_F(FortuneWheelRig, DisablingMidSpinSettlesAndSavesTheCount) {
    claimPress();
    w.seconds(2);
    // Two seconds in, the wheel is still turning. Switching it off has to pay the prize drawn at
    // the start at once, and to save the wheel's count with it, since the stop will not be
    // reached.
    wheel->gameObject().setActive(false);
    EXPECT_FALSE(wheel->spinning);
    EXPECT_GT(gameCoins(), 0);
    EXPECT_EQ(store("COINS_COUNT"), gameCoins());
}

TEST_F(FortuneWheelRig, DrawIsUniformOverTwelvePrizes) {
    // A spin of no length stops at once, so each start pays its drawn part straight away.
    config->duration = 0;
    std::array<int, 12> hits{};
    constexpr int Draws = 2400;
    for (int i = 0; i < Draws; ++i) {
        const int before = gameCoins();
        // Cleared by hand because no time passes in this loop that could bring the spin to its
        // end.
        wheel->spinning = false;
        wheel->StartSpin();
        // The rise in coins gives the index, so 100 counts for slot 0 and 1200 for slot 11.
        ++hits[(gameCoins() - before) / 100 - 1];
    }
    // An even draw gives 200 hits for each prize. Chance alone spreads that by about 13.5, so a
    // margin of 60 is more than four times the usual spread.
    for (int h : hits) EXPECT_NEAR(h, Draws / 12, 60);
}

TEST_F(FortuneWheelRig, ClaimDuringCooldownOpensTheVideoOfferOnly) {
    claimPress();
    spinToTheEnd();
    const int coins = gameCoins();
    claimPress();
    EXPECT_FALSE(wheel->spinning);
    EXPECT_TRUE(timer->watchVideoPanal->activeSelf());
    EXPECT_FALSE(wheel->wheelToRotate->activeSelf());
    EXPECT_FALSE(timer->lightobject->activeSelf());
    // The fixture has no ad manager, so the request brings no reward and the offer stays open
    // until noPress closes it.
    timer->Btn_WatchVideo();
    EXPECT_FALSE(wheel->spinning) << "no ad service: no reward";
    timer->noPress();
    EXPECT_FALSE(timer->watchVideoPanal->activeSelf());
    EXPECT_TRUE(wheel->wheelToRotate->activeSelf());
    EXPECT_TRUE(wheel->arrow->activeSelf());
    // Lets the time of a whole spin go by, so a spin started by mistake would have paid by now.
    spinToTheEnd();
    EXPECT_EQ(gameCoins(), coins);
}

TEST_F(FortuneWheelRig, GrantedVideoSpinsWithoutTouchingTheStoredTime) {
    claimPress();
    spinToTheEnd();
    const std::string stored = w.engine().store().getString("SpinlastClaimTime");
    claimPress();
    w.object("AdManager").addComponent<game::AdManager>();
    // With the option on, the request is granted during the call itself. It is switched off
    // straight afterwards so that it does not reach into other tests.
    game::AdManager::setGrantRewardsOption(true);
    timer->Btn_WatchVideo();
    game::AdManager::setGrantRewardsOption(false);
    EXPECT_TRUE(wheel->spinning);
    EXPECT_FALSE(timer->watchVideoPanal->activeSelf());
    EXPECT_TRUE(timer->lightobject->activeSelf());
    // A spin earned by a video leaves the claim time alone, so it neither restarts nor shortens
    // the wait for the next free one.
    EXPECT_EQ(w.engine().store().getString("SpinlastClaimTime"), stored);
    timer->Btn_WatchVideo();  // the offer is closed: a second grant pays nothing
}

TEST_F(FortuneWheelRig, NoPrizesNoSpinAndTheFreeSpinIsKept) {
    // The prizes vanish after the wheel was set up. The press must then be refused before the
    // claim time is stored, or the player would lose the free spin for nothing.
    config->prizes.clear();
    claimPress();
    EXPECT_FALSE(wheel->spinning);
    EXPECT_EQ(shown(), "Spin");
}

TEST_F(FortuneWheelRig, PartsRunClockwiseAndTheLampRingLeavesSevenSlots) {
    EXPECT_FLOAT_EQ(wheel->anglePerReward, 30);
    for (std::size_t i = 0; i < wheel->wheelParts.size(); ++i) {
        const game::WheelPart& part = *wheel->wheelParts[i];
        EXPECT_EQ(part.myIndex, static_cast<int>(i));
        // Angles may come back as 330 where -30 was set. Adding the expected turn and folding with
        // remainder makes both zero.
        EXPECT_NEAR(std::remainder(zOf(part.gameObject()) + 30.0f * i, 360.0f), 0, 0.01f) << i;
        EXPECT_EQ(part.valueText->text(), std::to_string(Prizes[i]));
    }
    // 23 lamps in 30 slots of 12 degrees, slots 7 to 13 empty.
    ASSERT_EQ(wheel->lightCount(), Lamps);
    EXPECT_FLOAT_EQ(wheel->anglePerLight, 12);
    struct Lamp {
        int index;
        float degrees;
    };
    // Lamps 0 to 6 fill the first slots, and from lamp 7 on the slot is the index plus 7. Lamp 7
    // therefore sits in slot 14 at -168 degrees, and lamp 22 in slot 29 at -348.
    for (const Lamp l : {Lamp{0, 0}, Lamp{6, -72}, Lamp{7, -168}, Lamp{22, -348}}) {
        const GameObject& o = wheel->lightObjs[static_cast<std::size_t>(l.index)]->gameObject();
        EXPECT_NEAR(std::remainder(zOf(o) - l.degrees, 360.0f), 0, 0.01f) << "lamp " << l.index;
    }
}

TEST_F(FortuneWheelRig, ATurnFollowsTheCurveToItsAbsoluteAngle) {
    // Three extra turns to part 2 from rest, then on to part 5 from where it stopped.
    struct Turn {
        float maxAngle, halfway, end;
    };
    // The angle passed is absolute and not added to the current one. The second turn runs from 60
    // to 1230 degrees, passes 645 halfway and rests at 1230 - 1080 = 150.
    const Turn turns[] = {{3 * 360 + 60, 570, 60}, {3 * 360 + 150, 60 + (1230 - 60) / 2.0f, 150}};
    for (const Turn& t : turns) {
        // The first argument is the length of the turn in seconds, so the checks fall at its
        // middle and 0.1 s after its end. The middle has a wide margin because the wheel moves
        // fast there.
        wheel->startRoutine(wheel->RotateWheel(2, t.maxAngle));
        w.seconds(1);
        const float z = wheel->wheelToRotate->transform().eulerAngles().z;
        EXPECT_NEAR(std::remainder(z - t.halfway, 360.0f), 0, 25) << "halfway to " << t.maxAngle;
        w.seconds(1.1);
        EXPECT_NEAR(
            std::remainder(wheel->wheelToRotate->transform().eulerAngles().z - t.end, 360.0f), 0,
            0.01f);
    }
}

TEST_F(FortuneWheelRig, LampsBlinkWhileStandingAndChaseInPairsWhileSpinning) {
    std::vector<int> odd, even;
    for (int i = 0; i < Lamps; ++i) (i % 2 ? odd : even).push_back(i);
    w.seconds(0.3);
    EXPECT_EQ(litLamps(), odd) << "the first blink step";
    w.seconds(0.2);
    EXPECT_EQ(litLamps(), even) << "the next one swaps them";

    claimPress();
    EXPECT_TRUE(litLamps().empty()) << "a spin starts from a dark ring";
    w.seconds(0.1);
    // Three chasers start ten lamps apart, and each lights a lamp and its neighbour.
    EXPECT_EQ(litLamps(), (std::vector<int>{0, 1, 10, 11, 20, 21}));
    // Three chasers run round in pairs for the whole spin.
    std::vector<bool> reached(Lamps, false);
    for (int f = 0; f < 120; ++f) {
        w.frame();
        const std::vector<int> lit = litLamps();
        EXPECT_LE(lit.size(), 6u);
        // The list is in ring order, so lit lamps can be taken two at a time. Each pair has to
        // begin at an even index and continue with the next one.
        for (std::size_t i = 0; i < lit.size(); i += 2) {
            ASSERT_LT(i + 1, lit.size()) << "a lamp lit alone";
            EXPECT_EQ(lit[i] % 2, 0);
            EXPECT_EQ(lit[i + 1], lit[i] + 1);
            reached[static_cast<std::size_t>(lit[i])] =
                reached[static_cast<std::size_t>(lit[i + 1])] = true;
        }
    }
    // Stops one short of the end: with 23 lamps, lamp 22 has no partner and never belongs to a
    // pair.
    for (int i = 0; i < Lamps - 1; ++i) EXPECT_TRUE(reached[static_cast<std::size_t>(i)]) << i;

    spinToTheEnd();
    w.seconds(0.3);
    // The blinking starts again at a moment that depends on the end of the spin, so either half of
    // the ring may be the lit one.
    EXPECT_TRUE(litLamps() == odd || litLamps() == even) << "standing again after the prize";
}

TEST_F(FortuneWheelRig, ASixthPinWhileFiveTingsSoundIsSilent) {
    ASSERT_EQ(wheel->audSource.size(), 5u);
    const auto playing = [&] {
        int n = 0;
        for (const auto& v : wheel->audSource) n += v->isPlaying() ? 1 : 0;
        return n;
    };
    // Five calls in a row take all five voices, since no time passes in which a ting could end.
    for (int i = 0; i < 5; ++i) wheel->PlayHitClip();
    EXPECT_EQ(playing(), 5);
    w.frames(3);
    wheel->PlayHitClip();
    // After three frames each voice has played a little way into its clip. One that had been
    // started again for the sixth pin would read close to zero.
    for (const auto& v : wheel->audSource)
        EXPECT_GT(v->time(), 0.04) << "no voice was started again for the sixth pin";
    w.seconds(0.3);
    EXPECT_EQ(playing(), 0);
    wheel->PlayHitClip();
    EXPECT_EQ(playing(), 1) << "a voice is free again once its ting ended";
}

TEST_F(FortuneWheelRig, TheDoubleCoinButtonPaysOnlyThroughTheOfferThatAsked) {
    auto& ads = w.object("AdManager")
                    .addComponent<game::AdManager>()
                    .useService(std::make_unique<game::RecordingAdService>());
    claimPress();
    spinToTheEnd();
    const int won = *wheel->doublePrize();
    wheel->Btn_DoubleCoin();
    EXPECT_EQ(bucks(), 0) << "nothing before the ad is watched";
    // The press only places a request. The payment follows when the reward is granted, which the
    // recording service leaves to the test.
    ASSERT_EQ(ads.pendingRewards(), 1u);
    ASSERT_TRUE(ads.grantNextReward());
    w.seconds(3);
    EXPECT_EQ(bucks(), won);
    EXPECT_EQ(wheel->Coins(), 2 * won);

    // An answer that comes after the offer was declined pays nothing.
    clock().set(clock().universalNow().addHours(25));
    timer->UpdateRewardState();
    claimPress();
    spinToTheEnd();
    ASSERT_TRUE(wheel->doublePrize());
    wheel->Btn_DoubleCoin();
    wheel->Btn_NoDouble();
    EXPECT_FALSE(wheel->obj->activeSelf());
    // The ad does answer, but its offer was closed before that, so Bucks stay at the amount of the
    // first win.
    ASSERT_TRUE(ads.grantNextReward());
    w.seconds(3);
    EXPECT_EQ(bucks(), won);
}

TEST_F(FortuneWheelRig, ASpinGrantedBeforeTheLastWinWasGivenStillGivesIt) {
    claimPress();
    // About 2.1 s after the stop: the game's coins are paid, but the wheel's own count gets the
    // win only at 2.5 s.
    w.seconds(5.05 + FortuneWheel::PopupSeconds + 0.1);  // the claim button is back
    ASSERT_TRUE(wheel->spinning);
    const int paid = gameCoins();
    wheel->spinning = false;  // as the timer does for a granted spin
    wheel->StartSpin();
    // Starting again must first hand over the win still waiting. Otherwise the new spin would
    // replace it and the wheel's count would miss that prize.
    EXPECT_EQ(wheel->Coins(), paid);
    EXPECT_TRUE(wheel->spinning);
}

TEST(FortuneWheelPieces, TheLayerOrderAndTheConfiguration) {
    testing_support::TestWorld w;
    w.engine().beginConstruction();
    GameObject& layer = w.object("PopupLayer");
    layer.addComponent<engine::Canvas>();
    layer.addComponent<game::SetSortOrder>();
    auto& config = w.object("Config").addComponent<game::FortuneWheelConfig>();
    GameObject& audio = w.object("Audio");
    auto& source = audio.addComponent<engine::AudioSource>();
    config.Audio = &audio;
    w.engine().endConstruction();
    w.frame();

    EXPECT_EQ(layer.getComponent<engine::Canvas>()->sortOrder(), 8);
    EXPECT_FALSE(source.enabled()) << "the configuration switches its audio off";
    // No prizes were set here, so this is what a fresh configuration holds: eight entries of zero.
    EXPECT_EQ(config.prizes, std::vector<int>(8, 0));
    EXPECT_EQ(config.GetValueFormated(1234567), "1,234,567");
}

TEST(FortuneWheelPieces, EightPrizesTakeFortyFiveDegreesEach) {
    testing_support::TestWorld w;
    w.engine().beginConstruction();
    w.object("Config").addComponent<game::FortuneWheelConfig>();
    auto& wheel = w.object("FortuneWheel").addComponent<FortuneWheel>();
    wheel.wheelPartsParent = &w.object("Parts");
    for (int i = 0; i < 8; ++i)
        w.object("Part", wheel.wheelPartsParent.get()).addComponent<game::WheelPart>();
    w.engine().endConstruction();
    // The default configuration has eight prizes, and 360 / 8 is 45. No frame has run, so the
    // layout is finished by the time endConstruction returns.
    EXPECT_FLOAT_EQ(wheel.anglePerReward, 45);
    // Part 3 belongs at 3 * -45 = -135 degrees, so adding 135 has to give a whole turn or zero.
    EXPECT_NEAR(
        std::remainder(wheel.wheelParts[3]->gameObject().transform().localEulerAngles().z + 135,
                       360.0f),
        0, 0.01f);
    // This wheel was given no parent for lamps, which must count as an empty ring.
    EXPECT_EQ(wheel.lightCount(), 0);
}

}  // namespace
