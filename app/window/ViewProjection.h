#pragma once

#include <optional>

#include "app/window/Affine.h"
#include "engine/core/Math.h"

namespace engine {
class Camera;
}

namespace app {

// Where a camera stands and what it sees.
struct CameraView {
    engine::Vec3 position;
    engine::Quat rotation;
    float fieldOfView = 60;  // vertical, degrees
    float nearClip = 0.3f;
    float farClip = 1000;
};

// Where the camera stands and what it takes in on a screen of this size.
CameraView cameraView(const engine::Camera& camera, float width, float height);

// The camera's view space (x right, y up, z forward: depth) and the perspective projection onto
// a viewport in pixels with the origin at the top left.
class ViewProjection {
public:
    ViewProjection(const CameraView& view, float width, float height);

    const CameraView& view() const { return view_; }
    const Affine& worldToView() const { return worldToView_; }
    float width() const { return width_; }
    float height() const { return height_; }
    float nearClip() const { return view_.nearClip; }
    float farClip() const { return view_.farClip; }
    // tan of half the field of view, across and up.
    float tanHalfX() const { return tanHalfX_; }
    float tanHalfY() const { return tanHalfY_; }

    engine::Vec3 toView(engine::Vec3 world) const { return worldToView_.apply(world); }
    // A view-space point in front of the camera (z > 0) on the screen.
    engine::Vec2 project(engine::Vec3 viewPoint) const {
        const float inv = focal_ / viewPoint.z;
        return {width_ * 0.5f + viewPoint.x * inv, height_ * 0.5f - viewPoint.y * inv};
    }
    // None behind the near plane or beyond the far plane.
    std::optional<engine::Vec2> worldToScreen(engine::Vec3 world) const;
    // The world direction through a screen point.
    engine::Vec3 rayDirection(engine::Vec2 screen) const;

    // False when a view-space sphere lies wholly outside the view volume (near to far).
    bool sphereVisible(engine::Vec3 viewCentre, float radius) const;

private:
    CameraView view_;
    Affine worldToView_;
    float width_, height_;
    float focal_;  // pixels per unit of x/z
    float tanHalfX_, tanHalfY_;
    // Unit normals of the four side planes, pointing inside.
    engine::Vec3 sides_[4];
};

}  // namespace app
