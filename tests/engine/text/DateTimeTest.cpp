/*
 * Checks how calendar times are built, written, read back and shifted, and how time spans split
 * into parts. Times come from at(), which goes through the same range checks the first test
 * covers, and regions come from region(). The text tests format a time for a region and parse the
 * result, so both directions have to agree to the second. The arithmetic tests mix times and
 * spans, and at the ends of either range they expect the nearest limit instead of overflow.
 */
#include "engine/text/DateTime.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/text/Region.h"

using engine::DateKind;
using engine::DateTime;
using engine::Region;
using engine::TimeSpan;

namespace {

// A refused date records a non-fatal failure and yields a default DateTime, so the test runs on
// and reports its other checks. ASSERT_TRUE cannot stand here, because it returns without a value
// and this function has one to return.
DateTime at(int y, int mo, int d, int h = 0, int mi = 0, int s = 0,
            DateKind kind = DateKind::Local) {
    auto t = DateTime::fromParts(y, mo, d, h, mi, s, kind);
    EXPECT_TRUE(t.has_value());
    return t.value_or(DateTime());
}

// The optional is dereferenced unchecked, so the name has to be one that byName knows, in the
// hyphen form such as "de-DE".
Region region(const char* name) {
    return *Region::byName(name);
}

}  // namespace

TEST(DateTimeParts, FieldsOutOfRangeAreRefused) {
    struct Case {
        int y, mo, d, h, mi, s;
    };
    // Each row breaks one rule and keeps its other fields valid, so a failure points to one check.
    // The year 1900 divides by 100 but not by 400 and has no 29 February, while 2000, checked
    // below, has one. Years run from 1 to 9999 and hours stop at 23.
    const Case bad[] = {
        {2026, 13, 1, 0, 0, 0}, {2026, 0, 1, 0, 0, 0},  {2026, 2, 29, 0, 0, 0},
        {2024, 2, 30, 0, 0, 0}, {2026, 4, 31, 0, 0, 0}, {2026, 1, 0, 0, 0, 0},
        {2026, 1, 1, 24, 0, 0}, {2026, 1, 1, 0, 60, 0}, {2026, 1, 1, 0, 0, 60},
        {0, 1, 1, 0, 0, 0},     {10000, 1, 1, 0, 0, 0}, {2026, 1, 1, -1, 0, 0},
        {1900, 2, 29, 0, 0, 0},
    };
    for (const auto& c : bad) {
        SCOPED_TRACE(::testing::Message() << c.y << "-" << c.mo << "-" << c.d << " " << c.h << ":"
                                          << c.mi << ":" << c.s);
        EXPECT_FALSE(DateTime::fromParts(c.y, c.mo, c.d, c.h, c.mi, c.s).has_value());
    }
    // The last second of a leap day puts hour, minute and second at their upper limits together.
    const DateTime leap = at(2024, 2, 29, 23, 59, 59);
    EXPECT_EQ(leap.year(), 2024);
    EXPECT_EQ(leap.month(), 2);
    EXPECT_EQ(leap.day(), 29);
    EXPECT_EQ(leap.hour(), 23);
    EXPECT_EQ(leap.minute(), 59);
    EXPECT_EQ(leap.second(), 59);
    EXPECT_TRUE(DateTime::fromParts(2000, 2, 29).has_value());
}

TEST(DateTimeText, GeneralFormOfEachRegionRoundTrips) {
    struct Case {
        const char* region;
        DateTime time;
        const char* text;
    };
    // The en-US rows pin the 12-hour clock: midnight and noon are both written as 12, told apart
    // only by AM and PM, and 00:30 becomes 12:30 AM. Years are padded to four digits, so year 1
    // reads 0001. In ja-JP the month and day are padded but the hour is not, hence 3:04:05.
    const Case cases[] = {
        {"en-US", at(2026, 5, 9, 15, 4, 5), "5/9/2026 3:04:05 PM"},
        {"en-US", at(2026, 1, 1, 0, 0, 0), "1/1/2026 12:00:00 AM"},
        {"en-US", at(2026, 1, 1, 12, 0, 0), "1/1/2026 12:00:00 PM"},
        {"en-US", at(2026, 12, 31, 23, 59, 59), "12/31/2026 11:59:59 PM"},
        {"en-US", at(2026, 7, 4, 0, 30, 0), "7/4/2026 12:30:00 AM"},
        {"en-US", at(1, 1, 1), "1/1/0001 12:00:00 AM"},
        {"en-GB", at(2026, 5, 9, 15, 4, 5), "09/05/2026 15:04:05"},
        {"en-GB", at(2026, 1, 1, 0, 0, 0), "01/01/2026 00:00:00"},
        {"de-DE", at(2026, 5, 9, 15, 4, 5), "09.05.2026 15:04:05"},
        {"de-DE", at(2024, 2, 29, 0, 0, 1), "29.02.2024 00:00:01"},
        {"fr-FR", at(2026, 5, 9, 15, 4, 5), "09/05/2026 15:04:05"},
        {"fr-FR", at(9999, 12, 31, 23, 59, 59), "31/12/9999 23:59:59"},
        {"ja-JP", at(2026, 5, 9, 15, 4, 5), "2026/05/09 15:04:05"},
        {"ja-JP", at(2026, 5, 9, 3, 4, 5), "2026/05/09 3:04:05"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.region << " " << c.text);
        const Region r = region(c.region);
        EXPECT_EQ(c.time.format(r), c.text);
        // No kind is passed, so the parsed time is Local, like the times that at() built for the
        // table.
        const auto back = DateTime::parse(c.text, r);
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(*back, c.time);
    }
}

TEST(DateTimeText, FractionsOfASecondAreDroppedInText) {
    // The value keeps the added 0.75 s as 750000 microseconds. The text has to cut it off, since
    // rounding would show second 06.
    const DateTime t = at(2026, 5, 9, 15, 4, 5).addSeconds(0.75);
    EXPECT_EQ(t.format(Region::enUS()), "5/9/2026 3:04:05 PM");
    EXPECT_EQ(t.microsecond(), 750000);
}

TEST(DateTimeText, TextThatIsNotTheRegionsFormDoesNotParse) {
    struct Case {
        const char* region;
        const char* text;
    };
    // An hour beside AM or PM runs from 1 to 12, so both 0:00:00 AM and 13:00:00 PM fail. Other
    // rows cover dates that do not exist, two-digit and five-digit years, a three-digit month, a
    // missing part, text left over at the end and the separators of another region. The en-GB row
    // with PM fails because that form has no day half.
    const Case cases[] = {
        {"en-US", ""},
        {"en-US", "   "},
        {"en-US", "garbage"},
        {"en-US", "13/25/2026 1:00:00 PM"},
        {"en-US", "2/29/2025 1:00:00 AM"},
        {"en-US", "2/30/2024 1:00:00 AM"},
        {"en-US", "1/1/2026 13:00:00 PM"},
        {"en-US", "1/1/2026 0:00:00 AM"},
        {"en-US", "1/1/2026 1:00:00"},
        {"en-US", "1/1/2026 1:00:00 XM"},
        {"en-US", "1/1/2026 1:60:00 PM"},
        {"en-US", "1/1/2026 1:00:60 PM"},
        {"en-US", "1/1/26 1:00:00 PM"},
        {"en-US", "1/1/10000 1:00:00 PM"},
        {"en-US", "001/1/2026 1:00:00 PM"},
        {"en-US", "1/1/2026"},
        {"en-US", "1/1/2026 1:00:00 PM extra"},
        {"en-US", "1/1/20261:00:00 PM"},
        {"en-US", "09.05.2026 15:04:05"},
        {"en-US", "2026/05/09 15:04:05"},
        {"en-US", "-1/1/2026 1:00:00 PM"},
        {"en-GB", "5/9/2026 3:04:05 PM"},
        {"en-GB", "31/02/2026 10:00:00"},
        {"en-GB", "01/13/2026 10:00:00"},
        {"en-GB", "01/01/2026 24:00:00"},
        {"de-DE", "31.02.2026 10:00:00"},
        {"de-DE", "09/05/2026 15:04:05"},
        {"de-DE", "29.02.2025 12:00:00"},
        {"fr-FR", "09.05.2026 15:04:05"},
        {"ja-JP", "09/05/2026 15:04:05"},
        {"ja-JP", "2026/02/29 1:00:00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.region << " \"" << c.text << "\"");
        EXPECT_FALSE(DateTime::parse(c.text, region(c.region)).has_value());
    }
}

TEST(DateTimeText, ReadingIsLenientAboutPaddingCaseAndSpaces) {
    const Region us = Region::enUS();
    const DateTime expected = at(2026, 5, 9, 15, 4, 5);
    for (const char* text :
         {"05/09/2026 03:04:05 PM", " 5/9/2026 3:04:05 pm ", "5/9/2026  3:4:5 Pm",
          "5/9/2026 3:04:05\u202FPM", "5/9/2026\u00A03:04:05 PM"}) {
        SCOPED_TRACE(text);
        const auto t = DateTime::parse(text, us);
        ASSERT_TRUE(t.has_value());
        EXPECT_EQ(*t, expected);
    }
    // The same digits mean another day in another region.
    EXPECT_EQ(DateTime::parse("05/09/2026 15:04:05", region("en-GB"))->month(), 9);
}

// The text carries no kind, so it comes from the argument, with Local as the default. The kind is
// compared by itself because equality of two times ignores it: the Unix epoch check further down
// matches a Universal time with a Local one.
TEST(DateTimeText, ParseKeepsTheKindAskedFor) {
    const auto t = DateTime::parse("5/9/2026 3:04:05 PM", Region::enUS(), DateKind::Universal);
    ASSERT_TRUE(t.has_value());
    EXPECT_EQ(t->kind(), DateKind::Universal);
    EXPECT_EQ(DateTime::parse("5/9/2026 3:04:05 PM", Region::enUS())->kind(), DateKind::Local);
}

TEST(DateTimeArithmetic, AddingCrossesDaysMonthsAndLeapYears) {
    struct Case {
        DateTime result;
        DateTime expected;
    };
    const Case cases[] = {
        {at(2026, 1, 31, 23, 0, 0).addHours(2), at(2026, 2, 1, 1, 0, 0)},
        {at(2024, 2, 28).addDays(1), at(2024, 2, 29)},
        {at(2025, 2, 28).addDays(1), at(2025, 3, 1)},
        {at(2026, 12, 31, 23, 59, 59).addSeconds(1), at(2027, 1, 1)},
        {at(2026, 3, 1).addDays(-1), at(2026, 2, 28)},
        {at(2026, 5, 9, 12, 0, 0).addHours(24), at(2026, 5, 10, 12, 0, 0)},
        {at(2026, 5, 9) + TimeSpan::fromMinutes(90), at(2026, 5, 9, 1, 30, 0)},
        {at(2026, 5, 9) - TimeSpan::fromSeconds(1), at(2026, 5, 8, 23, 59, 59)},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        // The rows have no label, so the index is what identifies a failing one.
        SCOPED_TRACE(i);
        EXPECT_EQ(cases[i].result, cases[i].expected);
    }
}

TEST(DateTimeArithmetic, SaturatesAtTheEndsOfTheCalendar) {
    EXPECT_EQ(at(9999, 12, 31).addDays(10), DateTime::max());
    EXPECT_EQ(at(1, 1, 1).addSeconds(-1), DateTime::min());
    // A step far too large for the calendar ends at the limit, while a NaN step leaves the time
    // unchanged.
    EXPECT_EQ(at(2026, 1, 1).addDays(1e30), DateTime::max());
    EXPECT_EQ(at(2026, 1, 1).addHours(std::numeric_limits<double>::quiet_NaN()), at(2026, 1, 1));
    EXPECT_EQ(DateTime::max().year(), 9999);
    EXPECT_EQ(DateTime::max().date(), at(9999, 12, 31));
    // INT64_MAX microseconds is about 292,000 years after 1970, far past year 9999, so the
    // conversion has to clamp at both ends.
    EXPECT_EQ(DateTime::fromUnixMicroseconds(INT64_MAX, DateKind::Universal), DateTime::max());
    EXPECT_EQ(DateTime::fromUnixMicroseconds(INT64_MIN, DateKind::Universal), DateTime::min());
    EXPECT_EQ(DateTime::fromUnixMicroseconds(0, DateKind::Universal), at(1970, 1, 1));
}

TEST(DateTimeArithmetic, DifferencesAndCalendarDays) {
    const DateTime claimed = at(2026, 5, 9, 23, 59, 0);
    const DateTime nextMorning = at(2026, 5, 10, 0, 1, 0);
    EXPECT_DOUBLE_EQ((nextMorning - claimed).totalSeconds(), 120.0);
    EXPECT_DOUBLE_EQ((claimed - nextMorning).totalSeconds(), -120.0);
    // Two minutes apart, but a later calendar day: the daily reward moves on.
    EXPECT_GT(nextMorning.date(), claimed.date());
    // date() drops the time of day, so two moments of one day compare equal, and equal to that
    // day's midnight.
    EXPECT_EQ(at(2026, 5, 9, 0, 0, 1).date(), claimed.date());
    EXPECT_EQ(claimed.date(), at(2026, 5, 9));

    const DateTime spun = at(2026, 5, 9, 8, 0, 0, DateKind::Universal);
    EXPECT_DOUBLE_EQ((spun.addHours(23.5) - spun).totalHours(), 23.5);
    EXPECT_EQ((spun.addHours(24) - spun).totalHours(), 24.0);
}

TEST(DateTimeArithmetic, TheCountdownAfterAStoredSpinShowsFullHours) {
    // The stored text drops the fraction of a second, so 24 h after it is less than 24 h after
    // the moment itself: the countdown reads 23:59:59, not 00:00:00.
    const engine::Region us = Region::enUS();
    const DateTime now = at(2026, 5, 9, 8, 0, 0, DateKind::Universal).addSeconds(0.4);
    const DateTime stored = *DateTime::parse(now.format(us), us, DateKind::Universal);
    // The stored time is 08:00:00 and now is 08:00:00.4, which leaves 23:59:59.6. The parts are
    // cut, not rounded, and give 23, 59 and 59.
    const TimeSpan left = stored.addHours(24) - now;
    EXPECT_EQ(left.hours(), 23);
    EXPECT_EQ(left.minutes(), 59);
    EXPECT_EQ(left.seconds(), 59);
}

TEST(TimeSpanParts, ComponentsShareTheSignOfTheSpan) {
    struct Case {
        double seconds;
        int days, hours, minutes, secs;
    };
    // 90061.5 s is 86400 + 3600 + 60 + 1.5, one of each unit with the half second cut off. Cutting
    // goes toward zero: -90 s gives -1 minute and -30 seconds, not -2 and 30, and -0.5 s gives
    // zero throughout.
    const Case cases[] = {
        {90061.5, 1, 1, 1, 1}, {86399.999, 0, 23, 59, 59},
        {-90, 0, 0, -1, -30},  {3600 * 25, 1, 1, 0, 0},
        {0, 0, 0, 0, 0},       {-0.5, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seconds);
        const TimeSpan s = TimeSpan::fromSeconds(c.seconds);
        EXPECT_EQ(s.days(), c.days);
        EXPECT_EQ(s.hours(), c.hours);
        EXPECT_EQ(s.minutes(), c.minutes);
        EXPECT_EQ(s.seconds(), c.secs);
    }
    EXPECT_DOUBLE_EQ(TimeSpan::fromHours(1.5).totalMinutes(), 90.0);
    EXPECT_DOUBLE_EQ(TimeSpan::fromDays(2).totalHours(), 48.0);
}

TEST(TimeSpanParts, ExtremesSaturateInsteadOfOverflowing) {
    const TimeSpan huge = TimeSpan::fromSeconds(1e300);
    EXPECT_GT(huge, TimeSpan::fromDays(1e6));
    EXPECT_EQ(huge + huge, huge);
    // The lowest span has to negate to exactly the highest. Plain negation of the smallest two's
    // complement integer would overflow, and the subtraction from an empty span below meets the
    // same case.
    EXPECT_EQ(-TimeSpan::fromSeconds(-1e300), huge);
    EXPECT_EQ(TimeSpan::fromSeconds(-1e300) - huge, TimeSpan::fromSeconds(-1e300));
    EXPECT_EQ(TimeSpan() - TimeSpan::fromSeconds(-1e300), huge);
    EXPECT_EQ(TimeSpan::fromSeconds(std::numeric_limits<double>::quiet_NaN()), TimeSpan());
}
