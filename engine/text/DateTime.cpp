/*
 * Represents a moment as whole microseconds since 0001-01-01 plus a kind tag, and converts it to
 * and from calendar fields, Unix time and regional text. Calendar fields are derived on demand
 * from that single count, which stays between 0 and the last microsecond of year 9999. Unix input
 * and span arithmetic saturate at those ends, while bad calendar fields or text give an empty
 * optional. Formatting and parsing walk the same region pattern through one tokenizer, and parsed
 * fields pass through fromParts for the final range check.
 */
#include "engine/text/DateTime.h"

#include <chrono>
#include <limits>

#include "engine/text/AsciiCase.h"
#include "engine/text/Region.h"

namespace engine {

namespace {

constexpr std::int64_t UsPerSecond = 1'000'000;
constexpr std::int64_t UsPerDay = 86'400 * UsPerSecond;

// Day zero of the count, so a stored value of 0 is midnight on this date.
constexpr std::chrono::sys_days FirstDay{std::chrono::year{1} / 1 / 1};

// Does not validate: fromParts checks the date with ok() before calling. 0001-01-02 gives 1.
std::int64_t daysFromCivil(int y, unsigned m, unsigned d) {
    using namespace std::chrono;
    return (sys_days{year{y} / month{m} / day{d}} - FirstDay).count();
}

constexpr std::int64_t UnixEpochUs = 719'162 * UsPerDay;  // 1970-01-01 counted from 0001-01-01
constexpr std::int64_t MaxUs = 3'652'059 * UsPerDay - 1;  // 9999-12-31 23:59:59.999999

std::int64_t clampUs(std::int64_t us) {
    return us < 0 ? 0 : (us > MaxUs ? MaxUs : us);
}

// Compares directly rather than through std::isdigit, which has undefined behaviour for negative
// char values such as UTF-8 bytes where char is signed.
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Ordinary space, tab, no-break space (U+00A0) and narrow no-break space (U+202F): newer ICU
// data puts the latter before AM/PM, so texts written elsewhere may carry it.
size_t spaceLength(std::string_view s, size_t pos) {
    // Must come first, because substr throws once pos is past the end. Near the end substr merely
    // returns a shorter view, which then fails to match.
    if (pos >= s.size()) return 0;
    if (s[pos] == ' ' || s[pos] == '\t') return 1;
    if (s.substr(pos, 2) == "\xC2\xA0") return 2;
    if (s.substr(pos, 3) == "\xE2\x80\xAF") return 3;
    return 0;
}

std::string_view trimSpaces(std::string_view s) {
    while (size_t n = spaceLength(s, 0)) s.remove_prefix(n);
    for (;;) {
        bool trimmed = false;
        // A multi-byte space is recognised only from its first byte, so the end is probed 1, 2 and
        // 3 bytes back. For "5" followed by U+00A0, the 1-byte probe sees a lone A0 and fails,
        // then the 2-byte probe matches and removes both bytes.
        for (size_t n : {size_t{1}, size_t{2}, size_t{3}}) {
            if (s.size() >= n && spaceLength(s, s.size() - n) == n) {
                s.remove_suffix(n);
                trimmed = true;
                break;
            }
        }
        if (!trimmed) return s;
    }
}

bool isPatternLetter(char c) {
    return c == 'y' || c == 'M' || c == 'd' || c == 'H' || c == 'h' || c == 'm' || c == 's' ||
           c == 't';
}

// Calls f(letter, count) for each field of the pattern and f(literal, 0) for each other byte.
template <typename F>
void forEachToken(std::string_view pattern, F&& f) {
    for (size_t i = 0; i < pattern.size();) {
        const char c = pattern[i];
        if (!isPatternLetter(c)) {
            f(c, 0);
            ++i;
            continue;
        }
        // A run of one letter forms a single field: "dd/MM" yields (d,2), (/,0), (M,2).
        size_t n = 1;
        while (i + n < pattern.size() && pattern[i + n] == c) ++n;
        f(c, static_cast<int>(n));
        i += n;
    }
}

// Pads with zeros but never cuts: 7 with two digits gives "07", while 2024 with two digits stays
// "2024".
void appendNumber(std::string& out, int value, int minDigits) {
    std::string digits = std::to_string(value);
    if (static_cast<int>(digits.size()) < minDigits)
        out.append(static_cast<size_t>(minDigits) - digits.size(), '0');
    out += digits;
}

}  // namespace

struct DateTime::Civil {
    int year, month, day, hour, minute, second, microsecond;
};

std::optional<DateTime> DateTime::fromParts(int year, int month, int day, int hour, int minute,
                                            int second, DateKind kind) {
    // Rejecting negatives here keeps the unsigned casts below meaningful, and also refuses the -1
    // that parse leaves in a field it never read.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || hour < 0 || hour > 23 ||
        minute < 0 || minute > 59 || second < 0 || second > 59)
        return std::nullopt;
    const std::chrono::year_month_day ymd{std::chrono::year{year},
                                          std::chrono::month{static_cast<unsigned>(month)},
                                          std::chrono::day{static_cast<unsigned>(day)}};
    // The upper limit of the day depends on month and year, so it is settled here: 29 February
    // passes in 2024 and fails in 2023.
    if (!ymd.ok()) return std::nullopt;
    const std::int64_t days =
        daysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
    const std::int64_t secondsOfDay = hour * 3600 + minute * 60 + second;
    return DateTime(days * UsPerDay + secondsOfDay * UsPerSecond, kind);
}

DateTime DateTime::fromUnixMicroseconds(std::int64_t us, DateKind kind) {
    // Anything that would overflow on the shift is far outside the range anyway.
    if (us > MaxUs) return DateTime(MaxUs, kind);
    // With both ends cut off, the sum below lies between 0 and MaxUs + UnixEpochUs, which fits in
    // 64 bits; clampUs then trims the upper part.
    if (us < -UnixEpochUs) return DateTime(0, kind);
    return DateTime(clampUs(us + UnixEpochUs), kind);
}

DateTime DateTime::min(DateKind kind) {
    return DateTime(0, kind);
}
DateTime DateTime::max(DateKind kind) {
    return DateTime(MaxUs, kind);
}

// Negative for moments before 1970.
std::int64_t DateTime::unixMicroseconds() const {
    return us_ - UnixEpochUs;
}

DateTime::Civil DateTime::civil() const {
    using namespace std::chrono;
    // Since us_ is never negative, division rounds down to the day and the remainder is the time
    // within it.
    const std::int64_t days = us_ / UsPerDay;
    const std::int64_t rest = us_ % UsPerDay;
    const year_month_day ymd{FirstDay + std::chrono::days{days}};
    const auto secondsOfDay = static_cast<int>(rest / UsPerSecond);
    return Civil{static_cast<int>(ymd.year()),
                 static_cast<int>(static_cast<unsigned>(ymd.month())),
                 static_cast<int>(static_cast<unsigned>(ymd.day())),
                 secondsOfDay / 3600,
                 secondsOfDay / 60 % 60,
                 secondsOfDay % 60,
                 static_cast<int>(rest % UsPerSecond)};
}

int DateTime::year() const {
    return civil().year;
}
int DateTime::month() const {
    return civil().month;
}
int DateTime::day() const {
    return civil().day;
}
// The time-of-day getters work on the count directly and so avoid the calendar conversion that
// civil() performs.
int DateTime::hour() const {
    return static_cast<int>(us_ % UsPerDay / (3600 * UsPerSecond));
}
int DateTime::minute() const {
    return static_cast<int>(us_ % UsPerDay / (60 * UsPerSecond) % 60);
}
int DateTime::second() const {
    return static_cast<int>(us_ / UsPerSecond % 60);
}
int DateTime::microsecond() const {
    return static_cast<int>(us_ % UsPerSecond);
}

// Only the tag changes; the count is not shifted between zones.
DateTime DateTime::withKind(DateKind kind) const {
    return DateTime(us_, kind);
}

DateTime DateTime::date() const {
    return DateTime(us_ - us_ % UsPerDay, kind_);
}

DateTime DateTime::operator+(TimeSpan span) const {
    const std::int64_t d = span.totalMicroseconds();
    // us_ is within [0, MaxUs], so saturate before adding to stay clear of overflow.
    if (d > MaxUs - us_) return DateTime(MaxUs, kind_);
    // Negating us_ cannot overflow because it is at most MaxUs. With us_ = 5 and a span of -7 the
    // result is 0, so subtracting the span again would not restore the start.
    if (d < -us_) return DateTime(0, kind_);
    return DateTime(us_ + d, kind_);
}

// Kinds are ignored: the two counts are subtracted as they stand.
TimeSpan DateTime::operator-(const DateTime& other) const {
    return TimeSpan::fromMicroseconds(us_ - other.us_);
}

// Microseconds have no pattern letter, so they are dropped from the text and a parsed result
// always falls on a whole second.
std::string DateTime::format(const Region& region) const {
    const Civil c = civil();
    std::string out;
    out.reserve(24);
    forEachToken(region.generalPattern(), [&](char letter, int count) {
        // Folds every literal byte into one case, since the tokenizer marks literals with a count
        // of 0.
        switch (count == 0 ? '\0' : letter) {
            case '\0':
                out += letter;
                break;
            case 'y':
                appendNumber(out, c.year, count);
                break;
            case 'M':
                appendNumber(out, c.month, count);
                break;
            case 'd':
                appendNumber(out, c.day, count);
                break;
            case 'H':
                appendNumber(out, c.hour, count);
                break;
            case 'h':
                // The 12-hour clock has no zero: 0 and 12 both print as 12, and 13 prints as 1.
                appendNumber(out, c.hour % 12 == 0 ? 12 : c.hour % 12, count);
                break;
            case 'm':
                appendNumber(out, c.minute, count);
                break;
            case 's':
                appendNumber(out, c.second, count);
                break;
            case 't':
                out += c.hour < 12 ? region.amDesignator : region.pmDesignator;
                break;
        }
    });
    return out;
}

std::optional<DateTime> DateTime::parse(std::string_view text, const Region& region,
                                        DateKind kind) {
    text = trimSpaces(text);
    int year = -1, month = -1, day = -1, hour = -1, minute = -1, second = -1;
    int pm = -1;  // -1 no designator read, 0 am, 1 pm
    bool twelveHour = false;
    size_t pos = 0;
    bool ok = true;

    // Reads at most maxDigits digits at pos and reports failure through ok, not through its return
    // value. With a limit of 2, "123" stops after "12" and fails because a digit follows.
    const auto readNumber = [&](int minDigits, int maxDigits) {
        int value = 0, n = 0;
        while (n < maxDigits && pos < text.size() && isDigit(text[pos])) {
            value = value * 10 + (text[pos] - '0');
            ++pos;
            ++n;
        }
        // A longer run of digits than the field allows is not this form.
        if (n < minDigits || (pos < text.size() && isDigit(text[pos]))) ok = false;
        return value;
    };

    forEachToken(region.generalPattern(), [&](char letter, int count) {
        // The tokenizer cannot be stopped early, so after a failure the remaining tokens are
        // skipped. This also protects the substr below, as pos may be one past the end after a
        // failed literal.
        if (!ok) return;
        if (count == 0) {
            if (letter == ' ') {
                // One space in the pattern accepts one or more spaces of any recognised kind, but
                // not none.
                const size_t start = pos;
                while (size_t n = spaceLength(text, pos)) pos += n;
                ok = pos > start;
            } else {
                ok = pos < text.size() && text[pos] == letter;
                ++pos;
            }
            return;
        }
        switch (letter) {
            case 'y':
                year = readNumber(4, 4);
                break;
            // The pattern's letter count is not enforced on input, so "7" and "07" both satisfy
            // "MM".
            case 'M':
                month = readNumber(1, 2);
                break;
            case 'd':
                day = readNumber(1, 2);
                break;
            case 'H':
                hour = readNumber(1, 2);
                break;
            case 'h':
                hour = readNumber(1, 2);
                twelveHour = true;
                break;
            case 'm':
                minute = readNumber(1, 2);
                break;
            case 's':
                second = readNumber(1, 2);
                break;
            case 't': {
                const std::string_view rest = text.substr(pos);
                const std::string_view am = region.amDesignator, pmText = region.pmDesignator;
                if (startsWithIgnoreCase(rest, am)) {
                    pm = 0;
                    pos += am.size();
                } else if (startsWithIgnoreCase(rest, pmText)) {
                    pm = 1;
                    pos += pmText.size();
                } else {
                    ok = false;
                }
                break;
            }
        }
    });
    // Text left over after the last token is a mismatch too.
    if (!ok || pos != text.size()) return std::nullopt;

    if (twelveHour) {
        // The range test has to precede the modulo below, which would otherwise fold 13 into 1 and
        // accept it.
        if (pm < 0 || hour < 1 || hour > 12) return std::nullopt;
        // 12 AM becomes 0, 12 PM becomes 12 and 3 PM becomes 15.
        hour = hour % 12 + (pm == 1 ? 12 : 0);
    } else if (pm >= 0) {
        // A 24-hour form with a designator: only an agreeing one makes sense.
        if ((pm == 1) != (hour >= 12)) return std::nullopt;
    }
    return fromParts(year, month, day, hour, minute, second, kind);
}

}  // namespace engine
