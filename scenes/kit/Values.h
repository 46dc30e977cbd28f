#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/ui/UiBuilder.h"
#include "scenes/kit/Style.h"

namespace engine {
class Image;
class Slider;
class TextLabel;
}  // namespace engine

namespace scenes::kit {

// The rows of a settings or stats list: a caption on the left, what it reads or sets on the
// right. Each lives in a group named `name` at `place`.

// A slider, e.g. the music volume.
struct SliderRowSpec {
    std::string name;
    std::string caption;
    engine::UiPlace place;
    float min = 0;
    float max = 1;
    float value = 0;
    bool wholeNumbers = false;
    engine::Color fillColour = palette::Gold;
};
engine::Slider& sliderRow(engine::UiParent parent, const SliderRowSpec& spec);

// A read-out, e.g. "Coins   480"; returns the value label, which is named `valueName`.
struct LabelledValueSpec {
    std::string name;
    std::string caption;
    std::string valueName;
    std::string value;
    engine::UiPlace place;
    engine::Color valueColour = palette::Paper;
};
engine::TextLabel& labelledValue(engine::UiParent parent, const LabelledValueSpec& spec);

// A bar filled to `fraction` (a car's top speed among the showroom's); returns the fill, which
// is named `fillName` and takes no pointers.
struct StatBarSpec {
    std::string name;
    std::string caption;
    std::string fillName;
    float fraction = 0;
    engine::UiPlace place;
    engine::Color colour = palette::Gold;
};
engine::Image& statBar(engine::UiParent parent, const StatBarSpec& spec);

}  // namespace scenes::kit
