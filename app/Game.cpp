/*
 * Turns Options into a configured engine and runs it without a window. makeGameEngine settles the
 * store, region, time zone, clock and platform in an order where later steps read earlier ones,
 * then binds the game's own settings and the build list. runHeadless expects such an engine: it
 * loads the script, applies its set-up, loads the first scene, plays the script and runs the extra
 * frames. Failures come back as text or an exit status.
 */
#include "app/Game.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <ostream>

#include "app/PlayRunner.h"
#include "app/input/KeyMap.h"
#include "app/PlayScript.h"
#include "engine/core/Engine.h"
#include "engine/core/EngineSystems.h"
#include "engine/core/Log.h"
#include "engine/core/Portable.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/device/Device.h"
#include "engine/device/ManualClock.h"
#include "engine/device/Random.h"
#include "engine/device/BrowserUrlOpener.h"
#include "engine/device/SpawnUrlOpener.h"
#include "engine/device/SystemClock.h"
#include "engine/device/TimeZone.h"
#include "engine/store/DataDir.h"
#include "engine/store/SettingsStore.h"
#include "engine/text/DateTime.h"
#include "engine/text/Region.h"
#include "game/core/AdManager.h"
#include "game/core/ConstantValues.h"
#include "game/core/SceneNames.h"
#include "packages/PackageSystems.h"
#include "scenes/BuildList.h"
#include "scenes/DeveloperOverlay.h"

namespace app {

namespace {

// The numbers of options given in code rather than on the command line (tests, tools).
std::optional<std::string> checkRanges(const Options& o) {
    auto within = [](double v, double lo, double hi) { return v >= lo && v <= hi; };  // no NaN
    if (o.seconds && !within(*o.seconds, 0, MaxRunSeconds))
        return "--seconds must be from 0 to " + std::to_string(static_cast<long>(MaxRunSeconds));
    if (o.frames && !within(static_cast<double>(*o.frames), 0, MaxRunFrames))
        return "--frames must be from 0 to " + std::to_string(static_cast<long>(MaxRunFrames));
    if (o.memoryMb && !within(*o.memoryMb, 1, MaxMemoryMb)) return "--memory-mb must be positive";
    if (!within(o.fps, 1, MaxFps))
        return "--fps must be from 1 to " + std::to_string(static_cast<int>(MaxFps));
    return std::nullopt;
}

}  // namespace

std::unique_ptr<engine::Engine> makeGameEngine(const Options& o, std::string& error) {
    if (auto problem = checkRanges(o)) {
        error = *problem;
        return nullptr;
    }
    std::optional<engine::Region> region;
    // The assignment sits inside the condition: an empty --locale skips the lookup and leaves
    // `region` empty for the fallback below, while a name that is not found stops here, before an
    // engine is built.
    if (!o.locale.empty() && !(region = engine::Region::forLocale(o.locale))) {
        error = "unknown locale '" + o.locale + "' (en-US, en-GB, de-DE, fr-FR, ja-JP or a language of them)";
        return nullptr;
    }
    auto engine = std::make_unique<engine::Engine>();
    engine::registerEngineSystems(*engine);
    packages::registerPackageSystems(*engine);
    engine::Log& log = engine->log();
    log.setRecording(o.headless);  // "expect log" reads it

    // Headless runs keep progress in memory unless given a folder, so a script never touches
    // the player's own store.
    if (!o.dataDir.empty() || !o.headless) {
        // A window run without --data-dir uses the default folder, whereas a headless run gets
        // here only when a folder was named.
        std::filesystem::path dir = o.dataDir.empty() ? engine::defaultDataDir()
                                                      : std::filesystem::path(o.dataDir);
        // With an error_code, create_directories reports failure without throwing, so openFile is
        // reached either way.
        std::error_code ec;
        std::filesystem::create_directories(dir, ec);
        engine->setStore(engine::SettingsStore::openFile(dir / engine::StoreFileName, log));
    }

    engine::Device& device = engine->device();
    // A named locale wins; otherwise a headless run takes en-US, so that dates and numbers in its
    // texts do not depend on the machine, and a window run follows the system.
    device.setRegion(region ? *region
                            : o.headless ? engine::Region::enUS()
                                         : engine::Region::fromLocale(
                                               engine::Device::systemLocaleName()));
    if (!o.timeZone.empty()) {
        auto zone = engine::TimeZone::fromName(o.timeZone);
        if (!zone) {
            error = "unknown time zone '" + o.timeZone + "'";
            return nullptr;
        }
        device.setTimeZone(*zone);
    } else if (!o.headless) {
        // If the system's zone cannot be determined, the device keeps the one it started with, as
        // a headless run without --tz does.
        if (auto zone = engine::TimeZone::system()) device.setTimeZone(*zone);
    }
    device.setDebugBuild(o.debug);
    if (o.memoryMb) device.setSystemMemoryMb(*o.memoryMb);
    else if (!o.headless)
        if (auto mb = engine::Device::readSystemMemoryMb()) device.setSystemMemoryMb(*mb);
    // Options built in code have not been through the command line's list of platforms, so an
    // unknown name has to be refused here too.
    if (!o.platform.empty()) {
        if (o.platform == "android") device.setPlatform(engine::Platform::Android);
        else if (o.platform == "editor") device.setPlatform(engine::Platform::WindowsEditor);
        else if (o.platform == "desktop") device.setPlatform(engine::Platform::Desktop);
        else {
            error = "unknown platform '" + o.platform + "' (android, editor or desktop)";
            return nullptr;
        }
    }
    if (o.headless) {
        if (!o.now.empty()) {
            // Parsing uses the device's region and the conversion below its time zone, so both
            // must be set before this point.
            auto local = parseLocalDateTime(o.now, device.region());
            if (!local) {
                error = "--now '" + o.now + "' is not a date and time (e.g. 2026-12-23T08:00:00)";
                return nullptr;
            }
            engine->simulatedClock()->set(device.timeZone().toUniversal(*local));
        }
    } else {
        if (o.record.empty()) {
            engine->useClock(std::make_unique<engine::SystemClock>());
        } else {
            // A recorded run keeps the frames' own clock, from now to the whole second, so its
            // replay sees the same dates (the recording starts with the same --now).
            const engine::DateTime now = engine::SystemClock().universalNow();
            // Integer division drops the fraction of a second: 1700000000250000 microseconds
            // become 1700000000000000.
            engine->simulatedClock()->set(engine::DateTime::fromUnixMicroseconds(
                now.unixMicroseconds() / 1000000 * 1000000, now.kind()));
        }
        // Both branches have to compile on every platform, since this function is not a template;
        // only the chosen one runs. Headless runs keep the opener the engine came with.
        if constexpr (engine::portable::InBrowser)
            engine->useUrlOpener(std::make_unique<engine::BrowserUrlOpener>());
        else
            engine->useUrlOpener(std::make_unique<engine::SpawnUrlOpener>());
    }
    engine->random().reseed(o.seed);
    // At 60 fps a frame lasts about 0.01667 s. checkRanges has ensured fps is at least 1, so there
    // is no division by zero.
    engine->time().setFixedFrameDuration(1.0 / o.fps);

    // Must come after setStore, so that the game is bound to the store opened above. This binding
    // and the rewards option are not held by the engine: building a second engine in the same
    // process sets them anew.
    game::ConstantValues::bindStore(&engine->store());
    game::AdManager::setGrantRewardsOption(o.grantRewards);
    scenes::registerBuildList(engine->scenes());
    if (o.debug) scenes::buildDeveloperOverlay(*engine);
    return engine;
}

std::optional<int> startSceneIndex(engine::Engine& engine, const Options& o, std::string& error) {
    if (o.scene.empty()) return game::Scenes::First.index;
    int index = 0;
    auto [p, ec] = std::from_chars(o.scene.data(), o.scene.data() + o.scene.size(), index);
    // The whole text must be a number to count as an index: "3" is one, "3rd" is looked up as a
    // name. A number too large for int also falls through to the name lookup.
    if (ec == std::errc{} && p == o.scene.data() + o.scene.size()) {
        if (engine.scenes().entry(index)) return index;
        error = "no scene with build index " + o.scene + " in the build list";
        return std::nullopt;
    }
    if (auto byName = engine.scenes().indexOf(o.scene)) return *byName;
    error = "no scene named '" + o.scene + "' in the build list";
    return std::nullopt;
}

int runHeadless(engine::Engine& engine, const Options& o, std::ostream& out, std::ostream& err,
                Screenshotter screenshotter) {
    std::optional<PlayScript> script;
    if (!o.script.empty()) {
        ScriptError e;
        script = PlayScript::load(o.script, e);
        if (!script) {
            err << o.script;
            if (e.line > 0) err << ":" << e.line;
            err << ": " << e.message << '\n';
            return 2;
        }
    }
    std::string sceneError;
    // Script and scene are both settled before anything runs, and failing either gives status 2; a
    // script that fails while running gives 1.
    const auto index = startSceneIndex(engine, o, sceneError);
    if (!index) {
        err << sceneError << '\n';
        return 2;
    }
    // The runner and the loop below share the engine's own frame length, so scripted time and the
    // extra frames advance alike.
    const double frame = engine.time().fixedFrameDuration();
    PlayRunner runner(engine, out);
    runner.setFrameSeconds(frame);
    runner.setShotsDir(o.shotsDir);
    if (screenshotter) runner.setScreenshotter(std::move(screenshotter));
    // What the script sets up (a recording's store) comes before the first scene, as the
    // player's store did; the player's bindings are read from it, as the window reads them.
    bool ok = !script || runner.runSetUp(*script);
    bindControls(engine);
    engine.loadSceneNow(*index);
    // A failed set-up still loads the scene, but skips the script and the extra frames and ends
    // with status 1.
    if (ok && script) ok = runner.run(*script);
    if (ok) {
        // makeGameEngine has checked both for range.
        long frames = o.frames.value_or(0);
        // Adding 0.5 rounds to the nearest frame: 2.5 s at 60 fps is 150 frames, even if the
        // division comes out as 149.9999. Seconds replace a frame count when both are set.
        if (o.seconds) frames = static_cast<long>(*o.seconds / frame + 0.5);
        // The game may ask to quit during a frame, and the rest are then dropped without counting
        // as a failure.
        for (long i = 0; i < frames && !engine.quitRequested(); ++i) engine.runFrame(frame);
    }
    engine.quit();
    out.flush();
    return ok ? 0 : 1;
}

}  // namespace app
