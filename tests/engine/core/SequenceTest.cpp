/*
 * Drives coroutine sequences and delayed calls through a test world whose frames are stepped by
 * hand, and checks when each one resumes, fires or ends. The scripts append to a trace at each
 * stage, so a test reads progress from the trace after moving time on. Time scale 0 separates game
 * time from real time, and hiding or destroying the owning object shows how sequences and delayed
 * calls differ: hiding ends a sequence but leaves a delayed call pending.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Invoker.h"
#include "engine/core/Routine.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using testing_support::TestWorld;

namespace {

class Script : public Component {
public:
    std::vector<std::string> steps;

    // Passes through the different waits in turn and leaves a step after each, so the last step
    // tells which wait is still pending.
    Routine waits() {
        steps.push_back("begin");
        co_await nextFrame();
        steps.push_back("frame");
        co_await seconds(1.0);
        steps.push_back("1s");
        co_await realSeconds(0.5);
        steps.push_back("real");
        co_await endOfFrame();
        steps.push_back("end");
    }
    Routine child() {
        steps.push_back("child");
        co_await seconds(0.5);
        steps.push_back("child done");
    }
    Routine parent() {
        co_await child();
        steps.push_back("parent after child");
    }
    // The coroutine keeps a reference to the caller's flag, not a copy, so the flag must outlive
    // the wait.
    Routine gated(bool& flag) {
        co_await until([&] { return flag; });
        steps.push_back("gate");
    }
    // Has no end of its own, so when it stops running something outside must have stopped it.
    Routine forever() {
        while (true) {
            co_await nextFrame();
            steps.push_back("tick");
        }
    }
};

}  // namespace

TEST(Sequences, RunSynchronouslyToFirstWaitThenWaitFramesSecondsAndEndOfFrame) {
    TestWorld w;
    auto& s = w.object("a").addComponent<Script>();
    s.startRoutine(s.waits());
    EXPECT_EQ(s.steps, (std::vector<std::string>{"begin"}));
    w.frame();
    EXPECT_EQ(s.steps.back(), "frame");
    // 0.95 s falls short of the one-second wait and the next 0.1 s takes it to 1.05 s. The margins
    // on both sides keep the test independent of where the frame boundaries fall.
    w.seconds(0.95);
    EXPECT_EQ(s.steps.back(), "frame");
    w.seconds(0.1);
    EXPECT_EQ(s.steps.back(), "1s");
    w.engine().time().setTimeScale(0);  // real-time waits go on at time scale 0
    // 0.55 s covers the half-second real wait, and the end-of-frame wait after it finishes too, so
    // the last step is "end" and not "real".
    w.seconds(0.55);
    EXPECT_EQ(s.steps.back(), "end");
}

TEST(Sequences, GameTimeWaitsStopAtTimeScaleZero) {
    TestWorld w;
    auto& s = w.object("a").addComponent<Script>();
    s.startRoutine(s.child());
    // The child is already inside its half-second wait here, so the scale must affect waits that
    // have begun, not just new ones.
    w.engine().time().setTimeScale(0);
    w.seconds(5);
    EXPECT_EQ(s.steps.back(), "child");
    w.engine().time().setTimeScale(1);
    w.seconds(0.6);
    EXPECT_EQ(s.steps.back(), "child done");
}

TEST(Sequences, ParentWaitsForChildAndConditionGates) {
    TestWorld w;
    auto& s = w.object("a").addComponent<Script>();
    s.startRoutine(s.parent());
    bool flag = false;
    s.startRoutine(s.gated(flag));
    // Long enough for the child's 0.5 s and the parent's continuation, while the missing "gate"
    // shows that the condition holds the other sequence back however much time passes.
    w.seconds(0.6);
    EXPECT_EQ(s.steps, (std::vector<std::string>{"child", "child done", "parent after child"}));
    flag = true;
    w.frame();
    EXPECT_EQ(s.steps.back(), "gate");
}

TEST(Sequences, EndWhenStoppedHiddenOrDestroyed) {
    struct Case {
        const char* name;
        // The lambdas capture nothing, so they convert to plain function pointers; all they need
        // comes in as arguments.
        void (*act)(TestWorld&, Script&, RoutineHandle);
    };
    const Case cases[] = {
        {"stop by handle", [](TestWorld&, Script& s, RoutineHandle h) { s.stopRoutine(h); }},
        {"stop all", [](TestWorld&, Script& s, RoutineHandle) { s.stopAllRoutines(); }},
        {"hidden", [](TestWorld&, Script& s, RoutineHandle) { s.gameObject().setActive(false); }},
        {"destroyed",
         [](TestWorld& w, Script& s, RoutineHandle) { w.engine().destroy(s.gameObject()); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestWorld w;
        auto& s = w.object("a").addComponent<Script>();
        RoutineHandle h = s.startRoutine(s.forever());
        w.frames(2);
        // Without this check the later "not running" would also pass for a sequence that never
        // started.
        EXPECT_TRUE(w.engine().routines().running(h));
        c.act(w, s, h);
        // The state is read after one more frame, so the test does not require the sequence to be
        // gone the moment it is stopped.
        w.frame();
        EXPECT_FALSE(w.engine().routines().running(h));
        EXPECT_EQ(w.engine().routines().count(), 0u);
    }
}

TEST(Sequences, HiddenObjectStartsNothingAndShowingAgainDoesNotResume) {
    TestWorld w;
    auto& s = w.object("a").addComponent<Script>();
    s.startRoutine(s.forever());
    w.frame();
    s.gameObject().setActive(false);
    // Starting on a hidden object yields a handle that tests false.
    EXPECT_FALSE(s.startRoutine(s.forever()));
    s.gameObject().setActive(true);
    // Counted after the object is shown again, so a tick in the next three frames could only come
    // from a resumed sequence or from the refused start.
    const auto ticks = s.steps.size();
    w.frames(3);
    EXPECT_EQ(s.steps.size(), ticks);
}

TEST(DelayedCalls, FireByNameCancelAndSurviveHidingNotDestruction) {
    TestWorld w;
    auto& s = w.object("a").addComponent<Script>();
    int fired = 0;
    s.invokeAfter("Reset", 1.0f, [&] { ++fired; });
    EXPECT_TRUE(s.isInvoking("Reset"));
    // Unlike a sequence, a pending delayed call outlives hiding: it still fires once 1.05 s have
    // passed, and its name is then free again.
    s.gameObject().setActive(false);
    w.seconds(1.05);
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(s.isInvoking("Reset"));

    s.invokeAfter("Reset", 1.0f, [&] { ++fired; });
    s.cancelInvoke("Reset");
    w.seconds(1.5);
    EXPECT_EQ(fired, 1);

    s.invokeAfter("Later", 0.5f, [&] { ++fired; });
    // Destroying the object drops its pending call, so the half second passes without firing and
    // the invoker ends up empty.
    w.engine().destroy(s.gameObject());
    w.seconds(1);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(w.engine().invoker().count(), 0u);
}

TEST(DelayedCalls, RepeatingAndOrderOfDueCalls) {
    TestWorld w;
    auto& s = w.object("a").addComponent<Script>();
    std::vector<std::string> order;
    // Registered in the reverse of their due times, so the expected order a, b cannot come from
    // the order of registration.
    s.invokeAfter("b", 0.2f, [&] { order.push_back("b"); });
    s.invokeAfter("a", 0.1f, [&] { order.push_back("a"); });
    int ticks = 0;
    s.invokeRepeating("tick", 0.0f, 0.5f, [&] { ++ticks; });
    w.seconds(0.5);  // both one-shots fall due within a single long frame
    w.frameSeconds = 0.3;
    w.frame();
    EXPECT_EQ(order, (std::vector<std::string>{"a", "b"}));
    w.frameSeconds = 1.0 / 60;
    w.seconds(1.0);
    // By now 0.5 + 0.3 + 1.0 = 1.8 s have passed. With no initial delay and a 0.5 s interval, at
    // least three ticks are due even if frame boundaries delay some.
    EXPECT_GE(ticks, 3);
    w.engine().time().setTimeScale(0);
    const int frozen = ticks;
    w.seconds(2);
    EXPECT_EQ(ticks, frozen);
}

TEST(Sequences, ANegativeOrNotANumberWaitIsNoWait) {
    class Waits : public Component {
    public:
        int steps = 0;
        Routine run(double s) {
            co_await seconds(s);
            ++steps;
        }
    };
    // NaN compares false with everything, so a plain "has enough time passed" test would wait
    // forever; two frames must be enough to get past either value.
    for (double s : {-1.0, std::nan("")}) {
        SCOPED_TRACE(s);
        TestWorld w;
        auto& c = w.object("a").addComponent<Waits>();
        c.startRoutine(c.run(s));
        w.frames(2);
        EXPECT_EQ(c.steps, 1);
    }
}

// A panel that hides itself from a child sequence: the parent awaiting that child was stopped
// with the object and must run nothing after its await, even though the child already ended.
TEST(Sequences, AChildThatHidesOrDestroysItsObjectEndsTheParentAwaitingIt) {
    enum class Act { HideInChild, HideInChildThenWait, DestroyInChild, HideBeforeAwait };
    class Panel : public Component {
    public:
        Panel(std::vector<std::string>& t, Act a) : trace(t), act(a) {}
        // The trace belongs to the test and not to the panel, because it is compared after
        // DestroyInChild has destroyed the panel.
        std::vector<std::string>& trace;
        Act act;
        Routine close() {
            trace.push_back("child");
            if (act == Act::DestroyInChild)
                engine().destroyImmediate(gameObject());
            else
                gameObject().setActive(false);
            // Stopping does not cut off code that is already running; it takes effect at the next
            // wait. Without this wait the child reaches "child end", and with it the trace stops
            // at "child".
            if (act == Act::HideInChildThenWait) co_await nextFrame();
            trace.push_back("child end");
        }
        Routine run() {
            // Hides the object before the child is awaited: run() still records "hidden", but the
            // child never begins, so "child" is absent from the trace.
            if (act == Act::HideBeforeAwait) {
                gameObject().setActive(false);
                trace.push_back("hidden");
            }
            co_await close();
            trace.push_back("after await");
        }
    };
    using Steps = std::vector<std::string>;
    const struct {
        Act act;
        Steps expected;
    } cases[] = {
        {Act::HideInChild, {"child", "child end"}},
        {Act::HideInChildThenWait, {"child"}},
        {Act::DestroyInChild, {"child", "child end"}},
        {Act::HideBeforeAwait, {"hidden"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.act));
        TestWorld w;
        Steps trace;
        auto& p = w.object("panel").addComponent<Panel>(trace, c.act);
        p.startRoutine(p.run());
        // Extra frames give a parent that was wrongly kept alive the chance to write "after
        // await".
        w.frames(2);
        EXPECT_EQ(trace, c.expected);
        EXPECT_EQ(w.engine().routines().count(), 0u);
    }
}

// A count-down on a paused screen (time scale 0) runs on real time; game-time calls stay put.
TEST(DelayedCalls, RealTimeCallsGoOnAtTimeScaleZero) {
    TestWorld w;
    auto& s = w.object("a").addComponent<Script>();
    std::vector<std::string> fired;
    s.invokeAfter("game", 0.5f, [&] { fired.push_back("game"); });
    s.invokeAfter(
        "real", 0.5f, [&] { fired.push_back("real"); }, TimeBase::Real);
    int ticks = 0;
    s.invokeRepeating(
        "count", 1.0f, 1.0f, [&] { ++ticks; }, TimeBase::Real);
    w.engine().time().setTimeScale(0);
    // With a first delay and an interval of 1 s, the ticks fall at 1, 2 and 3 s of real time; the
    // extra 0.05 s makes sure the third is reached.
    w.seconds(3.05);
    EXPECT_EQ(fired, (std::vector<std::string>{"real"}));
    EXPECT_EQ(ticks, 3);
    EXPECT_TRUE(s.isInvoking("game"));
    // Cancelled before the last second runs, so the count must stay at 3 while the game-time call
    // finally fires.
    s.cancelInvoke("count");
    w.engine().time().setTimeScale(1);
    w.seconds(1);
    EXPECT_EQ(fired, (std::vector<std::string>{"real", "game"}));
    EXPECT_EQ(ticks, 3);
}
