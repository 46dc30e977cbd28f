#pragma once

namespace engine {

// What Enter and Escape (A and B on a gamepad) press on a screen: its main button (accept,
// play again, claim) and the one that goes back or closes the pop-up.
enum class ButtonRole { None, Main, Back };

}  // namespace engine
