/*
 * Sums frame times until at least half a second has passed, then formats the average and the
 * slowest frame and starts a new span.
 */
#include "app/window/FrameCounter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace app {

void FrameCounter::add(double seconds) {
    // The negated comparison also turns away NaN.
    if (!(seconds >= 0) || !std::isfinite(seconds)) return;  // a clock that stepped back
    spent_ += seconds;
    worst_ = std::max(worst_, seconds);
    ++frames_;
    if (spent_ < Span) return;
    // Thirty frames in 0.5 s give 60 fps and 16.7 ms.
    const double fps = static_cast<double>(frames_) / spent_;
    const double ms = spent_ * 1000.0 / static_cast<double>(frames_);
    char line[64];
    std::snprintf(line, sizeof line, "%.0f fps  %.1f ms  (worst %.1f ms)", fps, ms,
                  worst_ * 1000.0);
    text_ = line;
    spent_ = worst_ = 0;
    frames_ = 0;
}

}  // namespace app
