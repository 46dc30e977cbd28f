/*
 * Builds a slow circling shot of the city's start point and ties it to the objective card. The
 * camera hangs on a pivot, so spinning the pivot carries the camera round the point it looks at.
 * Control runs through two sets of hooks: the card's hooks switch the camera object on and off,
 * and the timeline hooks on that camera object start and stop the turning.
 */
#include "scenes/gameplay/GamePlayIntro.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Spin.h"
#include "game/missions/CutsceneEvent.h"
#include "game/missions/TimeLineEvent.h"
#include "game/missions/TimeLineManager.h"
#include "scenes/city/CityPlan.h"

namespace scenes {

namespace {
constexpr float IntroDegreesPerSecond = 8;
constexpr float IntroDepth = 10;  // over the player's and the car's cameras while it shows
}  // namespace

void buildCityIntro(engine::Engine& e, const CityPlan& plan, engine::GameObject& objectivePanel) {
    using engine::Vec3;
    engine::GameObject& pivot = e.createObject("CityIntro");
    pivot.transform().setPosition(plan.playerStart.position);
    // At 8 degrees a second a full turn takes 360 / 8 = 45 seconds.
    auto& turn = pivot.addComponent<engine::Spin>(Vec3{0, 1, 0}, IntroDegreesPerSecond);
    engine::GameObject& eye = e.createObject("introCamera", &pivot);
    // The pivot is not rotated yet, so this world direction also holds as a local one: 34 units
    // behind the start and 30 above it.
    eye.transform().setLocalPosition(plan.playerStart.forward * -34 + Vec3{0, 30, 0});
    eye.transform().lookAt(plan.playerStart.position + Vec3{0, 2, 0});
    engine::Camera& camera = eye.addComponent<engine::Camera>();
    camera.setDepth(IntroDepth);
    camera.setFieldOfView(55);
    camera.setFarClipPlane(350);
    camera.setClearColor(engine::Color(0.55f, 0.72f, 0.90f));
    eye.setActive(false);
    turn.setEnabled(false);

    // The shot turns only while it is on screen; hidden, it waits where the player left it.
    auto& shotHooks = eye.addComponent<game::TimeLineEvent>();
    // The hooks capture handles and test them, so one that runs after its target is gone does
    // nothing.
    const engine::Handle<engine::Spin> turning(&turn);
    shotHooks.startEvnet.add([turning] {
        if (turning) turning->setEnabled(true);
    });
    shotHooks.endEvnet.add([turning] {
        if (turning) turning->setEnabled(false);
    });

    auto& director = pivot.addComponent<game::TimeLineManager>();
    director.cutscenePlayer = &pivot;
    director.videoAssets = "city_intro";

    auto& hooks = objectivePanel.addComponent<game::CutsceneEvent>();
    const engine::Handle<engine::GameObject> shot(&eye);
    hooks.startEvent.add([shot] {
        if (shot) shot->setActive(true);
    });
    hooks.endEvent.add([shot] {
        if (shot) shot->setActive(false);
    });
}

}  // namespace scenes
