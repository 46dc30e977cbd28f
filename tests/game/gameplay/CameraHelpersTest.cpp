/*
 * Tests small gameplay helpers, most of them about cameras: turning an orbit camera to its front,
 * circling a showroom stand, blocking drag while a finger is on the UI, handing a car back after a
 * stunt, facing a target and hiding a notice. FrontView and Orbit build their own scenes, while
 * the other tests use a shared rig or a bare world. Input and calls take effect as simulated time
 * advances, so the order of acting, stepping and reading matters throughout.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Animator.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiSystem.h"
#include "game/gameplay/AutoOff.h"
#include "game/gameplay/CameraInputBlocker.h"
#include "game/gameplay/CameraRotate.h"
#include "game/gameplay/CarAnimationEventReciver.h"
#include "game/gameplay/CarController.h"
#include "game/gameplay/FreeLookCameraReset.h"
#include "game/gameplay/GamePlay.h"
#include "game/gameplay/LookAt.h"
#include "game/garage/GarageCarSelection.h"
#include "packages/camrig/OrbitCamera.h"
#include "packages/vehicle/ChaseCamera.h"
#include "tests/game/gameplay/GamePlayRig.h"
#include "tests/game/menus/MenuRig.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
using testing_support::TestWorld;

// Degrees round the vertical axis from +Z, of `p` about `centre`.
float bearing(Vec3 p, Vec3 centre) {
    // Passing x before z puts 0 on +Z and 90 on +X. The result wraps at 180 degrees, so plain
    // subtraction of two bearings works here because the orbit tests start at 0 and turn far less
    // than that.
    return std::atan2(p.x - centre.x, p.z - centre.z) * 180.0f / 3.14159265f;
}

// An orbit camera off its front view, its drag input and the reset beside them.
struct FrontView {
    FrontView() {
        GameObject& cam = w.object("Cam");
        camera = &cam.addComponent<camrig::OrbitCamera>();
        // The front is 0.5, so the turn has 0.4 to cover and its half-way point is 0.7.
        camera->horizontalAxis = 0.9f;
        input = &cam.addComponent<camrig::OrbitInputProvider>();
        input->setCamera(camera);
        reset = &w.object("Btn_FrontView").addComponent<game::FreeLookCameraReset>();
        reset->freeLookCamera = camera;
        reset->inputProvider = input;
        w.frame();
    }
    TestWorld w;
    camrig::OrbitCamera* camera = nullptr;
    camrig::OrbitInputProvider* input = nullptr;
    game::FreeLookCameraReset* reset = nullptr;
};

TEST(FreeLookCameraResetTest, TurnsToTheFrontOverASecondWithTheDragOff) {
    FrontView f;
    f.reset->SetCamtoFront();
    EXPECT_FALSE(f.input->enabled());
    f.w.seconds(0.5);
    // Half of the way from 0.9 to 0.5. The tolerance leaves room for time moving in whole frames.
    EXPECT_NEAR(f.camera->horizontalAxis, 0.7f, 0.02f) << "half way";
    EXPECT_FALSE(f.input->enabled());
    f.w.seconds(0.55);
    EXPECT_FLOAT_EQ(f.camera->horizontalAxis, 0.5f);
    EXPECT_TRUE(f.input->enabled());
}

TEST(FreeLookCameraResetTest, ASecondPressWithinTheTurnEndsAtTheFrontAndTheFirstGivesTheDragBack) {
    FrontView f;
    f.reset->SetCamtoFront();
    f.w.seconds(0.5);
    f.reset->SetCamtoFront();
    // The first turn began at 0 s and is over by now, at 1.05 s. The second began at 0.5 s and
    // still has until about 1.5 s, so the drag is already back while the camera may still be
    // turning.
    f.w.seconds(0.55);
    EXPECT_TRUE(f.input->enabled()) << "back when the first turn ends";
    f.w.seconds(0.5);
    EXPECT_FLOAT_EQ(f.camera->horizontalAxis, 0.5f);
    EXPECT_TRUE(f.input->enabled());
}

TEST(FreeLookCameraResetTest, HiddenMidTurnItStillGivesTheDragBack) {
    FrontView f;
    f.reset->SetCamtoFront();
    f.w.seconds(0.3);
    // Hiding the button cuts the turn short at 0.3 s. The reset must then finish the job at once,
    // camera at 0.5 and drag on, or the drag would stay off with nothing left to restore it.
    f.reset->gameObject().setActive(false);  // the showroom closed
    f.w.frame();
    EXPECT_TRUE(f.input->enabled());
    EXPECT_FLOAT_EQ(f.camera->horizontalAxis, 0.5f);
}

// A showroom camera 5 m in front of its target, a canvas with one panel to press, and the
// garage character screen's ad panel.
struct Orbit {
    Orbit() {
        GameObject& target = w.object("Stand");
        target.transform().setPosition({1, 0, 0});
        GameObject& cam = w.object("Cam");
        cam.transform().setPosition({1, 1.5f, 5});
        rotate = &cam.addComponent<game::CameraRotate>();
        rotate->target = &target;
        engine::Canvas& canvas = engine::makeCanvas(w.engine(), "Canvas");
        // Sits in the top left corner, so a press at (100, 100) lands on it while the drag test's
        // (900, 600) is clear of it.
        panel = &engine::makePanel(canvas, "Panel",
                                   engine::UiPlace::at(engine::Anchor::TopLeft, {200, 200}));
        screen = &w.object("Garage").addComponent<game::GarageCarSelection>();
        adPanel = &w.object("AdPannel");
        // Must start closed, because an open ad panel stops the orbit.
        adPanel->setActive(false);
        screen->AdPannel = adPanel;
        w.engine().input().setScreenSize({1920, 1080});
        w.frame();
    }
    // Measured about the stand's position, so a fresh scene, with the camera straight ahead on +Z,
    // reads 0.
    float angle() { return bearing(rotate->transform().position(), {1, 0, 0}); }
    void pointer(engine::PointerAction a, Vec2 at) { w.engine().input().queuePointer(a, at); }

    TestWorld w;
    game::CameraRotate* rotate = nullptr;
    engine::Image* panel = nullptr;
    game::GarageCarSelection* screen = nullptr;
    GameObject* adPanel = nullptr;
};

TEST(CameraRotateTest, OnItsOwnItOrbitsTwentyDegreesASecondOfGameTime) {
    Orbit o;
    const float before = o.angle();
    o.w.seconds(1);
    EXPECT_NEAR(o.angle() - before, 20, 0.7f);
    EXPECT_NEAR(o.rotate->transform().position().y, 1.5f, 1e-4f) << "about the vertical only";
    // A scale of 0 stops game time while frames go on, which shows that the orbit follows scaled
    // time.
    o.w.engine().time().setTimeScale(0);
    const float stopped = o.angle();
    o.w.seconds(1);
    EXPECT_NEAR(o.angle(), stopped, 1e-4f);
}

TEST(CameraRotateTest, ADragTurnsByItsWidthAndTheOrbitGoesOnWhenItEnds) {
    Orbit o;
    // Pointer events are only queued here; the next frame handles them, so the bearing to compare
    // with is read after that frame.
    o.pointer(engine::PointerAction::Down, {900, 600});
    o.w.frame();
    const float held = o.angle();
    EXPECT_TRUE(o.rotate->isDragging);
    o.pointer(engine::PointerAction::Move, {940, 600});
    o.w.frame();
    // 40 pixels at 0.5 degrees each make 20 degrees.
    EXPECT_NEAR(o.angle() - held, 20, 0.1f) << "0.5 degrees a pixel";
    // No Move is queued for this frame. The turn must come from the pointer's change since the
    // last frame, not from its distance to the press, or another 20 degrees would be added here.
    o.w.frame();
    EXPECT_NEAR(o.angle() - held, 20, 0.1f) << "a finger held still turns nothing";
    o.pointer(engine::PointerAction::Up, {940, 600});
    o.w.frame();
    EXPECT_FALSE(o.rotate->isDragging);
    const float released = o.angle();
    o.w.seconds(0.5);
    // The orbit resumes from where the drag left it: half a second at 20 degrees a second is 10.
    EXPECT_NEAR(o.angle() - released, 10, 0.7f);
}

TEST(CameraRotateTest, APressOnTheUiIsNoDragAndAnOpenAdPanelStopsIt) {
    Orbit o;
    o.pointer(engine::PointerAction::Down, {100, 100});  // on the panel
    o.w.frame();
    EXPECT_FALSE(o.rotate->isDragging);
    // The pointer leaves the panel by 300 pixels, but the press began on the UI and so does not
    // become a drag.
    o.pointer(engine::PointerAction::Move, {400, 100});
    o.pointer(engine::PointerAction::Up, {400, 100});
    o.w.frame();
    o.adPanel->setActive(true);
    const float open = o.angle();
    // An orbit still running would turn 20 degrees in this second.
    o.w.seconds(1);
    EXPECT_NEAR(o.angle(), open, 1e-4f);
}

TEST(CameraInputBlockerTest, AFingerOnTheUiKeepsTheGarageCameraStillUntilHalfASecondAfterItLifts) {
    menus_test::MenuRig r;
    r.start();
    engine::Canvas& canvas = engine::makeCanvas(r.w.engine(), "Canvas");
    engine::Image& panel = engine::makePanel(canvas, "Panel");
    panel.gameObject().addComponent<game::CameraInputBlocker>();
    engine::UiSystem& ui = engine::UiSystem::of(r.w.engine());
    // The input has to start enabled, or the later checks that it is off would prove nothing.
    ASSERT_TRUE(r.garageInput->enabled());

    ASSERT_TRUE(ui.pointerDown(panel.gameObject()));
    r.w.frame();
    EXPECT_FALSE(r.garageInput->enabled());
    ui.pointerUp(panel.gameObject());
    r.w.seconds(0.3);
    EXPECT_FALSE(r.garageInput->enabled());
    // Pressed again before the drag came back: it stays off while this finger is down.
    ui.pointerDown(panel.gameObject());
    // The first lift would have given the drag back 0.5 s after it, and 0.8 s have now passed. The
    // new press must cancel that pending return.
    r.w.seconds(0.5);
    EXPECT_FALSE(r.garageInput->enabled());
    ui.pointerUp(panel.gameObject());
    // The half second counts from the second lift: still off at 0.45 s, back by 0.55 s.
    r.w.seconds(0.45);
    EXPECT_FALSE(r.garageInput->enabled());
    r.w.seconds(0.1);
    EXPECT_TRUE(r.garageInput->enabled());
}

class CarHandBackTest : public testing_support::GamePlayRigTest {};

TEST_F(CarHandBackTest, TheStuntAnimationsEventHandsTheCarBack) {
    game::GamePlay& play = gp();
    game::CarController& car = rig->drive(rig->placeParkedCar(0, {0, 0, 40}));
    // As the car template wires it: the animator's event to the receiver.
    auto& animator = car.gameObject().addComponent<engine::Animator>();
    auto& receiver = car.gameObject().addComponent<game::CarAnimationEventReciver>();
    animator.onEvent(game::CarAnimationEventReciver::EventName,
                     [&receiver] { receiver.ResetTimescele(); });
    w.frames(2);
    // Mid-stunt: held in place, rolled, slowed, the camera held by the animation.
    car.carRb->setConstraints(engine::RigidbodyConstraints::FreezeAll);
    // Three different angles, so that the checks below can tell the axes apart: the roll of 35
    // goes to 0 while pitch and heading stay.
    car.transform().setEulerAngles({10, 70, 35});
    w.engine().time().setTimeScale(0.05f);
    play.vehCamera->cameraMode = vehicle::CameraMode::Held;

    // Fires the literal text although the listener was registered through EventName, so changing
    // the constant alone makes this test fail.
    ASSERT_TRUE(animator.fireEvent("ResetTimescele"));
    EXPECT_EQ(car.carRb->constraints(), engine::RigidbodyConstraints::None);
    const Vec3 e = car.transform().eulerAngles();
    EXPECT_NEAR(e.x, 10, 0.05f);
    EXPECT_NEAR(e.y, 70, 0.05f);
    EXPECT_NEAR(e.z, 0, 0.05f);
    EXPECT_FLOAT_EQ(w.engine().time().timeScale(), 1);
    EXPECT_EQ(play.vehCamera->cameraMode, vehicle::CameraMode::Held);
    // The time scale is already back at 1, so game time and simulated real time agree: held at 0.9
    // s, chasing by 1.1 s.
    w.seconds(0.9);
    EXPECT_EQ(play.vehCamera->cameraMode, vehicle::CameraMode::Held) << "the camera waits a second";
    w.seconds(0.2);
    EXPECT_EQ(play.vehCamera->cameraMode, vehicle::CameraMode::Chase);
}

TEST_F(CarHandBackTest, WithNoCarDrivenTheEventChangesNothing) {
    auto& receiver = w.object("Animation").addComponent<game::CarAnimationEventReciver>();
    w.engine().time().setTimeScale(0.05f);
    // With no car to hand back, the receiver must leave the slowed time scale alone too.
    receiver.ResetTimescele();
    EXPECT_FLOAT_EQ(w.engine().time().timeScale(), 0.05f);
}

TEST(LookAtTest, KeepsFacingItsTargetAsItMoves) {
    TestWorld w;
    GameObject& target = w.object("Target");
    auto& look = w.object("Spot").addComponent<game::LookAt>();
    look.Target = &target;
    for (const Vec3 at : {Vec3{0, 0, 5}, Vec3{5, 0, 0}, Vec3{-3, 2, -3}}) {
        target.transform().setPosition(at);
        w.frame();
        const Vec3 ahead = look.transform().rotation() * Vec3{0, 0, 1};
        // The looking object stays at the origin, so the target's position, normalised, is the
        // direction it should face.
        const Vec3 to = at.normalized();
        EXPECT_NEAR(ahead.x, to.x, 1e-3f);
        EXPECT_NEAR(ahead.y, to.y, 1e-3f);
        EXPECT_NEAR(ahead.z, to.z, 1e-3f);
    }
}

TEST(AutoOffTest, HidesALittleOverThreeSecondsOfGameTimeAfterEachShowing) {
    // The delay runs in game time: at scale 0.05, three seconds last 3 / 0.05 = 60 real seconds.
    const struct {
        float timeScale;
        double shownFor, goneBy;  // real seconds
    } cases[] = {{1, 3.0, 3.1}, {0.05f, 60.0, 60.2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.timeScale);
        TestWorld w;
        GameObject& notice = w.object("Notice");
        notice.addComponent<game::AutoOff>();
        w.engine().time().setTimeScale(c.timeScale);
        w.seconds(c.shownFor - 0.05);
        EXPECT_TRUE(notice.activeSelf());
        // Adds up to goneBy in total: 2.95 s and then 0.15 s make 3.1 s in the first case.
        w.seconds(c.goneBy - c.shownFor + 0.05);
        EXPECT_FALSE(notice.activeSelf());
        // Shown again, it counts from zero.
        notice.setActive(true);
        // A count carried over from the first showing would hide the notice well before this
        // point.
        w.seconds(c.shownFor - 0.05);
        EXPECT_TRUE(notice.activeSelf());
    }
}

}  // namespace
