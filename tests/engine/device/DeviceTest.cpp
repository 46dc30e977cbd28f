/*
 * Checks the device layer: which addresses may reach the browser, how time and settings are
 * reported, how system memory is read, and how a browser process is started and cleaned up. The
 * fixture tests swap in a hand-set clock and an opener that only records, so no program starts and
 * time moves only on request. The SpawnUrlOpener tests do start real processes, with small system
 * commands in place of a browser, and poll with a time limit because those finish on their own
 * schedule.
 */
#include "engine/device/Device.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/device/ManualClock.h"
#include "engine/device/RecordingUrlOpener.h"
#include "engine/device/SpawnUrlOpener.h"
#include "tests/support/TempFolder.h"

using namespace engine;
using testing_support::TempFolder;

namespace {

class DeviceTest : public ::testing::Test {
protected:
    DeviceTest() {
        // Recording fills the entries that the tests search; with echo off, the warnings they
        // provoke stay out of the test output.
        log.setEcho(false);
        log.setRecording(true);
    }
    Log log;
    ManualClock clock{*DateTime::fromParts(2026, 5, 9, 12, 0, 0, DateKind::Universal)};
    RecordingUrlOpener opener;
    // Declared last because it is built from the three members above, and so it is also destroyed
    // before them.
    Device device{log, clock, opener};
};

// Looks for a fragment within warnings only, so a test does not depend on the full wording and a
// message of another level does not count.
bool hasWarning(const Log& log, std::string_view text) {
    for (const auto& e : log.entries())
        if (e.level == LogLevel::Warning && e.text.find(text) != std::string::npos) return true;
    return false;
}

}  // namespace

TEST_F(DeviceTest, OnlyWebAddressesReachTheBrowser) {
    struct Case {
        std::string url;
        bool opens;
    };
    const Case cases[] = {
        {"https://play.google.com/store/apps/details?id=com.cityroam.game", true},
        {"http://example.com", true},
        {"HTTPS://Example.com/a#b", true},
        {"https://user@example.com:8080/x", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"JavaScript://example.com/%0Aalert(1)", false},
        {"data:text/html,<script>alert(1)</script>", false},
        {"ftp://example.com", false},
        {"mailto:someone@example.com", false},
        {"", false},
        {"https://", false},
        {"https:///etc/passwd", false},
        {"https://?q", false},
        {"https://:443/", false},
        {" https://example.com", false},
        {"https://exa mple.com", false},
        {"https://example.com\n--help", false},
        {std::string("https://example.com\0x", 21), false},
        {"https://example.com/" + std::string(3000, 'a'), false},
        {"httpsx://example.com", false},
        {"//example.com", false},
    };
    for (const auto& c : cases) {
        // Keeps the 3000-character case from flooding a failure message.
        SCOPED_TRACE(c.url.substr(0, 60));
        // The opener and log are shared by all cases, so what the last one left would spoil the
        // counts.
        opener.clear();
        log.clearEntries();
        EXPECT_EQ(device.openUrl(c.url), c.opens);
        if (c.opens) {
            // ASSERT and not EXPECT, because front() on an empty list is undefined.
            ASSERT_EQ(opener.opened().size(), 1u);
            EXPECT_EQ(opener.opened().front(), c.url);
            EXPECT_TRUE(log.entries().empty());
        } else {
            EXPECT_TRUE(opener.opened().empty());
            EXPECT_TRUE(hasWarning(log, "only http and https"));
        }
    }
}

TEST_F(DeviceTest, ARefusedAddressIsLoggedPrintably) {
    // An escape sequence and 500 filler characters: the logged line must contain no raw escape
    // byte and must be cut to under 250 characters.
    device.openUrl("javascript:\x1b[2J" + std::string(500, 'x'));
    ASSERT_EQ(log.entries().size(), 1u);
    const std::string& line = log.entries().front().text;
    EXPECT_EQ(line.find('\x1b'), std::string::npos);
    EXPECT_LT(line.size(), 250u);
}

TEST_F(DeviceTest, ABrowserThatFailsToStartIsReported) {
    opener.setSucceeds(false);
    EXPECT_FALSE(device.openUrl("https://example.com"));
    EXPECT_TRUE(hasWarning(log, "Could not start the browser"));
}

TEST_F(DeviceTest, ClockGivesUniversalAndLocalNow) {
    EXPECT_EQ(device.universalNow(), *DateTime::fromParts(2026, 5, 9, 12, 0, 0));
    EXPECT_EQ(device.universalNow().kind(), DateKind::Universal);
    EXPECT_EQ(device.localNow(), device.universalNow());  // UTC until told otherwise
    EXPECT_EQ(device.localNow().kind(), DateKind::Local);

    device.setTimeZone(*TimeZone::fromName("+02:00"));
    // Noon universal time plus two hours; the zone shifts only the local reading.
    EXPECT_EQ(device.localNow().hour(), 14);
    EXPECT_EQ(device.universalNow().hour(), 12);

    clock.advanceSeconds(90);
    EXPECT_EQ(device.universalNow(), *DateTime::fromParts(2026, 5, 9, 12, 1, 30));
    clock.advance(TimeSpan::fromHours(10));
    // 12:01:30 plus ten hours is 22:01:30 universal, and the +02:00 zone carries it past midnight
    // into 10 May.
    EXPECT_EQ(device.localNow(), *DateTime::fromParts(2026, 5, 10, 0, 1, 30));
    // Even when the clock is set with a local-kind value, universalNow() must report the universal
    // kind.
    clock.set(*DateTime::fromParts(2030, 1, 1, 0, 0, 0, DateKind::Local));
    EXPECT_EQ(device.universalNow().kind(), DateKind::Universal);
    EXPECT_EQ(device.universalNow().year(), 2030);
}

TEST_F(DeviceTest, TheRecordsTheScriptsReadAreSettable) {
    EXPECT_EQ(device.applicationId(), "com.cityroam.game");
    EXPECT_EQ(device.version(), "0.1.0");
    EXPECT_EQ(device.reachability(), Reachability::ViaLocalNetwork);
    EXPECT_EQ(device.platform(), Platform::Desktop);
    EXPECT_EQ(device.sleepTimeout(), Device::SystemSleepSetting);
    EXPECT_EQ(device.region().name, "en-US");

    device.setTargetFrameRate(60);
    device.setSleepTimeout(Device::NeverSleep);
    device.setReachability(Reachability::NotReachable);
    device.setPlatform(Platform::Android);
    // A negative amount is stored as 0, as checked below.
    device.setSystemMemoryMb(-5);
    EXPECT_EQ(device.targetFrameRate(), 60);
    EXPECT_EQ(device.sleepTimeout(), -1);
    EXPECT_EQ(device.reachability(), Reachability::NotReachable);
    EXPECT_EQ(device.platform(), Platform::Android);
    EXPECT_EQ(device.systemMemoryMb(), 0);

    EXPECT_FALSE(device.quitRequested());
    device.quit();
    EXPECT_TRUE(device.quitRequested());
}

TEST_F(DeviceTest, MemoryComesFromTheSystem) {
    const auto fromSystem = Device::readSystemMemoryMb();
    // Whether the system reports its memory depends on the machine, so both outcomes are accepted:
    // either the device holds the same figure or it has logged a warning.
    if (fromSystem) {
        EXPECT_EQ(device.systemMemoryMb(), *fromSystem);
    } else {
        EXPECT_TRUE(hasWarning(log, "system memory"));
    }
}

TEST(DeviceMemory, MemTotalIsReadInMegabytes) {
    TempFolder dir;
    ASSERT_FALSE(dir.path().empty());
    struct Case {
        const char* contents;
        std::optional<int> mb;
    };
    // Kilobytes are divided by 1024 and rounded down: 16314336 / 1024 is 15931.97, giving 15931.
    // The line may stand anywhere in the file, and a missing, non-numeric or negative amount gives
    // no value.
    const Case cases[] = {
        {"MemTotal:       16314336 kB\nMemFree:  100 kB\n", 15931},
        {"MemFree:        1000 kB\nMemTotal:        4194304 kB\n", 4096},
        {"MemFree:        1000 kB\n", std::nullopt},
        {"MemTotal: lots\n", std::nullopt},
        {"MemTotal: -5 kB\n", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.contents);
        const std::string path = dir.path() + "/meminfo";
        // Opening truncates the file left by the previous case, and the temporary stream closes
        // before the file is read.
        std::ofstream(path) << c.contents;
        EXPECT_EQ(Device::readSystemMemoryMb(path), c.mb);
    }
    EXPECT_EQ(Device::readSystemMemoryMb(dir.path() + "/missing"), std::nullopt);
}

TEST(SpawnUrlOpener, TheAddressIsOneArgumentAndNoShellSeesIt) {
    TempFolder dir;
    ASSERT_FALSE(dir.path().empty());
    // `touch` stands in for the browser: through a shell this name would be split and expanded.
    const std::string target = dir.path() + "/a;b $(echo c) `d`";
    SpawnUrlOpener opener("touch");
    ASSERT_TRUE(opener.open(target));
    // Waits up to 500 * 10 ms = 5 s for the child, since open() returns without waiting for it to
    // finish.
    for (int i = 0; i < 500 && opener.runningChildren() > 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(std::filesystem::exists(target));
    // Exactly one entry: had the name been split at the blanks or the semicolon, touch would have
    // left other files in the folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                            std::filesystem::directory_iterator()),
              1);
}

TEST(SpawnUrlOpener, AMissingProgramIsAFailureNotACrash) {
    SpawnUrlOpener opener("cityroam-no-such-browser");
    // The failure to start must show in the return value of open() itself, with no child left to
    // count.
    EXPECT_FALSE(opener.open("https://example.com"));
    EXPECT_EQ(opener.runningChildren(), 0u);
}

// A browser that has finished must not stay a zombie until the next link is opened: the frame
// reaps it.
TEST(SpawnUrlOpener, AFinishedBrowserIsReapedByTheNextFrames) {
    engine::Engine engine;
    engine.useUrlOpener(std::make_unique<SpawnUrlOpener>("true"));
    ASSERT_TRUE(engine.urlOpener().open("https://example.com"));
    bool reaped = false;
    // Each pass runs one frame, which does the reaping, then looks. Five seconds of sleeping at
    // most keeps a failure from hanging the test.
    for (int i = 0; i < 500 && !reaped; ++i) {
        engine.runFrame(1.0 / 60);
        // The query covers every child of this process, so a child left behind by an earlier test
        // would also keep this loop waiting.
        siginfo_t info{};
        // WNOWAIT: look without reaping; ECHILD once no child, finished or not, is left.
        reaped = waitid(P_ALL, 0, &info, WEXITED | WNOHANG | WNOWAIT) == -1 && errno == ECHILD;
        if (!reaped) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(reaped);
}
