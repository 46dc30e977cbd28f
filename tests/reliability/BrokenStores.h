#pragma once

#include "tests/reliability/Tally.h"

namespace reliability {

// Starts the game on broken store files and checks that it neither crashes nor hangs, and
// that each file is either kept working with its values or moved aside (never deleted) for a
// fresh store that takes the values of the run.
Tally runBrokenFiles(const HarnessOptions& options);

}  // namespace reliability
