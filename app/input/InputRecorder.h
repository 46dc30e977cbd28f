#pragma once

#include <fstream>
#include <string>
#include <string_view>

#include "engine/core/Input.h"
#include "engine/store/SettingsBackend.h"

namespace app {

// Writes what the player does in the window as a play script, one line an event as it reaches
// the input routing, and a `frame` line for every frame with the time it lasted, so that a
// headless run of the script feeds the same routing the same events between the same frames.
// Each line is written out as it happens: a crash or a kill loses at most the line under way.
class InputRecorder {
public:
    // False, with the reason, when the file cannot be written.
    bool open(const std::string& file, std::string& error);
    bool isOpen() const { return out_.is_open(); }
    const std::string& file() const { return file_; }

    // The frame durations recorded, and so played, in whole microseconds and at most an hour
    // (what a `frame` line takes: a machine asleep for longer wakes to an hour's frame): the
    // window runs the rounded duration, and the replay reads back exactly that number.
    static double rounded(double seconds);
    static constexpr double LongestFrame = 3600;

    void comment(std::string_view text);
    // The run's options, as the command line gives them (--seed 1 --scene 0 ...).
    void options(std::string_view commandLine);
    // A value the store held before the first scene (every one, at the start).
    void stored(std::string_view key, const engine::SettingValue& value);
    // A value written by the window itself rather than the game (its placement, the keys hint).
    void storeSet(std::string_view key, const engine::SettingValue& value);
    void screen(int width, int height);
    void key(std::string_view name, bool down);
    void padButton(int pad, std::string_view name, bool down);
    void padAxis(int pad, std::string_view axis, float value);
    void padRemoved(int pad);
    // The mouse is pointer 0, fingers 1 and up.
    void pointer(engine::PointerAction action, engine::Vec2 position, int pointerId);
    void text(std::string_view typed);
    void releaseAll();
    void applicationPause(bool paused);
    void frame(double seconds);

    // A word as the play-script reader splits it back: quoted, with \" \\ and \n escaped.
    static std::string quoted(std::string_view text);
    // A stored value as `store set` and `stored` take it: "int 5", "float 0.5", "string \"x\"".
    static std::string typedValue(const engine::SettingValue& value);

private:
    void line(const std::string& text);

    std::ofstream out_;
    std::string file_;
};

}  // namespace app
