#include "app/Game.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <ostream>

#include "app/PlayRunner.h"
#include "app/PlayScript.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/device/Device.h"
#include "engine/device/ManualClock.h"
#include "engine/device/Random.h"
#include "engine/device/SpawnUrlOpener.h"
#include "engine/device/SystemClock.h"
#include "engine/device/TimeZone.h"
#include "engine/store/DataDir.h"
#include "engine/store/SettingsStore.h"
#include "engine/text/DateTime.h"
#include "engine/text/Region.h"
#include "game/core/ConstantValues.h"
#include "game/core/SceneNames.h"
#include "scenes/BuildList.h"

namespace app {

namespace {
// Far more than any run needs (about 500 years at 60 fps), and well inside a long.
constexpr double MaxFrames = 1e12;
}  // namespace

std::unique_ptr<engine::Engine> makeGameEngine(const Options& o, std::string& error) {
    auto engine = std::make_unique<engine::Engine>();
    engine::Log& log = engine->log();
    log.setRecording(o.headless);  // "expect log" reads it

    // Headless runs keep progress in memory unless given a folder, so a script never touches
    // the player's own store.
    if (!o.dataDir.empty() || !o.headless) {
        std::filesystem::path dir = o.dataDir.empty() ? engine::defaultDataDir()
                                                      : std::filesystem::path(o.dataDir);
        std::error_code ec;
        std::filesystem::create_directories(dir, ec);
        engine->setStore(engine::SettingsStore::openFile(dir / engine::StoreFileName, log));
    }

    engine::Device& device = engine->device();
    device.setRegion(o.locale.empty() ? (o.headless ? engine::Region::enUS()
                                                    : engine::Region::fromLocale(
                                                          engine::Device::systemLocaleName()))
                                      : engine::Region::fromLocale(o.locale));
    if (!o.timeZone.empty()) {
        auto zone = engine::TimeZone::fromName(o.timeZone);
        if (!zone) {
            error = "unknown time zone '" + o.timeZone + "'";
            return nullptr;
        }
        device.setTimeZone(*zone);
    } else if (!o.headless) {
        if (auto zone = engine::TimeZone::system()) device.setTimeZone(*zone);
    }
    if (o.memoryMb) device.setSystemMemoryMb(*o.memoryMb);
    else if (!o.headless)
        if (auto mb = engine::Device::readSystemMemoryMb()) device.setSystemMemoryMb(*mb);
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
            auto local = parseLocalDateTime(o.now, device.region());
            if (!local) {
                error = "--now '" + o.now + "' is not a date and time (e.g. 2026-12-23T08:00:00)";
                return nullptr;
            }
            engine->simulatedClock()->set(device.timeZone().toUniversal(*local));
        }
    } else {
        engine->useClock(std::make_unique<engine::SystemClock>());
        engine->useUrlOpener(std::make_unique<engine::SpawnUrlOpener>());
    }
    engine->random().reseed(o.seed);
    if (o.fps <= 0) {
        error = "--fps must be positive";
        return nullptr;
    }
    engine->time().setFixedFrameDuration(1.0 / o.fps);

    game::ConstantValues::bindStore(&engine->store());
    scenes::registerBuildList(engine->scenes());
    return engine;
}

std::optional<int> startSceneIndex(engine::Engine& engine, const Options& o, std::string& error) {
    if (o.scene.empty()) return game::Scenes::First.index;
    int index = 0;
    auto [p, ec] = std::from_chars(o.scene.data(), o.scene.data() + o.scene.size(), index);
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
    const auto index = startSceneIndex(engine, o, sceneError);
    if (!index) {
        err << sceneError << '\n';
        return 2;
    }
    engine.loadSceneNow(*index);

    const double frame = engine.time().fixedFrameDuration();
    PlayRunner runner(engine, out);
    runner.setFrameSeconds(frame);
    runner.setShotsDir(o.shotsDir);
    if (screenshotter) runner.setScreenshotter(std::move(screenshotter));
    bool ok = true;
    if (script) ok = runner.run(*script);
    if (ok) {
        long frames = o.frames.value_or(0);
        if (o.seconds) {
            // Checked before the cast: a negative, huge or NaN --seconds must not overflow it.
            const double n = *o.seconds / frame + 0.5;
            frames = n >= 1 ? static_cast<long>(std::min(n, MaxFrames)) : 0;
        }
        for (long i = 0; i < frames && !engine.quitRequested(); ++i) engine.runFrame(frame);
    }
    engine.quit();
    out.flush();
    return ok ? 0 : 1;
}

}  // namespace app
