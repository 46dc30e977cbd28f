/*
 * Lists cameras through handles as their enable and disable hooks run, and picks the one to draw
 * through. The list keeps the order of adding, which decides between equal depths.
 */
#include "engine/render/CameraRegistry.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"

namespace engine {

CameraRegistry& CameraRegistry::of(Engine& engine) {
    return engine.requireSystem<CameraRegistry>();
}

void CameraRegistry::add(Camera& camera) {
    // Prevents a duplicate entry and moves a camera added again to the end.
    remove(camera);
    cameras_.emplace_back(camera);
}

void CameraRegistry::remove(Camera& camera) {
    // Handles that no longer lead to a camera are swept out too.
    std::erase_if(cameras_,
                  [&camera](const Handle<Camera>& h) { return !h || h.get() == &camera; });
}

Camera* CameraRegistry::activeCamera() const {
    Camera* best = nullptr;
    for (const Handle<Camera>& h : cameras_) {
        Camera* c = h.get();
        // Checked again: a camera may be disabled inside a construction batch before its hook.
        if (!c || !c->isActiveAndEnabled()) continue;
        // With >= the later entry wins a tie: depths 0, 5, 5 pick the third.
        if (!best || c->depth() >= best->depth()) best = c;
    }
    return best;
}

std::vector<Camera*> CameraRegistry::cameras() const {
    std::vector<Camera*> out;
    for (const Handle<Camera>& h : cameras_)
        if (Camera* c = h.get(); c && c->isActiveAndEnabled()) out.push_back(c);
    return out;
}

}  // namespace engine
