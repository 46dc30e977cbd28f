/*
 * Checks a debug helper's two outputs, marked-up log lines and drawn line segments, by calling its
 * static functions and reading back what reached a test world. The helper writes to whichever
 * engine is currently bound, and that binding is static state shared between tests. The fixture
 * therefore binds its own world's engine at the start of each test and clears the binding at the
 * end, while the tests without the fixture set up the binding they need themselves.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "engine/text/Region.h"
#include "engine/render/DebugLines.h"
#include "game/util/DebugPlus.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::Color;
using engine::Vec3;
using game::DebugPlus;

class DebugPlusLog : public ::testing::Test {
protected:
    // The world member is built before this body runs, so its engine already exists here. The
    // destructor body likewise runs before the world is torn down, so the binding is cleared while
    // the engine is still alive.
    DebugPlusLog() { DebugPlus::bind(&w.engine()); }
    ~DebugPlusLog() override { DebugPlus::bind(nullptr); }

    std::vector<std::string> lines() const {
        std::vector<std::string> out;
        for (const auto& e : w.log().entries()) {
            // EXPECT is needed instead of ASSERT, because a fatal assertion cannot be used in a
            // function that returns a value. Warnings and errors must be logged at Info too; their
            // colour alone tells them apart.
            EXPECT_EQ(e.level, engine::LogLevel::Info) << e.text;
            out.push_back(e.text);
        }
        return out;
    }
    const std::vector<engine::DebugLines::Line>& drawn() {
        return engine::DebugLines::of(w.engine()).lines();
    }

    mutable testing_support::TestWorld w;
};

TEST_F(DebugPlusLog, EachKindOfLineAtInformationLevel) {
    DebugPlus::Warning("x");
    DebugPlus::Success(42);
    DebugPlus::Error(false);
    DebugPlus::Info(0.1f);
    DebugPlus::Important(Vec3{1, -2.5f, 0});
    DebugPlus::LogSize("big", Color{1, 0, 0, 1}, 20);
    DebugPlus::LogBold("b", Color{0, 0, 1, 1});
    DebugPlus::LogItalic("i", Color{1.5f, -0.2f, 0.5f, 1});
    DebugPlus::LogHex("h", "orange");
    DebugPlus::Log(1e21, Color{0.5f, 0.5f, 0.5f, 1}, nullptr);
    // Values are written by type: a bool as False, a float in short form as 0.1, and 1e21 with an
    // exponent. The null last argument to Log leaves colour as the only markup.
    const std::vector<std::string> expected = {
        "<color=#FFEB04>x</color>",
        "<color=#00FF00>42</color>",
        "<color=#FF0000>False</color>",
        "<color=#00FFFF>0.1</color>",
        "<color=#FF00FF>(1, -2.5, 0)</color>",
        "<color=#FF0000><size=20>big</size></color>",
        "<color=#0000FF><b>b</b></color>",
        // 1.5 and -0.2 are held to the ends; 0.5 x 255 = 127.5 goes to the even 128.
        "<color=#FF0080><i>i</i></color>",
        "<color=orange>h</color>",
        "<color=#808080>1E+21</color>",
    };
    EXPECT_EQ(lines(), expected);
}

TEST_F(DebugPlusLog, TablesTitleThenEntriesInTheContainersOrder) {
    // An empty table still writes its title. The second table is a vector because a sorted map
    // would put "air" before "speed" and could not show that the given order is kept.
    DebugPlus::LogTable(std::map<std::string, int>{});
    DebugPlus::LogTable(std::vector<std::pair<std::string, float>>{{"speed", 12.5f}, {"air", 0}},
                        "Car", Color{0, 1, 0, 1});
    const std::vector<std::string> expected = {
        "<color=#FF00FF><b>=== Data Table ===</b></color>",
        "<color=#00FF00><b>=== Car ===</b></color>",
        "<color=#00FFFF><b>speed:</b></color> 12.5",
        "<color=#00FFFF><b>air:</b></color> 0",
    };
    EXPECT_EQ(lines(), expected);
}

TEST_F(DebugPlusLog, NumbersAreWrittenTheSameInEveryRegion) {
    // German writes a decimal comma, so this would read 2,75 if the formatting followed the
    // device's region.
    w.engine().device().setRegion(*engine::Region::byName("de-DE"));
    DebugPlus::Info(2.75);
    EXPECT_EQ(lines(), std::vector<std::string>{"<color=#00FFFF>2.75</color>"});
}

TEST(DebugPlusUnbound, BoundWhileItsOwnerLivesAndNotAfter) {
    testing_support::TestWorld other;
    {
        // The only owner of the token dies at the inner brace while the engine lives on, so
        // bindWhile must not keep a share of the token itself.
        auto life = std::make_shared<int>(0);
        DebugPlus::bindWhile(other.engine(), life);
        EXPECT_EQ(DebugPlus::bound(), &other.engine());
    }
    EXPECT_EQ(DebugPlus::bound(), nullptr);  // the token went with its owner
    DebugPlus::Info("after");
    EXPECT_FALSE(other.log().contains("after"));
}

TEST(DebugPlusUnbound, WritesAndDrawsNothing) {
    testing_support::TestWorld w;
    // Cleared explicitly because the binding is static and does not start afresh with each test.
    DebugPlus::bind(nullptr);
    DebugPlus::Info("quiet");
    DebugPlus::DrawPoint({0, 0, 0}, Color::white());
    EXPECT_TRUE(w.log().entries().empty());
    EXPECT_TRUE(engine::DebugLines::of(w.engine()).lines().empty());
}

void expectNear(Vec3 a, Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-5f);
    EXPECT_NEAR(a.y, b.y, 1e-5f);
    EXPECT_NEAR(a.z, b.z, 1e-5f);
}

TEST_F(DebugPlusLog, PointIsACrossOfThreeWorldAxisStrokes) {
    DebugPlus::DrawPoint({1, 2, 3}, Color::white(), 0.5f);
    ASSERT_EQ(drawn().size(), 3u);
    // The strokes come in the order Y, X, Z, and 0.5 is the reach to each side: the Y stroke runs
    // from 2 + 0.5 to 2 - 0.5.
    expectNear(drawn()[0].from, {1, 2.5f, 3});
    expectNear(drawn()[0].to, {1, 1.5f, 3});
    expectNear(drawn()[1].from, {1.5f, 2, 3});
    expectNear(drawn()[2].to, {1, 2, 2.5f});
}

TEST_F(DebugPlusLog, CircleOfFourIsASquareOnTheAxesClosingOnItsStart) {
    DebugPlus::DrawCircle({0, 1, 0}, 2, Color::white(), 0);
    DebugPlus::DrawCircle({0, 1, 0}, 2, Color::white(), -3);
    EXPECT_TRUE(drawn().empty());
    DebugPlus::DrawCircle({0, 1, 0}, 2, Color::white(), 4);
    ASSERT_EQ(drawn().size(), 4u);
    // Four segments step by 90 degrees from +X towards +Z. The fifth corner repeats the first so
    // that corners[i + 1] also holds for the closing segment.
    const Vec3 corners[] = {{2, 1, 0}, {0, 1, 2}, {-2, 1, 0}, {0, 1, -2}, {2, 1, 0}};
    for (int i = 0; i < 4; ++i) {
        expectNear(drawn()[static_cast<std::size_t>(i)].from, corners[i]);
        expectNear(drawn()[static_cast<std::size_t>(i)].to, corners[i + 1]);
    }
}

TEST_F(DebugPlusLog, ArrowHeadPointsBackFromTheTipEitherSideOfTheShaft) {
    struct Case {
        Vec3 from, to;
        Vec3 right, left;  // the two strokes' directions
    };
    const float s = std::sin(30 * engine::Deg2Rad), c = std::cos(30 * engine::Deg2Rad);
    const Case cases[] = {
        // Along +Z the strokes lean back along -Z; along +X, back along -X.
        {{0, 0, 0}, {0, 0, 4}, {-s, 0, -c}, {s, 0, -c}},
        {{0, 0, 0}, {4, 0, 0}, {-c, 0, s}, {-c, 0, -s}},
        // No direction: no rotation, so the head points back along world -Z.
        {{1, 1, 1}, {1, 1, 1}, {-s, 0, -c}, {s, 0, -c}},
    };
    for (const Case& k : cases) {
        // Used here to empty the line list between cases; otherwise the second case would find six
        // lines instead of three.
        engine::DebugLines::of(w.engine()).sceneUnloading(w.engine(), w.engine().activeScene());
        DebugPlus::DrawArrow(k.from, k.to, Color::white(), 2, 30);
        ASSERT_EQ(drawn().size(), 3u);
        expectNear(drawn()[0].from, k.from);
        expectNear(drawn()[0].to, k.to);
        expectNear(drawn()[1].from, k.to);
        expectNear(drawn()[1].to, k.to + k.right * 2);
        expectNear(drawn()[2].to, k.to + k.left * 2);
    }
}

}  // namespace
