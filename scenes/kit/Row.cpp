/*
 * Works out where the slots of button rows and cell grids go, without creating any UI. Both
 * functions first size the whole block, then find each slot from it, and finally convert to an
 * offset for the shared anchor. That conversion is needed because a slot is pinned by its own
 * pivot, not by its centre. Y grows upwards, so going down a column or grid subtracts.
 */
#include "scenes/kit/Row.h"

#include <algorithm>

namespace scenes::kit {

std::vector<engine::UiPlace> rowLayout(const RowSpec& spec,
                                       std::span<const std::string_view> labels) {
    using engine::Vec2;
    // At least 1, so the division below stays defined for an empty list, which then yields no
    // places.
    const auto n = static_cast<float>(std::max<std::size_t>(labels.size(), 1));
    Vec2 slot = spec.slot;
    if (!spec.vertical) {
        for (std::string_view label : labels) slot.x = std::max(slot.x, buttonWidthFor(label));
        // The cap comes last and wins over both label and `slot.x`: four slots in 940 with a gap
        // of 20 get (940 - 60) / 4 = 220, even if 260 was asked.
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
        // Steps counted from the row's middle: -1, 0, 1 for three slots, -0.5 and 0.5 for two.
        const float k = static_cast<float>(i) - (n - 1) / 2;
        const Vec2 step =
            spec.vertical ? Vec2{0, -k * (slot.y + spec.gap)} : Vec2{k * (slot.x + spec.gap), 0};
        out.push_back(
            engine::UiPlace::at(spec.anchor, slot, spec.offset + toMiddle + step - fromMiddle));
    }
    return out;
}

std::vector<engine::UiPlace> gridLayout(const GridSpec& spec, int count) {
    using engine::Vec2;
    std::vector<engine::UiPlace> out;
    if (count <= 0) return out;
    // std::clamp needs its upper bound not below 1, which the early return ensures. Fewer cells
    // than columns shrink the grid to one centred row.
    const int columns = std::clamp(spec.columns, 1, count);
    const int rows = (count + columns - 1) / columns;
    const auto across = [&](int n) { return n * spec.cell.x + (n - 1) * spec.gap; };
    const Vec2 size{across(columns), rows * spec.cell.y + (rows - 1) * spec.gap};
    const Vec2 pivot = engine::UiPlace::point(spec.anchor);
    // The grid's top left, from the anchor point.
    const Vec2 topLeft = spec.offset + Vec2{-pivot.x * size.x, (1 - pivot.y) * size.y};
    for (int i = 0; i < count; ++i) {
        const int r = i / columns, c = i % columns;
        const int inRow = std::min(columns, count - r * columns);
        // Seven cells in four columns leave three in the last row, which moves right by half a
        // cell and half a gap.
        const float indent = (size.x - across(inRow)) / 2;
        const Vec2 cellTopLeft =
            topLeft + Vec2{indent + c * (spec.cell.x + spec.gap), -r * (spec.cell.y + spec.gap)};
        // Back from the cell's top left to where its pivot (the grid's) sits.
        const Vec2 at = cellTopLeft + Vec2{pivot.x * spec.cell.x, -(1 - pivot.y) * spec.cell.y};
        out.push_back(engine::UiPlace::at(spec.anchor, spec.cell, at));
    }
    return out;
}

}  // namespace scenes::kit
