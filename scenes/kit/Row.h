#pragma once

#include <span>
#include <string>
#include <vector>

#include "engine/ui/UiBuilder.h"
#include "scenes/kit/Button.h"
#include "scenes/kit/Press.h"

namespace scenes::kit {

// Buttons of one size side by side (or one above the other), the row pinned to a point of the
// parent. The buttons are the parent's own children, so scripts find them where they look.
// Every slot is as wide as the widest label needs, at least `slot.x`, and the row never grows
// past `maxWidth`; labels shrink to fit what is left.
struct RowSpec {
    engine::Anchor anchor = engine::Anchor::Bottom;
    engine::Vec2 offset{0, 50};
    engine::Vec2 slot{260, ButtonHeight};
    float gap = Gap;
    float maxWidth = 1800;
    bool vertical = false;
};

// The places of the row's slots in its parent, one per label; `labels` widen the slots.
std::vector<engine::UiPlace> rowLayout(const RowSpec& spec,
                                       std::span<const std::string_view> labels);

// Cells of one size in rows of `columns`, left to right and top row first: a level grid, the
// days of a reward calendar, a showroom's cars. The grid is pinned to a point of the parent
// like a row; a last row that is not full stays centred.
struct GridSpec {
    engine::Anchor anchor = engine::Anchor::Center;
    engine::Vec2 offset{};
    engine::Vec2 cell{200, 200};
    int columns = 4;
    float gap = Gap;
};
std::vector<engine::UiPlace> gridLayout(const GridSpec& spec, int count);

// A row of buttons, each pressing its script operation, in table order.
template <class Script>
std::vector<engine::Button*> row(engine::UiParent parent, const RowSpec& spec, Script& script,
                                 std::span<const Press<Script>> presses) {
    std::vector<std::string_view> labels;
    for (const Press<Script>& p : presses) labels.emplace_back(p.label);
    const std::vector<engine::UiPlace> slots = rowLayout(spec, labels);
    std::vector<engine::Button*> out;
    for (std::size_t i = 0; i < presses.size(); ++i) {
        const Press<Script>& p = presses[i];
        engine::Button& b = button(parent, {p.name, p.label, p.tone, ButtonTextSize, p.role}, slots[i]);
        if (p.operation) bindPress(b, script, p.operation);
        out.push_back(&b);
    }
    return out;
}

template <class Script, std::size_t N>
std::vector<engine::Button*> row(engine::UiParent parent, const RowSpec& spec, Script& script,
                                 const Press<Script> (&presses)[N]) {
    return row(parent, spec, script, std::span<const Press<Script>>(presses));
}

}  // namespace scenes::kit
