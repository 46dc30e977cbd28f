#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// The look a run of text starts from: the label's own colour, size and style.
struct TextStyle {
    Color color = Color::white();
    bool bold = false;
    bool italic = false;
    float size = 32;
};

// A stretch of text drawn in one look.
struct TextRun {
    std::string text;
    Color color;
    bool bold = false;
    bool italic = false;
    float size = 32;
    bool operator==(const TextRun&) const = default;
};

// The label markup: <b>, <i>, <color=#RRGGBB[AA]|#RGB[A]|name> and <size=N>, each closed by its
// </...>. Tags nest. A tag that is not one of these, is malformed, or closes nothing stays in
// the text as typed; a tag left open runs to the end of the text.
class RichText {
public:
    // The text a player reads, without the tags.
    static std::string strip(std::string_view markup);
    // The runs to draw, adjacent runs of one look merged, empty ones dropped.
    static std::vector<TextRun> parse(std::string_view markup, const TextStyle& base = {});
    // "#FF0000", "#F00", "#FF000080", "red" (HTML colour names), any case.
    static std::optional<Color> parseColor(std::string_view text);
};

}  // namespace engine
