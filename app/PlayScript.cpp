#include "app/PlayScript.h"

#include <charconv>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "engine/text/DateTime.h"
#include "engine/text/Region.h"

namespace app {

bool splitWords(std::string_view line, std::vector<std::string>& out) {
    out.clear();
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        if (i >= line.size()) break;
        if (line[i] == '#') break;
        std::string word;
        if (line[i] == '"') {
            ++i;
            bool closed = false;
            while (i < line.size()) {
                char c = line[i++];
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
        out.push_back(std::move(word));
    }
    return true;
}

std::optional<double> parseNumber(std::string_view text) {
    double v = 0;
    const char* b = text.data();
    const char* e = b + text.size();
    if (!text.empty() && *b == '+') ++b;
    auto [p, ec] = std::from_chars(b, e, v);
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
        default: unit = 0;
    }
    if (unit != 0) text.remove_suffix(1);
    else unit = 1;
    auto v = parseNumber(text);
    if (!v) return std::nullopt;
    return *v * unit;
}

std::optional<engine::DateTime> parseLocalDateTime(const std::string& text,
                                                   const engine::Region& region) {
    if (auto d = engine::DateTime::parse(text, region, engine::DateKind::Local)) return d;
    int y, mo, d, h = 0, mi = 0, s = 0;
    char sep = 0;
    const int n =
        std::sscanf(text.c_str(), "%4d-%2d-%2d%c%2d:%2d:%2d", &y, &mo, &d, &sep, &h, &mi, &s);
    if (n != 3 && !(n == 7 && (sep == 'T' || sep == ' '))) return std::nullopt;
    return engine::DateTime::fromParts(y, mo, d, h, mi, s, engine::DateKind::Local);
}

namespace {

// What each command needs: words after the command name, by form.
std::optional<std::string> checkShape(const std::vector<std::string>& w) {
    const std::string& c = w[0];
    const std::size_t n = w.size();
    auto needNumber = [&](std::size_t i, const char* what) -> std::optional<std::string> {
        if (i >= n || !parseNumber(w[i])) return std::string("expected ") + what;
        return std::nullopt;
    };
    auto activeWord = [&](std::size_t i) {
        return i < n && (w[i] == "active" || w[i] == "inactive");
    };
    if (c == "wait") {
        if (n != 2 || !parseDuration(w[1])) return "usage: wait SECONDS";
    } else if (c == "frames") {
        if (n != 2) return "usage: frames N";
        return needNumber(1, "a number of frames");
    } else if (c == "until") {
        if (n < 3 || n > 4 || !activeWord(2)) return "usage: until PATH active|inactive [SECONDS]";
        if (n == 4 && !parseDuration(w[3])) return "expected a number of seconds";
    } else if (c == "press") {
        if (n != 2) return "usage: press PATH";
    } else if (c == "pointer") {
        if (n != 3 || (w[1] != "down" && w[1] != "up")) return "usage: pointer down|up PATH";
    } else if (c == "key") {
        if (n != 3 || (w[1] != "down" && w[1] != "up")) return "usage: key down|up NAME";
    } else if (c == "hold") {
        if (n != 3 || !parseDuration(w[2])) return "usage: hold NAME SECONDS";
    } else if (c == "slider") {
        if (n != 3) return "usage: slider PATH VALUE";
        return needNumber(2, "a slider value");
    } else if (c == "type") {
        if (n != 3) return "usage: type PATH TEXT";
    } else if (c == "expect") {
        if (n < 2) return "usage: expect ...";
        const std::string& k = w[1];
        if (k == "text" || k == "contains") {
            if (n != 4) return "usage: expect " + k + " PATH \"TEXT\"";
        } else if (k == "interactable") {
            if (n != 4 || (w[3] != "yes" && w[3] != "no"))
                return "usage: expect interactable PATH yes|no";
        } else if (k == "store") {
            if (n != 4) return "usage: expect store KEY VALUE|absent";
        } else if (k == "scene") {
            if (n != 3) return "usage: expect scene NAME|INDEX";
        } else if (k == "timescale") {
            if (n != 3) return "usage: expect timescale VALUE";
            return needNumber(2, "a time scale");
        } else if (k == "log") {
            if (n != 3) return "usage: expect log \"TEXT\"";
        } else if (n != 3 || !activeWord(2)) {
            return "usage: expect PATH active|inactive";
        }
    } else if (c == "store") {
        if (n >= 2 && w[1] == "set") {
            if (n != 5 || (w[3] != "int" && w[3] != "float" && w[3] != "string"))
                return "usage: store set KEY int|float|string VALUE";
            if (w[3] != "string") return needNumber(4, "a number");
        } else if (n >= 2 && w[1] == "delete") {
            if (n != 3) return "usage: store delete KEY";
        } else {
            return "usage: store set|delete ...";
        }
    } else if (c == "clock") {
        if (n >= 2 && w[1] == "set") {
            if (n < 3) return "usage: clock set DATE-TIME";
        } else if (n >= 2 && w[1] == "advance") {
            if (n != 3 || !parseDuration(w[2])) return "usage: clock advance DURATION (90s, 3h, 2d)";
        } else {
            return "usage: clock set|advance ...";
        }
    } else if (c == "teleport") {
        if (n != 5 && n != 6) return "usage: teleport PATH X Y Z [YAW]";
        for (std::size_t i = 2; i < n; ++i)
            if (auto e = needNumber(i, "a coordinate")) return e;
    } else if (c == "dump") {
        if (n > 2) return "usage: dump [PATH]";
    } else if (c == "echo") {
        // anything
    } else if (c == "screenshot") {
        if (n != 2) return "usage: screenshot FILE";
    } else {
        return "unknown command '" + c + "'";
    }
    return std::nullopt;
}

}  // namespace

std::optional<PlayScript> PlayScript::parse(std::string_view source, ScriptError& error) {
    PlayScript script;
    int lineNo = 0;
    std::size_t pos = 0;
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
        if (cmd.words.empty()) continue;
        if (auto problem = checkShape(cmd.words)) {
            error = {lineNo, *problem};
            return std::nullopt;
        }
        script.commands_.push_back(std::move(cmd));
    }
    return script;
}

std::optional<PlayScript> PlayScript::load(const std::string& file, ScriptError& error) {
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
