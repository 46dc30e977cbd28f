#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/RichText.h"

namespace engine {

enum class TextAlign {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

// A text label. `text` is what scripts set, markup included; plainText is what a player reads.
class TextLabel : public Component {
public:
    TextLabel() = default;
    explicit TextLabel(std::string text) : text_(std::move(text)) {}

    const std::string& text() const { return text_; }
    // Copies into the text it holds, so a label rewritten every frame keeps its buffer.
    void setText(std::string_view text) { text_.assign(text); }
    // Without the markup tags (or the text as it stands when rich text is off).
    std::string plainText() const;
    // The runs to draw, starting from the label's own look.
    std::vector<TextRun> runs() const;

    float fontSize() const { return fontSize_; }
    void setFontSize(float size) { fontSize_ = size > 0 ? size : fontSize_; }
    Color color() const { return color_; }
    void setColor(Color c) { color_ = c; }
    TextAlign alignment() const { return alignment_; }
    void setAlignment(TextAlign a) { alignment_ = a; }
    bool bold() const { return bold_; }
    void setBold(bool on) { bold_ = on; }
    bool italic() const { return italic_; }
    void setItalic(bool on) { italic_ = on; }
    // Off shows the tags as typed.
    bool richText() const { return richText_; }
    void setRichText(bool on) { richText_ = on; }
    // Labels let pointers through by default so that a caption never steals its button's touch.
    bool raycastTarget() const { return raycastTarget_; }
    void setRaycastTarget(bool on) { raycastTarget_ = on; }

private:
    std::string text_;
    float fontSize_ = 32;
    Color color_ = Color::black();
    TextAlign alignment_ = TextAlign::MiddleCenter;
    bool bold_ = false;
    bool italic_ = false;
    bool richText_ = true;
    bool raycastTarget_ = false;
};

}  // namespace engine
