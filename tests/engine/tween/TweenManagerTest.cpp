/*
 * Drives a TweenManager by hand, frame by frame, and checks what its setters and handlers saw.
 * Tweens are made with a builder chain, which yields a handle for later calls such as kill or
 * pause; nothing moves until update is given game and real seconds. The tests pin down when values
 * are read and set, the order of completions, and which handles still count as alive. Several also
 * change the manager from inside its own handlers.
 */
#include "engine/tween/TweenManager.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Each test gets a new fixture, so it starts with no tweens and an empty event list.
class TweenManagerTest : public ::testing::Test {
protected:
    // Quarter seconds add up exactly, so ends are hit on the frame they are due.
    void frames(int n, float game = 0.25f, float real = 0.25f) {
        // Both clocks go in on every update, and each tween takes the one it was made for. Tests
        // pass 0 as game time to act out a stopped time scale.
        for (int i = 0; i < n; ++i) tweens.update(game, real);
    }

    TweenManager tweens;
    std::vector<std::string> events;
};

TEST_F(TweenManagerTest, FloatFromGetterReachesTargetCompletesOnceThenGoesQuiet) {
    float x = 2;
    int sets = 0;
    int completions = 0;
    // Half way from 2 to 10 is 2 + 8 * 0.5 = 6. The getter reads the same variable the setter
    // writes, so reading the start again on each frame would spoil that sum.
    const TweenHandle h = tweens
                              .to(
                                  &x, [&] { return x; },
                                  [&](float v) {
                                      x = v;
                                      ++sets;
                                  },
                                  10.0f, 1.0f)
                              .ease(Ease::Linear)
                              .onComplete([&] { ++completions; });
    EXPECT_TRUE(tweens.isAlive(h));
    frames(2);
    EXPECT_FLOAT_EQ(x, 6.0f);
    frames(2);
    EXPECT_EQ(x, 10.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(tweens.isAlive(h));
    EXPECT_EQ(tweens.aliveCount(), 0u);
    // The count is kept so that the three extra frames can show a finished tween makes no further
    // setter calls.
    const int setsAtEnd = sets;
    frames(3);
    EXPECT_EQ(sets, setsAtEnd);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenManagerTest, StartValueIsTakenWhenTheDelayEndsNotWhenMade) {
    float x = 0;
    tweens
        .to(
            &x, [&] { return x; }, [&](float v) { x = v; }, 10.0f, 1.0f)
        .ease(Ease::Linear)
        .delay(0.5f);
    // The delay takes two frames of 0.25. The start is then read as 4, and half of the one-second
    // run gives 4 + 6 * 0.5 = 7; a start read at creation would give 5.
    frames(1);
    x = 4;  // someone else moves it while the tween waits
    frames(1);
    EXPECT_FLOAT_EQ(x, 4.0f);
    frames(2);
    EXPECT_FLOAT_EQ(x, 7.0f);
}

TEST_F(TweenManagerTest, TimeScaleZeroFreezesGameTimeTweensOnly) {
    float game = 0, real = 0;
    bool realDone = false;
    const TweenHandle g = tweens.fromTo(&game, 0.0f, 1.0f, 1.0f, [&](float v) { game = v; });
    tweens.fromTo(&real, 0.0f, 1.0f, 1.0f, [&](float v) { real = v; }).realTime().onComplete([&] {
        realDone = true;
    });
    // Four frames add up to one real second, enough to end the real-time tween, while game time
    // stays at 0. The frozen tween still counts as playing, because only its clock stands still
    // and it was not paused.
    frames(4, 0.0f, 0.25f);
    EXPECT_EQ(game, 0.0f);
    EXPECT_TRUE(tweens.isPlaying(g));
    EXPECT_EQ(real, 1.0f);
    EXPECT_TRUE(realDone);
    // Scaled time moves it again.
    frames(2, 0.25f, 0.25f);
    EXPECT_FLOAT_EQ(game, 0.75f);  // out-quad, the default ease, at half time
}

TEST_F(TweenManagerTest, CompletionsFollowCreationOrderAndComeAfterTheEndValue) {
    // The name is captured by value, since the handlers run long after this lambda has returned
    // and its parameter is gone. The other captures refer to the fixture, which outlives the
    // frames.
    auto make = [&](const char* name, float duration) {
        return tweens
            .fromTo(this, 0.0f, 1.0f, duration,
                    [&, name](float v) {
                        // Exact comparison works because the last setter call must deliver the end
                        // value itself, not one close to it.
                        if (v == 1.0f) events.push_back(std::string("end ") + name);
                    })
            .onComplete([&, name] { events.push_back(std::string("done ") + name); });
    };
    const TweenHandle first = make("first", 0.5f);
    make("b", 0.5f);
    tweens.kill(first);
    make("c", 0.5f);  // reuses the first one's slot, yet was made after b
    // Made last but due first, so it finishes a frame before the others. Creation order decides
    // only among tweens that end in the same frame, and each one's end value and completion come
    // before the next one's.
    make("quick", 0.25f);
    frames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"end quick", "done quick"}));
    frames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"end quick", "done quick", "end b", "done b",
                                                "end c", "done c"}));
}

TEST_F(TweenManagerTest, KillWithoutCompletingStopsSilently) {
    float x = 0;
    int sets = 0;
    bool done = false;
    const TweenHandle h = tweens
                              .fromTo(&x, 0.0f, 8.0f, 1.0f,
                                      [&](float v) {
                                          x = v;
                                          ++sets;
                                      })
                              .onComplete([&] { done = true; });
    frames(1);
    EXPECT_TRUE(tweens.kill(h));
    // The value after one frame is kept, so that the later check shows the kill neither moved it
    // on nor put it back.
    const float at = x;
    frames(8);
    EXPECT_EQ(sets, 1);
    EXPECT_EQ(x, at);
    EXPECT_FALSE(done);
    // A dead handle is refused in both forms; asking for completion must not bring the handler
    // back.
    EXPECT_FALSE(tweens.kill(h));
    EXPECT_FALSE(tweens.kill(h, true));
}

TEST_F(TweenManagerTest, KillWithCompletingSetsTheEndThenCallsTheHandler) {
    float x = 3;
    // The handler refers to h, which is assigned only when the chain is finished. That works
    // because the handler first runs in the kill call further down.
    const TweenHandle h = tweens
                              .to(
                                  &x, [&] { return x; },
                                  [&](float v) {
                                      x = v;
                                      events.push_back("set " + std::to_string(int(v)));
                                  },
                                  8.0f, 1.0f)
                              .delay(5.0f)  // not even started yet
                              .onComplete([&] {
                                  events.push_back("done");
                                  // The tween is already dead when its handler runs, so a handler
                                  // can tell that it has ended and cannot complete it a second
                                  // time.
                                  EXPECT_FALSE(tweens.isAlive(h));
                              });
    frames(1);
    // Completing skips the rest of the delay and goes straight to the end: one setter call with 8,
    // none with the start value.
    EXPECT_TRUE(tweens.kill(h, true));
    EXPECT_EQ(events, (std::vector<std::string>{"set 8", "done"}));
    // Thirty frames are 7.5 seconds, past the 6 that delay and duration would have taken, so a
    // tween left running would show up here.
    frames(30);
    EXPECT_EQ(events.size(), 2u);
}

TEST_F(TweenManagerTest, KillTargetEndsEveryTweenAndSequenceOfThatTargetOnly) {
    int a = 0, b = 0, other = 0;
    tweens.fromTo(&a, 0, 10, 1.0f, [&](int v) { a = v; });
    // The target is only a key for killTarget. This tween is filed under a although its setter
    // writes b.
    tweens.fromTo(&a, 0, 20, 1.0f, [&](int v) { b = v; }).onComplete([&] {
        events.push_back("b");
    });
    const TweenHandle keep = tweens.fromTo(&other, 0, 10, 1.0f, [&](int v) { other = v; });
    // The callback sits at time 0 and runs in the first frame; the interval after it keeps the
    // sequence alive for killTarget to find.
    tweens.sequence(&a).appendCallback([&] { events.push_back("seq"); }).appendInterval(1.0f);
    frames(1);
    EXPECT_EQ(events, std::vector<std::string>{"seq"});
    // Two tweens and one sequence make 3. Completing the sequence does not repeat a callback that
    // has already run, so "seq" stays in the list once.
    EXPECT_EQ(tweens.killTarget(&a, true), 3);
    EXPECT_EQ(a, 10);
    EXPECT_EQ(b, 20);
    EXPECT_EQ(events, (std::vector<std::string>{"seq", "b"}));
    EXPECT_EQ(tweens.killTarget(&a), 0);
    EXPECT_TRUE(tweens.isAlive(keep));
    frames(4);
    EXPECT_EQ(other, 10);
}

TEST_F(TweenManagerTest, PauseToggleHoldsAndResumesWhereItWas) {
    float x = 0;
    const TweenHandle h =
        tweens.fromTo(&x, 0.0f, 1.0f, 1.0f, [&](float v) { x = v; }).ease(Ease::Linear);
    frames(1);
    EXPECT_TRUE(tweens.togglePause(h));
    EXPECT_FALSE(tweens.isPlaying(h));
    EXPECT_TRUE(tweens.isAlive(h));
    frames(4);
    EXPECT_FLOAT_EQ(x, 0.25f);
    EXPECT_TRUE(tweens.togglePause(h));
    EXPECT_TRUE(tweens.isPlaying(h));
    frames(1);
    EXPECT_FLOAT_EQ(x, 0.5f);
    // Pausing twice leaves it paused: pause sets a state, where togglePause flips it. Both return
    // true as long as the tween is alive.
    EXPECT_TRUE(tweens.pause(h));
    EXPECT_TRUE(tweens.pause(h));
    EXPECT_FALSE(tweens.isPlaying(h));
    EXPECT_TRUE(tweens.play(h));
    frames(2);
    EXPECT_EQ(x, 1.0f);
    // The last two frames finished the tween, so there is nothing left to toggle.
    EXPECT_FALSE(tweens.togglePause(h));
}

TEST_F(TweenManagerTest, ExpiredOwnerTokenEndsTheTweenWithoutAnotherSetterCall) {
    // The token is a shared pointer whose value does not matter. The manager must not keep it
    // alive, or the reset below would never expire it.
    auto life = std::make_shared<int>(0);
    float x = 0;
    int sets = 0;
    bool done = false;
    const TweenHandle h = tweens
                              .fromTo(&x, 0.0f, 1.0f, 1.0f,
                                      [&](float v) {
                                          x = v;
                                          ++sets;
                                      })
                              .owner(life)
                              .onComplete([&] { done = true; });
    frames(2);
    EXPECT_EQ(sets, 2);
    life.reset();  // its object is destroyed
    frames(1);
    EXPECT_EQ(sets, 2);
    EXPECT_FALSE(done);
    EXPECT_FALSE(tweens.isAlive(h));

    // Completing the tween of a destroyed object does not touch it either.
    auto life2 = std::make_shared<int>(0);
    const TweenHandle h2 = tweens.fromTo(&x, 0.0f, 5.0f, 1.0f, [&](float) { ++sets; }).owner(life2);
    life2.reset();
    // The kill reports true because the tween was still listed, yet the setter is not called: an
    // expired owner outranks the wish to complete.
    EXPECT_TRUE(tweens.kill(h2, true));
    EXPECT_EQ(sets, 2);
}

TEST_F(TweenManagerTest, IntCountUpEndsExactlyOnTarget) {
    struct Case {
        int from, to;
        float duration;
        Ease ease;
    };
    // The cases go up, down and across zero, with durations such as 0.9 and 0.1 that do not fall
    // neatly on sixtieths of a second when added up as floats.
    const Case cases[] = {
        {0, 187, 0.9f, Ease::OutQuad}, {0, 150, 7.5f, Ease::OutQuad},  {0, 1, 1.0f, Ease::Linear},
        {500, 0, 1.0f, Ease::Linear},  {-3, 4, 0.1f, Ease::InOutQuad},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.from << " -> " << c.to);
        std::vector<int> seen;
        // A marker outside the range of every case, so it can stand for "not completed yet" in the
        // loop below.
        int atCompletion = -9999;
        tweens.fromTo(this, c.from, c.to, c.duration, [&](int v) { seen.push_back(v); })
            .ease(c.ease)
            .realTime()
            .onComplete([&] { atCompletion = seen.back(); });
        // Only real time advances. The limit of 600 frames is ten seconds, which leaves room for
        // the longest case of 7.5, about 450 frames, and still stops if a tween never ends.
        for (int i = 0; i < 600 && atCompletion == -9999; ++i) tweens.update(0, 1.0f / 60.0f);
        ASSERT_FALSE(seen.empty());
        EXPECT_EQ(seen.back(), c.to);
        EXPECT_EQ(atCompletion, c.to);
        // Neighbours may be equal, since a slow count gives the same whole number for several
        // frames, but the count must never step back.
        for (std::size_t i = 1; i < seen.size(); ++i) {
            if (c.to > c.from)
                EXPECT_LE(seen[i - 1], seen[i]);
            else
                EXPECT_GE(seen[i - 1], seen[i]);
        }
    }
}

TEST_F(TweenManagerTest, HandlesReadDeadAfterTheEndEvenWhenTheSlotIsReused) {
    // A default handle names no tween, and asking about it or killing it is harmless.
    EXPECT_FALSE(tweens.isAlive(TweenHandle{}));
    EXPECT_FALSE(tweens.kill(TweenHandle{}));
    EXPECT_TRUE(TweenHandle{}.empty());
    float x = 0;
    const TweenHandle old = tweens.fromTo(&x, 0.0f, 1.0f, 0.25f, [&](float v) { x = v; });
    frames(1);
    EXPECT_FALSE(tweens.isAlive(old));
    // This tween may take the slot the finished one left. The old handle must still differ from
    // the new one, or the kill and toggle below would hit the wrong tween.
    const TweenHandle fresh = tweens.fromTo(&x, 0.0f, 1.0f, 1.0f, [&](float v) { x = v; });
    EXPECT_NE(old, fresh);
    EXPECT_FALSE(tweens.isAlive(old));
    EXPECT_FALSE(tweens.kill(old));
    EXPECT_FALSE(tweens.togglePause(old));
    EXPECT_TRUE(tweens.isPlaying(fresh));
}

TEST_F(TweenManagerTest, VectorsColoursAndRotationsInterpolate) {
    Vec3 p{};
    Color c{};
    Quat q{};
    tweens.fromTo(&p, Vec3{0, 0, 0}, Vec3{2, 4, -8}, 1.0f, [&](Vec3 v) { p = v; })
        .ease(Ease::Linear);
    tweens.fromTo(&c, Color::clear(), Color::white(), 1.0f, [&](Color v) { c = v; })
        .ease(Ease::Linear);
    // The shortest turn: from 350° to 10° of yaw passes through 0°, not 180°.
    tweens.fromTo(&q, Quat::euler(0, 350, 0), Quat::euler(0, 10, 0), 1.0f, [&](Quat v) { q = v; })
        .ease(Ease::Linear);
    // Half time gives the middle of each pair: 4 of 0 to 8 steps would be the same idea, here (1,
    // 2, -4) for the vector and 0.5 in all four colour channels.
    frames(2);
    EXPECT_EQ(p, (Vec3{1, 2, -4}));
    EXPECT_EQ(c, (Color{0.5f, 0.5f, 0.5f, 0.5f}));
    // Rotations are compared by angle, with a small tolerance, instead of part by part.
    EXPECT_LT(angleBetween(q, Quat::identity()), 0.01f);
    frames(2);
    EXPECT_LT(angleBetween(q, Quat::euler(0, 10, 0)), 0.01f);
}

TEST_F(TweenManagerTest, CurveAndOutFlashEasesDriveValues) {
    float spin = 0;
    // The curve gives progress, not the value: its middle is 0.5, so after one of two seconds the
    // spin is 1140 * 0.5 = 570.
    tweens.fromTo(&spin, 0.0f, 1140.0f, 2.0f, [&](float v) { spin = v; })
        .ease(AnimationCurve::easeInOut(0, 0, 1, 1));
    frames(4);
    EXPECT_FLOAT_EQ(spin, 570.0f);
    frames(4);
    EXPECT_EQ(spin, 1140.0f);

    // The money picture: out-flash to 1.5 over half a second ends at 1.5.
    Vec3 scale = Vec3::one();
    bool hidden = false;
    tweens
        .to(
            &scale, [&] { return scale; }, [&](Vec3 v) { scale = v; }, Vec3{1.5f, 1.5f, 1.5f}, 0.5f)
        .ease(Ease::OutFlash)
        .onComplete([&] { hidden = true; });
    frames(2);
    EXPECT_TRUE(hidden);
    EXPECT_EQ(scale, (Vec3{1.5f, 1.5f, 1.5f}));
}

TEST_F(TweenManagerTest, HandlersMayKillMakeAndKillByTargetWhileTweensRun) {
    float x = 0, y = 0, z = 0;
    int xSets = 0;
    // Kills itself from its own step handler.
    TweenHandle self;
    // The step handler refers to self, which must be declared first and is filled in before the
    // first update can run the handler.
    self = tweens
               .fromTo(&x, 0.0f, 1.0f, 1.0f,
                       [&](float v) {
                           x = v;
                           ++xSets;
                       })
               .onStep([&](float) { tweens.kill(self); })
               .onComplete([&] { events.push_back("self done"); });
    // A pulse that chains its way back, like the coin counter icon.
    tweens.fromTo(&y, 1.0f, 2.0f, 0.25f, [&](float v) { y = v; }).realTime().onComplete([&] {
        events.push_back("up");
        tweens.fromTo(&y, 2.0f, 1.0f, 0.25f, [&](float v) { y = v; }).onComplete([&] {
            events.push_back("down");
        });
    });
    // Ends everything of z's target from inside an update.
    tweens.fromTo(&z, 0.0f, 1.0f, 5.0f, [&](float v) { z = v; });
    // It shares the key x with the first tween but is killed by nobody; it completes in the first
    // frame and its handler ends the z tween, which gives the count "1".
    tweens.fromTo(&x, 0.0f, 1.0f, 0.25f, [](float) {}).onComplete([&] {
        events.push_back(std::to_string(tweens.killTarget(&z)));
    });
    frames(1);
    EXPECT_EQ(xSets, 1);
    EXPECT_EQ(events, (std::vector<std::string>{"up", "1"}));
    EXPECT_EQ(y, 2.0f);  // the way back is made during the update and first moves in the next
    frames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"up", "1", "down"}));
    EXPECT_EQ(y, 1.0f);
    EXPECT_EQ(xSets, 1);
    // Nothing may be left over from the kills made while the update was still going through the
    // tweens.
    EXPECT_EQ(tweens.aliveCount(), 0u);
}

TEST_F(TweenManagerTest, KillAllAndManyTweensReuseTheirSlots) {
    int sets = 0;
    for (int round = 0; round < 3; ++round) {
        // Each round makes 600 tweens and gives them one frame, so one setter call each: 3 * 600 =
        // 1800. The frame after the last killAll must add none.
        for (int i = 0; i < 600; ++i) tweens.fromTo(this, 0.0f, 1.0f, 1.0f, [&](float) { ++sets; });
        EXPECT_EQ(tweens.aliveCount(), 600u);
        frames(1);
        tweens.killAll();
        EXPECT_EQ(tweens.aliveCount(), 0u);
    }
    EXPECT_EQ(sets, 1800);
    frames(1);
    EXPECT_EQ(sets, 1800);
}

TEST_F(TweenManagerTest, ZeroAndBadDurationsEndAtOnce) {
    float x = 0;
    int completions = 0;
    tweens.fromTo(&x, 0.0f, 3.0f, 0.0f, [&](float v) { x = v; }).onComplete([&] { ++completions; });
    tweens.fromTo(&x, 0.0f, 3.0f, std::numeric_limits<float>::quiet_NaN(), [&](float v) { x = v; })
        .onComplete([&] { ++completions; });
    // No time passes at all, so both tweens have to end by their duration alone; a NaN duration
    // counts as zero.
    tweens.update(0.0f, 0.0f);
    EXPECT_EQ(x, 3.0f);
    EXPECT_EQ(completions, 2);
}

TEST_F(TweenManagerTest, AnInfiniteDelayCountsAsNoneAlsoInASequence) {
    float x = 0;
    bool sequenceDone = false;
    // Taken literally, an infinite delay would keep the tween from starting and give the sequence
    // no end. Counted as none, both finish after the 0.5 seconds.
    const TweenHandle t = tweens.fromTo(&x, 0.0f, 3.0f, 0.5f, [&](float v) { x = v; })
                              .delay(std::numeric_limits<float>::infinity());
    tweens.sequence().append(t).onComplete([&] { sequenceDone = true; });
    frames(2);
    EXPECT_EQ(x, 3.0f);
    EXPECT_TRUE(sequenceDone);
}

}  // namespace
