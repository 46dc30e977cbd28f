/*
 * Checks that the follow camera stands behind and above its target, eases round when the target
 * turns, and keeps its distance as the target walks. Placement happens in the frame step, so the
 * tests move the target first, step the world and then measure.
 */
#include "packages/character/FollowCamera.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using character::FollowCamera;

namespace {

class FollowCameraTest : public ::testing::Test {
protected:
    FollowCameraTest() {
        target = &w.object("Player");
        cam = &w.object("PlayerCamera").addComponent<FollowCamera>();
        cam->setTarget(target);
    }

    // Where the camera stands relative to the target, flattened, and whether it looks at it.
    Vec3 offset() const {
        const Vec3 d = cam->transform().position() - target->transform().position();
        return {d.x, 0, d.z};
    }
    void expectLooksAtTarget() const {
        const Vec3 aim = target->transform().position() + Vec3::up() * cam->lookHeight;
        const Vec3 to = (aim - cam->transform().position()).normalized();
        EXPECT_NEAR(dot(cam->transform().forward(), to), 1, 1e-4);
    }

    testing_support::TestWorld w;
    GameObject* target = nullptr;
    FollowCamera* cam = nullptr;
};

TEST_F(FollowCameraTest, StartsRightBehindAndAbove) {
    // Moved before the first frame, so the camera must take its place at once instead of easing in
    // from elsewhere.
    target->transform().setPosition({3, 0, 7});
    w.frame();
    const Vec3 p = cam->transform().position();
    EXPECT_NEAR(p.x, 3, 1e-4);
    EXPECT_NEAR(p.y, cam->height, 1e-4);
    EXPECT_NEAR(p.z, 7 - cam->distance, 1e-4);
    expectLooksAtTarget();
}

TEST_F(FollowCameraTest, SwingsRoundSmoothlyWhenTheTargetTurns) {
    w.frame();
    target->transform().setRotation(Quat::euler(0, 90, 0));  // now facing +X
    w.frame();
    // One frame later it has only begun to swing, still at its distance.
    const Vec3 early = offset();
    // A full-length offset in mid-swing shows that the camera travels along an arc and does not
    // cut across it. The swing leads from -Z, behind the old facing, to -X, behind the new one.
    EXPECT_NEAR(early.length(), cam->distance, 1e-3);
    EXPECT_LT(early.z, -3);
    EXPECT_LT(early.x, 0);
    expectLooksAtTarget();

    w.seconds(2);
    const Vec3 settled = offset();
    EXPECT_NEAR(settled.x, -cam->distance, 0.01);
    EXPECT_NEAR(settled.z, 0, 0.01);
    expectLooksAtTarget();
}

TEST_F(FollowCameraTest, KeepsUpWithAMovingTargetAndJumpsToANewOne) {
    w.frame();
    for (int i = 0; i < 120; ++i) {
        target->transform().translate({0, 0, 0.05f});
        w.frame();
        // Only turning is smoothed: the target moves 0.05 a frame, and the camera may not trail by
        // even one such step.
        EXPECT_NEAR(offset().z, -cam->distance, 1e-3);
    }
    GameObject& other = w.object("Dog");
    other.transform().setPosition({50, 0, 0});
    other.transform().setRotation(Quat::euler(0, 180, 0));
    cam->setTarget(&other);
    w.frame();
    // The new target faces -Z, so behind it is +Z, reached in one frame without any swing.
    EXPECT_NEAR(cam->transform().position().z, cam->distance, 1e-3);
    EXPECT_NEAR(cam->transform().position().x, 50, 1e-3);

    w.engine().destroy(other);
    w.frame();
    EXPECT_EQ(cam->target(), nullptr);
    w.frame();  // nothing to follow: stays put
}

}  // namespace
