/*
 * Reads memory size, time and locale from the system and decides which addresses may reach the
 * browser. The constructor takes the memory size once, falling back to a fixed figure with a
 * warning. Both time getters start from the injected clock, and openUrl() lets isWebUrl() judge an
 * address before the opener sees it.
 */
#include "engine/device/Device.h"

#include <cstdlib>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/device/Clock.h"
#include "engine/device/UrlOpener.h"
#include "engine/text/AsciiCase.h"

namespace engine {

namespace {

constexpr size_t MaxUrlLength = 2048;

// For the log: a refused address may hold anything, so keep it short and printable.
std::string printable(std::string_view s) {
    constexpr size_t Limit = 120;
    std::string out;
    for (size_t i = 0; i < s.size() && i < Limit; ++i) {
        const auto c = static_cast<unsigned char>(s[i]);
        // The unsigned value keeps bytes from 0x80 up, as in UTF-8 text, from comparing as
        // negative and turning into question marks.
        out += (c < 0x20 || c == 0x7F) ? '?' : static_cast<char>(c);
    }
    if (s.size() > Limit) out += "...";
    return out;
}

}  // namespace

Device::Device(Log& log, const Clock& clock, UrlOpener& urlOpener)
    : log_(log), clock_(clock), urlOpener_(urlOpener) {
    if (auto mb = readSystemMemoryMb()) {
        systemMemoryMb_ = *mb;
    } else {
        log_.warning("Could not read the system memory size; assuming " +
                     std::to_string(FallbackMemoryMb) + " MB");
    }
}

// Scans line by line for the key; a file that cannot be opened fails the first read and gives
// nothing. An entry of 16384000 kB gives 16000 MB.
std::optional<int> Device::readSystemMemoryMb(const std::string& path) {
    std::ifstream in(path);
    std::string key;
    long long kb = 0;
    std::string unit;
    while (in >> key) {
        if (key == "MemTotal:") {
            if (!(in >> kb) || kb < 0) return std::nullopt;
            const long long mb = kb / 1024;
            // The cap keeps the value within the range of int.
            return static_cast<int>(mb > 2'000'000'000 ? 2'000'000'000 : mb);
        }
        std::getline(in, unit);  // rest of the line
    }
    return std::nullopt;
}

DateTime Device::universalNow() const {
    return clock_.universalNow().withKind(DateKind::Universal);
}

DateTime Device::localNow() const {
    return timeZone_.toLocal(universalNow());
}

std::string Device::systemLocaleName() {
    for (const char* variable : {"LC_ALL", "LC_TIME", "LANG"}) {
        const char* value = std::getenv(variable);
        // A variable set to an empty string counts as unset, so the next one is tried.
        if (value && *value) return value;
    }
    return "C";
}

bool Device::isWebUrl(std::string_view url) {
    if (url.size() > MaxUrlLength) return false;
    for (char ch : url) {
        const auto c = static_cast<unsigned char>(ch);
        // Refuses spaces, line breaks and other control characters anywhere in the address; bytes
        // from 0x80 up pass.
        if (c <= 0x20 || c == 0x7F) return false;
    }
    size_t rest = 0;
    if (startsWithIgnoreCase(url, "https://"))
        rest = 8;
    else if (startsWithIgnoreCase(url, "http://"))
        rest = 7;
    else
        return false;
    // A host must follow: "https://" alone or "https:///path" is no address.
    const std::string_view authority = url.substr(rest, url.find_first_of("/?#", rest) - rest);
    const size_t at = authority.rfind('@');
    const std::string_view host =
        at == std::string_view::npos ? authority : authority.substr(at + 1);
    return !host.empty() && host.front() != ':';
}

bool Device::openUrl(std::string_view url) {
    if (!isWebUrl(url)) {
        log_.warning("Refused to open \"" + printable(url) + "\": only http and https links open");
        return false;
    }
    // True from here means only that the opener reported success.
    if (!urlOpener_.open(url)) {
        log_.warning("Could not start the browser for \"" + printable(url) + "\"");
        return false;
    }
    return true;
}

}  // namespace engine
