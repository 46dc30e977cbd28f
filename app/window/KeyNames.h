#pragma once

#include <string>

namespace app {

// The engine's name of the key at that place (an SDL scancode), whatever it types: WASD stays
// where it is on AZERTY. Empty for a place without a name.
std::string keyAt(int scancode);

}  // namespace app
