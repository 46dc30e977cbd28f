#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/UiElement.h"

namespace engine {

class Button;
class GameObject;
class UiSystem;

// What a menu key asks of the screen, from the keyboard or a gamepad.
enum class FocusMove { Up, Down, Left, Right, Next, Previous, Confirm, Activate, Back };

// The keyboard's way through every screen, one rule for all of them. The screen is the set of
// buttons a finger could tap now (shown, interactable, not covered by a pop-up's dimmer) that
// lie in a walked scope: a pop-up's buttons while it is open, a menu's otherwise. Confirm
// presses the focused button while the ring shows, else the screen's main button (or its only
// one, or a pop-up's back button); Back presses the screen's back button (or a pop-up's only
// one); the moves show the ring
// and walk it, by reading order (Next, Previous) or to the nearest button that way (the arrows).
// A pointer press hides the ring: the player has gone back to the mouse. Until then the ring
// stays wanted: it waits out a transition or the driving screen and comes back on the next
// menu or pop-up.
class FocusRing {
public:
    explicit FocusRing(UiSystem& ui);
    ~FocusRing();
    FocusRing(const FocusRing&) = delete;
    FocusRing& operator=(const FocusRing&) = delete;

    // True when the move did something (or the screen took it), false when the screen has no
    // use for it and the key may serve the game instead (Space as the handbrake, Escape as the
    // pause button of the driving screen).
    bool move(FocusMove m);

    // The buttons of the screen on top, in reading order.
    std::vector<Button*> screen() const;
    // The focused button while the ring shows, else none.
    Button* focused() const;
    bool shown() const { return shown_; }
    void hide();
    // Keeps the ring on the screen on top: a pop-up that opened over it or a button that went
    // away moves it to the new screen's main (or first) button. Once a frame.
    void follow();
    // Whether any walked button is shown at all (cheap: one walk, no hit tests).
    bool anyWalkedButton();

private:
    void focus(Button* button);
    void park();
    void placeRing(Button* button);
    Button* startingPoint(const std::vector<Button*>& screen) const;

    UiSystem& ui_;
    Handle<Button> focused_;
    Handle<GameObject> ring_;
    bool shown_ = false;
    bool wanted_ = false;
    std::vector<UiElement> scratch_;  // reused, so a parked ring costs no allocation a frame
};

}  // namespace engine
