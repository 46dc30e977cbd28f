/*
 * Converts between universal and local time, for fixed offsets and for zones of the system
 * database. A name is tried first as a UTC alias, then as a numeric offset, and last as a database
 * zone. A database zone pairs the date library's table with the rule parsed from its file's
 * footer, which takes over once the table runs out. Both conversion directions rest on one lookup,
 * the offset at a universal instant; going from local to universal tries candidate offsets and
 * checks them against that lookup.
 */
#include "engine/device/TimeZone.h"

#include <date/tz.h>

#include <cctype>
#include <chrono>
#include <fstream>
#include <iterator>

#include "engine/text/AsciiCase.h"

namespace engine {

namespace {

// Parsed offsets beyond this are refused, while fixedOffset() clamps to it.
constexpr int MaxOffsetSeconds = 14 * 3600;
// Zone names are appended directly, so the trailing slash is needed.
constexpr const char* ZoneDirectory = "/usr/share/zoneinfo/";

// The rule a zone file's footer gives for instants after its last listed change, e.g.
// "CET-1CEST,M3.5.0,M10.5.0/3". The date library stops at the file's table (2037 for most
// zones), so without this a zone would keep its summer or winter offset for good.
struct PosixRule {
    // For 'M', a, b and c are month, week and weekday; the other kinds use only a. The time counts
    // from local midnight and may be negative or longer than a day.
    struct Change {
        char kind = 'M';  // 'M' month.week.weekday, 'J' day 1..365 without 29 Feb, 'D' day 0..365
        int a = 0, b = 0, c = 0;
        int timeSeconds = 7200;
    };
    int standardOffset = 0;  // seconds east
    bool hasDaylight = false;
    // Seconds east like standardOffset, and meaningful only when hasDaylight is set.
    int daylightOffset = 0;
    Change start, end;
};

// Reads the footer from left to right with a single cursor, so one reader serves one read(). Text
// that breaks the grammar gives no rule at all, not a partial one.
class RuleReader {
public:
    explicit RuleReader(std::string_view s) : s_(s) {}

    std::optional<PosixRule> read() {
        PosixRule rule;
        if (!readName()) return std::nullopt;
        auto west = readTime(24);
        if (!west) return std::nullopt;
        // POSIX counts offsets west of Greenwich as positive, so the sign is flipped: "CET-1"
        // reads as -3600 and is stored as 3600 east.
        rule.standardOffset = -*west;
        if (atEnd()) return rule;
        if (!readName()) return std::nullopt;
        rule.hasDaylight = true;
        // Summer time is one hour ahead of standard unless the text gives its own offset, which
        // would stand before the comma.
        rule.daylightOffset = rule.standardOffset + 3600;
        if (!atEnd() && peek() != ',') {
            auto dstWest = readTime(24);
            if (!dstWest) return std::nullopt;
            rule.daylightOffset = -*dstWest;
        }
        if (atEnd()) {
            // No dates given: POSIX leaves it to the system; glibc uses the US rules.
            rule.start = {'M', 3, 2, 0, 7200};
            rule.end = {'M', 11, 1, 0, 7200};
            return rule;
        }
        if (!(consume(',') && readChange(rule.start) && consume(',') && readChange(rule.end)))
            return std::nullopt;
        // Leftover text means the footer was not understood, so the rule is dropped.
        if (!atEnd()) return std::nullopt;
        return rule;
    }

private:
    bool atEnd() const { return pos_ >= s_.size(); }
    char peek() const { return s_[pos_]; }
    bool consume(char c) {
        if (atEnd() || peek() != c) return false;
        ++pos_;
        return true;
    }

    // Skips a zone abbreviation without keeping it. The form in angle brackets may hold digits and
    // signs, as in "<+03>-3"; the plain form needs at least three letters.
    bool readName() {
        if (consume('<')) {
            const size_t close = s_.find('>', pos_);
            if (close == std::string_view::npos) return false;
            pos_ = close + 1;
            return true;
        }
        const size_t start = pos_;
        while (!atEnd() && std::isalpha(static_cast<unsigned char>(peek()))) ++pos_;
        return pos_ - start >= 3;
    }

    std::optional<int> readNumber() {
        if (atEnd() || !std::isdigit(static_cast<unsigned char>(peek()))) return std::nullopt;
        int v = 0;
        // The limit on v keeps a long run of digits from overflowing int. A value that reaches it
        // is already above the range every caller accepts.
        while (!atEnd() && std::isdigit(static_cast<unsigned char>(peek())) && v < 100000)
            v = v * 10 + (s_[pos_++] - '0');
        return v;
    }

    // [+-]hh[:mm[:ss]] in seconds, hours up to maxHours.
    std::optional<int> readTime(int maxHours) {
        int sign = 1;
        if (consume('-'))
            sign = -1;
        else
            consume('+');
        auto h = readNumber();
        if (!h || *h > maxHours) return std::nullopt;
        int seconds = *h * 3600;
        if (consume(':')) {
            auto m = readNumber();
            if (!m || *m > 59) return std::nullopt;
            seconds += *m * 60;
            if (consume(':')) {
                auto sec = readNumber();
                if (!sec || *sec > 59) return std::nullopt;
                seconds += *sec;
            }
        }
        return sign * seconds;
    }

    // Each form resets the time to 02:00, the POSIX default, before an optional "/time" replaces
    // it. "M10.5.0/3" becomes month 10, week 5, weekday 0 and 10800 seconds.
    bool readChange(PosixRule::Change& c) {
        if (consume('M')) {
            auto m = readNumber();
            if (!m || !consume('.')) return false;
            auto w = readNumber();
            if (!w || !consume('.')) return false;
            auto d = readNumber();
            // Weekday 0 is Sunday and week 5 means the last one in the month. readNumber() takes
            // no sign, so the weekday needs only an upper check.
            if (!d || *m < 1 || *m > 12 || *w < 1 || *w > 5 || *d > 6) return false;
            c = {'M', *m, *w, *d, 7200};
        } else if (consume('J')) {
            auto n = readNumber();
            if (!n || *n < 1 || *n > 365) return false;
            c = {'J', *n, 0, 0, 7200};
        } else {
            auto n = readNumber();
            if (!n || *n > 365) return false;
            c = {'D', *n, 0, 0, 7200};
        }
        if (consume('/')) {
            auto t = readTime(167);  // RFC 8536 allows times beyond a day
            if (!t) return false;
            c.timeSeconds = *t;
        }
        return true;
    }

    std::string_view s_;
    size_t pos_ = 0;
};

// Days since 1970-01-01 of the day a change falls on in the given year.
long long changeDay(const PosixRule::Change& c, int y) {
    using namespace std::chrono;
    const year yr{y};
    switch (c.kind) {
        case 'J': {
            // Day n of a 365-day year: from March on, a leap year is one day further along.
            const sys_days jan1{yr / January / 1};
            long long d = jan1.time_since_epoch().count() + c.a - 1;
            // Day 60 is 1 March in a 365-day year; in a leap year the same count lands on 29
            // February, hence the extra day.
            if (yr.is_leap() && c.a >= 60) ++d;
            return d;
        }
        case 'D':
            return sys_days{yr / January / 1}.time_since_epoch().count() + c.a;
        default: {
            const month m{static_cast<unsigned>(c.a)};
            const weekday wd{static_cast<unsigned>(c.c)};
            // Many months have no fifth occurrence of a weekday, so week 5 must ask for the last
            // one instead of an index.
            const sys_days day = c.b == 5 ? sys_days{yr / m / wd[last]}
                                          : sys_days{yr / m / wd[static_cast<unsigned>(c.b)]};
            return day.time_since_epoch().count();
        }
    }
}

// Works out both changes of the instant's year as universal seconds and tests which side the
// instant is on. For "CET-1CEST,M3.5.0,M10.5.0/3", summer time starts at 02:00 minus 1 h and ends
// at 03:00 minus 2 h, both 01:00 universal.
int ruleOffsetAt(const PosixRule& rule, long long unixSeconds) {
    if (!rule.hasDaylight) return rule.standardOffset;
    using namespace std::chrono;
    // Division truncates toward zero, so a negative remainder takes off one more day: second -1 at
    // offset 0 belongs to day -1, 31 December 1969. Without this the year could be wrong just
    // before a new year.
    const long long localDays = (unixSeconds + rule.standardOffset) / 86400 -
                                ((unixSeconds + rule.standardOffset) % 86400 < 0 ? 1 : 0);
    const int y = static_cast<int>(year_month_day{sys_days{days{localDays}}}.year());
    // Summer time starts at a standard-time wall clock reading and ends at a summer-time one.
    const long long start =
        changeDay(rule.start, y) * 86400 + rule.start.timeSeconds - rule.standardOffset;
    const long long end =
        changeDay(rule.end, y) * 86400 + rule.end.timeSeconds - rule.daylightOffset;
    // South of the equator summer time spans the new year, so start falls after end and daylight
    // time is everything outside the stretch from end to start.
    const bool daylight = start < end ? (unixSeconds >= start && unixSeconds < end)
                                      : !(unixSeconds >= end && unixSeconds < start);
    return daylight ? rule.daylightOffset : rule.standardOffset;
}

// The footer of a version 2+ zone file: the text between its last two newlines.
std::optional<PosixRule> readFooterRule(const std::string& zoneName) {
    std::ifstream in(std::string(ZoneDirectory) + zoneName, std::ios::binary);
    if (!in) return std::nullopt;
    std::string data;
    data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // The fifth byte is the format version; version 1 files have no footer.
    if (data.size() < 6 || data.compare(0, 4, "TZif") != 0 || data[4] < '2') return std::nullopt;
    if (data.back() != '\n') return std::nullopt;
    // The search starts before the final newline, so it finds the one that opens the footer.
    const size_t open = data.rfind('\n', data.size() - 2);
    if (open == std::string::npos) return std::nullopt;
    const std::string footer = data.substr(open + 1, data.size() - open - 2);
    if (footer.empty()) return std::nullopt;
    return RuleReader(footer).read();
}

// The name becomes part of a file path, so absolute paths, parent steps and characters outside
// this set are refused.
bool isSafeZoneName(std::string_view name) {
    if (name.empty() || name.size() > 128 || name.front() == '/' || name.back() == '/')
        return false;
    if (name.find("..") != std::string_view::npos || name.find("//") != std::string_view::npos)
        return false;
    for (char c : name) {
        const bool ok = std::isalnum(static_cast<unsigned char>(c)) || c == '/' || c == '_' ||
                        c == '-' || c == '+';
        if (!ok) return false;
    }
    return true;
}

// "+02:00", "-0530", "+2", "+02": seconds east.
std::optional<int> parseOffset(std::string_view s) {
    if (s.size() < 2 || (s[0] != '+' && s[0] != '-')) return std::nullopt;
    const int sign = s[0] == '-' ? -1 : 1;
    s.remove_prefix(1);
    std::string digits;
    size_t colon = s.find(':');
    if (colon != std::string_view::npos) {
        if (colon == 0 || colon > 2 || s.size() - colon - 1 != 2) return std::nullopt;
        digits = std::string(s.substr(0, colon));
        if (digits.size() == 1) digits.insert(0, "0");
        digits += s.substr(colon + 1);
    } else if (s.size() <= 2) {
        digits = std::string(s.size() == 1 ? "0" : "") + std::string(s) + "00";
    } else if (s.size() == 4) {
        digits = std::string(s);
    } else {
        return std::nullopt;
    }
    for (char c : digits)
        if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
    const int hours = (digits[0] - '0') * 10 + (digits[1] - '0');
    const int minutes = (digits[2] - '0') * 10 + (digits[3] - '0');
    if (minutes > 59) return std::nullopt;
    const int total = hours * 3600 + minutes * 60;
    if (total > MaxOffsetSeconds) return std::nullopt;
    return sign * total;
}

// Expects whole minutes within the 14-hour limit, so two digits hold the hours: -19800 becomes
// "-05:30".
std::string offsetName(int seconds) {
    const int abs = seconds < 0 ? -seconds : seconds;
    const int h = abs / 3600, m = abs / 60 % 60;
    std::string s = seconds < 0 ? "-" : "+";
    s += static_cast<char>('0' + h / 10);
    s += static_cast<char>('0' + h % 10);
    s += ':';
    s += static_cast<char>('0' + m / 10);
    s += static_cast<char>('0' + m % 10);
    return s;
}

// Rounds toward negative infinity where plain division rounds toward zero: -1 over 1,000,000 gives
// -1, not 0. The divisor must not be zero.
long long floorDiv(long long a, long long b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

}  // namespace

// The table pointer is borrowed from the date library. The rule is empty when the file has no
// footer that could be read, and then the table alone decides.
struct TimeZone::Zone {
    const date::time_zone* table = nullptr;
    std::optional<PosixRule> rule;
};

TimeZone::TimeZone(std::string name, int fixedSeconds, std::shared_ptr<const Zone> zone)
    : name_(std::move(name)), fixedSeconds_(fixedSeconds), zone_(std::move(zone)) {}

TimeZone TimeZone::utc() {
    return TimeZone("UTC", 0, nullptr);
}

TimeZone TimeZone::fixedOffset(int minutes) {
    // Widened before multiplying, so an extreme minute count is clamped instead of overflowing:
    // 900 minutes gives 54000 seconds, cut to 50400.
    const long long seconds = static_cast<long long>(minutes) * 60;
    const int clamped = static_cast<int>(
        seconds < -MaxOffsetSeconds ? -MaxOffsetSeconds
                                    : (seconds > MaxOffsetSeconds ? MaxOffsetSeconds : seconds));
    // A zero offset takes the name "UTC", not "+00:00".
    if (clamped == 0) return utc();
    return TimeZone(offsetName(clamped), clamped, nullptr);
}

std::optional<TimeZone> TimeZone::fromName(std::string_view name) {
    if (equalsIgnoreCase(name, "UTC") || equalsIgnoreCase(name, "GMT") ||
        equalsIgnoreCase(name, "Z"))
        return utc();
    std::string_view offsetText = name;
    if (offsetText.size() > 3 && startsWithIgnoreCase(offsetText, "UTC"))
        offsetText.remove_prefix(3);
    // Numeric forms must be tried before the zone name check, which refuses the colon in "+02:00".
    // Parsed offsets are whole minutes, so the division loses nothing.
    if (auto seconds = parseOffset(offsetText)) return fixedOffset(*seconds / 60);

    if (!isSafeZoneName(name)) return std::nullopt;
    const std::string zoneName(name);
    try {
        auto zone = std::make_shared<Zone>();
        // locate_zone throws for an unknown name, which the handler below turns into an empty
        // result.
        zone->table = date::locate_zone(zoneName);
        // Make sure the file itself reads, so a broken one is refused here and not mid-game.
        zone->table->get_info(std::chrono::sys_seconds{});
        std::string canonical = zone->table->name();
        zone->rule = readFooterRule(canonical);
        return TimeZone(std::move(canonical), 0, std::move(zone));
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::optional<TimeZone> TimeZone::system() {
    try {
        // Going through fromName() gives the machine's zone the same checks and footer rule as a
        // named one.
        return fromName(date::current_zone()->name());
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

int TimeZone::offsetSecondsAt(long long unixSeconds) const {
    if (!zone_) return fixedSeconds_;
    try {
        using namespace std::chrono;
        const auto info = zone_->table->get_info(sys_seconds{std::chrono::seconds{unixSeconds}});
        // Past the file's last change the library reports one period up to its own end of
        // time (year 32767); from there on the footer rule decides.
        if (zone_->rule && info.end > sys_days{year{9999} / 12 / 31})
            return ruleOffsetAt(*zone_->rule, unixSeconds);
        return static_cast<int>(info.offset.count());
    } catch (const std::exception&) {
        // A failed lookup falls back to the footer rule, or to universal time without one, so
        // callers see no exception from it.
        return zone_->rule ? ruleOffsetAt(*zone_->rule, unixSeconds) : 0;
    }
}

TimeSpan TimeZone::offsetAt(const DateTime& universal) const {
    // Rounded down so that an instant before 1970 with a fraction of a second stays in its own
    // second.
    const long long seconds = floorDiv(universal.unixMicroseconds(), 1'000'000);
    return TimeSpan::fromMicroseconds(static_cast<long long>(offsetSecondsAt(seconds)) * 1'000'000);
}

DateTime TimeZone::toLocal(const DateTime& universal) const {
    return universal.withKind(DateKind::Local) + offsetAt(universal);
}

// Needs the offset at an instant it does not know yet, so it guesses two and tests them. For
// Berlin at 02:30 on the October change, +2 h gives 00:30 universal and +1 h gives 01:30; both fit
// and the earlier wins. At 02:30 on the March change neither fits, and the earlier offset gives
// 01:30 universal, which shows as 03:30 local.
DateTime TimeZone::toUniversal(const DateTime& local) const {
    const DateTime wall = local.withKind(DateKind::Universal);
    if (!zone_) return wall - TimeSpan::fromMicroseconds(fixedSeconds_ * 1'000'000LL);
    // Offsets a day either side bracket any single change; each candidate that maps back to
    // the same wall clock is a reading of it.
    const TimeSpan before = offsetAt(wall.addDays(-1));
    const TimeSpan after = offsetAt(wall.addDays(1));
    const DateTime a = wall - before;
    const DateTime b = wall - after;
    const bool aFits = offsetAt(a) == before;
    const bool bFits = offsetAt(b) == after;
    if (aFits && bFits) return a < b ? a : b;
    // Later on the day of a change only the new offset fits.
    if (bFits) return b;
    return a;
}

}  // namespace engine
