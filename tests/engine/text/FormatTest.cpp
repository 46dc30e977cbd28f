/*
 * Checks the conversion of numbers, colours and patterns with placeholders to text, and the choice
 * of a region from a locale name. The rounding tests come first because the number forms build on
 * the same rule, halves to the even neighbour. Single values are then tested with a format string
 * and a region, followed by whole patterns that apply those formats to their arguments. Wrong
 * input is expected to give readable text or a clamped number, not a failure.
 */
#include "engine/text/Format.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

#include "engine/core/Math.h"
#include "engine/text/Region.h"

using engine::Color;
using engine::Format;
using engine::Region;

namespace {

// Needs a name that byName accepts, because the optional is dereferenced without a check.
Region region(const char* name) {
    return *Region::byName(name);
}

struct TextCase {
    std::string actual;
    const char* expected;
};

// The actual strings are all built before the first comparison, so the trace gives the index and
// the expected text to find the row. A mismatch does not stop the loop, and the remaining rows are
// still compared.
void expectAll(const std::vector<TextCase>& cases) {
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(::testing::Message() << "case " << i << ", expected " << cases[i].expected);
        EXPECT_EQ(cases[i].actual, cases[i].expected);
    }
}

}  // namespace

TEST(FormatRounding, HalvesGoToTheEvenNeighbour) {
    struct Case {
        double in;
        int out;
    };
    // 0.49999997f and 2.5000002f lie just beside a half, so they go to the nearest integer, 0 and
    // 3. Only exact halves use the even rule: 12.5 goes down to 12 and 13.5 up to 14.
    const Case cases[] = {
        {0.5, 0},   {1.5, 2},   {2.5, 2},         {-0.5, 0},       {-1.5, -2}, {-2.5, -2},
        {12.5, 12}, {13.5, 14}, {0.49999997f, 0}, {2.5000002f, 3}, {99.4, 99}, {-7.6, -8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(Format::roundToEven(c.in), c.out);
    }
}

TEST(FormatRounding, NaNAndOutOfRangeValuesGiveSafeIntegers) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // The list compiles only while the three functions share one signature. Converting a double
    // outside the int range is undefined in C++, so each has to handle NaN and clamp before it
    // converts.
    for (auto f : {&Format::roundToEven, &Format::truncate, &Format::floorToInt}) {
        EXPECT_EQ(f(nan), 0);
        EXPECT_EQ(f(1e10), INT_MAX);
        EXPECT_EQ(f(-1e10), INT_MIN);
        EXPECT_EQ(f(inf), INT_MAX);
        EXPECT_EQ(f(-inf), INT_MIN);
    }
}

TEST(FormatRounding, TruncationGoesTowardZeroAndFloorDown) {
    EXPECT_EQ(Format::truncate(2.7), 2);
    EXPECT_EQ(Format::truncate(-2.7), -2);
    EXPECT_EQ(Format::truncate(-0.3), 0);
    // The two functions differ only for negative values with a fraction: -2.7 truncates to -2 but
    // floors to -3.
    EXPECT_EQ(Format::floorToInt(-2.7), -3);
    EXPECT_EQ(Format::floorToInt(2.7), 2);
}

TEST(FormatNumbers, StandardAndCustomForms) {
    const Region us = Region::enUS();
    // In "#,##0.0#" the first decimal is required and the second optional, so 1234.5 keeps one and
    // 1234.5678 rounds to two. The general form turns to an exponent at 1E+15 and below 0.0001. It
    // also has to use the precision of the type passed: 0.1f widened to double first would print a
    // long tail of digits instead of 0.1.
    expectAll({
        // D: zero padded integers.
        {Format::value(us, 5, "D2"), "05"},
        {Format::value(us, 123, "D2"), "123"},
        {Format::value(us, -5, "D2"), "-05"},
        {Format::value(us, 0, "D2"), "00"},
        {Format::value(us, LLONG_MIN, "D"), "-9223372036854775808"},
        {Format::value(us, 2.5f, "D2"), "02"},
        // F: the exact binary value rounded, halves to even.
        {Format::value(us, 12.34f, "F1"), "12.3"},
        {Format::value(us, 0.25, "F1"), "0.2"},
        {Format::value(us, 0.75, "F1"), "0.8"},
        {Format::value(us, 0.35, "F1"), "0.3"},  // 0.34999999999999997...
        {Format::value(us, 0.45, "F1"), "0.5"},  // 0.45000000000000001...
        {Format::value(us, 2.5, "F0"), "2"},
        {Format::value(us, 3.5, "F0"), "4"},
        {Format::value(us, -0.04, "F1"), "0.0"},
        {Format::value(us, -1.25, "F1"), "-1.2"},
        {Format::value(us, 7, "F2"), "7.00"},
        {Format::value(us, 1.5, "F"), "1.50"},
        // Custom forms.
        {Format::value(us, 7, "000"), "007"},
        {Format::value(us, 1234, "000"), "1234"},
        {Format::value(us, 7.6, "000"), "008"},
        {Format::value(us, -7, "000"), "-007"},
        {Format::value(us, 59.6f, "0."), "60"},
        {Format::value(us, 59.5, "0."), "60"},
        {Format::value(us, 60.5, "0."), "60"},
        {Format::value(us, 0.5, "0."), "0"},
        {Format::value(us, -0.4, "0."), "0"},
        {Format::value(us, 1234.5678, "#,##0.0#"), "1,234.57"},
        {Format::value(us, 1234.5, "#,##0.0#"), "1,234.5"},
        {Format::value(us, 3, "x 00 km"), "x 03 km"},
        // General form.
        {Format::value(us, 42, ""), "42"},
        {Format::value(us, 0.1f, ""), "0.1"},
        {Format::value(us, 1.0 / 3.0, ""), "0.3333333333333333"},
        {Format::value(us, 1e15, ""), "1E+15"},
        {Format::value(us, 123456789012345.0, ""), "123456789012345"},
        {Format::value(us, 0.0001, ""), "0.0001"},
        {Format::value(us, 0.00001, ""), "1E-05"},
        {Format::value(us, -2.5, "G"), "-2.5"},
        {Format::value(us, std::nan(""), "F1"), "NaN"},
        {Format::value(us, -std::numeric_limits<double>::infinity(), "0."), "-\u221E"},
        // Not a form this knows: the general form, never a crash.
        {Format::value(us, 12, "Q"), "12"},
        {Format::value(us, 1.5, "E3"), "1.5"},
    });
}

TEST(FormatNumbers, GroupingAndDecimalsFollowTheRegion) {
    struct Case {
        const char* region;
        const char* n0;
        const char* f1;
        const char* general;
    };
    const Case cases[] = {
        {"en-US", "1,234,567", "12.3", "0.5"}, {"en-GB", "1,234,567", "12.3", "0.5"},
        {"de-DE", "1.234.567", "12,3", "0,5"}, {"fr-FR", "1\u202F234\u202F567", "12,3", "0,5"},
        {"ja-JP", "1,234,567", "12.3", "0.5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.region);
        const Region r = region(c.region);
        // Three ways to the same text: the n0 format, the integer overload and the double overload
        // with no decimals, where 1234567.4 loses its fraction. For fr-FR the group separator is
        // U+202F, a narrow no-break space, not an ordinary one.
        EXPECT_EQ(Format::value(r, 1234567, "n0"), c.n0);
        EXPECT_EQ(Format::grouped(1234567LL, r), c.n0);
        EXPECT_EQ(Format::grouped(1234567.4, 0, r), c.n0);
        EXPECT_EQ(Format::fixed(12.34, 1, r), c.f1);
        EXPECT_EQ(Format::value(r, 0.5, ""), c.general);
    }
    const Region us = Region::enUS();
    EXPECT_EQ(Format::value(us, 999, "n0"), "999");
    EXPECT_EQ(Format::value(us, 1000, "n0"), "1,000");
    EXPECT_EQ(Format::value(us, -1234, "n0"), "-1,234");
    EXPECT_EQ(Format::value(us, 0, "n0"), "0");
    // Both values are exact halves, so 1234.5 goes down and 1235.5 goes up, each to the even
    // neighbour.
    EXPECT_EQ(Format::value(us, 1234.5, "N0"), "1,234");
    EXPECT_EQ(Format::value(us, 1235.5, "N0"), "1,236");
    EXPECT_EQ(Format::value(us, 1234567.891, "N2"), "1,234,567.89");
}

TEST(FormatComposite, ThePatternsOfTheGame) {
    const Region us = Region::enUS();
    expectAll({
        {Format::composite(us, "{0}:{1:D2}s", 2, 34), "2:34s"},
        {Format::composite(us, "{0}:{1:D2}s", 0, 0), "0:00s"},
        {Format::composite(us, "{0:F1}m", 12.34f), "12.3m"},
        {Format::composite(us, "Air Time: {0:F1} / {1}", 3.25f, 5), "Air Time: 3.2 / 5"},
        {Format::composite(us, "{0:D2}:{1:D2}:{2:D2}", 23, 59, 59), "23:59:59"},
        {Format::composite(us, "{0} H: {1} M:{2}S", 3, 7, 9), "3 H: 7 M:9S"},
        {Format::composite(us, "{0:n0}", 1234567), "1,234,567"},
        {Format::composite(us, "{0}%", 12), "12%"},
        {Format::composite(us, "{0}FPS: {1:0.}</color>", "<color=green>", 59.6f),
         "<color=green>FPS: 60</color>"},
        {Format::composite(us, "<color=#{0}>{1}</color>", std::string("FF0000"), "boom"),
         "<color=#FF0000>boom</color>"},
        {Format::composite(us, "Traffic Count  => {0}", 8), "Traffic Count  => 8"},
        {Format::composite(us, "{0} {1}", true, false), "True False"},
        {Format::composite(us, "{1}{0}{1}", "a", "b"), "bab"},
        {Format::composite(us, "{0,5}|{0,-5}|", 42), "   42|42   |"},
        {Format::composite(us, "{0,3}", "\u00e9"), "  \u00e9"},
        {Format::composite(us, "{{{0}}}", 1), "{1}"},
        {Format::composite(us, "no placeholders"), "no placeholders"},
    });
}

TEST(FormatComposite, MistakesInAPatternShowAsWritten) {
    const Region us = Region::enUS();
    // A bad placeholder is copied as it stands and reading goes on after it, so the {0} in "{2} of
    // {0}" is still filled in. The same holds for a lone brace: in "{ {0}" only the second one
    // opens a placeholder. A width too large for an int makes the placeholder invalid, whereas
    // 5000, below, is read and then capped.
    expectAll({
        {Format::composite(us, "{2} of {0}", 1), "{2} of 1"},
        {Format::composite(us, "{0", 1), "{0"},
        {Format::composite(us, "{x}", 1), "{x}"},
        {Format::composite(us, "{}", 1), "{}"},
        {Format::composite(us, "{0,}", 1), "{0,}"},
        {Format::composite(us, "{-1}", 1), "{-1}"},
        {Format::composite(us, "a } b", 1), "a } b"},
        {Format::composite(us, "{ {0}", 1), "{ 1"},
        {Format::composite(us, "{0,99999999999}", 1), "{0,99999999999}"},
    });
    // A huge alignment is capped rather than allocating without end.
    EXPECT_EQ(Format::composite(us, "{0,5000}", 1).size(), 1000u);
}

TEST(FormatColor, HexDigitsFromClampedRoundedChannels) {
    struct Case {
        Color color;
        const char* rgb;
        const char* rgba;
    };
    // Each channel is clamped to 0..1, multiplied by 255 and rounded: 0.5 gives 127.5, then 128,
    // which is 80 in hex. In the last two rows 1.5 becomes FF, while -1 and NaN become 00.
    const Case cases[] = {
        {{0, 1, 0, 1}, "00FF00", "00FF00FF"},
        {{1, 0.92156863f, 0.015686275f, 1}, "FFEB04", "FFEB04FF"},
        {{1, 0, 1, 1}, "FF00FF", "FF00FFFF"},
        {{1.5f, -1, 0.5f, 0.5f}, "FF0080", "FF008080"},
        {{std::nanf(""), 0.2f, 0.4f, 0}, "003366", "00336600"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rgb);
        EXPECT_EQ(Format::colorHex(c.color), c.rgb);
        EXPECT_EQ(Format::colorHexRgba(c.color), c.rgba);
    }
}

TEST(FormatHelpers, ZeroPaddedAndFixed) {
    const Region us = Region::enUS();
    EXPECT_EQ(Format::zeroPadded(7, 3), "007");
    EXPECT_EQ(Format::zeroPadded(-7, 2), "-07");
    EXPECT_EQ(Format::zeroPadded(1234, 3), "1234");
    EXPECT_EQ(Format::fixed(2.5, 0, us), "2");
    // A negative number of decimals counts as none.
    EXPECT_EQ(Format::fixed(1.0, -3, us), "1");
    // 1e300 has 301 integer digits, and the point and one decimal make 303.
    EXPECT_EQ(Format::fixed(1e300, 1, us).size(), 303u);  // every integer digit, no overflow
}

TEST(RegionTable, LocaleNamesPickTheRegion) {
    struct Case {
        const char* locale;
        const char* region;
    };
    // Case, the choice of - or _, and anything after a dot or @ do not matter. A language with one
    // region takes it for any country, so de_AT gives de-DE. English gives en-GB only for GB, and
    // names that match nothing fall back to en-US.
    const Case cases[] = {
        {"de_DE.UTF-8", "de-DE"},
        {"de-DE", "de-DE"},
        {"DE-de", "de-DE"},
        {"de_AT@euro", "de-DE"},
        {"fr_FR.UTF-8", "fr-FR"},
        {"fr_CA", "fr-FR"},
        {"en_GB.UTF-8", "en-GB"},
        {"en_AU", "en-US"},
        {"ja_JP.eucJP", "ja-JP"},
        {"C", "en-US"},
        {"POSIX", "en-US"},
        {"C.UTF-8", "en-US"},
        {"", "en-US"},
        {"xx_YY", "en-US"},
        {"-", "en-US"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale);
        EXPECT_EQ(Region::fromLocale(c.locale).name, c.region);
    }
    // Unlike fromLocale, byName does not accept the underscore form.
    EXPECT_FALSE(Region::byName("de_DE").has_value());
}
