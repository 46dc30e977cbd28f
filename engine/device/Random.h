#pragma once

#include <cstdint>

namespace engine {

// The game's random source: a PCG32 generator, so a seed gives the same draws on every machine
// and standard library (the std distributions are not portable).
class Random {
public:
    static constexpr std::uint64_t DefaultSeed = 0x853c49e6748fea9bULL;
    static constexpr std::uint64_t DefaultStream = 0xda3e39cb94b95bdbULL;

    // Generators with the same seed but different streams give unrelated sequences.
    explicit Random(std::uint64_t seed = DefaultSeed, std::uint64_t stream = DefaultStream) {
        reseed(seed, stream);
    }
    void reseed(std::uint64_t seed, std::uint64_t stream = DefaultStream);
    // A generator on this one's seed and another stream, however far this one has drawn: a
    // part whose draws depend on what it sees (traffic out of view) takes its own, so that the
    // game's draws stay the same at every screen size.
    Random sibling(std::uint64_t stream) const { return Random(seed_, stream); }

    std::uint32_t nextUint();
    // Uniform in [min, max); min when max <= min.
    int range(int min, int max);
    // Uniform in [min, max], both ends included; either order; min when a bound is NaN.
    float range(float min, float max);
    // Uniform in [0, 1], both ends included.
    float value();

private:
    std::uint64_t seed_ = DefaultSeed;
    std::uint64_t state_ = 0;
    std::uint64_t increment_ = 0;
};

}  // namespace engine
