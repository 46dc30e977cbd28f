#pragma once

#include <string>

#include "app/window/GlApi.h"
#include "app/window/GlProgram.h"
#include "engine/core/Math.h"

namespace app {

// The camera's screen effects, as its components set them this frame.
struct CameraEffects {
    bool clampColours = false;
    engine::Color clampMin{0, 0, 0, 1}, clampMax{1, 1, 1, 1};
    float rippleStrength = 0;  // share of the screen width
    float rippleFrequency = 0;  // waves down the screen
    float ripplePhase = 0;      // radians
    float blurStrength = 0;
    engine::Vec2 blurCentre{0.5f, 0.5f};  // share of the screen from its bottom left

    bool any() const { return clampColours || rippleStrength > 0 || blurStrength > 0; }
};

// Full-screen passes over the world: while any effect is on, the world is drawn into this
// frame buffer (colour and depth) and then copied to the target through the effect shader.
class GlEffects {
public:
    GlEffects() = default;
    ~GlEffects();
    GlEffects(const GlEffects&) = delete;
    GlEffects& operator=(const GlEffects&) = delete;

    bool init(const GlApi& gl, std::string& error);
    void release();

    // Binds the world's frame buffer at this size (made or remade as needed); false when the
    // driver refuses it, in which case the world is drawn without effects.
    bool bindWorld(int width, int height);
    // The world through the effects into `target`, which is left bound.
    void apply(const CameraEffects& effects, GLuint target, int width, int height);

private:
    void releaseTarget();

    const GlApi* gl_ = nullptr;
    GlProgram program_;
    GLuint vao_ = 0;
    GLuint frame_ = 0, colour_ = 0, depth_ = 0;
    int width_ = 0, height_ = 0;
};

}  // namespace app
