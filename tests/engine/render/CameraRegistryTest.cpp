/*
 * Checks which camera the registry of an engine reports as active, and how a Camera bounds its
 * lens settings. The fixture adds cameras of a chosen depth and asks the registry again after each
 * change, so depth, visibility, enabling, order of showing and destruction are covered. The last
 * two tests leave the registry out and look at clip planes and at the field of view for a given
 * screen shape.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraRegistry.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using testing_support::TestWorld;

namespace {

class CameraRegistryTest : public ::testing::Test {
protected:
    // With a parent given, the camera can be hidden through the parent while its own object is
    // left alone.
    Camera& camera(const char* name, float depth, GameObject* parent = nullptr) {
        Camera& c = w.object(name, parent).addComponent<Camera>();
        c.setDepth(depth);
        return c;
    }
    Camera* active() { return CameraRegistry::of(w.engine()).activeCamera(); }

    TestWorld w;
};

}  // namespace

TEST_F(CameraRegistryTest, NoneWithoutCameras) {
    EXPECT_EQ(active(), nullptr);
}

TEST_F(CameraRegistryTest, HighestDepthWinsWhateverTheOrder) {
    Camera& high = camera("chase", 5);
    camera("menu", -1);
    camera("orbit", 2);
    EXPECT_EQ(active(), &high);
}

TEST_F(CameraRegistryTest, HiddenObjectsAndDisabledCamerasDoNotCount) {
    Camera& low = camera("player", 0);
    GameObject& car = w.object("car");
    Camera& high = camera("chase", 10, &car);
    ASSERT_EQ(active(), &high);

    // Only the parent is hidden, so the registry has to take the ancestors of a camera into
    // account, not just its own object.
    car.setActive(false);
    EXPECT_EQ(active(), &low);
    car.setActive(true);
    EXPECT_EQ(active(), &high);

    high.setEnabled(false);
    EXPECT_EQ(active(), &low);
    low.gameObject().setActive(false);
    EXPECT_EQ(active(), nullptr);
}

TEST_F(CameraRegistryTest, AmongEqualDepthsTheLastShownWins) {
    Camera& a = camera("a", 0);
    Camera& b = camera("b", 0);
    EXPECT_EQ(active(), &b);
    // The cameras tie at depth 0 and b was shown last. Hiding and showing a again makes it the
    // latest.
    a.gameObject().setActive(false);
    a.gameObject().setActive(true);
    EXPECT_EQ(active(), &a);
}

TEST_F(CameraRegistryTest, DestroyedCameraDropsOut) {
    Camera& low = camera("low", 0);
    Camera& high = camera("high", 1);
    // This removal is checked after a frame, while destroyImmediate below has to take effect
    // without one.
    w.engine().destroy(high.gameObject());
    w.frame();
    EXPECT_EQ(active(), &low);
    w.engine().destroyImmediate(low.gameObject());
    EXPECT_EQ(active(), nullptr);
}

TEST(CameraSettings, PlanesAndFieldOfViewStaySane) {
    TestWorld w;
    Camera& c = w.object("cam").addComponent<Camera>();
    c.setFieldOfView(500);
    EXPECT_EQ(c.fieldOfView(), 179.0f);
    c.setFieldOfView(-2);
    EXPECT_EQ(c.fieldOfView(), 1.0f);
    c.setNearClipPlane(5);
    c.setFarClipPlane(2);  // behind the near plane: pushed just beyond it
    EXPECT_GT(c.farClipPlane(), c.nearClipPlane());
    c.setFarClipPlane(300);
    // Raising the near plane past the far plane at 300 must move the far plane too, so near stays
    // below far whichever setter comes last.
    c.setNearClipPlane(400);
    EXPECT_GT(c.farClipPlane(), 400.0f);
}

// A narrow screen widens the view just enough to take in what the kept shape takes in across.
TEST(CameraSettings, NarrowScreensWidenTheViewToKeepItsWidth) {
    TestWorld w;
    Camera& c = w.object("cam").addComponent<Camera>();
    c.setFieldOfView(50);
    // Half the width seen at distance 1 with a 50 degree vertical field at 16:9: tan(25°) is about
    // 0.466, times 16/9 gives 0.829. Dividing by the aspect of a narrower screen gives the half
    // height it needs: 0.829 * 16/9 = 1.474 for 9:16, a field of about 112 degrees.
    const float across = std::tan(25 * engine::Deg2Rad) * 16 / 9;
    const struct {
        float keptDownTo, aspect, expected;
    } cases[] = {
        {0, 9.0f / 16, 50},                                                  // not asked for
        {16.0f / 9, 16.0f / 9, 50},                                          // the kept shape
        {16.0f / 9, 21.0f / 9, 50},                                          // wider
        {16.0f / 9, 9.0f / 16, 2 * std::atan(across * 16 / 9) * engine::Rad2Deg},  // upright
        {16.0f / 9, 0, 50},                                                  // no screen yet
        {16.0f / 9, std::numeric_limits<float>::quiet_NaN(), 50},
        {16.0f / 9, 1e-6f, 179},                                             // a sliver
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(std::to_string(k.keptDownTo) + " on " + std::to_string(k.aspect));
        c.setWidthKeptDownTo(k.keptDownTo);
        EXPECT_NEAR(c.fieldOfViewAt(k.aspect), k.expected, 0.01f);
    }
    c.setWidthKeptDownTo(-1);  // no such screen: the vertical field is kept
    EXPECT_EQ(c.fieldOfViewAt(0.5f), 50.0f);
}
