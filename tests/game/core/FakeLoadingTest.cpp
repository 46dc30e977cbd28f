/*
 * Runs the fake loading overlay over simulated time: switching its object on hides the panel and
 * fills a bar at loadingSpeed, and a full bar shows the panel and switches the overlay off. The
 * fixture wires up the bar, number, background and a separate target panel. GameOn, which switches
 * an object on at scene start, gets one short check.
 */
#include "game/core/FakeLoading.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/core/GameOn.h"
#include "tests/support/TestWorld.h"

namespace game {
namespace {

using testing_support::TestWorld;

class FakeLoadingTest : public ::testing::Test {
protected:
    void SetUp() override {
        target = &w.object("CarPanel");
        engine::GameObject& o = w.object("FakeLoading");
        // Off before the component is added, so no run starts until a test switches it on.
        o.setActive(false);
        overlay = &o.addComponent<FakeLoading>();
        overlay->loadingBar = &w.object("Bar", &o).addComponent<engine::Image>();
        overlay->loadingText = &w.object("Number", &o).addComponent<engine::TextLabel>();
        overlay->loadingBg = &w.object("Bg", &o).addComponent<engine::Image>();
        overlay->spritesBg = {"garage", "street"};
    }
    // What a menu does to change panels behind the overlay.
    void moveTo(engine::GameObject& panel, float speed) {
        overlay->loadingSpeed = speed;
        overlay->panelActive = &panel;
        // Comes last because it starts the run, which needs the speed and panel set above.
        overlay->gameObject().setActive(true);
    }
    bool overlayShown() const { return overlay->gameObject().activeSelf(); }

    TestWorld w;
    engine::GameObject* target = nullptr;
    FakeLoading* overlay = nullptr;
};

TEST_F(FakeLoadingTest, RevealsItsPanelOnceTheBarIsFull) {
    struct Case {
        float speed;
        double seconds;
    };
    // A fill takes 1 / speed seconds, so speed 0.5 needs 2. The checks sit 0.1 s before that
    // moment and 0.05 s after it. The overlay is reused, so each start must reset the fill.
    for (const Case c : {Case{1, 1}, Case{2, 0.5}, Case{0.5f, 2}}) {
        SCOPED_TRACE("speed " + std::to_string(c.speed));
        moveTo(*target, c.speed);
        EXPECT_FALSE(target->activeSelf()) << "the panel hides behind the overlay";
        EXPECT_EQ(overlay->currentFill, 0);
        w.seconds(c.seconds - 0.1);
        EXPECT_FALSE(target->activeSelf());
        EXPECT_TRUE(overlayShown());
        w.seconds(0.15);
        EXPECT_TRUE(target->activeSelf());
        EXPECT_FALSE(overlayShown());
    }
}

TEST_F(FakeLoadingTest, ShowsTheRoundedFillAsANumberAndAPicture) {
    moveTo(*target, 1);
    const std::string bg = overlay->loadingBg->sprite();
    EXPECT_TRUE(bg == "garage" || bg == "street") << bg;
    w.seconds(0.5);
    EXPECT_EQ(overlay->loadingText->text(), "50");
    EXPECT_NEAR(overlay->loadingBar->fillAmount(), 0.5f, 1e-3f);
}

TEST_F(FakeLoadingTest, WorksWithoutAPanelToReveal) {
    overlay->loadingSpeed = 4;
    overlay->gameObject().setActive(true);
    // Speed 4 fills the bar in 0.25 s, so this waits well past the end.
    w.seconds(0.5);
    EXPECT_FALSE(overlayShown());
}

TEST(GameOn, SwitchesItsObjectOnWhenTheSceneStarts) {
    TestWorld w;
    engine::GameObject& game = w.object("Game");
    game.setActive(false);
    w.object("GameOn").addComponent<GameOn>().Game = &game;
    // Adding the component alone changes nothing; the switch comes with the first frame.
    EXPECT_FALSE(game.activeSelf());
    w.frame();
    EXPECT_TRUE(game.activeSelf());
}

}  // namespace
}  // namespace game
