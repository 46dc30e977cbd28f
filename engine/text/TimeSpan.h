#pragma once

#include <compare>
#include <cstdint>

namespace engine {

// A signed length of time with microsecond resolution. The components (days, hours, minutes,
// seconds) are those of a clock reading and share the span's sign, so a span of -90 s has
// minutes() == -1 and seconds() == -30.
class TimeSpan {
public:
    constexpr TimeSpan() = default;

    // Non-finite inputs give zero; values beyond about +-292,000 years saturate.
    static TimeSpan fromSeconds(double seconds);
    static TimeSpan fromMinutes(double minutes) { return fromSeconds(minutes * 60.0); }
    static TimeSpan fromHours(double hours) { return fromSeconds(hours * 3600.0); }
    static TimeSpan fromDays(double days) { return fromSeconds(days * 86400.0); }
    static constexpr TimeSpan fromMicroseconds(std::int64_t us) { return TimeSpan(us); }

    constexpr std::int64_t totalMicroseconds() const { return us_; }
    double totalSeconds() const { return static_cast<double>(us_) / 1e6; }
    double totalMinutes() const { return totalSeconds() / 60.0; }
    double totalHours() const { return totalSeconds() / 3600.0; }
    double totalDays() const { return totalSeconds() / 86400.0; }

    int days() const;
    int hours() const;    // -23..23
    int minutes() const;  // -59..59
    int seconds() const;  // -59..59

    TimeSpan operator+(TimeSpan o) const;
    TimeSpan operator-(TimeSpan o) const;
    TimeSpan operator-() const;
    constexpr auto operator<=>(const TimeSpan&) const = default;

private:
    constexpr explicit TimeSpan(std::int64_t us) : us_(us) {}
    std::int64_t us_ = 0;
};

}  // namespace engine
