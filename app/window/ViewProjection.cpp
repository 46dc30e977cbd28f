/*
 * Turns a camera into the numbers needed to map between world and screen and to reject spheres out
 * of view. The constructor limits the inputs and derives everything else once; the queries only
 * read it.
 */
#include "app/window/ViewProjection.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

namespace app {

using engine::Vec2;
using engine::Vec3;

CameraView cameraView(const engine::Camera& camera, float width, float height) {
    const engine::Transform& eye = camera.gameObject().transform();
    // A viewport without area gives an aspect of 0 instead of a division by zero.
    const float aspect = width > 0 && height > 0 ? width / height : 0;
    return {eye.position(), eye.rotation(), camera.fieldOfViewAt(aspect), camera.nearClipPlane(),
            camera.farClipPlane()};
}

ViewProjection::ViewProjection(const CameraView& view, float width, float height)
    : view_(view),
      worldToView_(Affine::inverseRigid(view.position, view.rotation.normalized())),
      width_(std::max(width, 1.0f)),
      height_(std::max(height, 1.0f)) {
    // Keeps the tangent positive and finite, as later divisions rely on it.
    const float fov = std::clamp(view.fieldOfView, 1.0f, 179.0f);
    tanHalfY_ = std::tan(fov * engine::Deg2Rad * 0.5f);
    tanHalfX_ = tanHalfY_ * width_ / height_;
    // At height 1080 and 60 degrees this is 540 / 0.577, about 935 pixels.
    focal_ = height_ * 0.5f / tanHalfY_;
    // A near plane above zero keeps project from dividing by zero for points that pass the depth
    // test.
    view_.nearClip = std::max(view.nearClip, 0.01f);
    view_.farClip = std::max(view.farClip, view_.nearClip + 0.01f);
    sides_[0] = Vec3{1, 0, tanHalfX_}.normalized();   // left: x >= -z tan
    sides_[1] = Vec3{-1, 0, tanHalfX_}.normalized();  // right
    sides_[2] = Vec3{0, 1, tanHalfY_}.normalized();   // bottom
    sides_[3] = Vec3{0, -1, tanHalfY_}.normalized();  // top
}

std::optional<Vec2> ViewProjection::worldToScreen(Vec3 world) const {
    const Vec3 v = toView(world);
    // Only depth is tested, so a point off to the side still returns coordinates outside the
    // viewport.
    if (v.z < view_.nearClip || v.z > view_.farClip) return std::nullopt;
    return project(v);
}

Vec3 ViewProjection::rayDirection(Vec2 screen) const {
    // Undoes project at depth 1, including the flip of y.
    const Vec3 local{(screen.x - width_ * 0.5f) / focal_, -(screen.y - height_ * 0.5f) / focal_, 1};
    return (view_.rotation.normalized() * local).normalized();
}

bool ViewProjection::sphereVisible(Vec3 c, float r) const {
    if (c.z + r < view_.nearClip || c.z - r > view_.farClip) return false;
    // Each plane is tested alone, so a sphere just outside a corner may still pass.
    for (const Vec3& n : sides_)
        if (engine::dot(n, c) < -r) return false;
    return true;
}

}  // namespace app
