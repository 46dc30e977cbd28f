#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// A device's regional format: how numbers are separated and how a date and time is written in
// the general form (short date, a space, long time). Patterns use the .NET letters
// (yyyy M MM d dd H HH h hh mm ss tt) because the stored reward dates were defined in them.
struct Region {
    std::string name;  // culture name, "en-US"
    std::string decimalSeparator;
    std::string groupSeparator;
    std::string shortDatePattern;
    std::string longTimePattern;
    std::string amDesignator;
    std::string pmDesignator;

    std::string generalPattern() const { return shortDatePattern + " " + longTimePattern; }

    static Region enUS();
    // One of the known culture names ("en-US", "en-GB", "de-DE", "fr-FR", "ja-JP"), any case.
    static std::optional<Region> byName(std::string_view cultureName);
    // From a POSIX locale or culture name: "de_DE.UTF-8", "de-DE", "de_AT@euro" (language
    // fallback to de-DE). "C", "POSIX", empty and unknown names give en-US.
    static Region fromLocale(std::string_view locale);
    // As fromLocale, but none for a name it would only map to en-US for want of a match (an
    // explicit choice that cannot be honoured should say so).
    static std::optional<Region> forLocale(std::string_view locale);
};

}  // namespace engine
