#include "engine/device/Random.h"

#include <cmath>

namespace engine {

// The reference PCG32 seeding (pcg32_srandom_r), so its published outputs check this one.
void Random::reseed(std::uint64_t seed, std::uint64_t stream) {
    seed_ = seed;
    increment_ = (stream << 1u) | 1u;
    state_ = 0;
    nextUint();
    state_ += seed;
    nextUint();
}

std::uint32_t Random::nextUint() {
    const std::uint64_t old = state_;
    state_ = old * 6364136223846793005ULL + increment_;
    const auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rot = static_cast<std::uint32_t>(old >> 59u);
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

int Random::range(int min, int max) {
    if (max <= min) return min;
    const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(max) - min);
    // Lemire's multiply-and-reject: unbiased without a division on most draws.
    std::uint64_t m = static_cast<std::uint64_t>(nextUint()) * span;
    auto low = static_cast<std::uint32_t>(m);
    if (low < span) {
        const std::uint32_t threshold = (0u - span) % span;
        while (low < threshold) {
            m = static_cast<std::uint64_t>(nextUint()) * span;
            low = static_cast<std::uint32_t>(m);
        }
    }
    return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(m >> 32));
}

float Random::value() {
    return static_cast<float>(static_cast<double>(nextUint() >> 8) / 16777215.0);
}

float Random::range(float min, float max) {
    if (std::isnan(min) || std::isnan(max)) return min;
    const double lo = min < max ? min : max;
    const double hi = min < max ? max : min;
    // In double so that the span of two huge floats does not overflow.
    const double r =
        static_cast<double>(min) + (static_cast<double>(max) - static_cast<double>(min)) * value();
    return static_cast<float>(r < lo ? lo : (r > hi ? hi : r));
}

}  // namespace engine
