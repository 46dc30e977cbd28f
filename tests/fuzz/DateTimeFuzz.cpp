// Regional date-times are read back from the store and the command line. The first byte picks
// the region; whatever parses must format to text that parses to the same instant.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/text/DateTime.h"
#include "engine/text/Region.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    static const char* const Names[] = {"en-US", "en-GB", "de-DE", "fr-FR", "ja-JP"};
    const engine::Region region = *engine::Region::byName(Names[data[0] % 5]);
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    const auto parsed = engine::DateTime::parse(text, region);
    if (!parsed) return 0;
    const std::string formatted = parsed->format(region);
    const auto again = engine::DateTime::parse(formatted, region);
    if (!again || !(*again == *parsed)) __builtin_trap();
    return 0;
}
