#pragma once

#include <string_view>

namespace engine {

// What became of a press: clicked, or why not.
enum class PressResult {
    Clicked,
    Inactive,         // hidden, disabled, or on a hidden canvas
    NotInteractable,  // the button or a canvas group above it is not interactable
    Covered,          // another element lies on top of it where a player would touch
    Unreachable,      // nothing of it takes pointers (no graphic that is a raycast target)
};
std::string_view describe(PressResult r);

}  // namespace engine
