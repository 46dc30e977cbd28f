#pragma once

#include <string>

#include "engine/device/ManualClock.h"
#include "engine/text/DateTime.h"
#include "game/core/AdManager.h"
#include "game/core/ConstantValues.h"
#include "game/core/RecordingAdService.h"
#include "tests/support/TestWorld.h"

namespace testing_support {

// A world for the reward screens: the progress store bound, an ad facade whose rewards the test
// grants by hand, and a device clock the test sets in local time of the device's zone.
class RewardsRig {
public:
    RewardsRig();

    TestWorld w;
    game::RecordingAdService* ads = nullptr;

    // Sets the device clock to a local wall-clock time.
    void setLocal(int year, int month, int day, int hour = 12, int minute = 0, int second = 0);
    engine::DateTime localNow();
    int coins() const { return game::ConstantValues::CoinsTotal(); }
};

}  // namespace testing_support
