/*
 * Keeps keyframes sorted by time and evaluates the curve by finding the two keys around a time and
 * blending between them. The constructors and addKey drop keys whose time is not finite and keep
 * the order, which the binary search and the first and last lookups rely on. Slopes that a key
 * does not give are worked out at each evaluation, so adding a key also reshapes the curve beside
 * its neighbours.
 */
#include "engine/tween/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
bool timeBefore(const Keyframe& a, const Keyframe& b) {
    return a.time < b.time;
}
}  // namespace

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys,
                               CurveInterpolation interpolation)
    : AnimationCurve(std::vector<Keyframe>(keys), interpolation) {}

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys, CurveInterpolation interpolation)
    : keys_(std::move(keys)), interpolation_(interpolation) {
    // A key without a usable time cannot be placed on the curve.
    std::erase_if(keys_, [](const Keyframe& k) { return !std::isfinite(k.time); });
    // Stable, so keys that share a time keep the order given, which decides the values on the two
    // sides of a jump.
    std::stable_sort(keys_.begin(), keys_.end(), timeBefore);
}

AnimationCurve AnimationCurve::linear(float t0, float v0, float t1, float v1) {
    return AnimationCurve({{t0, v0}, {t1, v1}}, CurveInterpolation::Linear);
}

AnimationCurve AnimationCurve::easeInOut(float t0, float v0, float t1, float v1) {
    // With both slopes zero the blend is 3s² - 2s³: a quarter of the way in time is 0.15625 of the
    // way in value.
    return AnimationCurve({{t0, v0, 0.0f, 0.0f}, {t1, v1, 0.0f, 0.0f}});
}

void AnimationCurve::addKey(Keyframe key) {
    if (!std::isfinite(key.time)) return;
    keys_.insert(std::upper_bound(keys_.begin(), keys_.end(), key, timeBefore), key);
}

float AnimationCurve::startTime() const {
    return keys_.empty() ? 0.0f : keys_.front().time;
}
float AnimationCurve::endTime() const {
    return keys_.empty() ? 0.0f : keys_.back().time;
}

// Slope of the line through the two neighbours: keys (0, 0), (1, 5), (2, 4) give the middle one (4
// - 0) / (2 - 0) = 2, whatever its own value. Neighbours at one time count as flat instead of
// dividing by zero.
float AnimationCurve::smoothSlope(std::size_t i) const {
    if (i == 0 || i + 1 >= keys_.size()) return 0.0f;
    const float dt = keys_[i + 1].time - keys_[i - 1].time;
    return dt > 0 ? (keys_[i + 1].value - keys_[i - 1].value) / dt : 0.0f;
}

float AnimationCurve::inSlope(std::size_t i) const {
    return keys_[i].inTangent ? *keys_[i].inTangent : smoothSlope(i);
}

float AnimationCurve::outSlope(std::size_t i) const {
    return keys_[i].outTangent ? *keys_[i].outTangent : smoothSlope(i);
}

float AnimationCurve::evaluate(float time) const {
    if (keys_.empty()) return 0.0f;
    // NaN would fail both range checks and make the search return end, so it reads as the first
    // value.
    if (std::isnan(time) || time <= keys_.front().time) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;

    // The time now lies strictly inside the curve, so next is neither begin nor end and both
    // indices are valid. Of several keys at one time the last becomes a, so the curve jumps to its
    // value there.
    const auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                       [](float t, const Keyframe& k) { return t < k.time; });
    const std::size_t i1 = static_cast<std::size_t>(next - keys_.begin());
    const std::size_t i0 = i1 - 1;
    const Keyframe& a = keys_[i0];
    const Keyframe& b = keys_[i1];
    const float span = b.time - a.time;
    if (span <= 0) return b.value;
    const float s = (time - a.time) / span;
    if (interpolation_ == CurveInterpolation::Linear) return a.value + (b.value - a.value) * s;

    const float m0 = outSlope(i0);
    const float m1 = inSlope(i1);
    // In the sum below an infinite slope would give infinity or NaN.
    if (std::isinf(m0) || std::isinf(m1)) return a.value;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2 * s3 - 3 * s2 + 1;
    const float h10 = s3 - 2 * s2 + s;
    const float h01 = -2 * s3 + 3 * s2;
    const float h11 = s3 - s2;
    // Slopes are per unit of time while s runs from 0 to 1, hence the factor span. Halfway the
    // four weights are 0.5, 0.125, 0.5 and -0.125.
    return h00 * a.value + h10 * m0 * span + h01 * b.value + h11 * m1 * span;
}

}  // namespace engine
