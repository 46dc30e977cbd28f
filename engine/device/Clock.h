#pragma once

#include "engine/text/DateTime.h"

namespace engine {

// Where the device's date and time come from: the system clock, or a fixed one that tests and
// headless runs advance by hand so that a run is the same every time.
class Clock {
public:
    virtual ~Clock() = default;
    // Universal time (DateKind::Universal).
    virtual DateTime universalNow() const = 0;
};

}  // namespace engine
