// The window on SDL's offscreen video driver: real SDL events in, GL frames out, no display
// needed.
#include "app/window/Window.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectLayout.h"
#include "app/window/WindowPlacement.h"
#include "engine/store/SettingsStore.h"
#include "game/core/StoredKeys.h"
#include "tests/support/TestWorld.h"

namespace {

namespace fs = std::filesystem;
using engine::GameObject;

// Plays the part of the player: pushes SDL events at given frames, and records what the game
// hears about pauses, quitting and keys.
class Player : public engine::Component {
public:
    void update() override {
        ++frame;
        if (auto it = script.find(frame); it != script.end()) it->second();
        if (engine().input().key("w")) ++framesWithW;
    }
    void onApplicationPause(bool paused) override { pauses.push_back(paused); }
    void onApplicationQuit() override { ++quits; }

    int frame = 0, framesWithW = 0, quits = 0;
    std::vector<bool> pauses;
    std::map<int, std::function<void()>> script;
};

// A key at its place on the keyboard, and what the layout makes it type.
void pushKey(SDL_Scancode place, SDL_Keycode types, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.scancode = place;
    e.key.keysym.sym = types;
    SDL_PushEvent(&e);
}

void pushWindow(Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    SDL_PushEvent(&e);
}

void pushQuit() {
    SDL_Event e{};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
}

class WindowTest : public ::testing::Test {
protected:
    WindowTest() {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        dir = fs::temp_directory_path() / ("cityroam-window-" + std::to_string(::getpid()));
        fs::create_directories(dir);
        options.width = 640;
        options.height = 360;
        options.startScene.reset();
        options.screenshotDirectory = dir.string();
        player = &w.object("Player").addComponent<Player>();

        GameObject& canvas = w.object("Canvas");
        canvas.addComponent<engine::Canvas>();
        GameObject& drive = w.object("driveBtnUi", &canvas);
        drive.addComponent<engine::RectLayout>(engine::UiPlace::centered({200, 100}));
        drive.addComponent<engine::Image>();
        drive.addComponent<engine::Button>().onClick.add([this] { ++driveClicks; });
    }
    ~WindowTest() override { fs::remove_all(dir); }

    testing_support::TestWorld w;
    app::WindowOptions options;
    fs::path dir;
    Player* player = nullptr;
    int driveClicks = 0;
};

TEST_F(WindowTest, PlaysUntilClosedHearingKeysPausesAndQuit) {
    player->script = {
        // An AZERTY keyboard: the key in the place of W types Z, and still drives.
        {2, [] { pushKey(SDL_SCANCODE_W, SDLK_z, true); }},
        {4, [] { pushKey(SDL_SCANCODE_W, SDLK_z, false); }},
        {5, [] { pushKey(SDL_SCANCODE_E, SDLK_e, true); }},
        {6, [] { pushKey(SDL_SCANCODE_E, SDLK_e, false); }},
        {7, [] { pushWindow(SDL_WINDOWEVENT_FOCUS_LOST); }},
        {9, [] { pushWindow(SDL_WINDOWEVENT_FOCUS_GAINED); }},
        {10, [] { pushKey(SDL_SCANCODE_F12, SDLK_F12, true); }},
        {12, [] { pushQuit(); }},
    };
    EXPECT_EQ(app::runWindow(w.engine(), options), 0);

    EXPECT_GE(player->frame, 12);
    EXPECT_EQ(player->framesWithW, 2);  // the key reaches the engine's input by its place
    EXPECT_EQ(driveClicks, 1);          // and E taps the drive button
    EXPECT_EQ(player->pauses, (std::vector<bool>{true, false}));
    EXPECT_EQ(player->quits, 1);
    EXPECT_EQ(w.engine().input().screenSize().x, 640);
    // The first play showed the "F1: keys" hint and noted it, so the next one does not.
    EXPECT_TRUE(w.engine().store().hasKey(game::StoredKeys::KeysHintShown.text));

    int shots = 0;
    for (const auto& f : fs::directory_iterator(dir))
        if (f.path().extension() == ".png" &&
            f.path().filename().string().rfind("cityroam-", 0) == 0)
            ++shots;
    EXPECT_EQ(shots, 1);
    EXPECT_TRUE(w.log().contains("Screenshot saved to"));
}

TEST_F(WindowTest, KeepsItsSizeAndFullScreenBetweenRunsAndTheFrameFollowsEachToggle) {
    using app::WindowPlacement;
    WindowPlacement{.windowed = {40, 30, 800, 500}}.save(w.engine().store());
    std::vector<engine::Vec2> sizes;
    SDL_DisplayMode desktop{};
    const auto size = [this, &sizes, &desktop] {
        sizes.push_back(w.engine().input().screenSize());
        SDL_GetDesktopDisplayMode(0, &desktop);
    };
    player->script = {
        {2, [&] { size(); pushKey(SDL_SCANCODE_F11, SDLK_F11, true); }},
        {3, [] { pushKey(SDL_SCANCODE_F11, SDLK_F11, false); }},
        {4, [&] { size(); pushKey(SDL_SCANCODE_F11, SDLK_F11, true); }},
        {5, [] { pushKey(SDL_SCANCODE_F11, SDLK_F11, false); }},
        {6, [&] { size(); pushKey(SDL_SCANCODE_F11, SDLK_F11, true); }},
        {7, [&] { size(); pushQuit(); }},
    };
    EXPECT_EQ(app::runWindow(w.engine(), options), 0);
    ASSERT_EQ(sizes.size(), 4u);
    ASSERT_GT(desktop.w, 0);
    const engine::Vec2 windowed{800, 500}, full{static_cast<float>(desktop.w),
                                                 static_cast<float>(desktop.h)};
    ASSERT_NE(windowed, full);
    EXPECT_EQ(sizes, (std::vector<engine::Vec2>{windowed, full, windowed, full}));

    // Left in full screen: the next run opens so, and out of it comes back to 800x500.
    const auto kept = WindowPlacement::load(w.engine().store());
    ASSERT_TRUE(kept);
    EXPECT_TRUE(kept->fullscreen);
    EXPECT_EQ(kept->windowed.width, 800);
    EXPECT_EQ(kept->windowed.height, 500);
}

TEST_F(WindowTest, AScriptThatQuitsClosesTheWindow) {
    player->script = {{3, [this] { w.engine().quit(); }}};
    EXPECT_EQ(app::runWindow(w.engine(), options), 0);
    EXPECT_EQ(player->frame, 3);
    EXPECT_EQ(player->quits, 1);
}

TEST_F(WindowTest, WithoutASoundCardTheGamePlaysSilently) {
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "no-such-driver");
    player->script = {{3, [] { pushQuit(); }}};
    EXPECT_EQ(app::runWindow(w.engine(), options), 0);
    EXPECT_EQ(player->frame, 3);
    EXPECT_TRUE(w.log().contains("plays silently"));
}

TEST_F(WindowTest, MinimisedTheGameIsPausedAndStillUntilRestored) {
    player->script = {
        {2,
         [] {
             pushWindow(SDL_WINDOWEVENT_MINIMIZED);
             pushWindow(SDL_WINDOWEVENT_RESTORED);
             pushQuit();
         }},
    };
    EXPECT_EQ(app::runWindow(w.engine(), options), 0);
    EXPECT_EQ(player->pauses, (std::vector<bool>{true, false}));
    EXPECT_EQ(player->frame, 2);
}

// A pad plugged in while the game runs (SDL's virtual joystick, a game controller to SDL) is
// opened, its A taps the drive button, and unplugged it is closed and lets go.
TEST_F(WindowTest, PadsComeAndGoWhileTheGameRuns) {
    // The offscreen window never has the keyboard focus, without which SDL drops pad events.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    int device = -1;
    SDL_Joystick* stick = nullptr;
    player->script = {
        {2,
         [&] {
             device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER,
                                                SDL_CONTROLLER_AXIS_MAX,
                                                SDL_CONTROLLER_BUTTON_MAX, 0);
         }},
        {4, [&] { stick = SDL_JoystickOpen(device); }},
        {5, [&] { SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_A, 1); }},
        {7, [&] { SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_A, 0); }},
        {9,
         [&] {
             SDL_JoystickClose(stick);
             SDL_JoystickDetachVirtual(device);
         }},
        {12, [] { pushQuit(); }},
    };
    EXPECT_EQ(app::runWindow(w.engine(), options), 0);
    ASSERT_GE(device, 0) << SDL_GetError();
    EXPECT_TRUE(w.log().contains("Gamepad connected"));
    EXPECT_EQ(driveClicks, 1);
    EXPECT_TRUE(w.log().contains("Gamepad disconnected"));
}

// More mappings come from the data folder's file when it is there; one that cannot be read is
// said, and the game plays on.
TEST_F(WindowTest, ReadsTheGamepadMappingsFileWhenThereIsOne) {
    struct Case {
        std::string content;  // empty: a folder in the file's place
        std::string said;
    };
    const Case cases[] = {
        {"# a comment\n03000000341200007856000001000000,Test Pad,a:b0,b:b1,platform:Linux,\n",
         "Gamepad mappings read from " + (dir / "gamecontrollerdb.txt").string() + ": 1"},
        {"", "Cannot read the gamepad mappings in"},
    };
    for (const Case& c : cases) {
        const fs::path file = dir / "gamecontrollerdb.txt";
        fs::remove_all(file);
        if (c.content.empty())
            fs::create_directories(file);
        else
            std::ofstream(file) << c.content;
        options.padMappingsFile = file.string();
        player->frame = 0;
        player->script = {{2, [] { pushQuit(); }}};
        w.log().clearEntries();
        EXPECT_EQ(app::runWindow(w.engine(), options), 0);
        std::string said;
        for (const auto& entry : w.log().entries()) said += entry.text + "\n";
        EXPECT_TRUE(w.log().contains(c.said)) << c.said << "\nin:\n" << said;
    }
    // No file at all is no message: SDL's own mappings serve.
    fs::remove_all(dir / "gamecontrollerdb.txt");
    w.log().clearEntries();
    player->frame = 0;
    EXPECT_EQ(app::runWindow(w.engine(), options), 0);
    EXPECT_FALSE(w.log().contains("gamepad mappings"));
    EXPECT_FALSE(w.log().contains("Gamepad mappings"));
}

TEST_F(WindowTest, ARecordingThatCannotBeWrittenIsAClearFailure) {
    options.recordFile = (dir / "no-such-folder" / "bug.play").string();
    EXPECT_EQ(app::runWindow(w.engine(), options), 1);
    EXPECT_TRUE(w.log().contains("Cannot record: cannot write the recording"));
    EXPECT_EQ(player->frame, 0);
}

TEST_F(WindowTest, NoDisplayIsAClearFailure) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "no-such-driver");
    EXPECT_EQ(app::runWindow(w.engine(), options), 1);
    EXPECT_TRUE(w.log().contains("Cannot open a window"));
    EXPECT_EQ(player->frame, 0);
}

}  // namespace
