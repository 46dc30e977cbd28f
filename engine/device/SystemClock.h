/*
 * A Clock that takes universal time from the operating system.
 */
#pragma once

#include "engine/device/Clock.h"

namespace engine {

class SystemClock final : public Clock {
public:
    DateTime universalNow() const override;
};

}  // namespace engine
