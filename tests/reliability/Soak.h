#pragma once

#include "tests/reliability/Tally.h"

namespace reliability {

// Plays every scene of the build list in turn with seeded random input: taps on the buttons a
// player could tap, keys, and pointer presses anywhere on the screen. A fault shows as a
// sanitizer report (which ends the program), an error escaping a frame, or an error in the log.
Tally runSoak(const HarnessOptions& options);

}  // namespace reliability
