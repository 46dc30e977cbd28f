/*
 * Checks how objects and components live, move and die: the order of their hooks, the time their
 * removal takes effect, the tree of transforms, and what scene loads replace or keep. Most tests
 * build a small world, let recording components write their hooks into a trace, run frames and
 * compare the whole trace, so a missing, extra or misplaced call fails. Ordinary destruction and
 * scene loads take effect at the end of a frame, which is why many tests check a state both before
 * and after running one. Several also go through teardown paths whose errors show up as a use of
 * freed memory.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using testing_support::TestWorld;

namespace {

using Trace = std::vector<std::string>;

// One-time and switching hooks go to the trace, while the per-frame ones only count. That keeps
// the expected traces the same however many frames a test runs.
class Recorder : public Component {
public:
    Recorder(Trace& t, std::string tag) : trace(t), tag(std::move(tag)) {}
    void awake() override { trace.push_back(tag + ".awake"); }
    void onEnable() override { trace.push_back(tag + ".enable"); }
    void start() override { trace.push_back(tag + ".start"); }
    void update() override { ++updates; }
    void fixedUpdate() override { ++fixedUpdates; }
    void lateUpdate() override { ++lateUpdates; }
    void onDisable() override { trace.push_back(tag + ".disable"); }
    void onDestroy() override { trace.push_back(tag + ".destroy"); }
    Trace& trace;
    std::string tag;
    int updates = 0, fixedUpdates = 0, lateUpdates = 0;
};

}  // namespace

TEST(Lifecycle, AddedComponentAwakesAndEnablesAtOnceThenStartsBeforeFirstUpdate) {
    TestWorld w;
    Trace t;
    auto& r = w.object("a").addComponent<Recorder>(t, "a");
    // Both hooks have run inside `addComponent`, before any frame; `start` waits for the first
    // one.
    EXPECT_EQ(t, (Trace{"a.awake", "a.enable"}));
    w.frame();
    EXPECT_EQ(t, (Trace{"a.awake", "a.enable", "a.start"}));
    EXPECT_EQ(r.updates, 1);
    EXPECT_EQ(r.lateUpdates, 1);
}

TEST(Lifecycle, InactiveObjectDefersAwakeAndGetsNoCalls) {
    TestWorld w;
    Trace t;
    auto& parent = w.object("p");
    parent.setActive(false);
    auto& child = w.object("c", &parent);
    auto& r = child.addComponent<Recorder>(t, "c");
    EXPECT_FALSE(child.activeInHierarchy());
    // The child's own flag stays set under a hidden parent; `activeInHierarchy` is the one that
    // takes the parents into account.
    EXPECT_TRUE(child.activeSelf());
    w.frames(3);
    EXPECT_TRUE(t.empty());
    EXPECT_EQ(r.updates, 0);
    parent.setActive(true);
    // The delayed awake runs inside `setActive`, without waiting for a frame. No start follows,
    // because the parent is hidden again before one runs.
    EXPECT_EQ(t, (Trace{"c.awake", "c.enable"}));
    parent.setActive(false);
    EXPECT_EQ(t.back(), "c.disable");
}

TEST(Lifecycle, DisabledComponentGetsNoUpdateButWasAwoken) {
    TestWorld w;
    Trace t;
    auto& o = w.object("a");
    auto& r = o.addComponent<Recorder>(t, "a");
    // Disabled before its first frame, so awake and enable have already happened but start has
    // not. It comes in the first frame after the component is enabled again.
    r.setEnabled(false);
    w.frames(2);
    EXPECT_EQ(r.updates, 0);
    EXPECT_EQ(t, (Trace{"a.awake", "a.enable", "a.disable"}));
    r.setEnabled(true);
    w.frame();
    EXPECT_EQ(r.updates, 1);
    EXPECT_EQ(t.back(), "a.start");
}

TEST(Lifecycle, FixedStepsFollowGameTimeAndStopAtTimeScaleZero) {
    TestWorld w;
    Trace t;
    auto& r = w.object("a").addComponent<Recorder>(t, "a");
    w.seconds(1.0);
    EXPECT_EQ(r.fixedUpdates, 50);  // 0.02 s steps
    w.engine().time().setTimeScale(0);
    w.seconds(1.0);
    EXPECT_EQ(r.fixedUpdates, 50);
    w.engine().time().setTimeScale(0.5f);
    w.seconds(1.0);
    // At half speed one second is 0.5 s of game time, which makes 25 steps of 0.02 s on top of the
    // 50.
    EXPECT_EQ(r.fixedUpdates, 75);
}

TEST(Lifecycle, TimeScaleOutsideItsRangeIsClampedSoFramesStillEnd) {
    TestWorld w;
    Time& time = w.engine().time();
    // Negative and NaN scales become 0, and those too large become the maximum. NaN needs its own
    // row because every ordered comparison with it is false, so a plain range check can let it
    // through.
    const struct {
        float scale;
        float expected;
    } cases[] = {{-1, 0}, {std::nanf(""), 0}, {1e30f, Time::MaxTimeScale},
                 {std::numeric_limits<float>::infinity(), Time::MaxTimeScale}};
    for (const auto& c : cases) {
        time.setTimeScale(c.scale);
        EXPECT_EQ(time.timeScale(), c.expected) << c.scale;
        // Fixed steps follow game time, so an unbounded scale would ask for steps without end;
        // this frame has to return.
        w.frame();
        EXPECT_TRUE(std::isfinite(time.time())) << c.scale;
    }
}

TEST(Destruction, DeferredToFrameEndAndHandlesReadAsNone) {
    TestWorld w;
    Trace t;
    auto& o = w.object("a");
    auto& child = w.object("b", &o);
    // The recorder sits on the child while the parent is destroyed, so the trace shows that the
    // child goes too.
    child.addComponent<Recorder>(t, "b");
    Handle<GameObject> ho = o;
    Handle<Recorder> hr = child.getComponent<Recorder>();
    w.engine().destroy(o);
    EXPECT_TRUE(ho);  // still there until the frame ends
    w.frame();
    EXPECT_FALSE(ho);
    EXPECT_FALSE(hr);
    EXPECT_EQ(ho.get(), nullptr);
    // "b.start" is there because an object queued for destruction still takes part in the frame
    // that removes it.
    EXPECT_EQ(t, (Trace{"b.awake", "b.enable", "b.start", "b.disable", "b.destroy"}));
    EXPECT_EQ(w.engine().find("a"), nullptr);
}

TEST(Destruction, ImmediateRunsHooksAtOnceAndSelfDestroyInUpdateIsSafe) {
    class SelfDestroyer : public Component {
    public:
        // Destroys its own object while the update phase is still walking the components, so the
        // walk must cope with entries vanishing under it.
        void update() override { engine().destroyImmediate(gameObject()); }
    };
    TestWorld w;
    Trace t;
    auto& o = w.object("a");
    o.addComponent<Recorder>(t, "a");
    o.addComponent<SelfDestroyer>();
    Handle<GameObject> h = o;
    w.frame();
    EXPECT_FALSE(h);
    EXPECT_EQ(t.back(), "a.destroy");
    w.frames(2);  // nothing of it is called again
}

TEST(Destruction, ASubtreeGoesAloneAndIsFreedParentsFirst) {
    class Freed : public Component {
    public:
        Freed(Trace& t, std::string tag) : trace(t), tag(std::move(tag)) {}
        // Writes when the memory is released, not when the destroy hook runs, so the trace shows
        // the order of freeing.
        ~Freed() override { trace.push_back(tag); }
        Trace& trace;
        std::string tag;
    };
    // Declared before the world so that they outlive it: components still write here while they
    // are being destroyed.
    Trace freed, kept;
    TestWorld w;
    // The child is made before its parent, so the scene's order is not the subtree's.
    auto& child = w.object("child");
    child.addComponent<Freed>(freed, "child");
    auto& keep = w.object("keep");
    auto& stays = keep.addComponent<Recorder>(kept, "keep");
    auto& parent = w.object("parent");
    parent.addComponent<Freed>(freed, "parent");
    // Hung under the child before the child gets its own parent, so the later move has to carry a
    // whole branch. Creation order is child, parent, grandchild; freeing order must be parent,
    // child, grandchild.
    w.object("grandchild", &child).addComponent<Freed>(freed, "grandchild");
    child.setParent(&parent);
    w.engine().destroy(parent);
    w.frame();
    EXPECT_EQ(freed, (Trace{"parent", "child", "grandchild"}));
    EXPECT_EQ(w.engine().find("child"), nullptr);
    ASSERT_EQ(w.engine().find("keep"), &keep);
    // Read after the frame that freed the branch, so the next frame alone accounts for the one
    // extra update.
    const int updates = stays.updates;
    w.frame();
    EXPECT_EQ(stays.updates, updates + 1);
}

TEST(Destruction, ComponentAloneCanBeDestroyed) {
    TestWorld w;
    Trace t;
    auto& o = w.object("a");
    auto& r = o.addComponent<Recorder>(t, "r");
    w.engine().destroy(r);
    w.frame();
    // Asking the object for the component is still valid: only the component was destroyed.
    EXPECT_EQ(o.getComponent<Recorder>(), nullptr);
    EXPECT_EQ(t.back(), "r.destroy");
}

TEST(Hierarchy, FindByPathAndWorldPoseFollowsParent) {
    TestWorld w;
    auto& root = w.object("Canvas");
    auto& hud = w.object("HUD", &root);
    auto& coins = w.object("Coins", &hud);
    EXPECT_EQ(w.engine().find("Canvas/HUD/Coins"), &coins);
    EXPECT_EQ(root.find("HUD/Coins"), &coins);
    EXPECT_EQ(w.engine().find("Canvas/Nope"), nullptr);
    EXPECT_EQ(coins.path(), "Canvas/HUD/Coins");

    root.transform().setPosition({10, 0, 0});
    root.transform().setRotation(Quat::euler(0, 90, 0));
    hud.transform().setLocalPosition({0, 0, 2});
    // The root's quarter turn takes the local (0, 0, 2) to (2, 0, 0), and its position adds 10,
    // which gives x = 12 and z = 0.
    const Vec3 p = hud.transform().position();
    EXPECT_NEAR(p.x, 12, 1e-4);
    EXPECT_NEAR(p.z, 0, 1e-4);
    hud.setParent(nullptr);  // keeps its world pose
    EXPECT_NEAR(hud.transform().position().x, 12, 1e-4);
}

TEST(Hierarchy, RotateAroundAndLookAt) {
    TestWorld w;
    auto& o = w.object("a");
    o.transform().setPosition({1, 0, 0});
    o.transform().rotateAround({0, 0, 0}, Vec3::up(), 90);
    // A quarter turn about up takes right to backward, so (1, 0, 0) ends at z = -1.
    EXPECT_NEAR(o.transform().position().z, -1, 1e-4);
    o.transform().setPosition({0, 0, 0});
    o.transform().lookAt({0, 0, -5});
    EXPECT_NEAR(o.transform().eulerAngles().y, 180, 1e-3);
}


// Physics tells a script's move by a changed version; a new parent must read as one even when
// its chain has moved less often than the old one.
TEST(Hierarchy, ReparentingWithoutKeepingThePoseChangesTheVersion) {
    TestWorld w;
    auto& moved = w.object("moved");
    // Gives this parent a move that `still` lacks. A version that just summed up the moves along
    // the chain could then come out unchanged after a switch of parent.
    moved.transform().setPosition({5, 0, 0});
    auto& still = w.object("still");
    auto& child = w.object("child", &moved);
    auto& grandchild = w.object("grandchild", &child);
    // The null entry covers the move to no parent at all.
    for (GameObject* target : {&still, static_cast<GameObject*>(nullptr)}) {
        const auto before = child.transform().version();
        // The grandchild's own parent and local pose are untouched; its version has to change
        // because of what happened above it.
        const auto beforeGrandchild = grandchild.transform().version();
        child.setParent(target, false);
        EXPECT_NE(child.transform().version(), before);
        EXPECT_NE(grandchild.transform().version(), beforeGrandchild);
        // Goes back under the first parent, so that the second round starts from the same place.
        child.setParent(&moved, false);
    }
}
TEST(Templates, InstantiateGivesIndependentCopiesWithHooksBeforeReturn) {
    TestWorld w;
    Trace t;
    int built = 0;
    // The builder runs once for each `instantiate` and fills the new object, so every copy gets a
    // recorder and a "Mesh" child of its own.
    Prefab coin{"Coin", [&](GameObject& o) {
                    ++built;
                    o.addComponent<Recorder>(t, "coin");
                    w.engine().createObject("Mesh", &o);
                }};
    auto& parent = w.object("Coins");
    auto& a = w.engine().instantiate(coin, {1, 2, 3}, Quat::identity(), &parent);
    // Checked with no frame in between: awake and enable have run before `instantiate` returned.
    EXPECT_EQ(t, (Trace{"coin.awake", "coin.enable"}));
    auto& b = w.engine().instantiate(coin, {4, 5, 6}, Quat::identity());
    EXPECT_EQ(built, 2);
    EXPECT_NE(a.getComponent<Recorder>(), b.getComponent<Recorder>());
    EXPECT_EQ(a.parent(), &parent);
    EXPECT_EQ(a.transform().position(), (Vec3{1, 2, 3}));
    EXPECT_NE(a.find("Mesh"), nullptr);
}

TEST(Scenes, LoadByNameReplacesObjectsAtFrameEndAndPersistentSurvive) {
    TestWorld w;
    Trace t;
    auto& sm = w.engine().scenes();
    sm.add(0, "Boot", [&](Scene& s) { s.createObject("BootThing"); });
    sm.add(1, "MainMenu", [&](Scene& s) {
        s.createObject("Menu").addComponent<Recorder>(t, "menu");
    });
    w.engine().loadSceneNow(0);
    // Made in the Boot scene and then moved out of it, which is what lets it outlive the load
    // below.
    auto& manager = w.object("Manager");
    w.engine().dontDestroyOnLoad(manager);
    EXPECT_EQ(sm.activeName(), "Boot");
    EXPECT_TRUE(sm.load("MainMenu"));
    EXPECT_NE(w.engine().find("BootThing"), nullptr);  // until the frame ends
    w.frame();
    EXPECT_EQ(sm.activeIndex(), 1);
    EXPECT_EQ(w.engine().find("BootThing"), nullptr);
    EXPECT_NE(w.engine().find("Manager"), nullptr);
    // No "menu.start": the new scene is built at the end of the frame, after that frame's starts.
    EXPECT_EQ(t, (Trace{"menu.awake", "menu.enable"}));
    // An unknown name is reported by the return value and in the log, with no exception.
    EXPECT_FALSE(sm.load("Nowhere"));
    EXPECT_TRUE(w.log().contains("Nowhere"));
}

// Where the active scene was entered from, after each load of a road through the scenes.
TEST(Scenes, CameFromIsTheLastOtherSceneAndSurvivesAReload) {
    TestWorld w;
    auto& sm = w.engine().scenes();
    for (int i = 0; i < 4; ++i) sm.add(i, "S" + std::to_string(i), [](Scene&) {});
    w.engine().loadSceneNow(0);
    // -1 stands for no earlier scene.
    EXPECT_EQ(sm.cameFromIndex(), -1) << "the first scene";
    struct Step {
        int load;
        int cameFrom;
    };
    // Going 0, 2, 3 gives 0 and then 2. The two reloads of 3 must keep 2, where simply remembering
    // the last active scene would give 3.
    for (const Step step : {Step{2, 0}, Step{3, 2}, Step{3, 2}, Step{3, 2}, Step{1, 3},
                            Step{1, 3}, Step{0, 1}}) {
        ASSERT_TRUE(sm.load(step.load));
        w.frame();
        EXPECT_EQ(sm.activeIndex(), step.load);
        EXPECT_EQ(sm.cameFromIndex(), step.cameFrom) << "after loading " << step.load;
    }
}

TEST(Scenes, BackgroundLoadStopsAtNinetyPercentUntilAllowed) {
    TestWorld w;
    auto& sm = w.engine().scenes();
    sm.add(0, "Loading", [](Scene&) {});
    sm.add(4, "GamePlay", [](Scene& s) { s.createObject("City"); });
    w.engine().loadSceneNow(0);
    sm.setBackgroundLoadSeconds(1.0);
    auto op = sm.loadAsync(4);
    // Holds the finished load back, so that its progress rests at 0.9 and the old scene stays
    // active.
    op->allowSceneActivation = false;
    w.seconds(0.5);
    EXPECT_GT(op->progress(), 0.3f);
    EXPECT_LT(op->progress(), 0.9f);
    w.seconds(2);
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(sm.activeIndex(), 0);
    op->allowSceneActivation = true;
    // One frame is enough once permission is given, since the loading itself was finished long
    // before.
    w.frame();
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(sm.activeName(), "GamePlay");
    EXPECT_NE(w.engine().find("City"), nullptr);
}

TEST(Scenes, HooksOfTheOldSceneMayDestroyItsObjects) {
    class DestroysPartner : public Component {
    public:
        GameObject* partner = nullptr;
        Component* partnerComponent = nullptr;
        // Queues destruction from inside a teardown. The two components name each other and share
        // one partner, so whichever goes first, a request hits something that is going away
        // already, and the partner is asked for twice.
        void onDisable() override {
            engine().destroy(*partner);
            engine().destroy(*partnerComponent);
        }
    };
    TestWorld w;
    auto& sm = w.engine().scenes();
    sm.add(0, "A", [](Scene& s) {
        auto& partner = s.createObject("Partner");
        auto& other = s.createObject("Other");
        auto& d = s.createObject("D").addComponent<DestroysPartner>();
        d.partner = &partner;
        d.partnerComponent = &other.addComponent<DestroysPartner>();
        static_cast<DestroysPartner*>(d.partnerComponent)->partner = &partner;
        static_cast<DestroysPartner*>(d.partnerComponent)->partnerComponent = &d;
    });
    sm.add(1, "B", [](Scene&) {});
    w.engine().loadSceneNow(0);
    sm.load(1);
    w.frames(3);  // under ASan: no use of the freed scene's objects
    EXPECT_EQ(sm.activeName(), "B");
}

// A single-instance script destroys its duplicate in awake; whether the duplicate came with a
// scene load or was made between frames, it must never start, update or be found.
TEST(Destruction, AnObjectDestroyedInAwakeNeverStartsOrUpdates) {
    class Duplicate : public Recorder {
    public:
        using Recorder::Recorder;
        // Records first and then destroys its object. The destruction waits for the end of a
        // frame, so the enable hook still follows and shows in the trace.
        void awake() override {
            Recorder::awake();
            engine().destroy(gameObject());
        }
        // Written to the trace here, unlike the counting of the base class, so a single stray call
        // breaks the exact comparison at the end.
        void update() override { trace.push_back(tag + ".update"); }
        void lateUpdate() override { trace.push_back(tag + ".lateUpdate"); }
    };
    enum class Made { ByLoadAtFrameEnd, ByLoadNow, BetweenFrames };
    for (Made made : {Made::ByLoadAtFrameEnd, Made::ByLoadNow, Made::BetweenFrames}) {
        SCOPED_TRACE(static_cast<int>(made));
        TestWorld w;
        Trace t;
        auto& sm = w.engine().scenes();
        sm.add(0, "Empty", [](Scene&) {});
        sm.add(1, "Menu",
               [&](Scene& s) { s.createObject("Manager").addComponent<Duplicate>(t, "dup"); });
        w.engine().loadSceneNow(0);
        if (made == Made::ByLoadAtFrameEnd) {
            sm.load(1);
            // The scene is built at the end of this frame, and its object asks for destruction in
            // that same stretch. It must be gone when the frame returns, not one frame later.
            w.frame();
            EXPECT_EQ(w.engine().find("Manager"), nullptr) << "gone with the frame that loaded it";
        } else if (made == Made::ByLoadNow) {
            w.engine().loadSceneNow(1);
        } else {
            w.object("Manager").addComponent<Duplicate>(t, "dup");
        }
        w.frames(2);
        EXPECT_EQ(w.engine().find("Manager"), nullptr);
        // The same trace for all three ways in: enabled and disabled again, but with no start and
        // no update.
        EXPECT_EQ(t, (Trace{"dup.awake", "dup.enable", "dup.disable", "dup.destroy"}));
    }
}

// A showroom model handed to a persistent holder lives in the holder's scene from then on, and
// an object of the persistent scene handed to a scene object goes with that scene.
TEST(Scenes, AnObjectMovesToItsNewParentsScene) {
    TestWorld w;
    Trace t;
    auto& sm = w.engine().scenes();
    sm.add(0, "Showroom", [&](Scene& s) {
        s.createObject("Model").addComponent<Recorder>(t, "model");
        s.createObject("Stand");
    });
    sm.add(1, "Garage", [](Scene&) {});
    w.engine().loadSceneNow(0);
    auto& holder = w.object("Holder");
    w.engine().dontDestroyOnLoad(holder);
    auto& badge = w.object("Badge");
    w.engine().dontDestroyOnLoad(badge);
    badge.addComponent<Recorder>(t, "badge");

    GameObject& model = *w.engine().find("Model");
    // Added while Model is still in the showroom, so moving Model has to take its child to the
    // other scene too.
    w.object("Wheel", &model);
    model.setParent(&holder);
    badge.setParent(w.engine().find("Stand"));
    EXPECT_EQ(&model.scene(), &w.engine().persistentScene());
    EXPECT_EQ(&model.find("Wheel")->scene(), &w.engine().persistentScene());
    EXPECT_EQ(&badge.scene(), &w.engine().activeScene());
    auto* recorder = model.getComponent<Recorder>();
    w.frame();
    // Taken after a frame has started both recorders; the trace is cleared next, so it shows only
    // what the load does.
    const int updates = recorder->updates;
    t.clear();

    Handle<GameObject> hm = model, hb = badge;
    sm.load(1);
    // The first frame ends with the load and the second runs in the new scene. The model updates
    // in both, hence the + 2 below.
    w.frames(2);
    ASSERT_TRUE(hm);
    EXPECT_FALSE(hb);
    // There is no entry for the model: it was neither switched off nor destroyed on the way.
    EXPECT_EQ(t, (Trace{"badge.disable", "badge.destroy"}));
    ASSERT_EQ(holder.children().size(), 1u);  // under ASan: no read of a freed child
    EXPECT_EQ(holder.children()[0]->name(), "Model");
    EXPECT_EQ(w.engine().find("Holder/Model/Wheel")->name(), "Wheel");
    EXPECT_EQ(recorder->updates, updates + 2);
}

// A destroy hook that gives its own object another component: the walk of the components must
// survive the list growing, and the newcomer goes with the object, hooks and all.
TEST(Destruction, AComponentAddedByADestroyHookIsDestroyedWithItsObject) {
    enum class Hook { Disable, Destroy };
    class Grows : public Component {
    public:
        Grows(Trace& t, Hook h) : trace(t), hook(h) {}
        void onDisable() override {
            if (hook == Hook::Disable) grow();
        }
        void onDestroy() override {
            if (hook == Hook::Destroy) grow();
        }
        // `addComponent` runs awake and enable at once, so the newcomer is fully live in the
        // middle of its object's teardown and needs its own disable and destroy.
        void grow() { added = &gameObject().addComponent<Recorder>(trace, "late"); }
        Trace& trace;
        Hook hook;
        Handle<Recorder> added;
    };
    for (Hook hook : {Hook::Disable, Hook::Destroy})
        for (bool immediate : {false, true}) {
            SCOPED_TRACE(std::to_string(static_cast<int>(hook)) + (immediate ? " now" : " queued"));
            TestWorld w;
            Trace t;
            auto& o = w.object("a");
            auto& g = o.addComponent<Grows>(t, hook);
            w.frame();
            Handle<Grows> hg = g;
            if (immediate)
                w.engine().destroyImmediate(o);
            else
                w.engine().destroy(o);
            w.frames(2);
            EXPECT_FALSE(hg);
            // The same for both hooks and both ways of destroying. No "late.start": the newcomer
            // is gone before a frame could start it.
            EXPECT_EQ(t, (Trace{"late.awake", "late.enable", "late.disable", "late.destroy"}));
        }
}

// A loading screen's background load that another load overtook must not replace the scene
// that load brought.
TEST(Scenes, ABackgroundLoadIsDroppedOnceAnotherLoadReplacedTheSceneThatAskedForIt) {
    for (bool sameFrame : {false, true}) {
        SCOPED_TRACE(sameFrame);
        TestWorld w;
        auto& sm = w.engine().scenes();
        sm.add(0, "Loading", [](Scene&) {});
        sm.add(1, "MainMenu", [](Scene&) {});
        sm.add(4, "GamePlay", [](Scene&) {});
        w.engine().loadSceneNow(0);
        sm.setBackgroundLoadSeconds(0.2);
        auto op = sm.loadAsync(4);
        op->allowSceneActivation = false;
        // Longer than the 0.2 s the load needs, so it is complete and waits only for permission.
        w.seconds(0.5);
        // Allowed in the very frame the other load is asked for, or only after it happened.
        if (sameFrame) op->allowSceneActivation = true;
        // With `sameFrame`, both loads could now take effect in the next frame, and the explicit
        // one must win.
        sm.load(1);
        w.frame();
        EXPECT_EQ(sm.activeName(), "MainMenu");
        // Permission that comes after the scene was replaced must not revive the old load, even
        // with a full second to act.
        op->allowSceneActivation = true;
        w.seconds(1);
        EXPECT_EQ(sm.activeName(), "MainMenu");
        // A dropped load stays unfinished and does not report itself as done.
        EXPECT_FALSE(op->isDone());
    }
}
