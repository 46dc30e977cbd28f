#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/device/TimeZone.h"
#include "engine/text/DateTime.h"
#include "engine/text/Region.h"

namespace engine {

class Clock;
class Log;
class UrlOpener;

enum class Platform { Android, WindowsEditor, Desktop };

enum class Reachability { NotReachable, ViaCarrier, ViaLocalNetwork };

// What the game asks of the device it runs on. Everything the scripts read is settable, so a
// test or a play script can stand in for a phone with little memory, another time zone or no
// network.
class Device {
public:
    // Screen sleep timeouts with a meaning of their own; positive values are seconds.
    static constexpr int NeverSleep = -1;
    static constexpr int SystemSleepSetting = -2;
    // Assumed when the system does not say: the middle traffic and quality tier.
    static constexpr int FallbackMemoryMb = 4096;

    // The clock and the opener must outlive the device.
    Device(Log& log, const Clock& clock, UrlOpener& urlOpener);

    int systemMemoryMb() const { return systemMemoryMb_; }
    void setSystemMemoryMb(int mb) { systemMemoryMb_ = mb < 0 ? 0 : mb; }
    // MemTotal of a /proc/meminfo style file, in MB; nothing when it is missing or unreadable.
    static std::optional<int> readSystemMemoryMb(const std::string& path = "/proc/meminfo");

    Platform platform() const { return platform_; }
    void setPlatform(Platform p) { platform_ = p; }

    // -1: the platform's own rate.
    int targetFrameRate() const { return targetFrameRate_; }
    void setTargetFrameRate(int fps) { targetFrameRate_ = fps; }
    int sleepTimeout() const { return sleepTimeout_; }
    void setSleepTimeout(int timeout) { sleepTimeout_ = timeout; }

    DateTime universalNow() const;
    DateTime localNow() const;
    const TimeZone& timeZone() const { return timeZone_; }
    void setTimeZone(TimeZone zone) { timeZone_ = std::move(zone); }

    // Numbers and dates in the player's regional format; en-US until set.
    const Region& region() const { return region_; }
    void setRegion(Region region) { region_ = std::move(region); }
    // The locale the desktop session runs in (LC_ALL, then LC_TIME, then LANG); "C" when unset.
    static std::string systemLocaleName();

    // Opens an http or https address in the browser. Anything else (file:, javascript:, an
    // address with spaces or control characters) is refused with a warning in the log.
    bool openUrl(std::string_view url);
    static bool isWebUrl(std::string_view url);

    const std::string& applicationId() const { return applicationId_; }
    void setApplicationId(std::string id) { applicationId_ = std::move(id); }
    const std::string& version() const { return version_; }
    void setVersion(std::string v) { version_ = std::move(v); }

    // A developer's build (--debug): screens may offer tools a player's build hides.
    bool isDebugBuild() const { return debugBuild_; }
    void setDebugBuild(bool on) { debugBuild_ = on; }

    Reachability reachability() const { return reachability_; }
    void setReachability(Reachability r) { reachability_ = r; }

    // Asks the frame loop to stop after the current frame.
    void quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

private:
    Log& log_;
    const Clock& clock_;
    UrlOpener& urlOpener_;
    int systemMemoryMb_ = FallbackMemoryMb;
    Platform platform_ = Platform::Desktop;
    int targetFrameRate_ = -1;
    int sleepTimeout_ = SystemSleepSetting;
    TimeZone timeZone_ = TimeZone::utc();
    Region region_ = Region::enUS();
    std::string applicationId_ = "com.cityroam.game";
    std::string version_ = "0.1.0";
    Reachability reachability_ = Reachability::ViaLocalNetwork;
    bool quitRequested_ = false;
    bool debugBuild_ = false;
};

}  // namespace engine
