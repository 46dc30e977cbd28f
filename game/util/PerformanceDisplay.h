#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class TextLabel;
}

namespace game {

// The developer's frame-rate label: frames per real second, measured over spans of just over a
// second, green above 40, yellow above 30, red below.
class PerformanceDisplay : public engine::Component {
public:
    engine::Handle<engine::TextLabel> performanceText;
    int frameCount = 0;
    float deltaTime = 0;  // real seconds in the current span
    float fps = 0;

    void start() override;
    void update() override;

    // The label's text for a measured rate.
    static std::string textFor(float fps);
};

}  // namespace game
