/*
 * Formats input events, options and stored values as play-script lines. The event methods build
 * their text and hand it to line, the one place that writes to the file, so the order of calls is
 * the order of the script. open has to succeed first, because until then lines are dropped. Free
 * text and store keys go through quoted, so that spaces and quotes survive the reader's word
 * splitting.
 */
#include "app/input/InputRecorder.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace app {

namespace {

// Nine significant digits bring every float back bit for bit.
std::string floatText(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(v));
    return buf;
}

}  // namespace

bool InputRecorder::open(const std::string& file, std::string& error) {
    out_.open(file, std::ios::out | std::ios::trunc);
    if (!out_) {
        error = "cannot write the recording " + file;
        return false;
    }
    file_ = file;
    return true;
}

// The negated test also sends NaN to 0, along with zero and negative times. Otherwise the time is
// capped, then rounded to a millionth: 0.01666666 gives 0.016667, and 4000 gives 3600.
double InputRecorder::rounded(double seconds) {
    if (!(seconds > 0)) return 0;
    return std::round(std::min(seconds, LongestFrame) * 1e6) / 1e6;
}

std::string InputRecorder::quoted(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        // A raw newline would end the script line in the middle of the word, so it is written as a
        // backslash and an n.
        if (c == '\n') {
            out += "\\n";
            continue;
        }
        out += c;
    }
    return out + '"';
}

// The type word comes first because storeSet picks the store's setter by it. The last line expects
// a string and would throw for any other alternative.
std::string InputRecorder::typedValue(const engine::SettingValue& value) {
    if (const auto* i = std::get_if<std::int32_t>(&value)) return "int " + std::to_string(*i);
    if (const auto* f = std::get_if<float>(&value)) return "float " + floatText(*f);
    return "string " + quoted(std::get<std::string>(value));
}

// Does nothing without an open file, so callers need not ask isOpen first. The flush after each
// line hands it to the system at once, at the cost of a write per event.
void InputRecorder::line(const std::string& text) {
    if (!out_.is_open()) return;
    out_ << text << '\n';
    out_.flush();
}

void InputRecorder::comment(std::string_view text) {
    line("# " + std::string(text));
}

void InputRecorder::options(std::string_view commandLine) {
    line("options " + std::string(commandLine));
}

void InputRecorder::stored(std::string_view key, const engine::SettingValue& value) {
    line("stored " + quoted(key) + " " + typedValue(value));
}

void InputRecorder::storeSet(std::string_view key, const engine::SettingValue& value) {
    line("store set " + quoted(key) + " " + typedValue(value));
}

void InputRecorder::screen(int width, int height) {
    line("screen " + std::to_string(width) + " " + std::to_string(height));
}

void InputRecorder::key(std::string_view name, bool down) {
    line(std::string("key ") + (down ? "down " : "up ") + quoted(name));
}

void InputRecorder::padButton(int pad, std::string_view name, bool down) {
    line("pad " + std::to_string(pad) + " button " + std::string(name) + (down ? " down" : " up"));
}

void InputRecorder::padAxis(int pad, std::string_view axis, float value) {
    line("pad " + std::to_string(pad) + " axis " + std::string(axis) + " " + floatText(value));
}

void InputRecorder::padRemoved(int pad) {
    line("pad " + std::to_string(pad) + " removed");
}

void InputRecorder::pointer(engine::PointerAction action, engine::Vec2 p, int pointerId) {
    const char* what = action == engine::PointerAction::Down ? "down"
                       : action == engine::PointerAction::Up ? "up"
                                                             : "move";
    const std::string at = floatText(p.x) + " " + floatText(p.y);
    // The mouse line has no id, while a finger's id goes before its position: pointer 2 pressed at
    // 10, 20 gives "touch down 2 10 20", the order the `touch` command reads.
    if (pointerId == 0)
        line(std::string("mouse ") + what + " " + at);
    else
        line(std::string("touch ") + what + " " + std::to_string(pointerId) + " " + at);
}

void InputRecorder::text(std::string_view typed) {
    line("text " + quoted(typed));
}

void InputRecorder::releaseAll() {
    line("release all");
}

void InputRecorder::applicationPause(bool paused) {
    line(std::string("application ") + (paused ? "pause" : "resume"));
}

void InputRecorder::frame(double seconds) {
    char buf[32];
    // Six decimals match the microseconds of rounded, so a duration that went through it loses
    // nothing here; an unrounded one would replay slightly different from the frame that ran.
    std::snprintf(buf, sizeof buf, "frame %.6f", seconds);
    line(buf);
}

}  // namespace app
