#include "engine/device/Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <set>
#include <vector>

using engine::Random;

TEST(RandomDraws, TheSameSeedGivesTheSameRun) {
    Random a(42), b(42), c(43);
    std::vector<int> fromA, fromB, fromC;
    for (int i = 0; i < 64; ++i) {
        fromA.push_back(a.range(0, 1000));
        fromB.push_back(b.range(0, 1000));
        fromC.push_back(c.range(0, 1000));
    }
    EXPECT_EQ(fromA, fromB);
    EXPECT_NE(fromA, fromC);

    a.reseed(42);
    EXPECT_EQ(a.range(0, 1000), fromA.front());
}

TEST(RandomDraws, MatchesTheReferenceGenerator) {
    // Recorded play scripts replay these draws, so the generator must not drift: these are the
    // published first outputs of PCG32 seeded with 42 on stream 54.
    Random r(42, 54);
    for (std::uint32_t expected :
         {0xa15c02b7u, 0x7b47f409u, 0xba1d3330u, 0x83d2f293u, 0xbfa4784bu, 0xcbed606eu})
        EXPECT_EQ(r.nextUint(), expected);
}

TEST(RandomDraws, IntegerRangeExcludesItsEnd) {
    Random r(1);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int v = r.range(100, 200);
        ASSERT_GE(v, 100);
        ASSERT_LT(v, 200);
        seen.insert(v);
    }
    EXPECT_EQ(seen.size(), 100u);  // every value of the range comes up
}

TEST(RandomDraws, EmptyAndReversedIntegerRangesGiveMin) {
    Random r(3);
    struct Case {
        int min, max;
    };
    for (const Case c : {Case{5, 5}, Case{5, 3}, Case{INT_MAX, INT_MIN}, Case{-1, -1}}) {
        SCOPED_TRACE(::testing::Message() << c.min << ".." << c.max);
        EXPECT_EQ(r.range(c.min, c.max), c.min);
    }
    for (int i = 0; i < 100; ++i) {
        const int v = r.range(INT_MIN, INT_MAX);
        EXPECT_LT(v, INT_MAX);
    }
    EXPECT_EQ(r.range(-3, -2), -3);
}

TEST(RandomDraws, FloatRangesIncludeBothEnds) {
    Random r(9);
    for (int i = 0; i < 1000; ++i) {
        const float v = r.value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        const float f = r.range(-2.5f, 4.0f);
        ASSERT_GE(f, -2.5f);
        ASSERT_LE(f, 4.0f);
        const float reversed = r.range(4.0f, -2.5f);
        ASSERT_GE(reversed, -2.5f);
        ASSERT_LE(reversed, 4.0f);
        const float huge = r.range(-3e38f, 3e38f);
        ASSERT_TRUE(std::isfinite(huge));
    }
    EXPECT_EQ(r.range(1.5f, 1.5f), 1.5f);
    EXPECT_EQ(r.range(2.0f, std::nanf("")), 2.0f);
}

// A sibling follows its parent's seed, not its parent's draws: a part drawing more or less
// (traffic at another screen shape) leaves the other's sequence alone.
TEST(RandomDraws, SiblingStreamsDependOnTheSeedAlone) {
    Random game(42);
    const Random fresh = game.sibling(7);
    for (int i = 0; i < 5; ++i) game.nextUint();
    Random late = game.sibling(7);
    Random early = fresh;
    for (int i = 0; i < 20; ++i) EXPECT_EQ(early.nextUint(), late.nextUint());

    Random other = game.sibling(8);
    Random same = game.sibling(7);
    EXPECT_NE(other.nextUint(), same.nextUint()) << "another stream draws otherwise";
    game.reseed(43);
    Random reseeded = game.sibling(7);
    Random before = fresh;
    EXPECT_NE(reseeded.nextUint(), before.nextUint()) << "a new seed gives a new sibling";
}
