#pragma once

#include <string>

namespace app {

// The frame rate and frame time the F3 overlay shows: averaged over half a second of frames so
// the figures can be read, with the slowest frame of that span (a hitch the average hides).
class FrameCounter {
public:
    static constexpr double Span = 0.5;

    // One frame of this many real seconds.
    void add(double seconds);
    // "60 fps  16.7 ms  (worst 18.2 ms)"; empty until the first span is over.
    const std::string& text() const { return text_; }

private:
    double spent_ = 0, worst_ = 0;
    int frames_ = 0;
    std::string text_;
};

}  // namespace app
