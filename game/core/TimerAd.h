#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class TextLabel;
}  // namespace engine

namespace game {

// A countdown that announces an upcoming ad: over the last 6 seconds of every `ReducingTime`
// it shows `TimerAdBG` and the whole seconds left, then starts again. It stands still while
// the device is offline. Keep it off `TimerAdBG` itself, which it hides.
class TimerAd : public engine::Component {
public:
    // The overlay shows once fewer seconds than this are left.
    static constexpr float ShowBelowSeconds = 6;

    engine::Handle<engine::GameObject> TimerAdBG;
    engine::Handle<engine::TextLabel> Countdown;
    float ReducingTime = 10;

    void start() override;
    void update() override;

    float time() const { return time_; }
    int timeinInt() const { return timeinInt_; }

private:
    float time_ = 0;
    int timeinInt_ = 0;
    bool onetime_ = false;
};

}  // namespace game
