#include <gtest/gtest.h>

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
    a.gameObject().setActive(false);
    a.gameObject().setActive(true);
    EXPECT_EQ(active(), &a);
}

TEST_F(CameraRegistryTest, DestroyedCameraDropsOut) {
    Camera& low = camera("low", 0);
    Camera& high = camera("high", 1);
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
    c.setNearClipPlane(400);
    EXPECT_GT(c.farClipPlane(), 400.0f);
}
