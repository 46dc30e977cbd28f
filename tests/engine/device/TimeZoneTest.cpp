/*
 * Checks zone names, fixed offsets and zones read from the system's zone database. The helpers
 * build UTC and local DateTime values, so an expectation states which clock it is on. The name and
 * fixed-offset tests run on any machine, while tests on the DatabaseZone fixture are skipped where
 * Europe/Berlin is not installed.
 */
#include "engine/device/TimeZone.h"

#include <gtest/gtest.h>

#include <filesystem>

using engine::DateKind;
using engine::DateTime;
using engine::TimeSpan;
using engine::TimeZone;

namespace {

// The result is dereferenced unchecked, so the parts must form a valid date and time. The same
// holds for local() below.
DateTime utc(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    return *DateTime::fromParts(y, mo, d, h, mi, s, DateKind::Universal);
}

DateTime local(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    return *DateTime::fromParts(y, mo, d, h, mi, s, DateKind::Local);
}

// Hours come back as a double because not every offset is whole: Asia/Kolkata gives 5.5, which
// binary floating point holds exactly, so EXPECT_EQ is enough.
double offsetHours(const TimeZone& z, const DateTime& universal) {
    return z.offsetAt(universal).totalHours();
}

}  // namespace

TEST(TimeZoneNames, OffsetsAndUtcNames) {
    struct Case {
        const char* name;
        int minutes;
    };
    // The sign covers hours and minutes together: "-0530" is -(5 * 60 + 30) = -330, not -5 hours
    // plus 30 minutes. "+14:00", 840 minutes, is the largest offset accepted.
    const Case cases[] = {
        {"UTC", 0},      {"utc", 0},         {"GMT", 0},          {"Z", 0},
        {"+02:00", 120}, {"-0530", -330},    {"+2", 120},         {"-03", -180},
        {"+5:45", 345},  {"UTC+05:45", 345}, {"UTC-08:00", -480}, {"+14:00", 840},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto zone = TimeZone::fromName(c.name);
        ASSERT_TRUE(zone.has_value());
        EXPECT_EQ(zone->offsetAt(utc(2026, 7, 1)).totalMinutes(), c.minutes);
    }
    EXPECT_EQ(TimeZone::fromName("+02:00")->name(), "+02:00");
    EXPECT_EQ(TimeZone::fixedOffset(-90).name(), "-01:30");
    // Out-of-range minutes are clamped rather than refused: 100000 becomes 840, which is 14 hours.
    // A name past that limit is refused instead, as "+15:00" shows below.
    EXPECT_EQ(TimeZone::fixedOffset(100000).offsetAt(utc(2026, 1, 1)).totalHours(), 14.0);
}

TEST(TimeZoneNames, BadNamesAreRefused) {
    // Near misses of the accepted forms: an hour or minute out of range, a one-digit minute, a
    // missing sign, three digits, a prefix with no offset. The rest are an unknown zone and names
    // that are not plain relative zone paths.
    for (const char* name : {"", "+15:00", "+02:60", "+2:0", "02:00", "+123", "UTC+", "Mars/Base",
                             "../../etc/passwd", "/etc/localtime", "Europe//Berlin",
                             "Europe/Berlin\n", "Europe/Berlin; rm -rf /", "Europe/../etc"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(TimeZone::fromName(name).has_value());
    }
}

TEST(TimeZoneConversion, FixedOffsetsShiftBothWays) {
    const TimeZone plusTwo = *TimeZone::fromName("+02:00");
    // 23:30 plus two hours passes midnight, so the day must advance as well as the hour.
    EXPECT_EQ(plusTwo.toLocal(utc(2026, 5, 9, 23, 30)), local(2026, 5, 10, 1, 30));
    EXPECT_EQ(plusTwo.toLocal(utc(2026, 5, 9)).kind(), DateKind::Local);
    EXPECT_EQ(plusTwo.toUniversal(local(2026, 5, 10, 1, 30)), utc(2026, 5, 9, 23, 30));
    EXPECT_EQ(plusTwo.toUniversal(local(2026, 5, 10)).kind(), DateKind::Universal);
    // At the ends of the calendar the shift saturates rather than wrapping.
    EXPECT_EQ(plusTwo.toLocal(DateTime::max(DateKind::Universal)), DateTime::max());
}

class DatabaseZone : public ::testing::Test {
protected:
    void SetUp() override {
        // Skipping in SetUp keeps the test body from running, so the bodies may dereference
        // fromName("Europe/Berlin") directly.
        if (!std::filesystem::exists("/usr/share/zoneinfo/Europe/Berlin"))
            GTEST_SKIP() << "no system zone database";
    }
};

TEST_F(DatabaseZone, SummerTimeFollowsTheRulesAlsoPastTheFilesTable) {
    struct Case {
        const char* zone;
        DateTime when;
        double hours;
    };
    // Sydney's rows are reversed because its summer falls in January. The last two rows sit one
    // second apart, on either side of the change.
    const Case cases[] = {
        {"Europe/Berlin", utc(2026, 7, 1), 2},
        {"Europe/Berlin", utc(2026, 1, 15), 1},
        {"Europe/Berlin", utc(2080, 7, 1), 2},
        {"Europe/Berlin", utc(2080, 12, 1), 1},
        {"America/New_York", utc(2050, 7, 1), -4},
        {"America/New_York", utc(2050, 1, 1), -5},
        {"Australia/Sydney", utc(2060, 1, 10), 11},
        {"Australia/Sydney", utc(2060, 7, 10), 10},
        {"Asia/Kolkata", utc(2070, 3, 3), 5.5},
        {"Etc/UTC", utc(2090, 6, 6), 0},
        // The change itself: 01:00 UTC on the last Sunday of March.
        {"Europe/Berlin", utc(2090, 3, 26, 0, 59, 59), 1},
        {"Europe/Berlin", utc(2090, 3, 26, 1, 0, 0), 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.zone << " " << c.when.year() << "-" << c.when.month()
                                          << "-" << c.when.day());
        const auto zone = TimeZone::fromName(c.zone);
        ASSERT_TRUE(zone.has_value());
        EXPECT_EQ(offsetHours(*zone, c.when), c.hours);
    }
}

TEST_F(DatabaseZone, WallClockTimesAroundTheChangesReadBack) {
    const TimeZone berlin = *TimeZone::fromName("Europe/Berlin");
    // Ordinary time: both ways agree.
    EXPECT_EQ(berlin.toUniversal(local(2026, 7, 1, 14, 0)), utc(2026, 7, 1, 12, 0));
    EXPECT_EQ(berlin.toLocal(utc(2026, 7, 1, 12, 0)), local(2026, 7, 1, 14, 0));
    // 02:30 on 29 March 2026 does not exist; read with the winter offset it is 01:30 UTC.
    EXPECT_EQ(berlin.toUniversal(local(2026, 3, 29, 2, 30)), utc(2026, 3, 29, 1, 30));
    // 02:30 on 25 October 2026 happens twice; the earlier one is 00:30 UTC.
    EXPECT_EQ(berlin.toUniversal(local(2026, 10, 25, 2, 30)), utc(2026, 10, 25, 0, 30));
    // The way back must also follow the rules in far years: 14:00 less the summer offset of 2
    // hours is 12:00.
    EXPECT_EQ(berlin.toUniversal(local(2081, 7, 1, 14, 0)), utc(2081, 7, 1, 12, 0));
}

TEST_F(DatabaseZone, TheMachinesZoneIsFoundOrReportedMissing) {
    const auto zone = TimeZone::system();
    if (!zone) GTEST_SKIP() << "no /etc/localtime";
    EXPECT_FALSE(zone->name().empty());
}
