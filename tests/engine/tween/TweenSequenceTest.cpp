/*
 * Plays sequences, which lay tweens, pauses and callbacks on one timeline and drive them as a
 * single tween. Appending a tween hands it over: from then on it moves, pauses and ends with its
 * sequence. The tests step the manager by hand and check the order of events, the start values of
 * repeated loops, and what is left after kills and expired owners. Refused steps are seen through
 * the messages the manager writes to the fixture's log.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/tween/TweenManager.h"

using namespace engine;

namespace {

class TweenSequenceTest : public ::testing::Test {
protected:
    // Messages are recorded for the tests to search and are not echoed, since some tests cause
    // them on purpose.
    TweenSequenceTest() {
        log.setEcho(false);
        log.setRecording(true);
    }
    void frames(int n, float dt = 0.25f) {
        for (int i = 0; i < n; ++i) tweens.update(dt, dt);
    }
    // A linear tween of *v from wherever it is when its step begins.
    TweenHandle move(float* v, float end, float duration) {
        // The pointer is captured by value, so the lambdas outlast this call. The float behind it
        // has to live as long as the tween does.
        return tweens
            .to(
                v, [v] { return *v; }, [v](float x) { *v = x; }, end, duration)
            .ease(Ease::Linear);
    }

    // Declared before the manager, which takes its address: members are built in this order and
    // destroyed in reverse, so the log is there for the manager's whole life.
    Log log;
    TweenManager tweens{&log};
    std::vector<std::string> events;
};

TEST_F(TweenSequenceTest, StepsIntervalsAndCallbacksRunInTimelineOrder) {
    float a = 0, b = 0;
    const TweenHandle ta = tweens
                               .to(
                                   &a, [&] { return a; }, [&](float v) { a = v; }, 1.0f, 0.5f)
                               .ease(Ease::Linear)
                               .onComplete([&] { events.push_back("a done"); });
    // The timeline is a from 0 to 0.5, the interval to 0.75, "between" at 0.75, then b to 1.0. The
    // inserted callback has an absolute time, 0.1, so it runs first although it was added last.
    const TweenHandle s = tweens.sequence(this)
                              .append(ta)
                              .appendInterval(0.25f)
                              .appendCallback([&] { events.push_back("between"); })
                              .append(move(&b, 1.0f, 0.25f))
                              .insertCallback(0.1f, [&] { events.push_back("early"); })
                              .onComplete([&] { events.push_back("done"); });
    frames(1);
    EXPECT_FLOAT_EQ(a, 0.5f);
    EXPECT_EQ(events, std::vector<std::string>{"early"});
    frames(1);
    EXPECT_EQ(a, 1.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"early", "a done"}));
    frames(1);  // the interval
    // This frame ends exactly at 0.75: the callback is due and has run, while b's step has only
    // reached its beginning.
    EXPECT_EQ(b, 0.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"early", "a done", "between"}));
    EXPECT_TRUE(tweens.isAlive(s));
    frames(1);
    EXPECT_EQ(b, 1.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"early", "a done", "between", "done"}));
    EXPECT_FALSE(tweens.isAlive(s));
    // A step goes together with its sequence, so its handle reads dead too.
    EXPECT_FALSE(tweens.isAlive(ta));
}

// A flare pulse: to the bright end, then to the dim end, for ever.
struct PulseCase {
    const char* name;
    float startBrightness;
    // Brightness after each quarter second of a repetition (two seconds); at the end of one
    // the next has already begun.
    std::vector<float> firstRepetition;
};

TEST_F(TweenSequenceTest, EndlessLoopRestartsEachRepetitionFromTheFirstStartValues) {
    // Start values are read once, when a step first begins. From bright, the first step therefore
    // goes from 1 to 1 and the second from 1 to 0, and every repetition starts again at 1.
    const PulseCase cases[] = {
        {"from dim", 0.0f, {0.25f, 0.5f, 0.75f, 1.0f, 0.75f, 0.5f, 0.25f, 0.0f}},
        // Holds bright for one fade, fades out, and jumps back to bright each time.
        {"from bright", 1.0f, {1.0f, 1.0f, 1.0f, 1.0f, 0.75f, 0.5f, 0.25f, 1.0f}},
    };
    for (const PulseCase& c : cases) {
        SCOPED_TRACE(c.name);
        float brightness = c.startBrightness;
        const TweenHandle s = tweens.sequence(&brightness)
                                  .append(move(&brightness, 1.0f, 1.0f))
                                  .append(move(&brightness, 0.0f, 1.0f))
                                  .loops(-1);
        // Several repetitions show that the start values do not drift. Eight frames of 0.25 make
        // the two seconds of one repetition.
        for (int repetition = 0; repetition < 5; ++repetition) {
            for (std::size_t i = 0; i < c.firstRepetition.size(); ++i) {
                frames(1);
                EXPECT_FLOAT_EQ(brightness, c.firstRepetition[i])
                    << "repetition " << repetition << ", step " << i;
            }
        }
        EXPECT_TRUE(tweens.isPlaying(s));
        // An endless sequence does not stop by itself, and its steps point at a local of this loop
        // body, so it must be killed before the next case.
        tweens.kill(s);
    }
}

TEST_F(TweenSequenceTest, RestartPutsLaterStepsBackBeforeTheirTurnComes) {
    float x = 0, y = 0;
    tweens.sequence().append(move(&x, 1.0f, 0.5f)).append(move(&y, 1.0f, 0.5f)).loops(-1);
    // At 0.75 seconds x is done and y is half way. Two more frames reach 1.25, which is 0.25 into
    // the second repetition.
    frames(3);
    EXPECT_EQ(x, 1.0f);
    EXPECT_FLOAT_EQ(y, 0.5f);
    frames(2);  // a new repetition: y is back at its start while x moves again
    EXPECT_FLOAT_EQ(x, 0.5f);
    EXPECT_EQ(y, 0.0f);
}

TEST_F(TweenSequenceTest, FiniteLoopsPlayThatManyTimesAndALongFrameCarriesOver) {
    float x = 0;
    int ticks = 0;
    bool done = false;
    const TweenHandle s = tweens.sequence()
                              .append(move(&x, 2.0f, 0.5f))
                              .insertCallback(0.25f, [&] { ++ticks; })
                              .loops(4)
                              .onComplete([&] { done = true; });
    // 1.625 is 3 * 0.5 + 0.125, so x stands at 2 * 0.125 / 0.5 = 0.5. The callback at 0.25 ran
    // once in each full repetition and is not yet due in the fourth.
    tweens.update(1.625f, 1.625f);  // three repetitions and a quarter of the fourth
    EXPECT_EQ(ticks, 3);
    EXPECT_FLOAT_EQ(x, 0.5f);
    EXPECT_FALSE(done);
    tweens.update(0.375f, 0.375f);
    EXPECT_EQ(ticks, 4);
    EXPECT_EQ(x, 2.0f);
    EXPECT_TRUE(done);
    EXPECT_FALSE(tweens.isAlive(s));
}

TEST_F(TweenSequenceTest, KillWithCompletingFinishesTheCurrentRepetition) {
    float x = 0, y = 0;
    const TweenHandle tx = move(&x, 1.0f, 1.0f);
    const TweenHandle s = tweens.sequence()
                              .append(tx)
                              .appendCallback([&] { events.push_back("half"); })
                              .append(move(&y, 3.0f, 1.0f))
                              .loops(-1)
                              .onComplete([&] { events.push_back("done"); });
    frames(1);
    // With endless loops there is no last end to jump to, so completing plays out the current
    // repetition: x, the callback, y, and then the sequence's own handler.
    EXPECT_TRUE(tweens.kill(s, true));
    EXPECT_EQ(x, 1.0f);
    EXPECT_EQ(y, 3.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"half", "done"}));
    EXPECT_FALSE(tweens.isAlive(tx));
    frames(8);
    EXPECT_EQ(events.size(), 2u);
}

TEST_F(TweenSequenceTest, PauseToggleStopsAndResumesTheWholeSequence) {
    float x = 0;
    const TweenHandle tx = move(&x, 1.0f, 1.0f);
    const TweenHandle s = tweens.sequence().append(tx).loops(-1);
    frames(1);
    tweens.togglePause(s);
    EXPECT_FALSE(tweens.isPlaying(s));
    // The step reports the state of its sequence, although it was never paused itself.
    EXPECT_FALSE(tweens.isPlaying(tx));
    frames(3);
    EXPECT_FLOAT_EQ(x, 0.25f);
    tweens.togglePause(s);  // the second call plays it again
    frames(1);
    EXPECT_FLOAT_EQ(x, 0.5f);
    // Its steps are driven through the sequence only.
    EXPECT_TRUE(tweens.isAlive(tx));
    EXPECT_TRUE(tweens.isPlaying(tx));
    // The handle is alive, yet the calls are refused; stopping one step alone would upset the
    // timeline.
    EXPECT_FALSE(tweens.kill(tx));
    EXPECT_FALSE(tweens.togglePause(tx));
}

TEST_F(TweenSequenceTest, OwnersOfAStepAndOfTheSequenceExpire) {
    auto stepLife = std::make_shared<int>(0);
    float x = 0, y = 0;
    int xSets = 0;
    bool done = false;
    const TweenHandle tx = tweens
                               .to(
                                   &x, [&] { return x; },
                                   [&](float v) {
                                       x = v;
                                       ++xSets;
                                   },
                                   1.0f, 1.0f)
                               .owner(stepLife);
    // The steps take 1 and 0.5 seconds. The six frames in all cover those 1.5 seconds, so the
    // sequence has time to complete without its first step.
    tweens.sequence().append(tx).append(move(&y, 1.0f, 0.5f)).onComplete([&] { done = true; });
    frames(1);
    stepLife.reset();
    frames(5);
    EXPECT_EQ(xSets, 1);  // its step was left out
    EXPECT_EQ(y, 1.0f);   // the rest played on
    EXPECT_TRUE(done);

    auto seqLife = std::make_shared<int>(0);
    float z = 0;
    int zSets = 0;
    bool zDone = false;
    const TweenHandle s = tweens.sequence()
                              .append(tweens.fromTo(&z, 0.0f, 1.0f, 1.0f, [&](float) { ++zSets; }))
                              .owner(seqLife)
                              .onComplete([&] { zDone = true; });
    frames(1);
    // When the sequence's own owner expires, everything in it stops, and the completion handler is
    // not called.
    seqLife.reset();
    frames(4);
    EXPECT_EQ(zSets, 1);
    EXPECT_FALSE(zDone);
    EXPECT_FALSE(tweens.isAlive(s));
}

TEST_F(TweenSequenceTest, RealTimeSequencePlaysAtTimeScaleZero) {
    float x = 0;
    bool done = false;
    // Only the sequence is put on real time. Its step was made without realTime and still moves,
    // because the sequence's clock drives it.
    tweens.sequence().append(move(&x, 1.0f, 0.5f)).realTime().onComplete([&] { done = true; });
    for (int i = 0; i < 2; ++i) tweens.update(0.0f, 0.25f);
    EXPECT_TRUE(done);
    EXPECT_EQ(x, 1.0f);
}

TEST_F(TweenSequenceTest, StartedOrTakenTweensAndStartedSequencesRefuseSteps) {
    float x = 0;
    const TweenHandle running = move(&x, 1.0f, 1.0f);
    frames(1);
    const TweenHandle lone = move(&x, 1.0f, 1.0f);
    // The first append is refused because the tween is running, the third because the second has
    // already taken the same one. The sequence is left with a single step and stays usable.
    const TweenHandle s = tweens.sequence().append(running).append(lone).append(lone);
    EXPECT_TRUE(
        log.contains("A tween that has started or belongs to a sequence cannot be appended."));
    frames(1);
    // Old messages are cleared so that the next check sees only what the late builder writes.
    log.clearEntries();
    tweens.sequence(nullptr);  // unrelated; s has started
    // A builder can be opened again on an existing handle, but this sequence has played a frame,
    // so the callback is dropped and must not run.
    SequenceBuilder late(tweens, s);
    late.appendCallback([&] { events.push_back("late"); });
    EXPECT_TRUE(log.contains("A sequence takes no more steps once it has started playing."));
    frames(8);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(x, 1.0f);
}

TEST_F(TweenSequenceTest, CallbackMayKillItsOwnSequence) {
    float x = 0;
    TweenHandle s;
    // The callback refers to s, which is assigned before the first frame runs it. Both callbacks
    // are due at time 0, so the kill has to stop the second one within the same update.
    s = tweens.sequence()
            .appendCallback([&] {
                events.push_back("first");
                tweens.kill(s);
            })
            .appendCallback([&] { events.push_back("second"); })
            .append(move(&x, 1.0f, 1.0f))
            .onComplete([&] { events.push_back("done"); });
    frames(4);
    EXPECT_EQ(events, std::vector<std::string>{"first"});
    EXPECT_EQ(x, 0.0f);
    EXPECT_EQ(tweens.aliveCount(), 0u);
}

}  // namespace
