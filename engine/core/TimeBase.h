#pragma once

namespace engine {

// What a wait or a delayed call counts: game time, which the global time scale slows or stops,
// or real time, which a paused screen's count-down needs.
enum class TimeBase : unsigned char { Game, Real };

}  // namespace engine
