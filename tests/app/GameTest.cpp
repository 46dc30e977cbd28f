#include "app/Game.h"

#include <gtest/gtest.h>

#include <limits>
#include <sstream>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"

TEST(Game, SecondsAfterTheScriptBecomeWholeFramesAndNeverOverflow) {
    struct Case {
        double seconds;
        long frames;
    };
    for (const Case& c : {Case{0.5, 30}, Case{0, 0}, Case{-5, 0},
                          Case{std::numeric_limits<double>::quiet_NaN(), 0}}) {
        app::Options o;
        o.headless = true;
        o.seconds = c.seconds;
        std::string error;
        auto engine = app::makeGameEngine(o, error);
        ASSERT_TRUE(engine) << error;
        std::ostringstream out, err;
        const long before = engine->time().frameCount();
        EXPECT_EQ(app::runHeadless(*engine, o, out, err), 0) << err.str();
        EXPECT_EQ(engine->time().frameCount() - before, c.frames) << c.seconds;
    }
}
