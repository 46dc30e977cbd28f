/*
 * Assembles UI elements out of objects and components. Apart from canvases, an element starts as a
 * child object with a RectLayout, and the builder then adds the component that gives it its look
 * or behaviour. Composite widgets build their parts with the simpler builders first and then hand
 * pointers to those parts to the widget component, so the parts must exist before they are wired
 * up.
 */
#include "engine/ui/UiBuilder.h"

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiSystem.h"

namespace engine {

UiParent::UiParent(Component& c) : object(c.gameObject()) {}

namespace {
GameObject& element(UiParent parent, std::string name, const UiPlace& place) {
    GameObject& o = parent.object.engine().createObject(std::move(name), &parent.object);
    o.addComponent<RectLayout>(place);
    return o;
}
}  // namespace

Canvas& makeCanvas(Engine& engine, std::string name, int sortOrder, GameObject* parent) {
    UiSystem::of(engine);
    GameObject& o = engine.createObject(std::move(name), parent);
    Canvas& c = o.addComponent<Canvas>();
    c.setSortOrder(sortOrder);
    return c;
}

GameObject& makeGroup(UiParent parent, std::string name, const UiPlace& place) {
    return element(parent, std::move(name), place);
}

Image& makePanel(UiParent parent, std::string name, const UiPlace& place, Color color) {
    return makeImage(parent, std::move(name), place, {}, color);
}

Image& makeImage(UiParent parent, std::string name, const UiPlace& place, std::string sprite,
                 Color color) {
    Image& img = element(parent, std::move(name), place).addComponent<Image>(std::move(sprite));
    img.setColor(color);
    return img;
}

TextLabel& makeLabel(UiParent parent, std::string name, const UiPlace& place, std::string text,
                     float fontSize, Color color) {
    TextLabel& t = element(parent, std::move(name), place).addComponent<TextLabel>(std::move(text));
    // setFontSize ignores sizes of zero or less, so such a label keeps its default of 32.
    t.setFontSize(fontSize);
    t.setColor(color);
    return t;
}

Button& makeButton(UiParent parent, std::string name, const UiPlace& place, std::string label,
                   std::string sprite, Color color) {
    GameObject& o = element(parent, std::move(name), place);
    Image& img = o.addComponent<Image>(std::move(sprite));
    img.setColor(color);
    Button& b = o.addComponent<Button>();
    b.setTargetGraphic(&img);
    // The caption takes no pointers by default, so a touch on it falls through to the button's own
    // image.
    if (!label.empty()) makeLabel(o, "Text", UiPlace::fill(), std::move(label));
    return b;
}

TextLabel* buttonLabel(Button& button) {
    // Relies on the child name that makeButton uses; a caption renamed later is not found this
    // way.
    GameObject* text = button.gameObject().find("Text");
    return text ? text->getComponent<TextLabel>() : nullptr;
}

Slider& makeSlider(UiParent parent, std::string name, const UiPlace& place, float minValue,
                   float maxValue, float value) {
    GameObject& o = element(parent, std::move(name), place);
    makePanel(o, "Background", UiPlace::stretch(0, 0, 10, 10), Color{0.2f, 0.2f, 0.2f, 1});
    // In a slider 200 wide this area runs from 5 to 185, and the fill's margins of -5 widen it to
    // 0 to 190.
    GameObject& fillArea = makeGroup(o, "Fill Area", UiPlace::stretch(5, 15, 10, 10));
    Image& fill = makePanel(fillArea, "Fill", UiPlace::stretch(-5, -5, 0, 0));
    // Touches on the fill pass to the background behind it, from which the slider is still found
    // by climbing the parents.
    fill.setRaycastTarget(false);
    // The side insets are half the handle's width, so a handle centered on the area's left edge
    // covers 0 to 20 and stays within the slider.
    GameObject& handleArea = makeGroup(o, "Handle Slide Area", UiPlace::stretch(10, 10, 0, 0));
    Image& handle = makePanel(handleArea, "Handle", UiPlace::span({0, 0}, {0, 1}), Color::white());
    // Both x anchors are 0, so the span alone has no width; the size delta makes the handle 20
    // wide and as tall as its area.
    handle.gameObject().getComponent<RectLayout>()->setSizeDelta({20, 0});

    Slider& s = o.addComponent<Slider>();
    s.setFillRect(fill.gameObject().getComponent<RectLayout>());
    s.setHandleRect(handle.gameObject().getComponent<RectLayout>());
    // The range first, so that the value is not clamped by the default one.
    s.setMinValue(minValue);
    s.setMaxValue(maxValue);
    s.setValueWithoutNotify(value);
    return s;
}

InputField& makeInputField(UiParent parent, std::string name, const UiPlace& place,
                           std::string placeholder, float fontSize) {
    GameObject& o = element(parent, std::move(name), place);
    o.addComponent<Image>().setColor(Color::white());
    // Shared by both labels so that typed text appears where the hint stood.
    const UiPlace inner = UiPlace::stretch(10, 10, 6, 7);
    TextLabel& hint = makeLabel(o, "Placeholder", inner, std::move(placeholder), fontSize,
                                Color{0.2f, 0.2f, 0.2f, 0.5f});
    hint.setItalic(true);
    hint.setAlignment(TextAlign::MiddleLeft);
    TextLabel& text = makeLabel(o, "Text", inner, {}, fontSize);
    text.setAlignment(TextAlign::MiddleLeft);
    InputField& field = o.addComponent<InputField>();
    field.setTextComponent(&text);
    field.setPlaceholder(&hint);
    return field;
}

}  // namespace engine
