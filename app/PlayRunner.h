#pragma once

#include <functional>
#include <iosfwd>
#include <string>

#include "app/PlayScript.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace app {

// Plays a script against a running engine, frame by frame. Output (echo, dump, failures) goes
// to `out`, so a run can be compared byte for byte.
class PlayRunner {
public:
    // Renders the current frame to a PNG; empty when the build has no offscreen renderer.
    using Screenshotter = std::function<bool(engine::Engine&, const std::string& file,
                                             std::string& error)>;

    PlayRunner(engine::Engine& engine, std::ostream& out);

    void setFrameSeconds(double s) { frameSeconds_ = s; }
    void setScreenshotter(Screenshotter s) { screenshotter_ = std::move(s); }
    // Where relative screenshot paths go.
    void setShotsDir(std::string dir) { shotsDir_ = std::move(dir); }

    // Runs every command; false at the first that fails (the message is already written).
    bool run(const PlayScript& script);

    // Object lookup as scripts name them: "A/B/C" from a scene root, "//NAME" the one active
    // object of that name (or, when asked, the one object of that name if none is active, so
    // that a script can check that something is hidden). Empty `error` on success.
    engine::GameObject* resolve(const std::string& path, std::string& error,
                                bool allowInactive = false) const;

    // The active hierarchy as `dump` prints it.
    void dump(std::ostream& os, engine::GameObject* root) const;

private:
    bool execute(const ScriptCommand& cmd, std::string& expected, std::string& found);
    // "//NAME" and no object of that name exists at all, hidden or shown.
    bool noneNamed(const std::string& path) const;
    void frame();
    void runFor(double seconds);

    engine::Engine& engine_;
    std::ostream& out_;
    double frameSeconds_ = 1.0 / 60.0;
    Screenshotter screenshotter_;
    std::string shotsDir_;
};

}  // namespace app
