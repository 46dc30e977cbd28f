/*
 * Checks the playback clock of ParticleSystem: what starts it, how long it runs and what stops it.
 * The fixture builds effects that wait for play(), then the tests advance the world by seconds and
 * look at the state and the counters. The clock follows game time, so the time scale stretches or
 * freezes a run.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using testing_support::TestWorld;

namespace {

class ParticleSystemTest : public ::testing::Test {
protected:
    ParticleSystem& burst(float duration, bool loop, GameObject* parent = nullptr) {
        GameObject& o = w.object("burst", parent);
        // Hidden while being set up, because showing an effect starts it unless play-on-awake has
        // been turned off first.
        o.setActive(false);
        ParticleSystem& p = o.addComponent<ParticleSystem>();
        p.setPlayOnAwake(false);  // each test starts it
        p.setLoop(loop);
        p.setDuration(duration);
        o.setActive(true);
        return p;
    }
    TestWorld w;
};

}  // namespace

TEST_F(ParticleSystemTest, NonLoopingStopsAfterItsDurationOfGameTime) {
    ParticleSystem& p = burst(1, false);
    p.play();
    w.seconds(0.9);
    EXPECT_TRUE(p.isPlaying());
    w.seconds(0.2);
    EXPECT_FALSE(p.isPlaying());
}

TEST_F(ParticleSystemTest, HoldsAtTimeScaleZeroAndRunsSlowerWhenSlowed) {
    ParticleSystem& p = burst(1, false);
    p.play();
    w.engine().time().setTimeScale(0);
    w.seconds(5);
    EXPECT_TRUE(p.isPlaying());
    w.engine().time().setTimeScale(0.5f);
    // At half speed 1.9 s advance the run by 0.95 s; another 0.2 s bring it to 1.05 s, past its
    // duration of 1.
    w.seconds(1.9);
    EXPECT_TRUE(p.isPlaying());
    w.seconds(0.2);
    EXPECT_FALSE(p.isPlaying());
}

TEST_F(ParticleSystemTest, LoopingPlaysUntilStopped) {
    ParticleSystem& p = burst(0.5f, true);
    p.play();
    w.seconds(3.2);
    EXPECT_TRUE(p.isPlaying());
    // 3.2 s are six loops of 0.5 s plus 0.2 s.
    EXPECT_NEAR(p.time(), 0.2, 0.02);
    p.stop();
    EXPECT_FALSE(p.isPlaying());
}

TEST_F(ParticleSystemTest, PlayWhilePlayingCarriesOnAndPlayAfterTheEndRestarts) {
    ParticleSystem& p = burst(1, false);
    p.play();
    w.seconds(0.6);
    p.play();
    // The first play is now 1.1 s old and over; a restarted clock would stand at 0.5 and still be
    // running.
    w.seconds(0.5);
    EXPECT_FALSE(p.isPlaying()) << "the second play did not restart the clock";
    p.play();
    EXPECT_TRUE(p.isPlaying());
    // Only the two calls that started a run are counted, not the one in the middle.
    EXPECT_EQ(p.playCount(), 2);
}

TEST_F(ParticleSystemTest, PlaysChildrenAndStopsWhenHidden) {
    GameObject& car = w.object("car");
    ParticleSystem& root = burst(1, true, &car);
    ParticleSystem& child = burst(1, true, &root.gameObject());
    root.play();
    EXPECT_TRUE(child.isPlaying());
    root.play(false);
    EXPECT_EQ(child.playCount(), 1);

    car.setActive(false);
    EXPECT_FALSE(root.isPlaying());
    root.play();
    EXPECT_FALSE(root.isPlaying()) << "hidden effects do not start";
}

TEST_F(ParticleSystemTest, PlayOnAwakeStartsWhenShownAndEmitIsCounted) {
    GameObject& fx = w.object("highlight");
    fx.setActive(false);
    ParticleSystem& p = fx.addComponent<ParticleSystem>();
    EXPECT_FALSE(p.isPlaying());
    fx.setActive(true);
    EXPECT_TRUE(p.isPlaying());
    p.emit(30);
    p.emit(-4);
    p.emit(12);
    // 30 + 12: the negative request neither adds nor takes away.
    EXPECT_EQ(p.emittedCount(), 42);
}
