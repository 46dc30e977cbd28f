/*
 * Checks the scene table that registerBuildList fills, first by looking up fixed indices and
 * names, then by running each registered scene by itself. Both tests register the list in a new
 * TestWorld before they query or load anything. The second collects the indices in a short-lived
 * world, then gives each scene a world of its own, so objects and log entries from one scene
 * cannot affect the verdict on the next.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "game/core/SceneNames.h"
#include "scenes/BuildList.h"
#include "tests/support/TestWorld.h"

namespace scenes {
namespace {

using testing_support::TestWorld;

// Keeps only error-level text, so a warning does not fail a scene, and a failed comparison prints
// the messages themselves.
std::vector<std::string> errors(const engine::Log& log) {
    std::vector<std::string> out;
    for (const engine::LogEntry& e : log.entries())
        if (e.level == engine::LogLevel::Error) out.push_back(e.text);
    return out;
}

TEST(BuildList, HoldsTheFixedIndicesAndEveryNamedScene) {
    TestWorld w;
    registerBuildList(w.engine().scenes());
    const engine::SceneManager& scenes = w.engine().scenes();
    ASSERT_NE(scenes.entry(game::Scenes::First.index), nullptr);
    EXPECT_EQ(scenes.entry(1)->name, "MainMenu");
    EXPECT_NE(scenes.entry(2), nullptr);
    EXPECT_EQ(scenes.entry(4)->name, "GamePlay");
    const game::SceneNames names;
    for (const std::string& name : {names.LoadingScene, names.MainMenu, names.ModeSelection,
                                    names.CarSelection, names.GamePlay})
        EXPECT_TRUE(scenes.indexOf(name).has_value()) << name;
}

// Every scene, started on its own as a headless run would, builds and runs without an error.
TEST(BuildList, EverySceneRunsHeadless) {
    std::vector<int> indices;
    {
        TestWorld w;
        registerBuildList(w.engine().scenes());
        // The indices are copied out because the entries belong to a world that ends with this
        // block.
        for (const auto& e : w.engine().scenes().buildList()) indices.push_back(e.index);
    }
    ASSERT_FALSE(indices.empty());
    for (int index : indices) {
        TestWorld w;
        registerBuildList(w.engine().scenes());
        SCOPED_TRACE(w.engine().scenes().entry(index)->name);
        w.engine().loadSceneNow(index);
        EXPECT_EQ(w.engine().scenes().activeIndex(), index);
        EXPECT_GT(w.engine().activeScene().objectCount(), 0u);
        w.frames(30);
        EXPECT_EQ(errors(w.log()), std::vector<std::string>{});
    }
}

}  // namespace
}  // namespace scenes
