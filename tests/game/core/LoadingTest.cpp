/*
 * Checks the boot panel that fills a bar, may halt it for the privacy policy, and then loads the
 * menu. The fixture builds a boot scene from a PanelSetup over the settings in disk; a relaunch
 * quits the world, takes back what was stored and boots again, so an acceptance can be followed
 * into the next run. Time scale links the pop-up and the bar: showing the policy sets it to 0, and
 * accepting sets it back to 1. The last tests use a bare world without the fixture for
 * backgrounds, links and ad requests.
 */
#include "game/core/Loading.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/device/Random.h"
#include "engine/device/RecordingUrlOpener.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/core/AdManager.h"
#include "game/core/RecordingAdService.h"
#include "tests/game/core/Relaunch.h"

namespace game {
namespace {

using testing_support::TestWorld;

constexpr int Boot = 0;
constexpr int Menu = 1;

// Settings of the panel a test builds.
struct PanelSetup {
    // Seconds the bar needs from empty to full; at the default of 5, 1.9 s shows 38%.
    int delay = 5;
    // Counts as time already spent on the bar: 3 against a delay of 3 opens at 100%.
    float onLaunchDealy = 0;
    bool showPolicyPanel = true;
    bool withPopup = true;
};

// Objects of the boot scene, found again after every load.
struct BootPanel {
    Loading* loading = nullptr;
    // Null when the scene was built without a pop-up, so tests check withPopup before they use it.
    engine::GameObject* popup = nullptr;
    engine::Image* fill = nullptr;
    engine::TextLabel* label = nullptr;
};

void buildPanel(engine::Scene& s, const PanelSetup& setup) {
    engine::GameObject& panel = s.createObject("LoadingPanel");
    Loading& l = panel.addComponent<Loading>();
    l.delay = setup.delay;
    l.onLaunchDealy = setup.onLaunchDealy;
    l.showPolicyPanel = setup.showPolicyPanel;
    l.sceneIndex = Menu;
    l.fillBar = &s.createObject("fillBar", &panel).addComponent<engine::Image>();
    l.txtLoading = &s.createObject("txtLoading", &panel).addComponent<engine::TextLabel>();
    if (setup.withPopup) {
        engine::GameObject& popup = s.createObject("panelPolicy", &panel);
        // Starts hidden, so a test that finds it active knows that the panel opened it.
        popup.setActive(false);
        l.panelPolicy = &popup;
    }
}

class LoadingTest : public ::testing::Test {
protected:
    // Moves disk into the new world, so a test that wants stored settings has to fill disk before
    // this call, and must not read it afterwards until a relaunch has refilled it.
    void boot(const PanelSetup& setup = {}) {
        world = game_tests::launch(std::move(disk));
        // The setup is captured by value because the scene list keeps the builder after boot
        // returns, when a defaulted argument no longer exists.
        world->engine().scenes().add(Boot, "Boot",
                                     [setup](engine::Scene& s) { buildPanel(s, setup); });
        world->engine().scenes().add(Menu, "MainMenu", [](engine::Scene&) {});
        world->engine().loadSceneNow(Boot);
        world->frame();
    }
    void relaunch(const PanelSetup& setup = {}) {
        // The settings have to be read before the reset, because the store goes away with the
        // world.
        disk = game_tests::quit(*world);
        world.reset();
        boot(setup);
    }
    // Searches on each call, since a scene load destroys the old objects. Once the menu is active
    // there is no LoadingPanel and the pointers are null, so callers use them just while the boot
    // scene is up.
    BootPanel panel() {
        engine::GameObject* root = world->engine().find("LoadingPanel");
        if (!root) return {};
        return {root->getComponent<Loading>(), root->find("panelPolicy"),
                root->find("fillBar")->getComponent<engine::Image>(),
                root->find("txtLoading")->getComponent<engine::TextLabel>()};
    }
    int activeScene() { return world->engine().scenes().activeIndex(); }
    float timeScale() { return world->engine().time().timeScale(); }

    engine::SettingsMap disk;
    std::unique_ptr<TestWorld> world;
};

TEST_F(LoadingTest, NewPlayerSeesThePolicyALittleAfterTwoSecondsAndTheBarWaitsForIt) {
    boot();
    world->seconds(1.9);
    EXPECT_FALSE(panel().popup->activeSelf());
    EXPECT_EQ(panel().label->text(), "38%");
    world->seconds(0.2);
    ASSERT_TRUE(panel().popup->activeSelf());
    EXPECT_EQ(timeScale(), 0);

    const float halted = panel().fill->fillAmount();
    // The world runs on for 20 seconds, four times the delay, so a bar that ignored the zero time
    // scale would have filled and left the scene.
    world->seconds(20);
    EXPECT_EQ(panel().fill->fillAmount(), halted) << "the bar stands still behind the pop-up";
    EXPECT_EQ(activeScene(), Boot);

    panel().loading->AcceptPolicy();
    EXPECT_FALSE(panel().popup->activeSelf());
    EXPECT_EQ(timeScale(), 1);
    EXPECT_EQ(world->engine().store().getInt("NewUser_", 0), 1);
    world->seconds(1);
    EXPECT_GT(panel().fill->fillAmount(), halted);
    // The bar had at least 2 of its 5 seconds when it was halted, so at most 3 remain; 1 plus 2.1
    // seconds is enough to finish.
    world->seconds(2.1);
    EXPECT_EQ(activeScene(), Menu);
}

TEST_F(LoadingTest, APlayerWhoAcceptedNeverSeesThePolicyAgain) {
    boot();
    world->seconds(2.2);
    panel().loading->AcceptPolicy();
    world->seconds(3);
    ASSERT_EQ(activeScene(), Menu);

    relaunch();
    // Six seconds of frames at 60 a second, one more than the delay of 5, so the loop ends even if
    // the menu never loads.
    for (int i = 0; i < 6 * 60 && activeScene() == Boot; ++i) {
        world->frame();
        // The frame may just have switched to the menu, where the popup pointer would be null.
        if (activeScene() == Boot) {
            ASSERT_FALSE(panel().popup->activeSelf());
        }
    }
    EXPECT_EQ(activeScene(), Menu);
    EXPECT_EQ(timeScale(), 1);
}

TEST_F(LoadingTest, ThePopupNeedsAPanelThatMayShowItAndANewPlayer) {
    struct Case {
        const char* name;
        bool showPolicyPanel;
        bool withPopup;
        bool accepted;
        bool shown;
    };
    // The first case meets all three conditions; each of the others breaks a single one, so a
    // failure names the condition that was ignored.
    for (const Case& c : {Case{"new player", true, true, false, true},
                          Case{"panel may not show it", false, true, false, false},
                          Case{"no pop-up in the scene", true, false, false, false},
                          Case{"accepted before", true, true, true, false}}) {
        SCOPED_TRACE(c.name);
        // boot has moved the map away in the previous round, so it is put back into a known empty
        // state.
        disk.clear();
        if (c.accepted) disk["NewUser_"] = 1;
        PanelSetup setup;
        setup.showPolicyPanel = c.showPolicyPanel;
        setup.withPopup = c.withPopup;
        boot(setup);
        // Past the 2 seconds after which the policy appears, but short of the full bar at 5.
        world->seconds(2.5);
        EXPECT_EQ(timeScale() == 0, c.shown);
        if (c.withPopup) {
            EXPECT_EQ(panel().popup->activeSelf(), c.shown);
        }
        // That makes 5.5 s in all. A bar that was never halted has reached the menu; one behind
        // the pop-up is still in the boot scene.
        world->seconds(3);
        EXPECT_EQ(activeScene(), c.shown ? Boot : Menu);
        world.reset();
    }
}

TEST_F(LoadingTest, APanelWhoseDelayHasPassedShowsFullAndStays) {
    PanelSetup setup;
    setup.delay = 3;
    setup.onLaunchDealy = 3;
    boot(setup);
    // With no time left to fill, the panel neither loads the menu nor brings up the policy, even
    // for a new player.
    EXPECT_EQ(panel().label->text(), "100%");
    world->seconds(10);
    EXPECT_EQ(panel().label->text(), "100%");
    EXPECT_EQ(activeScene(), Boot);
    EXPECT_FALSE(panel().popup->activeSelf());
}

TEST_F(LoadingTest, TheLabelShowsTheTruncatedPercentAndNeverMoreThanFull) {
    PanelSetup setup;
    setup.delay = 1;
    setup.showPolicyPanel = false;
    boot(setup);
    std::vector<std::string> labels;
    while (activeScene() == Boot) {
        // The label is read before each frame, so the last entry is what the player saw just
        // before the menu took over.
        labels.push_back(panel().label->text());
        world->frame();
    }
    // One second at 60 frames a second. Stopping here on a short list also keeps front() and
    // back() off an empty vector.
    ASSERT_GE(labels.size(), 60u);
    EXPECT_EQ(labels.front(), "1%");  // 1/60 of the bar
    for (const std::string& l : labels) EXPECT_LE(std::stoi(l), 100) << l;
    EXPECT_EQ(labels.back(), "100%");
}

TEST(LoadingPanel, PicksARandomBackgroundAndFallsBackOnTheThird) {
    struct Case {
        std::vector<std::string> pictures;
        std::vector<std::string> allowed;
    };
    // An empty name counts as no picture. With {"", "", "beach"} a draw of either blank ends on
    // the third entry; where there is no third entry, the image keeps the sprite it started with.
    for (const Case& c :
         {Case{{"city", "night", "beach"}, {"city", "night", "beach"}},
          Case{{"", "", "beach"}, {"beach"}}, Case{{}, {"start"}}, Case{{""}, {"start"}}}) {
        // Eight seeds vary the draw, so the check does not rest on one lucky pick.
        for (int run = 0; run < 8; ++run) {
            TestWorld w;
            engine::GameObject& o = w.object("Panel");
            Loading& l = o.addComponent<Loading>();
            l.useRandomBg = true;
            l.loadingBgSprite = c.pictures;
            l.loadingBg = &w.object("Bg").addComponent<engine::Image>("start");
            // Has to come before the frame, since that is when the panel draws its picture.
            w.engine().random().reseed(static_cast<std::uint64_t>(run));
            w.frame();
            const std::string shown = l.loadingBg->sprite();
            EXPECT_NE(std::find(c.allowed.begin(), c.allowed.end(), shown), c.allowed.end())
                << shown;
        }
    }
}

TEST(LoadingPanel, OpensOnlyWebLinks) {
    TestWorld w;
    Loading& l = w.object("Panel").addComponent<Loading>();
    l.privacyPolicyUrl = "https://example.com/privacy";
    l.OpenPolicy();
    l.OpenUrl("javascript:alert(1)");
    l.OpenUrl("file:///etc/passwd");
    auto& opener = dynamic_cast<engine::RecordingUrlOpener&>(w.engine().urlOpener());
    // Comparing the whole list also proves that neither of the two refused links was opened.
    EXPECT_EQ(opener.opened(), std::vector<std::string>{"https://example.com/privacy"});
    EXPECT_TRUE(w.log().contains("only http and https"));
}

TEST(LoadingPanel, AsksForItsAdsWhenItStartsAndWhenItIsDisabled) {
    TestWorld w;
    // The manager takes ownership of the service; the reference that comes back lets the test
    // question it later.
    auto& ads = w.object("AdManager")
                    .addComponent<AdManager>()
                    .useService(std::make_unique<RecordingAdService>());
    engine::GameObject& panel = w.object("Panel");
    panel.addComponent<Loading>().delay = 100;
    w.frame();
    EXPECT_TRUE(ads.asked(AdSite::LoadingStart));
    EXPECT_FALSE(ads.asked(AdSite::LoadingDisable));
    // No frame runs before the check, so the request has to be made during the deactivation
    // itself.
    panel.setActive(false);
    EXPECT_TRUE(ads.asked(AdSite::LoadingDisable));
}

}  // namespace
}  // namespace game
