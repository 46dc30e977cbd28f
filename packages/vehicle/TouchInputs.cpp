/*
 * Merges on-screen controls and script holds into one 0..1 value per kind. beginFrame polls active
 * controls into collected_, hold writes held_, and both finish by storing the larger of the two in
 * values_, which the per-control getters read.
 */
#include "packages/vehicle/TouchInputs.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"

namespace vehicle {

namespace {

// Tested first because std::clamp would pass a NaN through; infinity gives 0 too, not 1.
float unit(float v) {
    return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f;
}

}  // namespace

TouchInputs& TouchInputs::of(engine::Engine& engine) {
    return engine.requireSystem<TouchInputs>();
}

int TouchInputs::index(TouchControlKind k) {
    return std::clamp(static_cast<int>(k), 0, Kinds - 1);
}

void TouchInputs::registerControl(TouchControl& c) {
    if (!isRegistered(c)) controls_.push_back(&c);
}

void TouchInputs::unregisterControl(TouchControl& c) {
    std::erase(controls_, &c);
}

bool TouchInputs::isRegistered(const TouchControl& c) const {
    return std::find(controls_.begin(), controls_.end(), &c) != controls_.end();
}

// Updates values_ at once, without waiting for beginFrame: over a collected 0.3, holding 1 reads
// 1, and holding 0 falls back to 0.3.
void TouchInputs::hold(TouchControlKind k, float v) {
    const int i = index(k);
    held_[i] = unit(v);
    values_[i] = std::max(collected_[i], held_[i]);
}

void TouchInputs::sceneUnloading(engine::Engine&, engine::Scene&) {
    for (int i = 0; i < Kinds; ++i) hold(static_cast<TouchControlKind>(i), 0);
}

void TouchInputs::beginFrame(engine::Engine&) {
    std::fill(std::begin(collected_), std::end(collected_), 0.0f);
    // Two buttons for one control (a pedal on either side) count as the one pressed harder.
    for (const TouchControl* c : controls_) {
        if (!c->controlActive()) continue;
        float& slot = collected_[index(c->controlKind())];
        slot = std::max(slot, unit(c->controlValue()));
    }
    for (int i = 0; i < Kinds; ++i) values_[i] = std::max(collected_[i], held_[i]);
}

}  // namespace vehicle
