/*
 * Turns a label's stored text into a plain string or styled runs, going through RichText only
 * while rich text is on.
 */
#include "engine/ui/TextLabel.h"

namespace engine {

std::string TextLabel::plainText() const {
    return richText_ ? RichText::strip(text_) : text_;
}

std::vector<TextRun> TextLabel::runs() const {
    const TextStyle base{color_, bold_, italic_, fontSize_};
    if (richText_) return RichText::parse(text_, base);
    if (text_.empty()) return {};
    return {TextRun{text_, color_, bold_, italic_, fontSize_}};
}

}  // namespace engine
