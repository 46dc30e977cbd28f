// A recording made by playing the window, on SDL's dummy video driver with synthetic SDL
// events (keys, a pad, the mouse, two fingers, the focus going and coming back), replays headless
// to the same store and the same places.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/Game.h"
#include "app/ScriptOptions.h"
#include "app/window/Window.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/store/SettingsStore.h"
#include "game/core/ConstantValues.h"

namespace {

namespace fs = std::filesystem;

// Pushes SDL events before given frames, as a player's hands would; it lives in the persistent
// scene so the loads do not take it away, and it touches nothing of the game.
class Hands : public engine::Component {
public:
    void update() override {
        ++frame;
        if (frame == 5)
            for (engine::GameObject* o : engine().findAllNamed("Player", true))
                playerAtStart = o->transform().position();
        if (auto it = script.find(frame); it != script.end()) it->second();
    }
    int frame = 0;
    std::map<int, std::function<void()>> script;
    engine::Vec3 playerAtStart;
};

void push(SDL_Event e) {
    SDL_PushEvent(&e);
}

void key(SDL_Scancode place, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.scancode = place;
    push(e);
}

void padAxis(SDL_GameControllerAxis axis, float v) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.which = 7;
    e.caxis.axis = static_cast<Uint8>(axis);
    e.caxis.value = static_cast<Sint16>(v * 32767);
    push(e);
}

void padButton(SDL_GameControllerButton b, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.which = 7;
    e.cbutton.button = static_cast<Uint8>(b);
    push(e);
}

void mouse(bool down, int x, int y) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    push(e);
}

void finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    push(e);
}

void focus(bool gained) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = gained ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST;
    push(e);
}

// What a run ends with: every stored value, and where the player, the dog and the car stand.
struct Outcome {
    engine::SettingsMap store;
    std::map<std::string, engine::Vec3> places;
    engine::Vec3 playerAtStart;  // the window's run only
};

Outcome outcomeOf(engine::Engine& engine) {
    Outcome out{engine.store().values(), {}, {}};
    for (const char* name : {"Player", "Dog", "Car_0", "DummyCar_0"})
        for (engine::GameObject* o : engine.findAllNamed(name, true))
            out.places[name] = o->transform().position();
    return out;
}

// makeGameEngine binds the progress store; it is unbound before the engine goes.
struct GameEngine {
    std::unique_ptr<engine::Engine> engine;
    ~GameEngine() { game::ConstantValues::bindStore(nullptr); }
};

class Recording : public ::testing::Test {
protected:
    Recording() {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        dir = fs::temp_directory_path() / ("cityroam-recording-" + std::to_string(::getpid()));
        fs::create_directories(dir);
        file = (dir / "play.rec").string();
    }
    ~Recording() override { fs::remove_all(dir); }

    // Plays the window with these hands and records it.
    Outcome record(const std::string& scene, std::map<int, std::function<void()>> hands) {
        app::Options o;
        o.headless = true;  // the game's engine as a run without a store file makes it
        o.scene = scene;
        o.seed = 4;
        std::string error;
        GameEngine made{app::makeGameEngine(o, error)};
        EXPECT_TRUE(made.engine) << error;
        engine::Engine& e = *made.engine;
        const auto start = app::startSceneIndex(e, o, error);
        EXPECT_TRUE(start) << error;
        // Progress from earlier runs, the player's own throttle key among it.
        e.store().setInt("Coins_", 300);
        e.store().setString("Profile \"name\"", "Ana\nMaria");
        e.store().setString("throttle_Binding", "i,pad righttrigger,pad dpup");

        engine::GameObject& holder = e.createObject("Hands");
        e.dontDestroyOnLoad(holder);
        Hands& h = holder.addComponent<Hands>();
        h.script = std::move(hands);

        app::WindowOptions w;
        w.width = 800;
        w.height = 450;
        w.draw = false;
        w.startScene = *start;
        w.recordFile = file;
        w.recordOptions = app::recordingOptions(o, e, *start);
        EXPECT_EQ(app::runWindow(e, w), 0);
        Outcome out = outcomeOf(e);
        out.playerAtStart = h.playerAtStart;
        return out;
    }

    // `cityroam --headless --script FILE`, in process.
    Outcome replay(std::string& output) {
        const std::string script = file;
        const char* argv[] = {"cityroam", "--headless", "--script", script.c_str()};
        app::Options o;
        std::ostringstream out, err;
        EXPECT_FALSE(app::parseCommandLine(4, argv, o, out, err));
        EXPECT_FALSE(app::applyScriptOptions(4, argv, o, err)) << err.str();
        std::string error;
        GameEngine made{app::makeGameEngine(o, error)};
        EXPECT_TRUE(made.engine) << error;
        EXPECT_EQ(app::runHeadless(*made.engine, o, out, err), 0) << out.str() << err.str();
        output = out.str();
        return outcomeOf(*made.engine);
    }

    static void expectSame(const Outcome& played, const Outcome& replayed) {
        EXPECT_EQ(played.store, replayed.store);
        ASSERT_EQ(played.places.size(), replayed.places.size());
        for (const auto& [name, at] : played.places) {
            ASSERT_TRUE(replayed.places.count(name)) << name;
            const engine::Vec3 d = replayed.places.at(name) - at;
            EXPECT_NEAR(d.x * d.x + d.y * d.y + d.z * d.z, 0, 1e-6) << name;
        }
    }

    std::string recorded() const {
        std::ifstream in(file);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    fs::path dir;
    std::string file;
};

TEST_F(Recording, AWalkInTheCityReplaysToTheSameStoreAndPlaces) {
    const Outcome played =
        record("GamePlay", {
                               // Enter presses the objective card's LET'S GO, the player's I walks
                               // (as W would), the pad's stick turns.
                               {3, [] { key(SDL_SCANCODE_RETURN, true); }},
                               {4, [] { key(SDL_SCANCODE_RETURN, false); }},
                               {6, [] { key(SDL_SCANCODE_I, true); }},
                               {40, [] { padAxis(SDL_CONTROLLER_AXIS_LEFTX, 0.9f); }},
                               {55, [] { padAxis(SDL_CONTROLLER_AXIS_LEFTX, 0); }},
                               {60, [] { key(SDL_SCANCODE_I, false); }},
                               {62, [] { padAxis(SDL_CONTROLLER_AXIS_LEFTY, -1); }},
                               {80, [] { padAxis(SDL_CONTROLLER_AXIS_LEFTY, 0); }},
                               // The mouse and two fingers at once on the screen.
                               {82, [] { mouse(true, 400, 225); }},
                               {83, [] { mouse(false, 400, 225); }},
                               {84,
                                [] {
                                    finger(SDL_FINGERDOWN, 11, 0.2f, 0.8f);
                                    finger(SDL_FINGERDOWN, 12, 0.8f, 0.8f);
                                }},
                               {86, [] { finger(SDL_FINGERMOTION, 12, 0.7f, 0.7f); }},
                               {88,
                                [] {
                                    finger(SDL_FINGERUP, 11, 0.2f, 0.8f);
                                    finger(SDL_FINGERUP, 12, 0.7f, 0.7f);
                                }},
                               // Focus lost pauses the city; back, the pad's Start resumes it.
                               {90, [] { focus(false); }},
                               {92, [] { focus(true); }},
                               {94, [] { padButton(SDL_CONTROLLER_BUTTON_START, true); }},
                               {95, [] { padButton(SDL_CONTROLLER_BUTTON_START, false); }},
                               {96, [] { key(SDL_SCANCODE_W, true); }},
                               {120,
                                [] {
                                    SDL_Event e{};
                                    e.type = SDL_QUIT;
                                    push(e);
                                }},
                           });
    ASSERT_TRUE(played.places.count("Player"));
    const engine::Vec3 walked = played.places.at("Player") - played.playerAtStart;
    EXPECT_GT(walked.x * walked.x + walked.z * walked.z, 1.0f);  // the walk went somewhere

    const std::string script = recorded();
    for (const char* line :
         {"options --seed 4 --scene 4", "stored \"Coins_\" int 300",
          "stored \"Profile \\\"name\\\"\" string \"Ana\\nMaria\"", "screen 800 450",
          "key down \"i\"", "pad 7 axis leftx 0.8999", "mouse down 400 225", "touch down 2 640 360",
          "application pause", "pad 7 button start down", "release all", "\nframe 0.0"})
        EXPECT_NE(script.find(line), std::string::npos) << line;

    std::string output;
    const Outcome replayed = replay(output);
    expectSame(played, replayed);
}

}  // namespace
