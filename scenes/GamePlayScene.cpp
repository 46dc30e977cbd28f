/*
 * Assembles the open-city level in one pass: physics layers, then the city laid out from a plan,
 * then a gameplay controller that a chain of builders fills in. That controller is the state they
 * share. Its values and template lists are written first, and the world, controls, HUD, mission
 * and panel builders receive it afterwards. The HUD builder has to run before the builders that
 * take the canvas it returns.
 */
#include "scenes/GamePlayScene.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/device/Device.h"
#include "engine/physics/Physics3D.h"
#include "game/gameplay/GamePlay.h"
#include "scenes/city/CityBuilder.h"
#include "scenes/city/CityPlan.h"
#include "scenes/content/CarCatalog.h"
#include "scenes/content/GamePlayTemplates.h"
#include "scenes/content/PhysicsLayers.h"
#include "scenes/gameplay/GamePlayControls.h"
#include "scenes/gameplay/GamePlayDrivingHud.h"
#include "scenes/gameplay/GamePlayHud.h"
#include "scenes/gameplay/GamePlayIntro.h"
#include "scenes/gameplay/GamePlayMissions.h"
#include "scenes/gameplay/GamePlayPanels.h"
#include "scenes/gameplay/GamePlayWorld.h"

namespace scenes {

namespace {

// Scene values of the in-level actions.
constexpr int MaxBoosts = 2;
constexpr float BoostCameraDistance = 10;
constexpr int HitDamage = 10;

}  // namespace

void buildGamePlayScene(engine::Scene& scene) {
    engine::Engine& e = scene.engine();
    // Done before the city is built, because its colliders are put on these layers.
    PhysicsLayers::apply(engine::Physics3D::of(e));
    const CityPlan plan = CityPlan::standard();
    const CityObjects city = CityBuilder::build(e, plan);

    engine::GameObject& controller = scene.createObject("GamePlay");
    auto& gp = controller.addComponent<game::GamePlay>();
    // A developer's build hears what the controller does (entering, leaving, switching, the
    // traffic count); a player's build keeps the log quiet.
    gp.allowDebug = e.device().isDebugBuild();
    gp.env = city.root;
    gp.staticProps = city.staticProps;
    gp.unstaticProps = city.unstaticProps;
    gp.maxbosterCount = MaxBoosts;
    gp.boostermaxCardistance = BoostCameraDistance;
    gp.hitDamageAmount = HitDamage;
    // The cast drops any fraction of the catalogue's tank size.
    gp.maxCarfuel = static_cast<int>(CarCatalog::FullTank);

    gp.cars = GamePlayTemplates::drivableCars();
    gp.dummyCars = GamePlayTemplates::parkedCars();
    gp.carControllers = GamePlayTemplates::characters();
    gp.garageCharacters = GamePlayTemplates::garageCharacters();
    gp.garageMasks = GamePlayTemplates::garageMasks();
    gp.dogControllers = GamePlayTemplates::dogs();
    // A reset spot lies a car's length inside the walls, over the city's ground.
    gp.resetSpots.groundLayers = engine::layerBit(PhysicsLayers::Ground);
    const CityBox area = plan.playArea();
    // Half the play area less 3 on x and z, so an area 300 wide gives bounds 147 either side of
    // its centre. The height stays that of the centre.
    const engine::Vec3 inset{area.size.x / 2 - 3, 0, area.size.z / 2 - 3};
    gp.resetSpots.setBounds(area.center - inset, area.center + inset);

    buildGamePlayWorld(e, plan, city, gp);
    buildDrivingControls(e, gp);
    buildFootControls(e, gp);
    engine::Canvas& hud = buildGamePlayHud(e, gp);
    buildDrivingHud(e, hud, gp);
    buildMissions(e, hud, gp);
    buildGamePlayPanels(e, hud, gp);
    // Reads a pointer on the controller, so it has to stay after the builders that may set it.
    // While the pointer is null the city intro is left out.
    if (gp.ObjectivePanel) buildCityIntro(e, plan, *gp.ObjectivePanel);
    buildResultPanels(hud, gp);
    buildCoinBurst(gp);
}

}  // namespace scenes
