#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/ui/UiPlace.h"

namespace engine {

class Button;
class Canvas;
class Component;
class Engine;
class GameObject;
class Image;
class InputField;
class Slider;
class TextLabel;

// Where a builder puts a new element: under an object, or under a component's object.
struct UiParent {
    UiParent(GameObject& o) : object(o) {}  // NOLINT: implicit on purpose
    UiParent(Component& c);                 // NOLINT
    GameObject& object;
};

// One call per element for the scene builders. Every element gets a RectLayout from `place`.

// A screen-covering canvas (1920x1080 reference, scaled to the screen) at the scene root or
// under `parent`; makes sure the engine routes pointers to the UI.
Canvas& makeCanvas(Engine& engine, std::string name, int sortOrder = 0,
                   GameObject* parent = nullptr);
// An empty laid-out element, to group others.
GameObject& makeGroup(UiParent parent, std::string name, const UiPlace& place = UiPlace::fill());
// A plain rectangle or picture that takes pointers (so it blocks what lies below).
Image& makePanel(UiParent parent, std::string name, const UiPlace& place = UiPlace::fill(),
                 Color color = Color::white());
// A picture; pass the empty name for a plain rectangle of its colour.
Image& makeImage(UiParent parent, std::string name, const UiPlace& place, std::string sprite,
                 Color color = Color::white());
TextLabel& makeLabel(UiParent parent, std::string name, const UiPlace& place, std::string text,
                     float fontSize = 32, Color color = Color::black());
// A button with its picture and a child label named "Text" filling it (omitted when `label`
// is empty).
Button& makeButton(UiParent parent, std::string name, const UiPlace& place, std::string label,
                   std::string sprite = {}, Color color = Color::white());
// The label `makeButton` gave a button, or none when it was made without one.
TextLabel* buttonLabel(Button& button);
// A horizontal slider: children "Background", "Fill Area/Fill" and "Handle Slide Area/Handle".
Slider& makeSlider(UiParent parent, std::string name, const UiPlace& place, float minValue = 0,
                   float maxValue = 1, float value = 0);
// A one-line text field: children "Placeholder" (shown while empty) and "Text".
InputField& makeInputField(UiParent parent, std::string name, const UiPlace& place,
                           std::string placeholder = {}, float fontSize = 32);

}  // namespace engine
