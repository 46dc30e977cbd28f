#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// A view into the world. The window draws through the active camera: the enabled camera on an
// active object with the highest depth (CameraRegistry::activeCamera).
class Camera final : public Component {
public:
    float fieldOfView() const { return fieldOfView_; }
    // Vertical, in degrees, kept within 1..179.
    void setFieldOfView(float degrees);
    // The narrowest screen (width over height) that keeps the vertical field of view; a
    // narrower one widens it to take in as much across as that screen would, so a phone held
    // upright does not crop the sides. 0, the default, keeps the vertical field on any screen.
    float widthKeptDownTo() const { return widthKeptDownTo_; }
    void setWidthKeptDownTo(float aspect);
    // The vertical field of view, in degrees, drawn on a screen of this aspect.
    float fieldOfViewAt(float aspect) const;
    // fov (degrees).
    void publishReadings(Readings& readings) const override;
    float nearClipPlane() const { return near_; }
    float farClipPlane() const { return far_; }
    // The far plane always stays beyond the near one.
    void setNearClipPlane(float distance);
    void setFarClipPlane(float distance);
    // Priority among cameras: the highest wins.
    float depth() const { return depth_; }
    void setDepth(float depth);
    Color clearColor() const { return clearColor_; }
    void setClearColor(Color c) { clearColor_ = c; }

    void onEnable() override;
    void onDisable() override;

private:
    float fieldOfView_ = 60;
    float widthKeptDownTo_ = 0;
    float near_ = 0.3f;
    float far_ = 1000;
    float depth_ = 0;
    Color clearColor_{0.19f, 0.30f, 0.47f, 1};
};

}  // namespace engine
