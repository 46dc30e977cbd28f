#pragma once

#include <string>
#include <string_view>

#include "engine/ui/ButtonRole.h"
#include "engine/ui/UiBuilder.h"
#include "scenes/kit/Style.h"

namespace engine {
class Button;
}

namespace scenes::kit {

struct ButtonSpec {
    std::string name;
    std::string label;
    Tone tone = Tone::Calm;
    float textSize = ButtonTextSize;
    // Marks the screen's main button (Enter) and its way back (Escape).
    engine::ButtonRole role = engine::ButtonRole::None;
};

// A button with a bold one-line label in its tone; the label shrinks from `textSize` as far as
// it must to stay on one line in the button (for a fixed-size place).
engine::Button& button(engine::UiParent parent, const ButtonSpec& spec,
                       const engine::UiPlace& place);

// A generous guess (DejaVu Sans Bold) of how wide one line of `text` is at `size`, in the same
// units; markup is not counted.
float textWidth(std::string_view text, float size);
// The largest size up to `wanted` at which `text` fits on one line in `width` (with room for
// the button's rounded ends) and `height`.
float fittingTextSize(std::string_view text, float width, float height, float wanted);
// How wide a button must be for its label at `size`.
float buttonWidthFor(std::string_view text, float size = ButtonTextSize);

}  // namespace scenes::kit
