#pragma once

namespace engine {

// Game and real time as the frame loop advances them.
class Time {
public:
    // Scaled frame time; inside a fixed step it reads as the fixed step.
    float deltaTime() const { return inFixedStep_ ? fixedDeltaTime_ : deltaTime_; }
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    float fixedDeltaTime() const { return fixedDeltaTime_; }
    // Game time since start (scaled), and real time since start.
    double time() const { return inFixedStep_ ? fixedTime_ : time_; }
    double fixedTime() const { return fixedTime_; }
    double realtimeSinceStartup() const { return realTime_; }
    float timeScale() const { return timeScale_; }
    // 0..MaxTimeScale; NaN reads as 0. An endless scale would make one frame run fixed steps
    // forever.
    void setTimeScale(float s) { timeScale_ = s > 0 ? (s < MaxTimeScale ? s : MaxTimeScale) : 0; }
    static constexpr float MaxTimeScale = 100;
    long frameCount() const { return frameCount_; }
    bool inFixedStep() const { return inFixedStep_; }

    // Frame duration of headless runs, in real seconds.
    double fixedFrameDuration() const { return fixedFrameDuration_; }
    void setFixedFrameDuration(double s) { fixedFrameDuration_ = s > 0 ? s : 1.0 / 60.0; }
    // Longest game time one frame may advance, so a stall does not run hundreds of steps.
    float maximumDeltaTime() const { return maximumDeltaTime_; }

private:
    friend class Engine;
    float timeScale_ = 1;
    float deltaTime_ = 0;
    float unscaledDeltaTime_ = 0;
    float fixedDeltaTime_ = 0.02f;
    float maximumDeltaTime_ = 1.0f / 3.0f;
    double time_ = 0;
    double fixedTime_ = 0;
    double realTime_ = 0;
    double fixedAccumulator_ = 0;
    long frameCount_ = 0;
    bool inFixedStep_ = false;
    double fixedFrameDuration_ = 1.0 / 60.0;
};

}  // namespace engine
