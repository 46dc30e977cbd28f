/*
 * Times the loading screen between a scene request and the moment the target becomes active. The
 * fixture's Loading scene is assembled anew at each load from the fixture's current delay;
 * GameManager::LoadScene names the target, and the tests then step frames and watch the active
 * scene, the label and the fill. The stay lasts as long as the slower of the bar and the
 * background load.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/core/GameManager.h"
#include "game/core/loadingscreen.h"
#include "tests/support/TestWorld.h"

namespace game {
namespace {

using testing_support::TestWorld;

class LoadingScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Tests call LoadScene through this pointer several times, so they rely on the manager
        // surviving the scene changes in between.
        manager = &w.object("GameManager").addComponent<GameManager>();
        w.engine().scenes().add(1, "MainMenu", [](engine::Scene&) {});
        // The builder reads delay through this when the scene loads, so a test has to set delay
        // before it asks for a scene.
        w.engine().scenes().add(3, "Loading", [this](engine::Scene& s) {
            engine::GameObject& o = s.createObject("LoadingScreen");
            loadingscreen& l = o.addComponent<loadingscreen>();
            l.delay = delay;
            l.loadingFill = &s.createObject("loadingFill", &o).addComponent<engine::Image>();
            l.loadingBar = &s.createObject("loadingBar", &o).addComponent<engine::TextLabel>();
        });
        w.engine().scenes().add(5, "CarSelection", [](engine::Scene&) {});
    }
    // Asks for `target` through the loading scene and returns the seconds until it is active.
    double secondsUntilActive(const std::string& target, double limit = 20) {
        manager->LoadScene(target);
        w.frame();
        EXPECT_EQ(w.engine().scenes().activeName(), "Loading");
        // The clock starts once Loading is active, so the frame spent on the switch is not
        // counted.
        const double from = w.engine().time().realtimeSinceStartup();
        // The limit ends the wait if the target never comes up; the caller then finds Loading
        // still active.
        while (w.engine().scenes().activeName() == "Loading" &&
               w.engine().time().realtimeSinceStartup() - from < limit)
            w.frame();
        return w.engine().time().realtimeSinceStartup() - from;
    }
    // Looked up afresh on each call because the label belongs to one load of the scene; null once
    // that scene is gone.
    engine::TextLabel* bar() {
        engine::GameObject* o = w.engine().find("LoadingScreen/loadingBar");
        return o ? o->getComponent<engine::TextLabel>() : nullptr;
    }

    TestWorld w;
    GameManager* manager = nullptr;
    float delay = 3;
};

TEST_F(LoadingScreenTest, ActivatesOnceTheBarIsFullAndTheLoadIsReady) {
    struct Case {
        float delay;
        double loadSeconds;
        double expected;  // seconds on the loading screen
    };
    // The two waits run side by side and do not add up: a delay of 3 with a load of 0.5 takes 3
    // seconds, not 3.5, and a delay of 1 with a load of 3 takes 3 as well.
    for (const Case c : {Case{3, 0.5, 3}, Case{1, 3, 3}, Case{2, 2, 2}}) {
        SCOPED_TRACE("delay " + std::to_string(c.delay) + ", load " +
                     std::to_string(c.loadSeconds));
        delay = c.delay;
        w.engine().scenes().setBackgroundLoadSeconds(c.loadSeconds);
        const double took = secondsUntilActive("CarSelection");
        EXPECT_EQ(w.engine().scenes().activeName(), "CarSelection");
        EXPECT_NEAR(took, c.expected, 0.1);
    }
}

TEST_F(LoadingScreenTest, ASlowLoadKeepsTheBarFullUntilItIsReady) {
    delay = 1;
    w.engine().scenes().setBackgroundLoadSeconds(4);
    manager->LoadScene("CarSelection");
    // At 2 s the bar, which needs 1 s, is full, but the load needs 4 s. The further 2.1 s below
    // bring the total to 4.1 and let the scene through.
    w.seconds(2);
    ASSERT_EQ(w.engine().scenes().activeName(), "Loading");
    EXPECT_EQ(bar()->text(), "100%");
    auto* fill = w.engine().find("LoadingScreen/loadingFill")->getComponent<engine::Image>();
    EXPECT_EQ(fill->fillAmount(), 1);
    w.seconds(2.1);
    EXPECT_EQ(w.engine().scenes().activeName(), "CarSelection");
}

TEST_F(LoadingScreenTest, ShowsTheTruncatedPercentWhileFilling) {
    delay = 4;
    manager->LoadScene("CarSelection");
    // This frame brings up the Loading scene, so that the 1.5 s are spent on the bar.
    w.frame();
    w.seconds(1.5);
    // 1.5 of 4 seconds is 37.5 percent; rounding would show 38.
    EXPECT_EQ(bar()->text(), "37%");
}

TEST_F(LoadingScreenTest, AnUnknownTargetFallsBackOnTheMainMenu) {
    delay = 0.5f;
    secondsUntilActive("NoSuchScene");
    EXPECT_EQ(w.engine().scenes().activeName(), "MainMenu");
    EXPECT_TRUE(w.log().contains("no scene named \"NoSuchScene\""));
}

}  // namespace
}  // namespace game
