#pragma once

#include <initializer_list>
#include <optional>
#include <vector>

namespace engine {

// A point of an AnimationCurve. Tangents are slopes (value per unit of time) entering and
// leaving the key: left empty, they are worked out from the neighbours (flat at the two ends);
// an infinite tangent holds the value until the next key.
struct Keyframe {
    float time = 0;
    float value = 0;
    std::optional<float> inTangent = std::nullopt;
    std::optional<float> outTangent = std::nullopt;
};

enum class CurveInterpolation { Hermite, Linear };

// A curve through keyframes, as an editor would draw it: cubic Hermite between keys (or
// straight lines), held flat before the first key and after the last.
class AnimationCurve {
public:
    AnimationCurve() = default;
    AnimationCurve(std::initializer_list<Keyframe> keys,
                   CurveInterpolation interpolation = CurveInterpolation::Hermite);
    explicit AnimationCurve(std::vector<Keyframe> keys,
                            CurveInterpolation interpolation = CurveInterpolation::Hermite);

    // A straight line, and an S-curve with flat ends, from (t0, v0) to (t1, v1).
    static AnimationCurve linear(float t0, float v0, float t1, float v1);
    static AnimationCurve easeInOut(float t0, float v0, float t1, float v1);

    // Keeps the keys in time order; a key at the time of another goes after it.
    void addKey(Keyframe key);
    const std::vector<Keyframe>& keys() const { return keys_; }
    bool empty() const { return keys_.empty(); }
    // Time of the first and of the last key (0 for an empty curve).
    float startTime() const;
    float endTime() const;

    CurveInterpolation interpolation() const { return interpolation_; }
    void setInterpolation(CurveInterpolation mode) { interpolation_ = mode; }

    // 0 for an empty curve.
    float evaluate(float time) const;

private:
    float inSlope(std::size_t i) const;
    float outSlope(std::size_t i) const;
    float smoothSlope(std::size_t i) const;

    std::vector<Keyframe> keys_;
    CurveInterpolation interpolation_ = CurveInterpolation::Hermite;
};

}  // namespace engine
