/*
 * Checks how the data folder is chosen from XDG_DATA_HOME and HOME, and that it is created on
 * demand. The choice is tested as a function of two strings, without the environment; the creating
 * function reads the real variable, so that test sets it for one scope.
 */
#include "engine/store/DataDir.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <string>

using namespace engine;
namespace fs = std::filesystem;

namespace {

TEST(DataDir, FollowsTheXdgRules) {
    struct Case {
        const char* xdg;
        const char* home;
        const char* expected;
    };
    // An absolute XDG path wins. Unset, empty or relative, it gives way to HOME, and without an
    // absolute HOME a relative folder is left.
    const Case cases[] = {
        {"/x/data", "/home/ana", "/x/data/cityroam"},
        {nullptr, "/home/ana", "/home/ana/.local/share/cityroam"},
        {"", "/home/ana", "/home/ana/.local/share/cityroam"},
        {"relative/data", "/home/ana", "/home/ana/.local/share/cityroam"},
        {nullptr, nullptr, "cityroam"},
        {nullptr, "not/absolute", "cityroam"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.xdg ? c.xdg : "(unset)") + " | " +
                     (c.home ? c.home : "(unset)"));
        EXPECT_EQ(dataDirFor(c.xdg, c.home), fs::path(c.expected));
    }
}

// Sets an environment variable for one scope.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::string& value) : name_(name) {
        // Copied into a string, since the setenv below may invalidate the pointer that getenv
        // returned.
        if (const char* old = std::getenv(name)) old_ = old;
        ::setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv() {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }

private:
    // Only the pointer is kept, so the name must outlive this object.
    const char* name_;
    // Empty when the variable was unset before; the destructor then removes it again.
    std::optional<std::string> old_;
};

TEST(DataDir, DefaultCreatesTheFolderWhenMissing) {
    const fs::path root =
        fs::path(::testing::TempDir()) / ("cityroam-xdg-" + std::to_string(::getpid()));
    fs::remove_all(root);
    {
        ScopedEnv xdg("XDG_DATA_HOME", (root / "share").string());
        const fs::path dir = defaultDataDir();
        EXPECT_EQ(dir, root / "share" / "cityroam");
        EXPECT_TRUE(fs::is_directory(dir));
        EXPECT_EQ(defaultDataDir(), dir);  // and leaves an existing one alone
    }
    fs::remove_all(root);
}

}  // namespace
