#include "scenes/kit/Row.h"

#include <algorithm>

namespace scenes::kit {

std::vector<engine::UiPlace> rowLayout(const RowSpec& spec,
                                       std::span<const std::string_view> labels) {
    using engine::Vec2;
    const auto n = static_cast<float>(std::max<std::size_t>(labels.size(), 1));
    Vec2 slot = spec.slot;
    if (!spec.vertical) {
        for (std::string_view label : labels) slot.x = std::max(slot.x, buttonWidthFor(label));
        slot.x = std::min(slot.x, (spec.maxWidth - spec.gap * (n - 1)) / n);
    }
    const Vec2 size = spec.vertical ? Vec2{slot.x, n * slot.y + (n - 1) * spec.gap}
                                    : Vec2{n * slot.x + (n - 1) * spec.gap, slot.y};
    // Each slot keeps the row's anchor and pivot; the offsets move it from the row's middle.
    const Vec2 pivot = engine::UiPlace::point(spec.anchor);
    const Vec2 toMiddle{(0.5f - pivot.x) * size.x, (0.5f - pivot.y) * size.y};
    const Vec2 fromMiddle{(0.5f - pivot.x) * slot.x, (0.5f - pivot.y) * slot.y};
    std::vector<engine::UiPlace> out;
    for (std::size_t i = 0; i < labels.size(); ++i) {
        const float k = static_cast<float>(i) - (n - 1) / 2;
        const Vec2 step =
            spec.vertical ? Vec2{0, -k * (slot.y + spec.gap)} : Vec2{k * (slot.x + spec.gap), 0};
        out.push_back(
            engine::UiPlace::at(spec.anchor, slot, spec.offset + toMiddle + step - fromMiddle));
    }
    return out;
}

}  // namespace scenes::kit
