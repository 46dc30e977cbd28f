// Which character a visit of the city brings: the garage's, with its mask, only when the visit
// was driven out of the garage's character screen; the main game's selected one otherwise.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Animator.h"
#include "engine/store/SettingsStore.h"
#include "game/core/GameManager.h"
#include "game/gameplay/GamePlay.h"
#include "game/gameplay/PlayerController.h"
#include "packages/character/Walker.h"
#include "tests/game/gameplay/GamePlayRig.h"
#include "tests/support/TestWorld.h"

namespace game {
namespace {

using testing_support::GamePlayRig;
using testing_support::TestWorld;

// The index in the name is what the cases compare, so a spawned character can be traced back to
// its template. The Head child is needed because a worn mask is expected as its child.
engine::Prefab garageCharacter(int i) {
    return {"Garage_" + std::to_string(i), [](engine::GameObject& o) {
                o.addComponent<character::Walker>();
                auto& anim = o.addComponent<engine::Animator>();
                auto& player = o.addComponent<PlayerController>();
                player.playerAnimator = &anim;
                player.head = &o.engine().createObject("Head", &o);
            }};
}

engine::Prefab mask(int i) {
    return {"Mask_" + std::to_string(i), [](engine::GameObject&) {}};
}

// Apart from the empty road, the defaults describe a drive out of the garage with character 2 and
// no mask, so a case lists only what differs. A null maskWorn demands a bare head; a null warning
// leaves the log unchecked rather than demanding silence.
struct VisitCase {
    const char* what;
    // Scenes loaded in turn after the one PreviousScene names; the last is the city's.
    std::vector<const char*> road = {};
    const char* previousScene = "CarSelection";
    int carToSpawn = 2;
    int mask = GameManager::NoMask;
    std::vector<int> masksOwned = {};
    const char* player = "Garage_2";
    const char* maskWorn = nullptr;
    const char* warning = nullptr;
};

class GarageVisit : public ::testing::TestWithParam<VisitCase> {};

// Replays a journey before the city starts: load the previous scene, record its index and the
// garage choices in GameManager, walk the road scene by scene, then build the rig. The index has
// to be taken between the first load and the road, while the previous scene is still the active
// one.
TEST_P(GarageVisit, BringsTheGarageCharacterOnlyWhenDrivenOutOfTheGarage) {
    const VisitCase& c = GetParam();
    TestWorld w;
    engine::SceneManager& scenes = w.engine().scenes();
    const char* names[] = {"Boot", "MainMenu", "ModeSelection", "Loading", "GamePlay",
                           "CarSelection"};
    for (int i = 0; i < 6; ++i) scenes.add(i, names[i], [](engine::Scene&) {});
    w.engine().loadSceneNow(0);
    // Used again after scenes below have loaded, so the manager's object must survive a scene
    // change.
    GameManager& gm = w.object("GameManager").addComponent<GameManager>();
    // Selecting character 1 makes the fallback Player_1, which cannot be confused with a garage
    // character or with the default Player_0.
    w.engine().store().setInt("Sel_Player_", 1);
    for (int owned : c.masksOwned) w.engine().store().setInt("Mask" + std::to_string(owned), 1);

    ASSERT_TRUE(scenes.load(c.previousScene));
    w.frame();
    gm.PreviousScene = scenes.activeIndex();
    gm.carToSpawn = c.carToSpawn;
    gm.SelectedMask = c.mask;
    for (const char* scene : c.road) {
        ASSERT_TRUE(scenes.load(scene));
        w.frame();
    }
    ASSERT_EQ(scenes.activeName(), "GamePlay");

    GamePlayRig rig(w, {.spawnPoints = 1});
    // Four templates give valid indices 0 to 3, which is why the cases use character 4 and mask 9
    // as out of range. The lists are filled before the first frame, when the character is chosen.
    for (int i = 0; i < 4; ++i) {
        rig.gp().garageCharacters.push_back(garageCharacter(i));
        rig.gp().garageMasks.push_back(mask(i));
    }
    w.frame();
    const PlayerController* player = rig.gp().currentPlayer.get();
    ASSERT_NE(player, nullptr) << c.what;
    EXPECT_EQ(player->gameObject().name(), c.player) << c.what;
    const engine::GameObject* head = player->head.get();
    const std::size_t worn = head ? head->children().size() : 0;
    if (c.maskWorn) {
        ASSERT_EQ(worn, 1u) << c.what;
        EXPECT_EQ(head->children()[0]->name(), c.maskWorn) << c.what;
    } else {
        EXPECT_EQ(worn, 0u) << c.what;
    }
    if (c.warning) {
        EXPECT_TRUE(w.log().contains(c.warning)) << c.what;
    }
}

const std::vector<const char*> FromTheGarage{"Loading", "GamePlay"};

// The reload and main menu cases differ in what lies between two arrivals in the city: GamePlay
// loaded twice in a row keeps Garage_2 and its mask, while a stop at MainMenu gives Player_1. The
// ModeSelection case takes the same road as the garage ones, so the road alone cannot decide the
// outcome. Mask 0 is worn with nothing owned, whereas mask 3 is left off when only Mask2 is
// stored.
INSTANTIATE_TEST_SUITE_P(
    Cases, GarageVisit,
    ::testing::Values(
        VisitCase{.what = "no mask chosen", .road = FromTheGarage},
        VisitCase{.what = "an owned mask",
                  .road = FromTheGarage,
                  .carToSpawn = 1,
                  .mask = 2,
                  .masksOwned = {2},
                  .player = "Garage_1",
                  .maskWorn = "Mask_2"},
        VisitCase{.what = "the free mask", .road = FromTheGarage, .mask = 0, .maskWorn = "Mask_0"},
        VisitCase{.what = "a mask not owned", .road = FromTheGarage, .mask = 3, .masksOwned = {2}},
        VisitCase{.what = "a mask outside the list",
                  .road = FromTheGarage,
                  .mask = 9,
                  .warning = "mask 9 is outside the 4 mask templates"},
        VisitCase{.what = "a character outside the list",
                  .road = FromTheGarage,
                  .carToSpawn = 4,
                  .mask = 0,
                  .player = "Player_1",
                  .warning = "garage character 4 is outside the 4 garage character templates"},
        VisitCase{.what = "a negative character",
                  .road = FromTheGarage,
                  .carToSpawn = -1,
                  .player = "Player_1"},
        VisitCase{.what = "a reload of the city",
                  .road = {"Loading", "GamePlay", "GamePlay"},
                  .mask = 0,
                  .maskWorn = "Mask_0"},
        VisitCase{.what = "home and back through the main menu",
                  .road = {"Loading", "GamePlay", "MainMenu", "GamePlay"},
                  .mask = 0,
                  .player = "Player_1"},
        VisitCase{.what = "through the loading scene from the mode screen",
                  .road = FromTheGarage,
                  .previousScene = "ModeSelection",
                  .player = "Player_1"},
        VisitCase{.what = "straight from the main menu",
                  .road = {"GamePlay"},
                  .previousScene = "MainMenu",
                  .player = "Player_1"}));

// With no GameManager in the world nothing marks this as a garage visit, so the garage template
// stays unused. Sel_Player_ is not stored either, which gives Player_0.
TEST(GarageVisitWithoutManager, BringsTheSelectedCharacter) {
    TestWorld w;
    GamePlayRig rig(w, {.spawnPoints = 1});
    rig.gp().garageCharacters.push_back(garageCharacter(0));
    w.frame();
    ASSERT_TRUE(rig.gp().currentPlayer);
    EXPECT_EQ(rig.gp().currentPlayer->gameObject().name(), "Player_0");
}

}  // namespace
}  // namespace game
