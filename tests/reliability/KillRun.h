#pragma once

#include "tests/reliability/Tally.h"

namespace reliability {

// Plays a script that writes stored values every frame, SIGKILLs the game at random moments
// and checks after each kill that the file is sound, holds one frame's write whole, and lost
// nothing that was committed before the frame the kill hit.
Tally runKills(const HarnessOptions& options);

}  // namespace reliability
