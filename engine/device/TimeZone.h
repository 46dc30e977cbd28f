#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/text/DateTime.h"
#include "engine/text/TimeSpan.h"

namespace engine {

// The device's time zone: a fixed offset from universal time, or a zone of the system's zone
// database (/usr/share/zoneinfo) with its daylight-saving rules.
class TimeZone {
public:
    static TimeZone utc();
    // Minutes east of Greenwich, clamped to -14:00..+14:00.
    static TimeZone fixedOffset(int minutes);
    // "UTC", "GMT", "Z"; an offset east of Greenwich as "+02:00", "-0530", "+2" or "UTC+02:00"
    // (ISO signs, not the inverted POSIX ones); or a database name such as "Europe/Berlin".
    static std::optional<TimeZone> fromName(std::string_view name);
    // The machine's own zone (/etc/localtime), when the database knows it.
    static std::optional<TimeZone> system();

    const std::string& name() const { return name_; }
    // Offset of local time from universal time at the given universal instant.
    TimeSpan offsetAt(const DateTime& universal) const;
    DateTime toLocal(const DateTime& universal) const;
    // A wall-clock time that occurs twice (clocks set back) gives the earlier instant; one that
    // does not occur (clocks set forward) is read with the offset before the change.
    DateTime toUniversal(const DateTime& local) const;

private:
    struct Zone;
    TimeZone(std::string name, int fixedSeconds, std::shared_ptr<const Zone> zone);
    int offsetSecondsAt(long long unixSeconds) const;

    std::string name_;
    int fixedSeconds_ = 0;
    std::shared_ptr<const Zone> zone_;  // database zones only; shared by copies
};

}  // namespace engine
