#pragma once

#include "engine/device/Clock.h"

namespace engine {

// A clock that stands still until told to move.
class ManualClock final : public Clock {
public:
    // 2026-01-01 12:00:00 UTC.
    static DateTime defaultStart();

    explicit ManualClock(DateTime universalStart = defaultStart());

    DateTime universalNow() const override { return now_; }
    void set(DateTime universal);
    void advance(TimeSpan span) { now_ = now_ + span; }
    void advanceSeconds(double seconds) { advance(TimeSpan::fromSeconds(seconds)); }

private:
    DateTime now_;
};

}  // namespace engine
