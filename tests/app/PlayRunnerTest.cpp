/*
 * Runs short play scripts in a small test world and checks the verdict, the effect on the world
 * and the text written. One runner serves a whole test, so the world, its clock, the store, held
 * keys and the output carry over from one script to the next. Failures are checked by their
 * wording too, because that output is how a script's author learns what went wrong.
 */
#include "app/PlayRunner.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "app/input/KeyMap.h"
#include "engine/core/ControlBindings.h"
#include "engine/core/Input.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics3D.h"
#include "engine/physics/Rigidbody.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiPlace.h"
#include "game/core/AdManager.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

// The order of the members matters: the runner is built from the world's engine and the output
// stream, so both come before it and outlive it.
struct Fixture {
    testing_support::TestWorld w;
    std::ostringstream out;
    app::PlayRunner runner{w.engine(), out};

    // A script that does not parse fails the test here as well as returning false. So an
    // EXPECT_FALSE around this call passes cleanly only when the script parsed and then failed
    // while running.
    bool play(std::string_view source) {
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
    // The second Panel hangs under another root, so the full path still picks out one object while
    // the bare name fits two.
    auto& b = f.w.object("Panel", &f.w.object("Other"));
    std::string err;
    EXPECT_EQ(f.runner.resolve("Canvas/Panel", err), &a);
    EXPECT_EQ(f.runner.resolve("//Panel", err), nullptr);
    EXPECT_NE(err.find("2 active objects"), std::string::npos);
    // An inactive object does not count in a search by name, so //Panel is unique again and finds
    // the first one.
    b.setActive(false);
    EXPECT_EQ(f.runner.resolve("//Panel", err), &a);
    EXPECT_EQ(f.runner.resolve("//Nothing", err), nullptr);
    EXPECT_NE(err.find("no active object"), std::string::npos);
}

// The run stops at the first failing line, so "never" is not written. Door is inactive but still
// found by its path, which is why the report says "inactive" and not that the object is missing.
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
    // Of the commands in this script only the wait moves the clock, so it reads 1 s; the tolerance
    // allows for adding up frame times.
    EXPECT_NEAR(f.w.engine().time().realtimeSinceStartup(), 1.0, 1e-6);
    // The store keeps V at 0.5 from the script before, so this comparison must fail.
    EXPECT_FALSE(f.play("expect store V 0.75\n"));
}

TEST(PlayRunner, UntilWaitsForAnObjectAndGivesUp) {
    class ShowLater : public Component {
    public:
        // Must be set before the timer fires, because the callback uses it without a null check.
        GameObject* target = nullptr;
        void start() override {
            invokeAfter("Show", 0.5f, [this] { target->setActive(true); });
        }
    };
    Fixture f;
    auto& panel = f.w.object("Panel");
    panel.setActive(false);
    f.w.object("Timer").addComponent<ShowLater>().target = &panel;
    // The panel shows about 0.5 s after the first frame starts the timer, well within the limit of
    // 1 s.
    EXPECT_TRUE(f.play("until Panel active 1\n"));
    // Nothing hides the panel again, so this wait uses up its 0.5 s and fails, giving the limit in
    // its message.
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
    // Still 1: the refused press must not reach the click handler.
    EXPECT_EQ(clicks, 1);
}

// A script's keys, pads and pointers take the window's path: the key map's controls, the
// player's own bindings, the UI's pointer routing.
TEST(PlayRunner, KeysPadsAndPointersGoThroughTheWindowsRouting) {
    Fixture f;
    auto& canvas = makeCanvas(f.w.engine(), "Canvas");
    int drives = 0, taps = 0;
    // The button is 200 wide and its centre lies 400 left of the middle, so it spans -500 to -300.
    // The Middle button spans -100 to 100, so the taps at the screen's centre further down cannot
    // reach this one.
    makeButton(canvas, "driveBtnUi", UiPlace::centered({200, 100}, {-400, 0}), "Drive")
        .onClick.add([&] { ++drives; });
    makeButton(canvas, "Middle", UiPlace::centered({200, 100}), "Tap").onClick.add([&] {
        ++taps;
    });
    app::bindControls(f.w.engine());
    EXPECT_TRUE(f.play("key down e\nkey up e\npad 2 button a down\npad 2 button a up\n"));
    // One drive comes from the key e and one from button a of pad 2.
    EXPECT_EQ(drives, 2);
    // The player moved the drive action to K: E does nothing more, K drives.
    ASSERT_EQ(ControlBindings::of(f.w.engine()).bind("drive", "k").result,
              ControlBindings::Result::Bound);
    EXPECT_TRUE(f.play("key down e\nkey up e\nkey down k\nkey up k\n"));
    // Only k adds to the count of 2; had e still been bound, this would be 4.
    EXPECT_EQ(drives, 3);
    // Binding a key replaced the action's old key but left its pad button in place.
    EXPECT_EQ(f.w.engine().store().getString("drive_Binding"), "pad a,k");
    // A key reaches the engine's input by name as well, and lets go on `release all`.
    EXPECT_TRUE(f.play("key down w\nframes 1\n"));
    // The script that pressed w has ended, yet the key stays down, since the next script goes on
    // with the same input until it releases it.
    EXPECT_TRUE(f.w.engine().input().key("w"));
    EXPECT_TRUE(f.play("release all\nframes 1\n"));
    EXPECT_FALSE(f.w.engine().input().key("w"));
    // The mouse and a finger at the middle of the screen tap what is there.
    const Vec2 middle = f.w.engine().input().screenSize() * 0.5f;
    // The script takes its positions as text, so the middle of the screen is worked out here and
    // holds for whatever size the test world has.
    const std::string at = std::to_string(middle.x) + " " + std::to_string(middle.y);
    EXPECT_TRUE(f.play(("mouse down " + at + "\nframes 1\nmouse up " + at + "\nframes 1\n" +
                        "touch down 1 " + at + "\nframes 1\ntouch up 1 " + at + "\nframes 1\n")
                           .c_str()));
    // One tap from the mouse and one from the finger. Each goes down and up with a frame run in
    // between.
    EXPECT_EQ(taps, 2);
}

TEST(PlayRunner, ValuesPublishedByComponentsAndTheWorldCompare) {
    Fixture f;
    auto& box = f.w.object("Box");
    // Chosen for round distances: from the origin, 3 across and 4 ahead give the square root of 9
    // + 16, which is 5.
    box.transform().setPosition({3, 0, 4});
    box.addComponent<BoxCollider>();
    auto& body = box.addComponent<Rigidbody>();
    // With gravity on, the body would pick up speed as it falls and the speed of 2 would not be
    // exact.
    body.setUseGravity(false);
    body.setVelocity({0, 0, 2});
    f.w.object("Origin");
    Physics3D::of(f.w.engine()).setGravity({0, -4, 0});
    f.w.engine().time().setTimeScale(0.5f);
    EXPECT_TRUE(f.play(
        "expect value Box speed ~ 2 0.01\nexpect value Box velocity.z > 1.9\n"
        "expect value Box position.x == 3\nexpect value @world gravity.y == -4\n"
        "expect value @world timescale <= 0.5\nexpect position Box 3 0 4 0.01\n"
        "expect distance Box Origin ~ 5 0.01\nexpect distance Origin Box >= 5\n"));
    struct Case {
        const char* line;
        const char* found;
    };
    // Each line fails for its own reason: 2 is not below 2, an unknown value name brings a list of
    // the known ones, the box at x = 3 is 3 m from x = 0 with only 1 m allowed, 5 m is not under
    // 4, and the last object does not exist.
    for (const Case& c : {Case{"expect value Box speed < 2\n", "found:    2"},
                          Case{"expect value Box fuel > 0\n", "it has: position.x"},
                          Case{"expect position Box 0 0 4 1\n", "3 m away"},
                          Case{"expect distance Box Origin < 4\n", "found:    5 m"},
                          Case{"expect value Nobody speed == 0\n", "no object at 'Nobody'"}}) {
        SCOPED_TRACE(c.line);
        // Clears the output of earlier scripts, so the text looked for can only come from this
        // case.
        f.out.str("");
        EXPECT_FALSE(f.play(c.line));
        EXPECT_NE(f.out.str().find(c.found), std::string::npos) << f.out.str();
    }
    // Headings read back the yaw teleport turned the object to, never negative.
    for (const std::string yaw : {"0", "90", "180", "270"}) {
        SCOPED_TRACE(yaw);
        // A turn of 270 has to read back as 270; the same heading given as -90 would fail the
        // comparison.
        EXPECT_TRUE(f.play("teleport Origin 0 0 0 " + yaw + "\nexpect value Origin heading ~ " +
                           yaw + " 0.01\n"))
            << f.out.str();
    }
}

TEST(PlayRunner, StoredNumbersCompare) {
    Fixture f;
    // The stored 0.25 is 0.05 away from 0.3, inside the tolerance of 0.06.
    EXPECT_TRUE(f.play("store set Coins_ int 250\nstore set Vol float 0.25\n"
                       "store set Name string \"Ann\"\nexpect store Coins_ >= 250\n"
                       "expect store Coins_ < 251\nexpect store Vol ~ 0.3 0.06\n"));
    for (const char* line : {"expect store Coins_ > 250\n", "expect store Name == 0\n",
                             "expect store Missing >= 0\n"}) {
        // Comparisons are strict where they say so, as 250 is not above 250. A string or a missing
        // key is not taken for 0 either, although 0 is what two of these lines ask for.
        SCOPED_TRACE(line);
        EXPECT_FALSE(f.play(line));
    }
    // The output was not cleared between the scripts, so it holds the messages of the whole loop.
    EXPECT_NE(f.out.str().find("found:    a string"), std::string::npos);
    EXPECT_NE(f.out.str().find("found:    absent"), std::string::npos);
}

TEST(PlayRunner, SoundsPlayingAreSeenByClipName) {
    Fixture f;
    auto& source = f.w.object("Speaker").addComponent<AudioSource>();
    // The lengths decide the result after the wait of 1 s: the clip of 5 s is still going, while
    // the one of 0.5 s has ended.
    source.setClip(AudioClip::silent("Engine", 5));
    source.play();
    source.playOneShot(AudioClip::silent("Coins_Collect", 0.5f));
    EXPECT_TRUE(f.play("expect sound Engine playing\nexpect sound Coins_Collect playing\n"
                       "expect sound Win stopped\nwait 1\nexpect sound Coins_Collect stopped\n"
                       "expect music none\n"));
    // A paused source keeps its clip but no longer counts as playing.
    source.pause();
    EXPECT_FALSE(f.play("expect sound Engine playing\n"));
}

// Ad requests and analytics events become output lines, in the order they were made.
TEST(PlayRunner, AdRequestsAndEventsAreWrittenAndCounted) {
    Fixture f;
    auto& ads = f.w.object("AdManager").addComponent<game::AdManager>();
    class Asks : public Component {
    public:
        void start() override {
            game::AdManager::instance->Send_Event("pause_btn");
            game::AdManager::instance->Request(game::AdSite::GamePlayStart);
            // Passing a callback, even an empty one, is what adds "with reward" to the output
            // line.
            game::AdManager::instance->Request(game::AdSite::CarTestDrive, [] {});
            game::AdManager::instance->Send_Event("pause_btn");
        }
    };
    f.w.object("Asker").addComponent<Asks>();
    // The first check finds 0 because start() has not run before the first frame. Without a number
    // the event need only have been sent, so that form passes although it was sent twice; with a
    // number the count must match exactly.
    EXPECT_TRUE(f.play("expect event pause_btn 0\nframes 1\nexpect event pause_btn\n"
                       "expect event pause_btn 2\nexpect event resume_btn 0\n"
                       "expect log \"ad ShowBanner gameplay_start\"\n"));
    // Requests and events share one output in the order of the calls in start(), and the passing
    // checks write nothing. The spelling of the ad names is part of what is compared.
    EXPECT_EQ(f.out.str(),
              "event pause_btn\nad ShowBanner gameplay_start\n"
              "ad ShowRewradedAd car_test_drive with reward\nevent pause_btn\n");
    EXPECT_FALSE(f.play("expect event pause_btn 1\n"));
    EXPECT_NE(f.out.str().find("found:    sent 2 times"), std::string::npos);
    (void)ads;
}

// A screenshot replaces a file at its path; anything else there stays and the command fails.
TEST(PlayRunner, ScreenshotsWriteOnlyOverRegularFiles) {
    Fixture f;
    std::vector<std::string> written;
    // Notes the path and reports success without drawing, so the list shows which paths got past
    // the runner's check.
    f.runner.setScreenshotter([&](Engine&, const std::string& file, std::string&) {
        written.push_back(file);
        return true;
    });
    // The process number keeps test programs running at the same time out of each other's folder.
    const std::string dir = testing::TempDir() + "shots-" + std::to_string(getpid());
    // Makes the shots folder and, inside it, a folder whose name looks like a picture's.
    std::filesystem::create_directories(dir + "/folder.png");
    std::ofstream(dir + "/old.png") << "old";
    f.runner.setShotsDir(dir);
    EXPECT_TRUE(f.play("screenshot new.png\nscreenshot old.png\n"));
    EXPECT_FALSE(f.play("screenshot folder.png\n"));
    // An absolute path is used as it stands, not placed under the shots folder; there it would
    // name no existing device and the command would not be refused.
    EXPECT_FALSE(f.play("screenshot /dev/null\n"));
    // The refused paths are missing here, so the check comes before the callback is asked for a
    // picture.
    EXPECT_EQ(written, (std::vector<std::string>{dir + "/new.png", dir + "/old.png"}));
    EXPECT_NE(f.out.str().find("not a regular file"), std::string::npos);
    std::filesystem::remove_all(dir);
}
