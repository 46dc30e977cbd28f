#pragma once

#include <cstdint>

namespace engine {

// Names a tween or a sequence of a TweenManager. A handle never dangles: once its tween has
// completed or been killed, the manager reads it as dead, even after the slot is reused.
class TweenHandle {
public:
    constexpr TweenHandle() = default;

    // True for a handle that never named anything.
    constexpr bool empty() const { return generation_ == 0; }
    void reset() { *this = TweenHandle{}; }
    friend constexpr bool operator==(const TweenHandle&, const TweenHandle&) = default;

private:
    friend class TweenManager;
    friend struct TweenRecord;
    constexpr TweenHandle(std::uint32_t index, std::uint32_t generation)
        : index_(index), generation_(generation) {}

    std::uint32_t index_ = 0;
    std::uint32_t generation_ = 0;
};

}  // namespace engine
