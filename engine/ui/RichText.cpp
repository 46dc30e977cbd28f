/*
 * Splits label markup into text and looks in one pass from left to right. Scanner holds the
 * current look, changes it at each tag it accepts, and hands the text before that tag to a
 * callback with the look that held there. strip ignores the looks and parse merges neighbours that
 * match, so both agree on what counts as a tag. Colour tags get their value from parseColor, and a
 * value it refuses leaves the tag in the text.
 */
#include "engine/ui/RichText.h"

#include <array>
#include <cctype>
#include <charconv>
#include <cmath>

#include "engine/core/Portable.h"

namespace engine {

namespace {

std::string lower(std::string_view s) {
    std::string out(s);
    // The inner cast matters: std::tolower is undefined for negative values other than EOF, which
    // non-ASCII bytes become where char is signed.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string_view unquote(std::string_view v) {
    // The length test stops a lone quote from serving as both ends, which would make the substr
    // length wrap around.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

struct NamedColor {
    std::string_view name;
    std::uint32_t rgb;
};

// Names must be in lower case, because parseColor lowers its input before comparing.
constexpr std::array<NamedColor, 23> NamedColors{{
    {"aqua", 0x00ffff},    {"black", 0x000000},    {"blue", 0x0000ff},      {"brown", 0xa52a2a},
    {"cyan", 0x00ffff},    {"darkblue", 0x0000a0}, {"fuchsia", 0xff00ff},   {"gray", 0x808080},
    {"green", 0x008000},   {"grey", 0x808080},     {"lightblue", 0xadd8e6}, {"lime", 0x00ff00},
    {"magenta", 0xff00ff}, {"maroon", 0x800000},   {"navy", 0x000080},      {"olive", 0x808000},
    {"orange", 0xffa500},  {"purple", 0x800080},   {"red", 0xff0000},       {"silver", 0xc0c0c0},
    {"teal", 0x008080},    {"white", 0xffffff},    {"yellow", 0xffff00},
}};

std::optional<float> parseSize(std::string_view v) {
    float f = 0;
    const auto [end, ec] = portable::fromChars(v.data(), v.data() + v.size(), f);
    // The number must use up the whole value, so "12px" is refused. Writing !(f > 0) rather than f
    // <= 0 also refuses NaN.
    if (ec != std::errc() || end != v.data() + v.size() || !(f > 0) || !std::isfinite(f))
        return std::nullopt;
    return f;
}

// Walks the markup once, telling the sink about text and about each change of look.
class Scanner {
public:
    explicit Scanner(const TextStyle& base) : base_(base), style_(base) {}

    template <class OnText>
    void run(std::string_view s, OnText&& onText) {
        // Marks the start of text not yet handed over. A refused tag leaves it alone, so the tag's
        // characters stay in the surrounding text.
        std::size_t textStart = 0;
        std::size_t i = 0;
        while (i < s.size()) {
            if (s[i] == '<') {
                const std::size_t close = s.find('>', i + 1);
                // With no '>' left, no later tag can be complete either, so the rest goes out as
                // text.
                if (close == std::string_view::npos) break;
                const std::string_view tag = s.substr(i + 1, close - i - 1);
                // A '<' inside the candidate means this one is plain text; retry from there.
                if (tag.find('<') == std::string_view::npos) {
                    // Saved before apply changes the look, because the text in front of the tag
                    // belongs to the old one: "a<b>c" gives "a" plain, then "c" bold.
                    const TextStyle before = style_;
                    if (apply(tag)) {
                        onText(s.substr(textStart, i - textStart), before);
                        i = close + 1;
                        textStart = i;
                        continue;
                    }
                }
            }
            ++i;
        }
        onText(s.substr(textStart), style_);
    }

private:
    // Returns true when the tag takes effect and is to be swallowed; on false the look and the
    // open tags are unchanged.
    bool apply(std::string_view tag) {
        if (!tag.empty() && tag.front() == '/') {
            const std::string name = lower(tag.substr(1));
            if (name == "b") return closeFlag(openBold_, style_.bold, base_.bold);
            if (name == "i") return closeFlag(openItalic_, style_.italic, base_.italic);
            if (name == "color") return pop(colors_, style_.color);
            if (name == "size") return pop(sizes_, style_.size);
            return false;
        }
        const std::size_t eq = tag.find('=');
        // Without an '=', eq is npos and substr takes the whole tag as the name.
        const std::string name = lower(tag.substr(0, eq));
        if (eq == std::string_view::npos) {
            if (name == "b") {
                ++openBold_;
                style_.bold = true;
                return true;
            }
            if (name == "i") {
                ++openItalic_;
                style_.italic = true;
                return true;
            }
            return false;
        }
        const std::string_view value = unquote(tag.substr(eq + 1));
        if (name == "color") {
            const auto c = RichText::parseColor(value);
            if (!c) return false;
            // The first colour tag puts the base colour underneath. With red inside blue the stack
            // is base, blue, red, so closing gives back blue, then base.
            if (colors_.empty()) colors_.push_back(style_.color);
            colors_.push_back(*c);
            style_.color = *c;
            return true;
        }
        if (name == "size") {
            const auto sz = parseSize(value);
            if (!sz) return false;
            if (sizes_.empty()) sizes_.push_back(style_.size);
            sizes_.push_back(*sz);
            style_.size = *sz;
            return true;
        }
        return false;
    }

    // Closing the last open tag gives back the label's own style, which may be bold itself.
    static bool closeFlag(int& open, bool& flag, bool base) {
        if (open == 0) return false;
        // In "<b><b>x</b>y" the count falls from 2 to 1, so "y" is still bold.
        flag = --open > 0 || base;
        return true;
    }

    // Colour and size stacks keep the base look at their bottom, so "open" means above it.
    template <class T>
    static bool pop(std::vector<T>& stack, T& current) {
        if (stack.size() <= 1) return false;
        stack.pop_back();
        current = stack.back();
        return true;
    }

    TextStyle base_;
    TextStyle style_;
    // Each kind of tag is tracked apart from the others, so overlapping tags such as
    // "<b><i>x</b>y</i>" work: "y" is italic only.
    int openBold_ = 0, openItalic_ = 0;
    std::vector<Color> colors_;
    std::vector<float> sizes_;
};

}  // namespace

std::string RichText::strip(std::string_view markup) {
    std::string out;
    // Stripping can only shorten the text, so one reservation is enough.
    out.reserve(markup.size());
    Scanner(TextStyle{}).run(markup, [&](std::string_view text, const TextStyle&) {
        out.append(text);
    });
    return out;
}

std::vector<TextRun> RichText::parse(std::string_view markup, const TextStyle& base) {
    std::vector<TextRun> runs;
    Scanner(base).run(markup, [&](std::string_view text, const TextStyle& s) {
        // Tags side by side, as in "<b><i>", produce empty text between them.
        if (text.empty()) return;
        if (!runs.empty()) {
            TextRun& last = runs.back();
            // Tags that end up changing nothing do not split a run: "a<b></b>c" gives one run,
            // "ac".
            if (last.color == s.color && last.bold == s.bold && last.italic == s.italic &&
                last.size == s.size) {
                last.text.append(text);
                return;
            }
        }
        runs.push_back({std::string(text), s.color, s.bold, s.italic, s.size});
    });
    return runs;
}

std::optional<Color> RichText::parseColor(std::string_view text) {
    if (text.empty()) return std::nullopt;
    if (text.front() != '#') {
        const std::string name = lower(text);
        for (const NamedColor& n : NamedColors)
            if (n.name == name)
                return Color{((n.rgb >> 16) & 0xff) / 255.0f, ((n.rgb >> 8) & 0xff) / 255.0f,
                             (n.rgb & 0xff) / 255.0f, 1};
        return std::nullopt;
    }
    const std::string_view hex = text.substr(1);
    // Checking every digit first keeps hexDigit's -1 out of the arithmetic below.
    for (char c : hex)
        if (hexDigit(c) < 0) return std::nullopt;
    // Alpha stays 1 when the text has only three or six digits.
    std::array<float, 4> ch{0, 0, 0, 1};
    if (hex.size() == 3 || hex.size() == 4) {
        // Multiplying by 17 doubles the digit: 8 becomes 136, which is 0x88, so "#F80" equals
        // "#FF8800".
        for (std::size_t i = 0; i < hex.size(); ++i) ch[i] = hexDigit(hex[i]) * 17 / 255.0f;
    } else if (hex.size() == 6 || hex.size() == 8) {
        for (std::size_t i = 0; i < hex.size() / 2; ++i)
            ch[i] = (hexDigit(hex[2 * i]) * 16 + hexDigit(hex[2 * i + 1])) / 255.0f;
    } else {
        return std::nullopt;
    }
    return Color{ch[0], ch[1], ch[2], ch[3]};
}

}  // namespace engine
