#include "app/PlayRunner.h"

#include <gtest/gtest.h>

#include <sstream>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiPlace.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

struct Fixture {
    testing_support::TestWorld w;
    std::ostringstream out;
    app::PlayRunner runner{w.engine(), out};

    bool play(const char* source) {
        app::ScriptError e;
        auto s = app::PlayScript::parse(source, e);
        EXPECT_TRUE(s) << e.message;
        return s && runner.run(*s);
    }
};

}  // namespace

TEST(PlayRunner, ResolvesPathsAndUniqueActiveNames) {
    Fixture f;
    auto& root = f.w.object("Canvas");
    auto& a = f.w.object("Panel", &root);
    auto& b = f.w.object("Panel", &f.w.object("Other"));
    std::string err;
    EXPECT_EQ(f.runner.resolve("Canvas/Panel", err), &a);
    EXPECT_EQ(f.runner.resolve("//Panel", err), nullptr);
    EXPECT_NE(err.find("2 active objects"), std::string::npos);
    b.setActive(false);
    EXPECT_EQ(f.runner.resolve("//Panel", err), &a);
    EXPECT_EQ(f.runner.resolve("//Nothing", err), nullptr);
    EXPECT_NE(err.find("no active object"), std::string::npos);
}

TEST(PlayRunner, FailureNamesLineExpectedAndFound) {
    Fixture f;
    f.w.object("Door").setActive(false);
    EXPECT_FALSE(f.play("echo start\nexpect Door active\necho never\n"));
    EXPECT_EQ(f.out.str(),
              "start\nFAILED line 2: expect Door active\n  expected: Door active\n"
              "  found:    inactive\n");
}

TEST(PlayRunner, StoreAndTimeCommands) {
    Fixture f;
    EXPECT_TRUE(f.play(
        "store set Coins_ int 250\nexpect store Coins_ 250\nstore set V float 0.5\n"
        "expect store V 0.5\nstore set N string \"Ann\"\nexpect store N Ann\n"
        "store delete Coins_\nexpect store Coins_ absent\nexpect timescale 1\nwait 1\n"));
    EXPECT_NEAR(f.w.engine().time().realtimeSinceStartup(), 1.0, 1e-6);
    EXPECT_FALSE(f.play("expect store V 0.75\n"));
}

TEST(PlayRunner, UntilWaitsForAnObjectAndGivesUp) {
    class ShowLater : public Component {
    public:
        GameObject* target = nullptr;
        void start() override {
            invokeAfter("Show", 0.5f, [this] { target->setActive(true); });
        }
    };
    Fixture f;
    auto& panel = f.w.object("Panel");
    panel.setActive(false);
    f.w.object("Timer").addComponent<ShowLater>().target = &panel;
    EXPECT_TRUE(f.play("until Panel active 1\n"));
    EXPECT_FALSE(f.play("until Panel inactive 0.5\n"));
    EXPECT_NE(f.out.str().find("within 0.5 s"), std::string::npos);
}

TEST(PlayRunner, PressNeedsAnActiveInteractableButton) {
    Fixture f;
    auto& canvas = makeCanvas(f.w.engine(), "Canvas");
    int clicks = 0;
    auto& button = makeButton(canvas, "Go", UiPlace::fill(), "Go");
    button.onClick.add([&] { ++clicks; });
    EXPECT_TRUE(f.play("press Canvas/Go\n"));
    EXPECT_EQ(clicks, 1);
    button.setInteractable(false);
    EXPECT_FALSE(f.play("press Canvas/Go\n"));
    EXPECT_NE(f.out.str().find("not interactable"), std::string::npos);
    EXPECT_EQ(clicks, 1);
}
