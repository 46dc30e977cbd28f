#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Math.h"

namespace engine {

// Lines a developer asks to see in the world (points, circles, arrows): the window draws them
// over the world, under the UI. Each is kept for its duration in real seconds, so lines stay
// while the game is paused; a duration of 0 (or less) keeps a line for the frame it was drawn in.
class DebugLines : public EngineSystem {
public:
    struct Line {
        Vec3 from, to;
        Color colour;
        double until = 0;  // real time at which it goes
    };
    // Past this, the oldest lines make room: a line drawn every frame with a long duration must
    // not grow without end.
    static constexpr std::size_t MaxLines = 20000;

    static constexpr std::string_view SystemName = "DebugLines";

    explicit DebugLines(Engine& engine) : engine_(engine) {}
    // The one registered with the engine.
    static DebugLines& of(Engine& engine);

    void line(Vec3 from, Vec3 to, Color colour, float duration = 0);
    // From `start` along `direction` (its length is the ray's).
    void ray(Vec3 start, Vec3 direction, Color colour, float duration = 0) {
        line(start, start + direction, colour, duration);
    }

    const std::vector<Line>& lines() const { return lines_; }

    // Drops what has had its time as the next frame begins, so a line of one frame is still there
    // for a picture taken between frames.
    void beginFrame(Engine& engine) override;
    void sceneUnloading(Engine&, Scene&) override { lines_.clear(); }

private:
    Engine& engine_;
    std::vector<Line> lines_;
};

}  // namespace engine
