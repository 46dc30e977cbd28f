#include "app/Relaunch.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/HeadlessOptions.h"
#include "tests/support/TempFolder.h"

namespace {

struct Case {
    bool headless;
    const char* script;  // none: no --script
    bool needsWindow;
};

// Only a window or a script that takes a screenshot needs the window's libraries; a script that
// does not parse is left to the run, which reports it.
TEST(RelaunchTest, OnlyAWindowOrAScriptThatRendersNeedsTheWindowsLibraries) {
    const Case cases[] = {
        {false, nullptr, true},
        {true, nullptr, false},
        {true, "wait 3\necho done\n", false},
        {true, "# screenshot a.png is only a comment\nwait 1\n", false},
        {true, "wait 1\nscreenshot shot.png\n", true},
        {true, "no such command\nscreenshot shot.png\n", false},
    };
    const testing_support::TempFolder folder;
    ASSERT_FALSE(folder.path().empty());
    const auto file = std::filesystem::path(folder.path()) / "relaunch.play";
    for (const Case& c : cases) {
        app::Options o;
        o.headless = c.headless;
        if (c.script) {
            std::ofstream(file) << c.script;
            o.script = file.string();
        }
        EXPECT_EQ(app::needsWindowLibraries(o), c.needsWindow)
            << c.headless << " " << (c.script ? c.script : "(no script)");
    }
}

}  // namespace
