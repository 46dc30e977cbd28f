/*
 * Runs a ten-second countdown in simulated time and checks when its overlay appears, which number
 * the label shows and that being offline freezes both. The fixture starts with the overlay hidden
 * and the label beneath it; the tests then advance the clock and read the two.
 */
#include "game/core/TimerAd.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/device/Device.h"
#include "engine/ui/TextLabel.h"
#include "tests/support/TestWorld.h"

namespace game {
namespace {

using testing_support::TestWorld;

class TimerAdTest : public ::testing::Test {
protected:
    void SetUp() override {
        overlay = &w.object("TimerAdBG");
        overlay->setActive(false);
        timer = &w.object("TimerAd").addComponent<TimerAd>();
        timer->ReducingTime = 10;
        timer->TimerAdBG = overlay;
        timer->Countdown = &w.object("Countdown", overlay).addComponent<engine::TextLabel>();
    }
    std::string shown() const { return timer->Countdown->text(); }
    void setOnline(bool on) {
        w.engine().device().setReachability(on ? engine::Reachability::ViaLocalNetwork
                                               : engine::Reachability::NotReachable);
    }

    TestWorld w;
    engine::GameObject* overlay = nullptr;
    TimerAd* timer = nullptr;
};

TEST_F(TimerAdTest, ShowsTheLastSecondsThenStartsAgain) {
    w.seconds(3.9);
    EXPECT_FALSE(overlay->activeSelf());
    // 4.1 s gone leaves 5.9 s. The overlay is up by now, though it was still hidden at 6.1 s, and
    // the label drops the fraction, so it reads 5.
    w.seconds(0.2);
    ASSERT_TRUE(overlay->activeSelf());
    EXPECT_EQ(shown(), "5");
    w.seconds(3);
    EXPECT_EQ(shown(), "2");
    w.seconds(2.7);  // 9.8 s
    EXPECT_EQ(shown(), "0");
    EXPECT_TRUE(overlay->activeSelf());
    w.seconds(0.3);
    EXPECT_FALSE(overlay->activeSelf());
    w.seconds(3.8);  // 13.9 s: 6.1 s left of the second countdown
    EXPECT_FALSE(overlay->activeSelf());
    w.seconds(0.3);
    EXPECT_TRUE(overlay->activeSelf());
    EXPECT_EQ(shown(), "5");
}

TEST_F(TimerAdTest, FreezesWhileOffline) {
    w.seconds(7.1);
    ASSERT_EQ(shown(), "2");
    const float left = timer->time();
    setOnline(false);
    w.seconds(5);
    EXPECT_EQ(shown(), "2");
    EXPECT_EQ(timer->time(), left);
    EXPECT_TRUE(overlay->activeSelf());
    setOnline(true);
    // 8.1 s online leaves 1.9 s, shown as 1. Had the five offline seconds counted, the first
    // countdown would already have run out.
    w.seconds(1);
    EXPECT_EQ(shown(), "1");
}

}  // namespace
}  // namespace game
