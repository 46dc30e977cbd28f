// World poses are kept between reads; every change of a transform or of anything above it must
// show in what is read next, and listeners hear the first change after each read.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TransformListener.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using testing_support::TestWorld;

namespace {

// Positions pass through float rotations and scales, so they are compared within a small tolerance
// and not exactly.
void expectNear(Vec3 a, Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

struct Counter final : TransformListener {
    void transformChanged(Transform&) override { ++heard; }
    int heard = 0;
};

// grand > parent > child, each read once so that every world pose is kept.
struct Chain {
    // Must stay the first member: the references below are initialised from it in declaration
    // order.
    TestWorld w;
    GameObject& grand = w.object("grand");
    GameObject& parent = w.object("parent", &grand);
    GameObject& child = w.object("child", &parent);
    GameObject& other = w.object("other");
    // Puts the child at (10, 0, 0) + (0, 5, 0) + (1, 0, 0) = (11, 5, 0) in the world, the position
    // from which the expected values in the cases follow.
    Chain() {
        grand.transform().setPosition({10, 0, 0});
        parent.transform().setLocalPosition({0, 5, 0});
        child.transform().setLocalPosition({1, 0, 0});
        other.transform().setPosition({0, 0, -7});
        read();
    }
    void read() {
        // The results are dropped on purpose; reading is what makes each transform keep its world
        // pose.
        for (GameObject* o : {&grand, &parent, &child, &other}) o->transform().position();
    }
};

}  // namespace

TEST(TransformCache, EveryChangeAboveShowsInTheNextRead) {
    struct Case {
        const char* what;
        std::function<void(Chain&)> change;
        Vec3 childPosition;
        Vec3 childScale;
        // Only the case that changes nothing turns this off: there the version must stay the same,
        // so that reading alone does not count as a change.
        bool versionGrows = true;
    };
    // The rotation case: seen from the grandparent the child sits at (1, 5, 0). A quarter turn
    // about y takes x to -z, giving (0, 5, -1), and adding (10, 0, 0) gives (10, 5, -1).
    const Case cases[] = {
        {"nothing", [](Chain&) {}, {11, 5, 0}, {1, 1, 1}, false},
        {"own position", [](Chain& c) { c.child.transform().setLocalPosition({2, 0, 0}); },
         {12, 5, 0}, {1, 1, 1}},
        {"parent position", [](Chain& c) { c.parent.transform().setLocalPosition({0, 6, 0}); },
         {11, 6, 0}, {1, 1, 1}},
        {"grandparent position", [](Chain& c) { c.grand.transform().translate({0, 0, 3}); },
         {11, 5, 3}, {1, 1, 1}},
        {"grandparent rotation",
         [](Chain& c) { c.grand.transform().setRotation(Quat::euler({0, 90, 0})); },
         {10, 5, -1}, {1, 1, 1}},
        {"parent scale", [](Chain& c) { c.parent.transform().setLocalScale({2, 2, 2}); },
         {12, 5, 0}, {2, 2, 2}},
        {"grandparent scale after the parent's was read",
         [](Chain& c) {
             c.parent.transform().setLocalScale({2, 1, 1});
             // This read refreshes the parent between two changes, and the later change above it
             // must still reach the child. The position becomes x = 10 + 2 * 1 = 12 and y = 3 * 5
             // = 15.
             c.parent.transform().lossyScale();
             c.grand.transform().setLocalScale({1, 3, 1});
         },
         {12, 15, 0}, {2, 3, 1}},
        {"new parent, pose kept", [](Chain& c) { c.child.setParent(&c.other); }, {11, 5, 0},
         {1, 1, 1}},
        {"new parent, local pose kept", [](Chain& c) { c.child.setParent(&c.other, false); },
         {1, 0, -7}, {1, 1, 1}},
        {"parent moved after the child moved to it",
         [](Chain& c) {
             c.child.setParent(&c.other, false);
             // Makes the pose under the new parent current, (1, 0, -7), so the move that follows
             // has a kept value to invalidate.
             c.child.transform().position();
             c.other.transform().setPosition({0, 0, 0});
         },
         {1, 0, 0}, {1, 1, 1}},
        {"made a root, local pose kept", [](Chain& c) { c.child.setParent(nullptr, false); },
         {1, 0, 0}, {1, 1, 1}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // A new chain for each case, with all poses already read, keeps one change from leaking
        // into the next.
        Chain c;
        const std::uint64_t before = c.child.transform().version();
        k.change(c);
        expectNear(c.child.transform().position(), k.childPosition);
        expectNear(c.child.transform().lossyScale(), k.childScale);
        if (k.versionGrows)
            EXPECT_GT(c.child.transform().version(), before);
        else
            EXPECT_EQ(c.child.transform().version(), before);
    }
}

TEST(TransformCache, AListenerHearsTheFirstChangeAfterEachRead) {
    Chain c;
    Counter near, far;
    c.child.transform().listen(near);
    c.other.transform().listen(far);

    c.grand.transform().translate({1, 0, 0});
    c.parent.transform().translate({1, 0, 0});
    EXPECT_EQ(near.heard, 1) << "nothing read since the first change";
    // Asking for the version counts as a read, so the next change is announced again.
    c.child.transform().version();
    c.grand.transform().translate({1, 0, 0});
    EXPECT_EQ(near.heard, 2);

    // Moved under another parent, it hears that parent's moves and no longer the old one's.
    c.child.transform().position();
    c.child.setParent(&c.other);
    EXPECT_EQ(near.heard, 3);
    // Read again so that the listener is due to hear the next change; its silence after the
    // grandparent moves then proves the old link is gone.
    c.child.transform().position();
    c.grand.transform().translate({1, 0, 0});
    EXPECT_EQ(near.heard, 3);
    c.other.transform().translate({0, 1, 0});
    EXPECT_EQ(near.heard, 4);
    // The other object has itself moved just once so far; gaining a child does not count as a
    // change of its own pose.
    EXPECT_EQ(far.heard, 1);

    c.child.transform().unlisten(near);
    // The read would normally make the next change audible, so the unchanged count is due to
    // unlisten alone.
    c.child.transform().position();
    c.other.transform().translate({0, 1, 0});
    EXPECT_EQ(near.heard, 4);
}

TEST(TransformCache, ListeningToAStaleTransformStillHearsItsNextChange) {
    TestWorld w;
    GameObject& parent = w.object("parent");
    GameObject& child = w.object("child", &parent);
    parent.transform().setPosition({1, 2, 3});  // nothing read yet: both stale
    Counter counter;
    // Changes are announced only once until the next read, so starting to listen to a stale
    // transform must not leave it silent for want of one.
    child.transform().listen(counter);
    parent.transform().setPosition({0, 0, 0});
    EXPECT_EQ(counter.heard, 1);
    child.transform().unlisten(counter);
}
