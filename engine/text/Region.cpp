/*
 * Resolves a culture or locale name to a Region built from a small constant table. Lookups go from
 * the exact culture name to the language alone, and then to the names that mean no particular
 * locale. The table holds views of string literals, while each Region returned owns copies of its
 * strings.
 */
#include "engine/text/Region.h"

#include <array>

#include "engine/text/AsciiCase.h"

namespace engine {

namespace {

// One culture's texts; fromRow relies on its fields matching the order of those in Region.
struct RegionRow {
    std::string_view name;
    std::string_view decimalSeparator;
    std::string_view groupSeparator;
    std::string_view shortDate;
    std::string_view longTime;
    std::string_view am;
    std::string_view pm;
};

// Separators and patterns as .NET reports them for these cultures. fr-FR groups with a narrow
// no-break space (U+202F).
constexpr std::array<RegionRow, 5> Table{{
    {"en-US", ".", ",", "M/d/yyyy", "h:mm:ss tt", "AM", "PM"},
    {"en-GB", ".", ",", "dd/MM/yyyy", "HH:mm:ss", "am", "pm"},
    {"de-DE", ",", ".", "dd.MM.yyyy", "HH:mm:ss", "AM", "PM"},
    {"fr-FR", ",", "\u202F", "dd/MM/yyyy", "HH:mm:ss", "AM", "PM"},
    {"ja-JP", ".", ",", "yyyy/MM/dd", "H:mm:ss", "午前", "午後"},
}};

// Culture to use for a language the table has no exact row for.
constexpr std::array<std::pair<std::string_view, std::string_view>, 4> LanguageFallback{{
    {"en", "en-US"},
    {"de", "de-DE"},
    {"fr", "fr-FR"},
    {"ja", "ja-JP"},
}};

Region fromRow(const RegionRow& r) {
    return Region{
        std::string(r.name),      std::string(r.decimalSeparator), std::string(r.groupSeparator),
        std::string(r.shortDate), std::string(r.longTime),         std::string(r.am),
        std::string(r.pm)};
}

}  // namespace

// Depends on en-US staying the first row of Table.
Region Region::enUS() {
    return fromRow(Table[0]);
}

std::optional<Region> Region::byName(std::string_view cultureName) {
    for (const auto& row : Table)
        if (equalsIgnoreCase(row.name, cultureName)) return fromRow(row);
    return std::nullopt;
}

Region Region::fromLocale(std::string_view locale) {
    return forLocale(locale).value_or(enUS());
}

std::optional<Region> Region::forLocale(std::string_view locale) {
    // "de_DE.UTF-8@euro" -> "de_DE"
    const size_t cut = locale.find_first_of(".@");
    if (cut != std::string_view::npos) locale = locale.substr(0, cut);
    std::string culture(locale);
    for (char& c : culture)
        if (c == '_') c = '-';
    // The exact name goes first so that "en_GB" gets its own row and not the en-US fallback for
    // "en".
    if (auto exact = byName(culture)) return *exact;

    const std::string_view language = std::string_view(culture).substr(0, culture.find('-'));
    // "de_AT" has no row, so its language "de" leads to de-DE. The result of byName is
    // dereferenced unchecked, so each fallback must name a row in Table.
    for (const auto& [lang, fallback] : LanguageFallback)
        if (equalsIgnoreCase(lang, language)) return *byName(fallback);
    if (culture.empty() || culture == "C" || culture == "POSIX") return enUS();
    return std::nullopt;
}

}  // namespace engine
