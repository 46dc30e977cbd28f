#pragma once

#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/PlayScript.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace app {

class InputRouter;
struct Mismatch;

// Plays a script against a running engine, frame by frame. Output (echo, dump, failures) goes
// to `out`, so a run can be compared byte for byte. The commands themselves live in the command
// table (PlayCommand.h) and act through the operations below.
class PlayRunner {
public:
    // Renders the current frame to a PNG; empty when the build has no offscreen renderer.
    using Screenshotter = std::function<bool(engine::Engine&, const std::string& file,
                                             std::string& error)>;

    PlayRunner(engine::Engine& engine, std::ostream& out);
    ~PlayRunner();
    PlayRunner(const PlayRunner&) = delete;
    PlayRunner& operator=(const PlayRunner&) = delete;

    void setFrameSeconds(double s) { frameSeconds_ = s; }
    double frameSeconds() const { return frameSeconds_; }
    void setScreenshotter(Screenshotter s) { screenshotter_ = std::move(s); }
    const Screenshotter& screenshotter() const { return screenshotter_; }
    // Where relative screenshot paths go.
    void setShotsDir(std::string dir) { shotsDir_ = std::move(dir); }
    const std::string& shotsDir() const { return shotsDir_; }

    // Runs the commands that set the run up (before the first scene); false at the first that
    // fails.
    bool runSetUp(const PlayScript& script);
    // Runs every command (the set-up ones first, unless runSetUp has just run them); false at the first that
    // fails (the message is already written).
    bool run(const PlayScript& script);

    engine::Engine& engine() { return engine_; }
    std::ostream& out() { return out_; }
    void frame();
    // One frame that lasted that long (a recording's).
    void frame(double seconds);
    void runFor(double seconds);
    // The window's input routing, which keys, pads and pointers of a script go through.
    InputRouter& input();

    // Object lookup as scripts name them: "A/B/C" from a scene root, "//NAME" the one active
    // object of that name (or, when asked, the one object of that name if none is active, so
    // that a script can check that something is hidden). Empty `error` on success.
    engine::GameObject* resolve(const std::string& path, std::string& error,
                                bool allowInactive = false) const;
    // resolve() for a command: on failure `why` says which object was missing.
    engine::GameObject* object(const std::string& path, Mismatch& why,
                               bool allowInactive = false) const;
    // "//NAME" and no object of that name exists at all, hidden or shown.
    bool noneNamed(const std::string& path) const;

    // What the game asked of the ad facade ("ad ...", "event ..."): written to the output as it
    // happens and kept for `expect event` and `expect log`.
    void trace(std::string line);
    const std::vector<std::string>& traced() const { return traced_; }

    // The active hierarchy as `dump` prints it.
    void dump(std::ostream& os, engine::GameObject* root) const;

private:
    // Puts the tracing service behind the ad facade once there is one.
    void watchAds();
    bool runCommands(const PlayScript& script, std::size_t from, std::size_t to);

    engine::Engine& engine_;
    std::ostream& out_;
    double frameSeconds_ = 1.0 / 60.0;
    Screenshotter screenshotter_;
    std::string shotsDir_;
    std::vector<std::string> traced_;
    std::unique_ptr<InputRouter> input_;
    bool setUpRan_ = false;  // runSetUp has run the next run()'s set-up
};

}  // namespace app
