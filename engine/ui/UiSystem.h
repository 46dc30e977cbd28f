#pragma once

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/PressResult.h"
#include "engine/ui/UiElement.h"

namespace engine {

class Button;
class Engine;
class FocusRing;
class GameObject;
class InputField;
class Slider;
class UiFrame;
struct PointerEvent;

// Hit testing and pointer routing for every canvas of the loaded scenes.
//
// Draw order: canvases by ascending sort order (the active scene's before the persistent one's
// on a tie), and within a canvas parents before children, earlier siblings before later ones.
// A pointer hits the topmost shown element whose Image (or TextLabel) is a raycast target,
// unless a canvas group above it lets raycasts through. A pointer down goes to the element hit
// and bubbles up its parents to the first object with a behaviour of its own (any component but
// the layout, canvas, group, image and label records); all of that object's components get
// onPointerDown, and onPointerUp when that pointer lifts. A button clicks when the pointer went
// down and up on it and it is shown and interactable.
class UiSystem : public EngineSystem {
public:
    explicit UiSystem(Engine& engine);
    ~UiSystem() override;
    // The engine's UI system, made on first use.
    static constexpr std::string_view SystemName = "UiSystem";
    // The one registered with the engine; never made on first use.
    static UiSystem& of(Engine& engine);

    // Every shown element of every canvas, bottom to top (what a renderer draws, in order).
    void collect(std::vector<UiElement>& out) const;
    std::vector<UiElement> elements() const;
    // The elements under a screen point that take pointers, topmost first.
    std::vector<GameObject*> hitTest(Vec2 screenPoint) const;
    bool isPointerOverUi(Vec2 screenPoint) const { return !hitTest(screenPoint).empty(); }

    // Pointers as the player's fingers would: the same routing as input from the screen.
    void pointerDown(Vec2 screenPoint, int pointerId = 0);
    void pointerMove(Vec2 screenPoint, int pointerId = 0);
    void pointerUp(Vec2 screenPoint, int pointerId = 0);

    // A touch straight on an object, for the keyboard mapping and play scripts: down holds it
    // until up on the same object. False when the object is hidden, or (for up) not held.
    bool pointerDown(GameObject& target);
    bool pointerUp(GameObject& target);
    bool held(const GameObject& target) const;
    // Down and up on a button, as a player would tap it, refused as a player would be.
    PressResult press(Button& button);
    // Why a tap on the button would be refused now, or Clicked if it would not.
    PressResult check(const Button& button) const;

    // The input field being edited, if any.
    InputField* focusedInput() const;
    // The keyboard's and the gamepad's focus over the buttons of the screen on top.
    FocusRing& focusRing() { return *ring_; }

    void beginFrame(Engine& engine) override;
    void sceneUnloading(Engine& engine, Scene& scene) override;

private:
    struct Press {
        int pointerId = 0;
        Handle<GameObject> origin;   // what the pointer touched (programmatic presses)
        Handle<GameObject> handler;  // got onPointerDown, gets onPointerUp
        Handle<Button> button;       // clicks if the pointer lifts on it
        Handle<Slider> slider;       // follows the pointer while it moves
        bool programmatic = false;
    };

    void walk(GameObject& object, const UiFrame& frame, UiElement state,
              std::vector<UiElement>& out) const;
    void beginPress(GameObject* hit, Vec2 position, int pointerId, bool programmatic,
                    GameObject* origin);
    // Ends a press; the pointer lifted over `over` (none: nowhere that takes pointers).
    std::optional<PressResult> endPress(Press press, GameObject* over, Vec2 position);
    Press* findPress(int pointerId);
    void focus(InputField* field);

    Engine& engine_;
    std::vector<Press> presses_;
    Handle<InputField> focused_;
    std::unique_ptr<FocusRing> ring_;
    int nextProgrammaticId_ = -1;
};

}  // namespace engine
