// Phases visit only the components whose class overrides their hook, in the order the components
// arrived, and only while they are started, active and enabled.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using testing_support::TestWorld;

namespace {

using Trace = std::vector<std::string>;

// Writes "<tag>.<phase>" for the three frame hooks; `onUpdate` runs inside its update.
class Logger : public Component {
public:
    // Keeps a reference to the trace, so several loggers write into one list and their order
    // across objects can be compared.
    Logger(Trace& t, std::string tag) : trace(t), tag(std::move(tag)) {}
    void fixedUpdate() override { trace.push_back(tag + ".fixed"); }
    void update() override {
        trace.push_back(tag + ".update");
        // Runs after the entry is written, so a logger that disables itself here still shows up
        // for this frame.
        if (onUpdate) onUpdate();
    }
    void lateUpdate() override { trace.push_back(tag + ".late"); }
    Trace& trace;
    std::string tag;
    std::function<void()> onUpdate;
};

// Overrides hidden from outside still count.
class PrivateUpdate : public Component {
public:
    // Counts into the test's own variable, so the result can be read without access to the private
    // override.
    explicit PrivateUpdate(int& n) : count(n) {}

private:
    void update() override { ++count; }
    int& count;
};

class ProtectedBase : public Component {
protected:
    void lateUpdate() override { ++late; }

public:
    int late = 0;
};
// The override lives in a class between: still an override.
class Derived : public ProtectedBase {};

class OnlyFixed : public Component {
public:
    void fixedUpdate() override { ++fixed; }
    int fixed = 0;
};

// Keeps the update entries in their order and cuts them down to the tag: {"a.fixed", "a.update",
// "b.update"} becomes {"a", "b"}.
Trace updatesOf(const Trace& t) {
    Trace out;
    for (const std::string& s : t)
        if (s.ends_with(".update")) out.push_back(s.substr(0, s.find('.')));
    return out;
}

}  // namespace

TEST(FrameHooks, OverridesAreFoundWhereverTheyAreDeclared) {
    TestWorld w;
    int privateUpdates = 0;
    w.object("a").addComponent<PrivateUpdate>(privateUpdates);
    auto& derived = w.object("b").addComponent<Derived>();
    auto& fixed = w.object("c").addComponent<OnlyFixed>();
    w.frameSeconds = 0.02;  // one fixed step a frame
    w.frames(3);
    // Start comes before update within the same frame, so all three frames count here, while the
    // fixed step below loses the first.
    EXPECT_EQ(privateUpdates, 3);
    EXPECT_EQ(derived.late, 3);
    EXPECT_EQ(fixed.fixed, 2);  // the first frame's step comes before its start
}

TEST(FrameHooks, EachPhaseVisitsInArrivalOrderAndKeepsItThroughDisableAndHide) {
    TestWorld w;
    w.frameSeconds = 0.02;
    Trace t;
    std::vector<Logger*> logs;
    std::vector<GameObject*> objects;
    for (const char* tag : {"a", "b", "c"}) {
        objects.push_back(&w.object(tag));
        logs.push_back(&objects.back()->addComponent<Logger>(t, tag));
    }
    w.frame();
    // No ".fixed" entries yet: the fixed step of this frame came before the loggers were started.
    // The later frames have them.
    EXPECT_EQ(t, (Trace{"a.update", "b.update", "c.update", "a.late", "b.late", "c.late"}));

    // Back again after a disable or a hide, each takes its old place, not the last one.
    logs[0]->setEnabled(false);
    // One logger is taken out through its own flag and one through its object, since both ways
    // must give the place back.
    objects[1]->setActive(false);
    t.clear();
    w.frame();
    EXPECT_EQ(t, (Trace{"c.fixed", "c.update", "c.late"}));
    logs[0]->setEnabled(true);
    objects[1]->setActive(true);
    t.clear();
    w.frame();
    EXPECT_EQ(t, (Trace{"a.fixed", "b.fixed", "c.fixed", "a.update", "b.update", "c.update",
                        "a.late", "b.late", "c.late"}));
}

TEST(FrameHooks, ChangesDuringAPassFollowTheOrder) {
    using Change = std::function<void(Logger&, Logger&, Logger&)>;
    // Each row runs in a fresh world with loggers a, b and c in that order. Because the change
    // happens in b's turn, a has already been passed and c is still to come, and that decides who
    // runs this frame.
    struct Case {
        const char* what;
        Change before;  // between the first frame and the one measured
        Change change;  // run by "b" inside its first measured update
        Trace thisFrame, nextFrame;
    };
    const Change none = [](Logger&, Logger&, Logger&) {};
    const Case cases[] = {
        {"a later one disabled is skipped", none,
         [](Logger&, Logger&, Logger& c) { c.setEnabled(false); }, {"a", "b"}, {"a", "b"}},
        {"a later one destroyed at once is skipped", none,
         [](Logger&, Logger&, Logger& c) { c.engine().destroyImmediate(c.gameObject()); },
         {"a", "b"}, {"a", "b"}},
        {"an earlier one enabled again waits for the next frame",
         [](Logger& a, Logger&, Logger&) { a.setEnabled(false); },
         [](Logger& a, Logger&, Logger&) { a.setEnabled(true); }, {"b", "c"}, {"a", "b", "c"}},
        {"a later one enabled again runs this frame",
         [](Logger&, Logger&, Logger& c) { c.setEnabled(false); },
         [](Logger&, Logger&, Logger& c) { c.setEnabled(true); }, {"a", "b", "c"},
         {"a", "b", "c"}},
        {"a later one disabled and enabled again keeps its turn", none,
         [](Logger&, Logger&, Logger& c) {
             c.setEnabled(false);
             c.setEnabled(true);
         },
         {"a", "b", "c"}, {"a", "b", "c"}},
        {"itself disabled ends its own turn only", none,
         [](Logger&, Logger& b, Logger&) { b.setEnabled(false); }, {"a", "b", "c"}, {"a", "c"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        TestWorld w;
        Trace t;
        Logger& a = w.object("a").addComponent<Logger>(t, "a");
        Logger& b = w.object("b").addComponent<Logger>(t, "b");
        Logger& c = w.object("c").addComponent<Logger>(t, "c");
        // Starts the three loggers, so the changes below meet components that already take part in
        // the phases.
        w.frame();
        k.before(a, b, c);
        // b's hook runs again in the second measured frame, but the change must happen once.
        // Repeating it would disturb `nextFrame`, and in the destroying row it would reach for a c
        // that is gone.
        bool once = true;
        b.onUpdate = [&] {
            if (once) k.change(a, b, c);
            once = false;
        };
        // Cleared after `before`, so that the trace holds nothing but the measured frame.
        t.clear();
        w.frame();
        EXPECT_EQ(updatesOf(t), k.thisFrame);
        t.clear();
        w.frame();
        EXPECT_EQ(updatesOf(t), k.nextFrame);
    }
}

TEST(FrameHooks, ParentActivationReachesEveryComponentBelow) {
    TestWorld w;
    Trace t;
    GameObject& root = w.object("root");
    GameObject& mid = w.object("mid", &root);
    // The leaf's logger is added before the one on its parent, so arrival order and tree order
    // differ; the last check relies on that.
    Logger& leaf = w.object("leaf", &mid).addComponent<Logger>(t, "leaf");
    Logger& own = mid.addComponent<Logger>(t, "mid");
    EXPECT_TRUE(leaf.isActiveAndEnabled());

    root.setActive(false);
    EXPECT_FALSE(leaf.isActiveAndEnabled());
    EXPECT_FALSE(own.isActiveAndEnabled());
    // Hidden while the root is hidden too, so showing the root again must not bring the leaf back:
    // an object runs only if it and its whole chain of parents are shown.
    mid.setActive(false);
    root.setActive(true);
    EXPECT_FALSE(leaf.isActiveAndEnabled()) << "its own parent is still hidden";
    t.clear();
    w.frame();
    EXPECT_TRUE(t.empty());

    mid.setActive(true);
    EXPECT_TRUE(leaf.isActiveAndEnabled());
    // Reparented under a hidden object it stops; back under a shown one it runs again.
    GameObject& hidden = w.object("hidden");
    hidden.setActive(false);
    leaf.gameObject().setParent(&hidden);
    EXPECT_FALSE(leaf.isActiveAndEnabled());
    t.clear();
    w.frame();
    // The leaf was moved away before it ever got an update, so the parent's logger runs alone in
    // this frame.
    EXPECT_EQ(updatesOf(t), (Trace{"mid"}));
    // The leaf's first update comes a frame later than its old parent's, and it is still listed
    // first: the place follows arrival, not the first start.
    leaf.gameObject().setParent(&root);
    t.clear();
    w.frame();
    EXPECT_EQ(updatesOf(t), (Trace{"leaf", "mid"})) << "it came first and keeps its place";
}

TEST(FrameHooks, HiddenBeforeItsStartStartsWhenShownThenUpdates) {
    TestWorld w;
    Trace t;
    GameObject& o = w.object("o");
    Logger& log = o.addComponent<Logger>(t, "o");
    o.setActive(false);
    w.frames(3);
    EXPECT_TRUE(t.empty());
    o.setActive(true);
    // One shown frame gives exactly one update, so the delayed start and the first update fall in
    // the same frame, and the three hidden frames are not made up for.
    w.frame();
    EXPECT_EQ(updatesOf(t), (Trace{"o"}));
    EXPECT_TRUE(log.isActiveAndEnabled());
}

TEST(FrameHooks, MovedToThePersistentSceneItRunsThereAfterTheScenesOwn) {
    TestWorld w;
    Trace t;
    GameObject& kept = w.object("kept");
    kept.addComponent<Logger>(t, "kept");
    w.object("local").addComponent<Logger>(t, "local");
    w.frame();
    // `kept` arrived first and would run first within one scene; the move puts it behind the
    // active scene's own components.
    w.engine().dontDestroyOnLoad(kept);
    t.clear();
    w.frame();
    EXPECT_EQ(updatesOf(t), (Trace{"local", "kept"}));
}
