/*
 * Converts the system clock's count since 1970 to microseconds and labels the result universal
 * time.
 */
#include "engine/device/SystemClock.h"

#include <chrono>

namespace engine {

DateTime SystemClock::universalNow() const {
    using namespace std::chrono;
    const auto us = duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
    return DateTime::fromUnixMicroseconds(us, DateKind::Universal);
}

}  // namespace engine
