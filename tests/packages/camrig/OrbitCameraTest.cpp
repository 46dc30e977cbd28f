/*
 * Checks that the orbit camera places itself around its target from a single axis value, and that
 * pointer drags reach that value through a separate input provider. The camera is moved during the
 * frame step, so the tests set the inputs, step the world and then read the position.
 */
#include "packages/camrig/OrbitCamera.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "tests/support/TestWorld.h"

using namespace engine;

TEST(OrbitCamera, AxisValueMapsToTheOrbitAroundTheTarget) {
    testing_support::TestWorld w;
    auto& target = w.object("Car");
    target.transform().setPosition({10, 0, 0});
    auto& cam = w.object("Cam").addComponent<camrig::OrbitCamera>();
    cam.setTarget(&target);
    cam.distance = 5;
    cam.height = 0;
    struct Case {
        float axis;
        Vec3 where;
    };
    // One unit of axis is a full turn: 0 stands on the -Z side, 0.5 on +Z and 0.75 on +X. 1.25
    // wraps round to 0.25, the -X side, at 10 - 5 = 5.
    const Case cases[] = {
        {0.5f, {10, 0, 5}}, {0.0f, {10, 0, -5}}, {0.75f, {15, 0, 0}}, {1.25f, {5, 0, 0}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.axis);
        cam.horizontalAxis = c.axis;
        w.frame();
        const Vec3 p = cam.transform().position();
        EXPECT_NEAR(p.x, c.where.x, 1e-3);
        EXPECT_NEAR(p.z, c.where.z, 1e-3);
        // Always looking at the target.
        const Vec3 f = cam.transform().forward();
        const Vec3 to = (target.transform().position() - p).normalized();
        EXPECT_NEAR(dot(f, to), 1, 1e-3);
    }
}

TEST(OrbitInputProvider, DragTurnsTheOrbitOnlyWhileEnabled) {
    testing_support::TestWorld w;
    auto& target = w.object("Car");
    auto& cam = w.object("Cam").addComponent<camrig::OrbitCamera>();
    cam.setTarget(&target);
    auto& input = w.object("Input").addComponent<camrig::OrbitInputProvider>();
    input.setCamera(&cam);
    // Press, move and lift each get a frame of their own, so the provider handles them one after
    // another.
    auto drag = [&](float dx) {
        w.engine().input().queuePointer(PointerAction::Down, {100, 100});
        w.frame();
        w.engine().input().queuePointer(PointerAction::Move, {100 + dx, 100});
        w.frame();
        w.engine().input().queuePointer(PointerAction::Up, {100 + dx, 100});
        w.frame();
    };
    drag(100);
    EXPECT_NEAR(cam.horizontalAxis, 0.5f + 100 * input.dragSensitivity, 1e-5);
    input.setEnabled(false);
    const float before = cam.horizontalAxis;
    drag(100);
    EXPECT_FLOAT_EQ(cam.horizontalAxis, before);
}
