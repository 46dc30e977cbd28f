/*
 * Runs small physics scenes and compares the trigger and collision reports that components receive
 * with the expected ones. A test builds its objects, attaches a ReportRecorder to each listener,
 * advances the world with steps() and then reads the recorder: changes() for enters and exits,
 * count() for stays. Some listeners act from inside a report, hiding or destroying objects or
 * adding components, which pins down what the rest of that step still delivers. A recorder holds
 * only what arrives after it was added, so it normally goes on before the first step.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/ContactHook.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics3D.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/engine/physics/PhysicsTestScene.h"

namespace {

using engine::Collider;
using engine::GameObject;
using engine::Rigidbody;
using engine::Vec3;
using physics_test::PhysicsScene;
using physics_test::ReportRecorder;
using Strings = std::vector<std::string>;

// Runs a callback from a report, the way game scripts react to contacts.
class OnTriggerEnter : public engine::Component {
public:
    explicit OnTriggerEnter(std::function<void(Collider&)> f) : f_(std::move(f)) {}
    // The callback runs in the middle of report delivery and may destroy the object `other`
    // belongs to, so nothing here touches `other` after the call. An empty std::function would
    // throw.
    void onTriggerEnter(Collider& other) override { f_(other); }

private:
    std::function<void(Collider&)> f_;
};

// Overrides a report hook out of reach, or through a class between: both still hear.
class PrivateStay : public engine::Component {
public:
    int stays = 0;

private:
    void onCollisionStay(const engine::Collision&) override { ++stays; }
};
class EnterBase : public engine::Component {
public:
    void onTriggerEnter(Collider&) override { ++enters; }
    int enters = 0;
};
class EnterDerived : public EnterBase {};

// On its first collision, gives another object a recorder.
class GivesARecorder : public engine::Component {
public:
    explicit GivesARecorder(GameObject& to) : to_(to) {}
    void onCollisionEnter(const engine::Collision&) override {
        // The guard keeps it to one recorder however many collisions follow. `given` stays null
        // until the first, so tests assert on it before reading entries.
        if (!given) given = &to_.addComponent<ReportRecorder>();
    }
    ReportRecorder* given = nullptr;

private:
    // Held by reference: the target has to outlive the reports this component handles.
    GameObject& to_;
};

// After some stays of its own, gives another object a recorder, noting the frame.
class GivesOnStay : public engine::Component {
public:
    explicit GivesOnStay(GameObject& to) : to_(to) {}
    void onCollisionStay(const engine::Collision&) override {
        // The first 19 stays only count; the 20th falls through and adds the recorder. From then
        // on `given` is set, so the counter stops at 20.
        if (given || ++stays < 20) return;
        given = &to_.addComponent<ReportRecorder>();
        // Kept so that the test can compare it with the frame of the new recorder's first entry.
        frame = engine().time().frameCount();
    }
    ReportRecorder* given = nullptr;
    long frame = -1;
    int stays = 0;

private:
    GameObject& to_;
};

// Motion here is easiest to read in steps: a step is 0.02 s, so a mover at 5 m/s advances 0.1 m in
// each.
class ContactReportTest : public PhysicsScene {
protected:
    // A 2 m static trigger at the origin.
    GameObject& zone() { return trigger("Zone", {0, 0, 0}, {2, 2, 2}); }

    // A 0.5 m box with no gravity, placed at x and sliding along +X at `speed`.
    GameObject& mover(float x, float speed, const std::string& name = "Mover") {
        GameObject& m = box(name, {x, 0, 0}, {0.5f, 0.5f, 0.5f});
        auto& rb = *m.getComponent<Rigidbody>();
        // Without gravity the mover stays on the line y = 0 and crosses the zone through its
        // middle at a steady speed.
        rb.setUseGravity(false);
        rb.setVelocity({speed, 0, 0});
        return m;
    }
};

TEST_F(ContactReportTest, TriggerIsEnteredStayedInOncePerStepAndLeft) {
    auto& z = zone();
    auto& zr = record(z);
    auto& m = mover(-3, 5);
    auto& mr = record(m);
    steps(60);  // 6 m at 5 m/s: through the zone and out

    EXPECT_EQ(zr.changes(), (Strings{"trigger-enter Mover", "trigger-exit Mover"}));
    EXPECT_EQ(mr.changes(), (Strings{"trigger-enter Zone", "trigger-exit Zone"}));
    // Overlap lasts while the 0.5 m box crosses 2 m + 0.5 m: 2.5 m at 0.1 m a step.
    const int stays = zr.count("trigger-stay Mover");
    // The mover's centre enters at x = -1.25 and leaves at 1.25, about 25 steps. The margin allows
    // for the step that reports the enter and for contact found slightly early or late.
    EXPECT_GE(stays, 23);
    EXPECT_LE(stays, 26);
    EXPECT_EQ(mr.count("trigger-stay Zone"), stays);
    for (std::size_t i = 1; i < zr.entries.size(); ++i)
        EXPECT_LT(zr.entries[i - 1].frame, zr.entries[i].frame) << "one report per step";
}

// Neither side has a rigidbody, so the pair is not reported at all, not even as a stay, although
// the post sits in the middle of the zone.
TEST_F(ContactReportTest, StaticColliderInsideStaticTriggerNeverReports) {
    auto& z = zone();
    auto& zr = record(z);
    box("Post", {0, 0, 0}, {0.5f, 0.5f, 0.5f}, /*body=*/false);
    steps(5);
    EXPECT_TRUE(zr.entries.empty());
}

TEST_F(ContactReportTest, KinematicBodyEntersAStaticTrigger) {
    auto& z = zone();
    auto& zr = record(z);
    auto& k = box("Lift", {0, 5, 0});
    k.getComponent<Rigidbody>()->setKinematic(true);
    // These steps run with the lift well above the zone, whose top is at y = 1, so the enter can
    // only come from the move that follows.
    steps(2);
    // A kinematic body is placed through its transform and gets no velocity, so the enter and exit
    // must be found from its position alone.
    k.transform().setPosition({0, 0.5f, 0});
    steps(2);
    k.transform().setPosition({0, 5, 0});
    steps(2);
    EXPECT_EQ(zr.changes(), (Strings{"trigger-enter Lift", "trigger-exit Lift"}));
}

TEST_F(ContactReportTest, ContactBeginsBetweenTwoSolidsOnBothSides) {
    auto& g = ground();
    auto& gr = record(g);
    auto& b = box("Box", {0, 1.5f, 0});
    auto& br = record(b);
    steps(60);

    EXPECT_EQ(br.changes(), (Strings{"collision-enter Ground"}));
    EXPECT_EQ(gr.changes(), (Strings{"collision-enter Box"}));
    EXPECT_GT(br.count("collision-stay Ground"), 10);

    // Each side's Collision describes the other party: the box is told of the ground's object,
    // collider and missing rigidbody.
    const engine::Collision& seenByBox = br.lastCollision;
    EXPECT_EQ(seenByBox.gameObject, &g);
    EXPECT_EQ(seenByBox.rigidbody, nullptr);  // the ground is static
    EXPECT_EQ(seenByBox.collider, g.getComponent<engine::BoxCollider>());
    EXPECT_NEAR(seenByBox.normal.y, 1.0f, 1e-3f);   // from the ground toward the box
    EXPECT_GT(seenByBox.relativeVelocity.y, 3.0f);  // the ground rushing up at it
    EXPECT_NEAR(seenByBox.point.y, 0.0f, 0.05f);

    // The same contact from the other side: normal and relative velocity change sign, and the
    // rigidbody is now the box's.
    const engine::Collision& seenByGround = gr.lastCollision;
    EXPECT_EQ(seenByGround.rigidbody, b.getComponent<Rigidbody>());
    EXPECT_NEAR(seenByGround.normal.y, -1.0f, 1e-3f);
    EXPECT_LT(seenByGround.relativeVelocity.y, -3.0f);
}

TEST_F(ContactReportTest, ReportHooksAreFoundWhereverTheyAreDeclared) {
    using engine::ContactHook;
    const std::vector<ContactHook> all{
        ContactHook::CollisionEnter, ContactHook::CollisionStay,  ContactHook::CollisionExit,
        ContactHook::TriggerEnter,   ContactHook::TriggerStay,    ContactHook::TriggerExit,
        ContactHook::TriggerEnter2D, ContactHook::TriggerExit2D,  ContactHook::CollisionEnter2D};
    auto& o = w.object("Hooks");
    // Pairs a component with exactly the hooks it should report. The collider's empty list checks
    // that the base class's own do-nothing hooks do not count.
    struct Row {
        const engine::Component& c;
        std::vector<ContactHook> hooks;
    };
    const Row rows[] = {
        {o.addComponent<ReportRecorder>(), all},
        {o.addComponent<PrivateStay>(), {ContactHook::CollisionStay}},
        {o.addComponent<EnterDerived>(), {ContactHook::TriggerEnter}},
        {o.addComponent<engine::BoxCollider>(), {}},
    };
    // Every hook is asked of every component, so a wrong yes fails as surely as a missing one:
    // PrivateStay must answer yes to CollisionStay and no to the other eight.
    for (const Row& r : rows)
        for (ContactHook h : all)
            EXPECT_EQ(r.c.hasContactHook(h),
                      std::find(r.hooks.begin(), r.hooks.end(), h) != r.hooks.end())
                << typeid(r.c).name() << " hook " << engine::bitOf(h);

    // The second half checks that hooks found this way are also called in a running scene.
    auto& g = ground();
    auto& b = box("Box", {0, 0.5f, 0});
    auto& stay = b.addComponent<PrivateStay>();
    auto& z = zone();
    auto& enter = z.addComponent<EnterDerived>();
    mover(-3, 5);
    steps(10);
    EXPECT_GT(stay.stays, 5);
    // The one enter comes from Box, which starts inside the zone. The mover covers only 10 * 0.1 =
    // 1 m, from x = -3 to -2, and does not reach the zone's edge at x = -1.
    EXPECT_EQ(enter.enters, 1);
    EXPECT_FALSE(g.hasContactHook(ContactHook::CollisionEnter));  // only colliders there
}

TEST_F(ContactReportTest, ListenerGivenToTheBodyByThePartHearsTheSameReport) {
    ground();
    auto& car = w.object("Car");
    car.transform().setPosition({0, 0.5f, 0});
    car.addComponent<Rigidbody>();
    auto& part = w.object("Part", &car);
    part.addComponent<engine::BoxCollider>();
    // The collider is on the part and the rigidbody on the car, so one contact is reported to
    // both. The part's handler adds the car's recorder while that report is being delivered.
    auto& giver = part.addComponent<GivesARecorder>(car);
    steps(5);
    ASSERT_NE(giver.given, nullptr);
    ASSERT_FALSE(giver.given->entries.empty());
    // An enter as the first entry means the car's listeners were looked up after the part's
    // handler ran. Had they been gathered beforehand, the recorder would start with a stay.
    EXPECT_EQ(giver.given->entries.front().text, "collision-enter Ground");
}

TEST_F(ContactReportTest, ListenerGivenByAnEarlierReportHearsALaterOneOfTheSameStep) {
    ground();
    auto& first = box("First", {0, 0.5f, 0});
    auto& second = box("Second", {3, 0.6f, 0});  // lands a little later: its pair comes after
    auto& giver = first.addComponent<GivesOnStay>(second);
    // Forty steps leave room for the 20 stays the giver waits for, by which time Second has landed
    // as well.
    steps(40);
    ASSERT_NE(giver.given, nullptr);
    ASSERT_FALSE(giver.given->entries.empty());
    // Second touched down long before the recorder existed, so the first thing it hears is a stay
    // and not an enter.
    EXPECT_EQ(giver.given->entries.front().text, "collision-stay Ground");
    // Equal frames show that the new listener was served by a pair handled later in the same step,
    // not in the next one.
    EXPECT_EQ(giver.given->entries.front().frame, giver.frame);
}

TEST_F(ContactReportTest, CollisionEndsWhenTheBodyIsLifted) {
    auto& g = ground();
    auto& gr = record(g);
    auto& b = box("Box", {0, 0.5f, 0});
    steps(5);
    // Starts at rest on the ground, then leaves it at 5 m/s; ten steps are 0.2 s, enough to break
    // contact but not to land again.
    b.getComponent<Rigidbody>()->setVelocity({0, 5, 0});
    steps(10);
    EXPECT_EQ(gr.changes(), (Strings{"collision-enter Box", "collision-exit Box"}));
}

TEST_F(ContactReportTest, LayerMatrixSuppressesContactsAndTriggers) {
    physics().setLayerCollision(8, 9, false);
    auto& g = ground();
    g.setLayer(9);
    auto& gr = record(g);
    auto& b = box("Ghost", {0, 1, 0});
    b.setLayer(8);
    steps(40);
    // The fall proves that the solid contact itself was dropped; an empty recorder alone would not
    // show that.
    EXPECT_LT(b.transform().position().y, -1.0f);  // fell through
    EXPECT_TRUE(gr.entries.empty());

    auto& z = zone();
    z.setLayer(9);
    auto& zr = record(z);
    auto& m = mover(-3, 5);
    m.setLayer(8);
    // Sixty steps carry the mover 6 m, right through the zone, so the silence comes from the layer
    // matrix and not from a miss.
    steps(60);
    EXPECT_TRUE(zr.entries.empty());

    // Other layers still meet.
    mover(-3, 5, "Visitor");
    // The visitor keeps its default layer and takes the same path, which shows that the zone still
    // reports to others.
    steps(60);
    EXPECT_EQ(zr.changes(), (Strings{"trigger-enter Visitor", "trigger-exit Visitor"}));
}

TEST_F(ContactReportTest, LayerCollisionCanBeSwitchedBackOnWhileTouching) {
    auto& z = zone();
    z.setLayer(3);
    auto& zr = record(z);
    physics().setLayerCollision(3, 4, false);
    // Speed 0 inside the zone: nothing moves during the test, so only the matrix can change the
    // outcome.
    auto& m = mover(0, 0);
    m.setLayer(4);
    steps(3);
    EXPECT_TRUE(zr.entries.empty());
    physics().setLayerCollision(3, 4, true);
    // One step has to be enough: a pair that was filtered out must be looked at again even though
    // neither object has moved.
    steps(1);
    EXPECT_EQ(zr.changes(), (Strings{"trigger-enter Mover"}));
}

// Hiding, disabling or destroying one side while the pair overlaps.
struct LeaveCase {
    // Becomes the suffix of the generated test name, so it must be unique and made of letters and
    // digits.
    const char* name;
    std::function<void(engine::Engine&, GameObject& mover)> leave;
    Strings zoneSees;   // after the enter
    bool moverRemains;  // its recorder can still be read
    Strings moverSees;  // after the enter
};

class LeaveInsideTriggerTest : public ContactReportTest,
                               public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(LeaveInsideTriggerTest, ReportsOnlyAboutWhatStillExists) {
    const LeaveCase& c = GetParam();
    auto& z = zone();
    auto& zr = record(z);
    auto& m = mover(0, 0);
    auto& mr = record(m);
    steps(3);
    // An assertion that stops the test, because the erase below needs at least one element; the
    // enter is the one it removes.
    ASSERT_EQ(zr.changes(), (Strings{"trigger-enter Mover"}));
    c.leave(w.engine(), m);
    steps(3);
    Strings zoneAfter = zr.changes();
    zoneAfter.erase(zoneAfter.begin());
    EXPECT_EQ(zoneAfter, c.zoneSees);
    // A destroyed mover takes its recorder along, leaving `mr` dangling, so it must not be read
    // past this point.
    if (!c.moverRemains) return;
    Strings moverAfter = mr.changes();
    moverAfter.erase(moverAfter.begin());
    EXPECT_EQ(moverAfter, c.moverSees);
}

// Hiding tells only the zone, since a hidden object hears nothing. Disabling just the collider
// leaves the mover active, so both sides get an exit. Destroying the mover, deferred or at once,
// gives the zone no exit at all.
INSTANTIATE_TEST_SUITE_P(
    Cases, LeaveInsideTriggerTest,
    ::testing::Values(
        LeaveCase{"Hidden",
                  [](engine::Engine&, GameObject& m) { m.setActive(false); },
                  {"trigger-exit Mover"},
                  true,
                  {}},
        LeaveCase{"ColliderDisabled",
                  [](engine::Engine&, GameObject& m) {
                      m.getComponent<engine::BoxCollider>()->setEnabled(false);
                  },
                  {"trigger-exit Mover"},
                  true,
                  {"trigger-exit Zone"}},
        LeaveCase{
            "Destroyed", [](engine::Engine& e, GameObject& m) { e.destroy(m); }, {}, false, {}},
        LeaveCase{"DestroyedAtOnce",
                  [](engine::Engine& e, GameObject& m) { e.destroyImmediate(m); },
                  {},
                  false,
                  {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ContactReportTest, HiddenObjectReentersWhenShownAgain) {
    auto& z = zone();
    auto& zr = record(z);
    auto& m = mover(0, 0);
    auto& mr = record(m);
    steps(3);
    m.setActive(false);
    steps(3);
    m.setActive(true);
    steps(3);
    EXPECT_EQ(zr.changes(),
              (Strings{"trigger-enter Mover", "trigger-exit Mover", "trigger-enter Mover"}));
    // Two enters in a row with no exit between: the mover was hidden when the overlap ended. Game
    // code that counts enters against exits has to allow for this.
    EXPECT_EQ(mr.changes(), (Strings{"trigger-enter Zone", "trigger-enter Zone"}));
}

TEST_F(ContactReportTest, HandlerDestroyingTheOtherSideAtOnceIsSafe) {
    auto& z = zone();
    auto& zr = record(z);
    // destroyImmediate removes the visitor while its report is still being delivered, so the
    // delivery must check that the other side exists before going on to it.
    z.addComponent<OnTriggerEnter>(
        [this](Collider& other) { w.engine().destroyImmediate(other.gameObject()); });
    // Both visitors overlap the zone from the start, so the second pair is still to be reported
    // when the first visitor disappears.
    record(mover(0, 0, "A"));
    record(mover(0, 0, "B"));
    steps(5);
    // Each visitor was seen once by the zone and was gone before its own side heard of it.
    Strings seen = zr.changes();
    // Which visitor is reported first is not part of this test, so the order is removed before
    // comparing.
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(seen, (Strings{"trigger-enter A", "trigger-enter B"}));
    EXPECT_TRUE(w.engine().findAllNamed("A").empty());
}

TEST_F(ContactReportTest, HandlerHidingTheTriggerGivesTheVisitorAnExit) {
    // A coin: the car's handler hides it; the car hears it left.
    auto& coin = zone();
    record(coin);
    auto& car = mover(-2, 5, "Car");
    auto& carReports = record(car);
    car.addComponent<OnTriggerEnter>([](Collider& other) { other.gameObject().setActive(false); });
    // After 20 steps the car has moved 2 m, to x = 0, still within the volume the zone covered.
    // The exit therefore comes from hiding the zone and not from driving out of it.
    steps(20);
    EXPECT_EQ(carReports.changes(), (Strings{"trigger-enter Zone", "trigger-exit Zone"}));
    EXPECT_FALSE(coin.activeSelf());
}

TEST_F(ContactReportTest, TriggerDestroyedUnderAVisitorIsForgotten) {
    auto& z = zone();
    auto& m = mover(0, 0);
    auto& mr = record(m);
    steps(3);
    w.engine().destroy(z);
    steps(3);
    // A destroyed trigger leaves no exit behind, unlike a hidden one, so a visitor cannot rely on
    // an exit to undo what its enter did.
    EXPECT_EQ(mr.changes(), (Strings{"trigger-enter Zone"}));
}

TEST_F(ContactReportTest, CompoundReportsToThePartAndToTheBody) {
    auto& car = w.object("Car");
    car.transform().setPosition({-3, 0, 0});
    auto& rb = car.addComponent<Rigidbody>();
    rb.setUseGravity(false);
    rb.setVelocity({5, 0, 0});
    auto& carReports = record(car);
    auto& side = w.object("SideVolume", &car);
    side.transform().setLocalPosition({0, 0, 0});
    // The body has no collider of its own; its only shape is on the child. The report must reach
    // the child, which owns the shape, and the car, which owns the rigidbody.
    auto& sideBox = side.addComponent<engine::BoxCollider>();
    sideBox.setSize({0.5f, 0.5f, 0.5f});
    sideBox.setTrigger(true);
    auto& sideReports = record(side);
    auto& z = box("Wall", {0, 0, 0}, {2, 2, 2}, /*body=*/false);
    // Both sides are now triggers, so this also shows that two triggers report each other when one
    // of them belongs to a body.
    z.getComponent<engine::BoxCollider>()->setTrigger(true);
    steps(60);
    EXPECT_EQ(sideReports.changes(), (Strings{"trigger-enter Wall", "trigger-exit Wall"}));
    EXPECT_EQ(carReports.changes(), (Strings{"trigger-enter Wall", "trigger-exit Wall"}));
    EXPECT_EQ(sideBox.attachedRigidbody(), &rb);
}

TEST_F(ContactReportTest, TriggerUnderABodyIgnoresItsOwnBody) {
    auto& car = box("Car", {0, 5, 0}, {2, 1, 4});
    car.getComponent<Rigidbody>()->setUseGravity(false);
    auto& left = w.object("Left", &car);
    auto& vol = left.addComponent<engine::BoxCollider>();
    // The volume is 3 m wide around the car's 2 m box, so the two overlap in every step and
    // silence can only mean that the pair is ignored.
    vol.setSize({3, 1, 1});  // overlaps the car's own box
    vol.setTrigger(true);
    auto& lr = record(left);
    steps(5);
    EXPECT_TRUE(lr.entries.empty());
}

TEST_F(ContactReportTest, ReportsComeInTheSameOrderOnEveryRun) {
    auto run = [] {
        testing_support::TestWorld world;
        // This world is built without the fixture, so the frame length is set by hand, before any
        // frame runs.
        world.frameSeconds = 0.02;
        auto& z = world.object("Zone");
        auto& zc = z.addComponent<engine::BoxCollider>();
        zc.setSize({4, 4, 4});
        zc.setTrigger(true);
        auto& zr = z.addComponent<ReportRecorder>();
        for (int i = 0; i < 6; ++i) {
            auto& m = world.object("M" + std::to_string(i));
            // Centres are 0.3 m apart and the radius is 0.2 m, so neighbours start overlapping and
            // push each other as they travel. The order of reports then depends on the solver
            // repeating itself too.
            m.transform().setPosition({-4.0f - 0.3f * static_cast<float>(i), 0, 0});
            auto& rb = m.addComponent<Rigidbody>();
            rb.setUseGravity(false);
            rb.setVelocity({6, 0, 0});
            m.addComponent<engine::SphereCollider>().setRadius(0.2f);
        }
        world.frames(80);
        Strings out;
        // The frame is part of the text, so a report that keeps its place but comes a step later
        // also counts as a difference. The strings are copied out before the world is destroyed.
        for (const auto& e : zr.entries) out.push_back(e.text + "@" + std::to_string(e.frame));
        return out;
    };
    const Strings first = run();
    int enters = 0;
    // rfind with position 0 tests for the prefix only, and the comparison adds 1 or 0.
    for (const auto& e : first) enters += e.rfind("trigger-enter", 0) == 0;
    // Guards the comparison below, which two empty runs would also pass.
    EXPECT_EQ(enters, 6);
    EXPECT_EQ(run(), first);
}

}  // namespace
