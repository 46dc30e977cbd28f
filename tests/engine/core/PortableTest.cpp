/*
 * Holds the project's portable replacements for number formatting, number parsing, bit casts,
 * renaming and URL opening to their contracts. The formatting and parsing tests mostly feed one
 * input to both the fallback and the standard library and compare text, error code and end
 * pointer, so the standard library supplies the expected answers. The rename test works on real
 * files in a temporary folder that it removes at the end.
 */
#include "engine/core/Portable.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>

#include <unistd.h>

using namespace engine::portable;

namespace {

// to_chars writes no terminating null, so the string ends at r.ptr, which must point into the same
// buffer b.
std::string text(char* b, std::to_chars_result r) {
    EXPECT_EQ(r.ec, std::errc());
    return std::string(b, r.ptr);
}

}  // namespace

// The browser build formats with the fallbacks; natively they must agree with the standard ones
// character for character, ties and tiny and huge values included.
TEST(PortableFallback, FixedMatchesToChars) {
    // 2.5 and 0.125 are exact ties in binary and go to the even digit: "2" with no decimals,
    // "0.12" with two. 2.675 and 1.005 only look like ties; the stored doubles lie just below, so
    // two decimals give "2.67" and "1.00". -0.0 must keep its sign.
    const double values[] = {0.0,   -0.0,   0.5,      1.5,    2.5,   0.125, 0.375,
                             1e-7,  123.456, -98.765, 1e21,   1e300, 2.675, 1.005,
                             1.0 / 3, 4503599627370497.0};
    for (double v : values)
        for (int decimals : {0, 1, 2, 3, 6, 17}) {
            SCOPED_TRACE(::testing::Message() << v << " " << decimals);
            // 1e300 has 301 digits before the point; with 17 decimals that makes 319 characters,
            // which 512 bytes hold.
            char a[512], b[512];
            EXPECT_EQ(text(a, fallback::toCharsFixed(a, a + sizeof a, v, decimals)),
                      text(b, std::to_chars(b, b + sizeof b, v, std::chars_format::fixed,
                                            decimals)));
        }
}

TEST(PortableFallback, ScientificIsTheShortestRoundTrip) {
    const double doubles[] = {1.0,    0.1,     1e15,  1e-5, 123456789.0, 0.3,
                              5e-324, 1.7976931348623157e308, -2.5, 1.0 / 3};
    for (double v : doubles) {
        SCOPED_TRACE(v);
        char a[64], b[64];
        EXPECT_EQ(text(a, fallback::toCharsScientific(a, a + sizeof a, v)),
                  text(b, std::to_chars(b, b + sizeof b, v, std::chars_format::scientific)));
    }
    // Floats need their own run because the shortest text depends on the type: 0.1f is "1e-01" as
    // a float, but widened to double it would need many more digits.
    const float floats[] = {1.0f, 0.1f, 16777216.0f, 1e-45f, 3.4028235e38f, -0.75f, 1.0f / 3};
    for (float v : floats) {
        SCOPED_TRACE(v);
        char a[64], b[64];
        EXPECT_EQ(text(a, fallback::toCharsScientific(a, a + sizeof a, v)),
                  text(b, std::to_chars(b, b + sizeof b, v, std::chars_format::scientific)));
    }
}

TEST(PortableFallback, ToCharsTooSmallABufferIsRefused) {
    // "1234.50" takes seven characters and the buffer has three.
    char small[3];
    EXPECT_EQ(fallback::toCharsFixed(small, small + sizeof small, 1234.5, 2).ec,
              std::errc::value_too_large);
}

// from_chars' grammar: no blanks, no '+', hex stops after the 0; the end pointer says where.
TEST(PortableFallback, FromCharsMatchesTheStandardGrammar) {
    const char* inputs[] = {"12.5", "-0.25", "1e3", "3.5px", " 1", "+1", "", "-", "abc",
                            "0x10", ".5",    "1e",  "1e999", "inf", "-nan", "7."};
    for (const char* in : inputs) {
        SCOPED_TRACE(in);
        const std::string s(in);
        // Each side gets its own variable, and the values are compared only after a successful
        // parse; for "1e999" just the error code and the end pointer count.
        float a = -1, b = -1;
        const auto ra = fallback::fromChars(s.data(), s.data() + s.size(), a);
        const auto rb = std::from_chars(s.data(), s.data() + s.size(), b);
        EXPECT_EQ(ra.ec, rb.ec);
        EXPECT_EQ(ra.ptr - s.data(), rb.ptr - s.data());
        // NaN is unequal even to itself, so "-nan" is checked by code and end pointer alone.
        if (rb.ec == std::errc() && !std::isnan(b)) {
            EXPECT_EQ(a, b);
        }
    }
    // 9007199254740993 is 2^53 + 1, halfway between two doubles, so it tests the rounding of the
    // last bit.
    for (const char* in : {"0.1", "-1e-320", "2.5e308", "1e308", "9007199254740993", "+3", "0x1p3"}) {
        SCOPED_TRACE(in);
        const std::string s(in);
        double a = -1, b = -1;
        const auto ra = fallback::fromChars(s.data(), s.data() + s.size(), a);
        const auto rb = std::from_chars(s.data(), s.data() + s.size(), b);
        EXPECT_EQ(ra.ec, rb.ec);
        EXPECT_EQ(ra.ptr - s.data(), rb.ptr - s.data());
        if (rb.ec == std::errc()) {
            EXPECT_EQ(a, b);
        }
    }
}

TEST(Portable, BitCastKeepsTheBits) {
    EXPECT_EQ(bitCast<std::uint32_t>(1.0f), 0x3f800000u);
    EXPECT_EQ(bitCast<std::uint32_t>(-0.0f), 0x80000000u);
    // The two zeros compare equal as floats; only their bits tell them apart.
    EXPECT_NE(bitCast<std::uint32_t>(0.0f), bitCast<std::uint32_t>(-0.0f));
}

TEST(Portable, RenameNoReplaceNeverOverwrites) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                      ("cityroam-portable-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // The temporary stream closes at the end of the statement, so the contents are on file before
    // the rename.
    std::ofstream(dir / "a") << "a";
    std::ofstream(dir / "b") << "b";
    EXPECT_EQ(renameNoReplace((dir / "a").c_str(), (dir / "b").c_str()), -1);
    std::string kept;
    std::ifstream(dir / "b") >> kept;
    EXPECT_EQ(kept, "b");
    EXPECT_EQ(renameNoReplace((dir / "a").c_str(), (dir / "c").c_str()), 0);
    EXPECT_TRUE(std::filesystem::exists(dir / "c"));
    EXPECT_FALSE(std::filesystem::exists(dir / "a"));
    std::filesystem::remove_all(dir);
}

TEST(Portable, NoUrlOpensOutsideTheBrowser) {
    if constexpr (InBrowser) GTEST_SKIP();
    EXPECT_FALSE(openUrlInBrowser("https://example.org/"));
}
