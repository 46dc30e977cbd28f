// Label markup comes from scripts and content tables; no markup may crash the parser, and the
// runs must hold exactly the text a player reads.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/ui/RichText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view markup(reinterpret_cast<const char*>(data), size);
    const std::string plain = engine::RichText::strip(markup);
    std::string joined;
    for (const engine::TextRun& run : engine::RichText::parse(markup)) {
        if (run.text.empty()) __builtin_trap();
        joined += run.text;
    }
    if (joined != plain) __builtin_trap();
    (void)engine::RichText::parseColor(markup);
    return 0;
}
