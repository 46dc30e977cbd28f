/*
 * Builds the rows of settings and stats lists: a slider, a text read-out and a filled bar. Each
 * builder first makes the shared group with its caption, then places its own part in the value
 * area beside it, and returns the piece the caller goes on to change.
 */
#include "scenes/kit/Values.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"

namespace scenes::kit {

using engine::UiPlace;

namespace {

// The caption takes the left 40% of a row.
constexpr float CaptionShare = 0.4f;

engine::GameObject& rowWithCaption(engine::UiParent parent, const std::string& name,
                                   const UiPlace& place, const std::string& caption) {
    engine::GameObject& group = engine::makeGroup(parent, name, place);
    engine::TextLabel& label =
        engine::makeLabel(group, "Caption", UiPlace::span({0, 0}, {CaptionShare, 1}), caption,
                          BodySize, palette::Paper);
    label.setAlignment(engine::TextAlign::MiddleLeft);
    return group;
}

// The two offsets belong together: sizeDelta narrows the area by Gap (30) and the shift moves its
// centre 15 to the right, so the whole gap falls beside the caption.
constexpr UiPlace valueArea() {
    UiPlace p = UiPlace::span({CaptionShare, 0}, {1, 1});
    p.sizeDelta = {-Gap, 0};
    p.anchoredPosition = {Gap / 2, 0};
    return p;
}

}  // namespace

engine::Slider& sliderRow(engine::UiParent parent, const SliderRowSpec& spec) {
    engine::GameObject& group = rowWithCaption(parent, spec.name, spec.place, spec.caption);
    engine::Slider& s =
        engine::makeSlider(group, "Slider", valueArea(), spec.min, spec.max, spec.value);
    s.setWholeNumbers(spec.wholeNumbers);
    std::vector<engine::Image*> parts;
    // The fill is found by its object's name; if that name changed, the colour would silently stay
    // unset.
    group.getComponentsInChildren(parts, true);
    for (engine::Image* part : parts)
        if (part->gameObject().name() == "Fill") part->setColor(spec.fillColour);
    return s;
}

engine::TextLabel& labelledValue(engine::UiParent parent, const LabelledValueSpec& spec) {
    engine::GameObject& group = rowWithCaption(parent, spec.name, spec.place, spec.caption);
    engine::TextLabel& value = engine::makeLabel(group, spec.valueName, valueArea(), spec.value,
                                                 BodySize, spec.valueColour);
    value.setAlignment(engine::TextAlign::MiddleRight);
    value.setBold(true);
    return value;
}

engine::Image& statBar(engine::UiParent parent, const StatBarSpec& spec) {
    engine::GameObject& group = rowWithCaption(parent, spec.name, spec.place, spec.caption);
    UiPlace area = valueArea();
    // Counts on a row of fixed height: a place 60 high gives -30, which leaves the track 30 of the
    // row's 60.
    area.sizeDelta.y = -spec.place.sizeDelta.y * 0.5f;  // half the row's height
    engine::Image& track = engine::makePanel(group, "Track", area, Track);
    track.setRaycastTarget(false);
    engine::Image& fill = engine::makeImage(track, spec.fillName, UiPlace::fill(), {}, spec.colour);
    fill.setFillMethod(engine::FillMethod::Horizontal);
    fill.setFillAmount(spec.fraction);
    fill.setRaycastTarget(false);
    return fill;
}

}  // namespace scenes::kit
