#include "app/Game.h"

#include <gtest/gtest.h>

#include <limits>
#include <sstream>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "game/core/ConstantValues.h"

namespace {

// makeGameEngine binds the progress store as the app does; it is unbound before the engine
// goes, or a later test of this program would read a freed store.
struct GameEngine {
    std::unique_ptr<engine::Engine> engine;
    ~GameEngine() { game::ConstantValues::bindStore(nullptr); }
};

}  // namespace

TEST(Game, SecondsAfterTheScriptBecomeWholeFrames) {
    struct Case {
        double seconds;
        long frames;
    };
    for (const Case& c : {Case{0.5, 30}, Case{0, 0}, Case{0.004, 0}}) {
        app::Options o;
        o.headless = true;
        o.seconds = c.seconds;
        std::string error;
        GameEngine made{app::makeGameEngine(o, error)};
        ASSERT_TRUE(made.engine) << error;
        std::ostringstream out, err;
        const long before = made.engine->time().frameCount();
        EXPECT_EQ(app::runHeadless(*made.engine, o, out, err), 0) << err.str();
        EXPECT_EQ(made.engine->time().frameCount() - before, c.frames) << c.seconds;
    }
}

// Options given in code get the same range checks as the command line: a NaN or endless run
// is refused before the first frame.
TEST(Game, OptionsOutOfRangeAreRefusedBeforeAnyFrame) {
    struct Case {
        const char* what;
        void (*set)(app::Options&);
        const char* fragment;
    };
    const Case cases[] = {
        {"seconds nan", [](app::Options& o) { o.seconds = std::numeric_limits<double>::quiet_NaN(); },
         "--seconds"},
        {"seconds inf", [](app::Options& o) { o.seconds = std::numeric_limits<double>::infinity(); },
         "--seconds"},
        {"seconds -5", [](app::Options& o) { o.seconds = -5; }, "--seconds"},
        {"frames huge", [](app::Options& o) { o.frames = std::numeric_limits<long>::max(); },
         "--frames"},
        {"memory -1", [](app::Options& o) { o.memoryMb = -1; }, "--memory-mb"},
        {"fps 0", [](app::Options& o) { o.fps = 0; }, "--fps"},
        {"locale", [](app::Options& o) { o.locale = "xx-YY"; }, "unknown locale 'xx-YY'"},
        {"now trailing", [](app::Options& o) { o.now = "2026-12-23T08:00:00 and more"; }, "--now"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        app::Options o;
        o.headless = true;
        c.set(o);
        std::string error;
        EXPECT_FALSE(GameEngine{app::makeGameEngine(o, error)}.engine);
        EXPECT_NE(error.find(c.fragment), std::string::npos) << error;
    }
}

TEST(Game, KnownLocalesAndTheirLanguagesAreTaken) {
    for (const char* locale : {"de-DE", "de_AT.UTF-8", "ja-JP", "en"}) {
        app::Options o;
        o.headless = true;
        o.locale = locale;
        std::string error;
        EXPECT_TRUE(GameEngine{app::makeGameEngine(o, error)}.engine) << locale << ": " << error;
    }
}
