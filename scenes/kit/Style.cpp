/*
 * Maps each button tone to its background colour and to a label colour that goes with it, both by
 * plain lookup.
 */
#include "scenes/kit/Style.h"

namespace scenes::kit {

engine::Color toneColor(Tone tone) {
    using namespace palette;
    switch (tone) {
        case Tone::Go:
            return Go;
        case Tone::Stop:
            return Stop;
        case Tone::Calm:
            return {0.35f, 0.38f, 0.45f};
        case Tone::Accent:
            return Gold;
        case Tone::Swap:
            return {0.20f, 0.50f, 0.90f};
        case Tone::Dark:
            return Shade;
    }
    // Reached only by a value outside the enum, since each case above returns.
    return Shade;
}

engine::Color toneInk(Tone tone) {
    return tone == Tone::Accent ? palette::Ink : palette::Paper;
}

}  // namespace scenes::kit
