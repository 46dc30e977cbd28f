/*
 * Turns the text of a play script into commands ready to run, or into one error with its line
 * number. load() reads the file and parse() takes it line by line: it splits the line into words,
 * looks up the command, lets that command check the words, and keeps the line's number and text
 * for later failure messages. Set-up commands at the front are counted as they are read, and a
 * last pass over the finished list limits the screenshots of scripts that set options. The number
 * and duration checks are the ones the command table calls.
 */
#include "app/PlayScript.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/PlayCommand.h"
#include "engine/core/Portable.h"
#include "engine/text/DateTime.h"
#include "engine/text/Region.h"

namespace app {

bool splitWords(std::string_view line, std::vector<std::string>& out) {
    out.clear();
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        if (i >= line.size()) break;
        // A # starts a comment only where a word would begin; in `a#b` it is an ordinary
        // character.
        if (line[i] == '#') break;
        std::string word;
        if (line[i] == '"') {
            ++i;
            bool closed = false;
            while (i < line.size()) {
                char c = line[i++];
                // Inside quotes `\n` becomes a line break and any other character after a
                // backslash stands for itself, which is how a quote gets into a text.
                if (c == '\\' && i < line.size()) {
                    char n = line[i++];
                    word += n == 'n' ? '\n' : n;
                } else if (c == '"') {
                    closed = true;
                    break;
                } else {
                    word += c;
                }
            }
            if (!closed) return false;
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t') word += line[i++];
        }
        // Quotes with nothing between them still add a word, an empty one, so it counts in the
        // checks of a line's length.
        out.push_back(std::move(word));
    }
    return true;
}

std::optional<double> parseNumber(std::string_view text) {
    double v = 0;
    const char* b = text.data();
    const char* e = b + text.size();
    // std::from_chars takes no leading plus, so `+5` is handed on as `5`.
    if (!text.empty() && *b == '+') ++b;
    auto [p, ec] = engine::portable::fromChars(b, e, v);
    // The whole text has to be read: `5x` stops at the x and is refused.
    if (ec != std::errc{} || p != e || text.empty()) return std::nullopt;
    return v;
}

std::optional<double> parseDuration(std::string_view text) {
    if (text.empty()) return std::nullopt;
    double unit = 1;
    switch (text.back()) {
        case 's': unit = 1; break;
        case 'm': unit = 60; break;
        case 'h': unit = 3600; break;
        case 'd': unit = 86400; break;
        // Zero marks a text without a unit letter. `90` stays whole and counts as seconds, while
        // `2m` loses its m and gives 2 * 60 = 120.
        default: unit = 0;
    }
    if (unit != 0) text.remove_suffix(1);
    else unit = 1;
    auto v = parseNumber(text);
    if (!v) return std::nullopt;
    return *v * unit;
}

namespace {

std::string rangeText(double v) {
    // A stream would print 2147483647 as 2.14748e+09, so whole limits are written as integers. The
    // bound of 1e15 keeps the cast within long long; FLT_MAX goes to the stream.
    if (std::isfinite(v) && v == std::floor(v) && std::fabs(v) < 1e15)
        return std::to_string(static_cast<long long>(v));
    std::ostringstream s;
    s << v;
    return s.str();
}

std::optional<std::string> checkValue(std::optional<double> v, std::string_view text,
                                      std::string_view what, double lo, double hi, bool whole) {
    const std::string want = "expected " + std::string(what) + " from " + rangeText(lo) + " to " +
                             rangeText(hi) + ", found '" + std::string(text) + "'";
    if (!v) return want;
    // NaN compares false with both limits and would pass the range test, so it has to be caught
    // before it.
    if (std::isnan(*v)) return want + " (not a number)";
    if (!std::isfinite(*v)) return want + " (not finite)";
    if (*v < lo || *v > hi) return want + " (out of range)";
    // `frames 2.5` is within its range and fails here, with "expected a number of frames from 0 to
    // 216000, found '2.5' (not a whole number)".
    if (whole && *v != std::floor(*v)) return want + " (not a whole number)";
    return std::nullopt;
}

}  // namespace

std::optional<std::string> checkNumber(std::string_view text, std::string_view what, double lo,
                                       double hi, bool whole) {
    return checkValue(parseNumber(text), text, what, lo, hi, whole);
}

std::optional<std::string> checkDuration(std::string_view text, std::string_view what, double lo,
                                         double hi) {
    return checkValue(parseDuration(text), text, what, lo, hi, false);
}

std::optional<engine::DateTime> parseLocalDateTime(const std::string& text,
                                                   const engine::Region& region) {
    if (auto d = engine::DateTime::parse(text, region, engine::DateKind::Local)) return d;
    int y, mo, d, h = 0, mi = 0, s = 0;
    char sep = 0;
    int used = 0;
    // %n stores how many characters have been read and does not count in the result. `2026-12-23`
    // gives n = 3 and used = 10, `2026-12-23T08:00:00` gives n = 7 and used = 19, and a time
    // without seconds gives n = 6 and is refused.
    const int n = std::sscanf(text.c_str(), "%4d-%2d-%2d%n%c%2d:%2d:%2d%n", &y, &mo, &d, &used,
                              &sep, &h, &mi, &s, &used);
    if (n != 3 && !(n == 7 && (sep == 'T' || sep == ' '))) return std::nullopt;
    // "2026-12-23T08:00:00 tomorrow" is not a time: everything must be read.
    if (static_cast<std::size_t>(used) != text.size()) return std::nullopt;
    return engine::DateTime::fromParts(y, mo, d, h, mi, s, engine::DateKind::Local);
}

std::optional<PlayScript> PlayScript::parse(std::string_view source, ScriptError& error) {
    PlayScript script;
    int lineNo = 0;
    std::size_t pos = 0;
    // The last line needs no newline: pos becomes size + 1 after it, which ends the loop.
    while (pos <= source.size()) {
        const std::size_t end = source.find('\n', pos);
        std::string_view line = source.substr(pos, end == std::string_view::npos ? source.npos
                                                                                   : end - pos);
        pos = end == std::string_view::npos ? source.size() + 1 : end + 1;
        ++lineNo;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        ScriptCommand cmd;
        cmd.line = lineNo;
        cmd.text = std::string(line);
        if (!splitWords(line, cmd.words)) {
            error = {lineNo, "a quoted text is not closed"};
            return std::nullopt;
        }
        // Blank and comment lines have already been counted, so the line numbers still match the
        // file.
        if (cmd.words.empty()) continue;
        cmd.command = findPlayCommand(cmd.words);
        if (!cmd.command) {
            // A known first word with a wrong rest, such as `store drop X`, gets the usages of
            // both store commands.
            const std::string usages = playCommandUsages(cmd.words[0]);
            error = {lineNo, usages.empty() ? "unknown command '" + cmd.words[0] + "'"
                                            : "usage: " + usages};
            return std::nullopt;
        }
        if (auto problem = cmd.command->check(cmd.words)) {
            const std::string usage = "usage: " + std::string(cmd.command->usage);
            error = {lineNo, problem->empty() ? usage : *problem + " (" + usage + ")"};
            return std::nullopt;
        }
        const CommandTime time = cmd.command->time;
        // The two counts are equal only while every command so far belongs to the lead. After
        // `options`, `screen` and `wait 1` they are 2 and 3, so a later `screen` is kept as an
        // ordinary command and a later `options` is an error. The test has to come before the
        // push_back below.
        if (time != CommandTime::Playing && script.setUpCount_ == script.commands_.size())
            ++script.setUpCount_;
        else if (time == CommandTime::SetUp) {
            error = {lineNo, "'" + std::string(cmd.command->verb) +
                                 "' sets the run up: it must come before every other command"};
            return std::nullopt;
        }
        script.commands_.push_back(std::move(cmd));
    }
    if (auto problem = script.recordingWrites()) {
        error = *problem;
        return std::nullopt;
    }
    return script;
}

std::optional<ScriptError> PlayScript::recordingWrites() const {
    const auto begin = commands_.begin(), setUp = begin + static_cast<long>(setUpCount_);
    // A script without `options` in its lead is not limited in where its screenshots go.
    if (std::none_of(begin, setUp,
                     [](const ScriptCommand& c) { return c.command->verb == "options"; }))
        return std::nullopt;
    // A recording comes from anyone: its pictures go into the shots folder, as pictures, and
    // nowhere else.
    for (const ScriptCommand& c : commands_) {
        if (c.command->verb != "screenshot") continue;
        const std::filesystem::path file(c.words[1]);
        // The extension is compared with its case, so `a.PNG` is refused. The loop below looks at
        // whole path parts: `sub/a.png` passes and `../a.png` does not.
        bool inside = file.is_relative() && file.extension() == ".png";
        for (const auto& part : file)
            if (part == "..") inside = false;
        if (!inside)
            return ScriptError{c.line,
                               "a script with options takes screenshots only as NAME.png "
                               "inside the shots folder, found '" +
                                   c.words[1] + "'"};
    }
    return std::nullopt;
}

std::optional<PlayScript> PlayScript::load(const std::string& file, ScriptError& error) {
    std::error_code ec;
    const auto status = std::filesystem::status(file, ec);
    // A missing file is not stopped here and gets the message below. A folder is refused first
    // because some platforms let a stream open one.
    if (!ec && std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
        error = {0, "the play script '" + file + "' is not a regular file"};
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = {0, "cannot read the play script '" + file + "'"};
        return std::nullopt;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    return parse(ss.str(), error);
}

}  // namespace app
