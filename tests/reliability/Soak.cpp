/*
 * Plays each scene for an equal share of the time inside this process, with no child. A first
 * engine serves only to list the scenes; then a Session per scene owns the engine, makes one
 * random action before each frame and gathers logged errors through a sink. When the game asks to
 * quit, the session starts a new engine on the same scene until the share is used up. Errors in
 * the log are reported once per scene, at its end.
 */
#include "tests/reliability/Soak.h"

#include <chrono>
#include <cstdio>
#include <random>
#include <set>

#include "app/Game.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiSystem.h"

namespace reliability {

namespace {

using Random = std::mt19937_64;
using SteadyClock = std::chrono::steady_clock;

// act() flips one of these at a time, so a key can stay held over many frames and together with
// others.
constexpr const char* Keys[] = {"w",     "a",     "s",         "d",     "up",   "down", "left",
                                "right", "space", "escape",    "e",     "p",    "q",    "r",
                                "t",     "b",     "handbrake", "nitro", "boost"};

// Gives 0 to n - 1, both included. n must be at least 1, as n - 1 would wrap round for 0.
std::size_t below(Random& r, std::size_t n) {
    return std::uniform_int_distribution<std::size_t>(0, n - 1)(r);
}

// One engine playing one scene; made again when the game asks to quit.
struct Session {
    std::unique_ptr<engine::Engine> engine;
    int errors = 0;
    std::string firstError;
    bool pointerDown = false;
    long presses = 0;
    std::set<std::string> visited;

    // Replaces the engine and loads the scene; false leaves the reason in problem and no engine to
    // run. The counters and visited are left alone, so they carry over a restart.
    bool start(int scene, unsigned long long seed, std::string& problem) {
        engine.reset();
        app::Options options;
        options.headless = true;
        options.seed = seed;
        engine = app::makeGameEngine(options, problem);
        if (!engine) return false;
        engine::Log& log = engine->log();
        // An hour of play would fill memory with recorded lines.
        log.setRecording(false);
        log.setEcho(false);
        // Added before the scene is loaded, so that errors from loading count as well. Only the
        // first text is kept, since later errors often follow from it.
        log.addSink([this](engine::LogLevel level, std::string_view text) {
            if (level != engine::LogLevel::Error) return;
            if (errors++ == 0) firstError = text;
        });
        engine->loadSceneNow(scene);
        // A new engine has seen no press, so the next pointer event must not be an Up.
        pointerDown = false;
        return true;
    }

    // Of 100 rolls, 0 to 29 press a button, 30 to 44 flip a key, 45 to 59 use the pointer, and the
    // other 40 do nothing, which lets the game run on by itself.
    void act(Random& r) {
        engine::Input& input = engine->input();
        const std::size_t roll = below(r, 100);
        if (roll < 30) {
            auto& ui = engine::UiSystem::of(*engine);
            std::vector<engine::Button*> pressable;
            // Buttons that could not be clicked now are passed over. The press waits until the
            // list has been walked, so that no handler runs during the walk.
            for (const engine::UiElement& e : ui.elements())
                if (auto* b = e.object->getComponent<engine::Button>())
                    if (ui.check(*b) == engine::PressResult::Clicked) pressable.push_back(b);
            if (!pressable.empty()) {
                ui.press(*pressable[below(r, pressable.size())]);
                ++presses;
            }
        } else if (roll < 45) {
            const char* key = Keys[below(r, std::size(Keys))];
            input.setKey(key, !input.key(key));
        } else if (roll < 60) {
            const engine::Vec2 size = input.screenSize();
            const engine::Vec2 at{std::uniform_real_distribution<float>(0, size.x)(r),
                                  std::uniform_real_distribution<float>(0, size.y)(r)};
            // Down and Up have to alternate. A draw that does not fit the present state, such as
            // Down while already down, becomes a Move.
            const std::size_t action = below(r, 3);
            if (action == 0 && !pointerDown) {
                input.queuePointer(engine::PointerAction::Down, at);
                pointerDown = true;
            } else if (action == 1 && pointerDown) {
                input.queuePointer(engine::PointerAction::Up, at);
                pointerDown = false;
            } else {
                input.queuePointer(engine::PointerAction::Move, at);
            }
        }
    }
};

}  // namespace

Tally runSoak(const HarnessOptions& o) {
    Tally tally;
    std::vector<int> scenes;
    {
        std::string problem;
        app::Options options;
        options.headless = true;
        auto engine = app::makeGameEngine(options, problem);
        if (!engine) {
            tally.fail("setup", problem);
            return tally;
        }
        for (const auto& entry : engine->scenes().buildList()) scenes.push_back(entry.index);
    }
    // With no scenes the tally has no tries, which main() turns into a failing exit status.
    if (scenes.empty()) return tally;

    Random random(o.seed);
    // 600 seconds over 6 scenes give 100 seconds each.
    const auto share =
        std::chrono::duration<double>(o.seconds / static_cast<double>(scenes.size()));
    for (const int scene : scenes) {
        Session session;
        std::string problem;
        if (!session.start(scene, o.seed, problem)) {
            tally.fail("setup", problem);
            continue;
        }
        // Each frame advances the game by the same step, however long it took to compute, so play
        // can run faster than the clock that ends the loop.
        const double frame = session.engine->time().fixedFrameDuration();
        const auto end =
            SteadyClock::now() + std::chrono::duration_cast<SteadyClock::duration>(share);
        long frames = 0;
        int restarts = 0;
        while (SteadyClock::now() < end) {
            ++tally.tries;
            session.act(random);
            // An escaped exception is noted and play goes on with the same engine, so one scene
            // can add several of these.
            try {
                session.engine->runFrame(frame);
            } catch (const std::exception& e) {
                tally.fail("errors out of a frame", "scene " + std::to_string(scene) + ", frame " +
                                                        std::to_string(frames) + ": " + e.what());
            }
            ++frames;
            // Presses can lead to other scenes, so the active name may differ from the scene that
            // was started.
            session.visited.insert(session.engine->scenes().activeName());
            if (session.engine->quitRequested()) {
                ++restarts;
                // The counts are put back after the restart, so that lines logged while one engine
                // is replaced by the next are not added.
                const int errors = session.errors;
                const std::string firstError = session.firstError;
                // Every restart shifts the game's seed: from seed 5 the second restart plays with
                // 7.
                if (!session.start(scene, o.seed + static_cast<unsigned long long>(restarts),
                                   problem))
                    break;
                session.errors = errors;
                session.firstError = firstError;
            }
        }
        if (session.errors > 0)
            tally.fail("errors in the log", "scene " + std::to_string(scene) + ": " +
                                                std::to_string(session.errors) +
                                                " errors, first: " + session.firstError);
        std::string visited;
        for (const std::string& name : session.visited) visited += " " + name;
        std::printf("soak: scene %d, %ld frames, %ld presses, %d restarts, scenes seen:%s\n", scene,
                    frames, session.presses, restarts, visited.c_str());
    }
    return tally;
}

}  // namespace reliability
