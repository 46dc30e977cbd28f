/*
 * Makes the kit's buttons and estimates how large their labels may be. Widths are guessed letter
 * by letter in units of the text size, without asking the font, so layouts such as rowLayout can
 * use them before any button exists. Both the fitting and the width function add the same side
 * padding, which keeps their answers consistent.
 */
#include "scenes/kit/Button.h"

#include <algorithm>
#include <cctype>

#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"

namespace scenes::kit {

namespace {

// Room left and right of a label, in units of its size.
constexpr float SidePadding = 0.6f;

}  // namespace

// Sums a rough width per letter and scales it: "Go" is 0.80 + 0.68 = 1.48, or 59.2 at size 40. The
// unsigned cast is needed because std::isupper and std::isdigit must not be given negative values.
float textWidth(std::string_view text, float size) {
    float ems = 0;
    bool inTag = false;
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == '<') inTag = true;
        if (inTag) {
            inTag = c != '>';
            continue;
        }
        if ((c & 0xC0) == 0x80) continue;  // a UTF-8 continuation byte belongs to its letter
        if (c == ' ')
            ems += 0.35f;
        else if (c == 'M' || c == 'W' || c == 'm' || c == 'w')
            ems += 1.05f;
        else if (std::isupper(c) || std::isdigit(c) || c >= 0x80)
            ems += 0.80f;
        else if (c == 'i' || c == 'l' || c == '.' || c == ',' || c == '\'' || c == '!')
            ems += 0.36f;
        else
            ems += 0.68f;
    }
    return ems * size;
}

// For "BACK" in 220 by 110, width allows 220 / (3.2 + 1.2) = 50 and height 66, so at most 50. The
// floor of 1 keeps the size positive in a tiny or empty box.
float fittingTextSize(std::string_view text, float width, float height, float wanted) {
    const float perUnit = textWidth(text, 1) + 2 * SidePadding;
    float size = std::min(wanted, height * 0.6f);
    if (perUnit > 0) size = std::min(size, width / perUnit);
    return std::max(size, 1.0f);
}

float buttonWidthFor(std::string_view text, float size) {
    return textWidth(text, size) + 2 * SidePadding * size;
}

engine::Button& button(engine::UiParent parent, const ButtonSpec& spec,
                       const engine::UiPlace& place) {
    engine::Button& b =
        engine::makeButton(parent, spec.name, place, spec.label, {}, toneColor(spec.tone));
    b.setRole(spec.role);
    if (engine::TextLabel* label = engine::buttonLabel(b)) {
        label->setColor(toneInk(spec.tone));
        label->setBold(true);
        // Only when both anchors coincide is `sizeDelta` the button's real size; a stretched
        // button depends on its parent, so its label keeps the wanted size.
        const bool fixedSize = place.anchorMin == place.anchorMax;
        label->setFontSize(fixedSize ? fittingTextSize(spec.label, place.sizeDelta.x,
                                                       place.sizeDelta.y, spec.textSize)
                                     : spec.textSize);
    }
    return b;
}

}  // namespace scenes::kit
