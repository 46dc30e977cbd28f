#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/text/TimeSpan.h"

namespace engine {

struct Region;

// Whether a date and time is a wall-clock reading of the device's zone or universal time. It is
// a label only: arithmetic and comparisons ignore it, as the stored reward texts carry no zone.
enum class DateKind { Local, Universal };

// A calendar date and time of day from 0001-01-01 00:00:00 to 9999-12-31 23:59:59.999999,
// microsecond resolution, proleptic Gregorian calendar. Arithmetic saturates at the ends of
// that range instead of failing.
class DateTime {
public:
    // 0001-01-01 00:00:00, local.
    constexpr DateTime() = default;

    // Nothing for fields out of range (month 13, 30 February, hour 24, ...).
    static std::optional<DateTime> fromParts(int year, int month, int day, int hour = 0,
                                             int minute = 0, int second = 0,
                                             DateKind kind = DateKind::Local);
    // Microseconds since 1970-01-01 00:00:00 of the same kind, clamped to the range.
    static DateTime fromUnixMicroseconds(std::int64_t us, DateKind kind);
    static DateTime min(DateKind kind = DateKind::Local);
    static DateTime max(DateKind kind = DateKind::Local);

    std::int64_t unixMicroseconds() const;
    int year() const;
    int month() const;
    int day() const;
    int hour() const;
    int minute() const;
    int second() const;
    int microsecond() const;
    DateKind kind() const { return kind_; }
    DateTime withKind(DateKind kind) const;

    // Midnight at the start of the same calendar day; compare these to compare calendar days.
    DateTime date() const;

    DateTime operator+(TimeSpan span) const;
    DateTime operator-(TimeSpan span) const { return *this + (-span); }
    TimeSpan operator-(const DateTime& other) const;
    DateTime addSeconds(double seconds) const { return *this + TimeSpan::fromSeconds(seconds); }
    DateTime addHours(double hours) const { return *this + TimeSpan::fromHours(hours); }
    DateTime addDays(double days) const { return *this + TimeSpan::fromDays(days); }

    bool operator==(const DateTime& o) const { return us_ == o.us_; }
    std::strong_ordering operator<=>(const DateTime& o) const { return us_ <=> o.us_; }

    // The region's general form, "5/9/2026 3:04:05 PM" for en-US; fractions of a second are
    // dropped.
    std::string format(const Region& region) const;
    // Reads the region's general form back. Separators and designators must match, numbers may
    // have one or two digits (the year four), spaces may be any run of ordinary or no-break
    // spaces. Anything else, or a field out of range, gives nothing.
    static std::optional<DateTime> parse(std::string_view text, const Region& region,
                                         DateKind kind = DateKind::Local);

private:
    constexpr DateTime(std::int64_t us, DateKind kind) : us_(us), kind_(kind) {}
    struct Civil;
    Civil civil() const;

    std::int64_t us_ = 0;  // since 0001-01-01 00:00:00
    DateKind kind_ = DateKind::Local;
};

}  // namespace engine
