/*
 * Translates the parsed options into the settings a window opens with. The start scene is resolved
 * first, since a failure there ends the work and the recording's options line needs the resolved
 * index.
 */
#include "app/WindowStart.h"

#include <filesystem>

#include "app/Game.h"
#include "app/ScriptOptions.h"
#include "engine/core/Portable.h"
#include "engine/store/DataDir.h"

namespace app {

std::optional<WindowOptions> windowOptionsFor(engine::Engine& engine, const Options& o,
                                              std::string& error) {
    const auto start = startSceneIndex(engine, o, error);
    if (!start) return std::nullopt;
    WindowOptions w;
    w.width = o.width;
    w.height = o.height;
    w.fullscreen = o.fullscreen;
    // The page sizes the canvas in a browser: a stored desktop placement means nothing there.
    w.rememberPlacement = !o.windowGiven && !engine::portable::InBrowser;
    w.startScene = *start;
    if (!o.shotsDir.empty()) w.screenshotDirectory = o.shotsDir;
    w.recordFile = o.record;
    if (!o.record.empty()) w.recordOptions = recordingOptions(o, engine, *start);
    // The mappings file is looked for in the data directory given by the options, or in the
    // default one when none was given.
    w.padMappingsFile = ((o.dataDir.empty() ? engine::defaultDataDir()
                                            : std::filesystem::path(o.dataDir)) /
                         "gamecontrollerdb.txt")
                            .string();
    return w;
}

}  // namespace app
