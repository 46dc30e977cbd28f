/*
 * Range-checks an SDL scancode and lower-cases the name SDL has for it, so that "Left Shift" comes
 * back as "left shift".
 */
#include "app/window/KeyNames.h"

#include <SDL2/SDL_keyboard.h>
#include <SDL2/SDL_scancode.h>

#include <algorithm>
#include <cctype>

namespace app {

std::string keyAt(int scancode) {
    if (scancode <= SDL_SCANCODE_UNKNOWN || scancode >= SDL_NUM_SCANCODES) return {};
    std::string name = SDL_GetScancodeName(static_cast<SDL_Scancode>(scancode));
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return name;
}

}  // namespace app
