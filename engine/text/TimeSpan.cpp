/*
 * Keeps a duration as one signed 64-bit count of microseconds, derives clock components from it on
 * request and stops at the ends of the range instead of wrapping.
 */
#include "engine/text/TimeSpan.h"

#include <cmath>
#include <limits>

namespace engine {

namespace {
constexpr std::int64_t UsPerSecond = 1'000'000;
constexpr std::int64_t Max = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t Min = std::numeric_limits<std::int64_t>::min();

std::int64_t saturatingAdd(std::int64_t a, std::int64_t b) {
    std::int64_t r = 0;
    // Addition overflows only when both operands have the same sign, so the sign of b tells which
    // end was passed.
    if (__builtin_add_overflow(a, b, &r)) return b > 0 ? Max : Min;
    return r;
}
}  // namespace

TimeSpan TimeSpan::fromSeconds(double seconds) {
    if (!std::isfinite(seconds)) return TimeSpan();
    const double us = std::round(seconds * 1e6);
    // 9.2e18 is not exactly representable; compare against the double just below it.
    if (us >= 9.2e18) return TimeSpan(Max);
    if (us <= -9.2e18) return TimeSpan(Min);
    return TimeSpan(static_cast<std::int64_t>(us));
}

int TimeSpan::days() const {
    return static_cast<int>(us_ / (86400 * UsPerSecond));
}
int TimeSpan::hours() const {
    // Division and remainder truncate toward zero and keep the sign: -25 hours gives -1 here and
    // -1 from days().
    return static_cast<int>(us_ / (3600 * UsPerSecond) % 24);
}
int TimeSpan::minutes() const {
    return static_cast<int>(us_ / (60 * UsPerSecond) % 60);
}
int TimeSpan::seconds() const {
    return static_cast<int>(us_ / UsPerSecond % 60);
}

TimeSpan TimeSpan::operator+(TimeSpan o) const {
    return TimeSpan(saturatingAdd(us_, o.us_));
}
TimeSpan TimeSpan::operator-(TimeSpan o) const {
    // Min has no positive counterpart, so us_ - Min is computed as us_ + Max + 1.
    if (o.us_ == Min) return TimeSpan(us_ >= 0 ? Max : saturatingAdd(us_, Max) + 1);
    return TimeSpan(saturatingAdd(us_, -o.us_));
}
TimeSpan TimeSpan::operator-() const {
    return TimeSpan(us_ == Min ? Max : -us_);
}

}  // namespace engine
