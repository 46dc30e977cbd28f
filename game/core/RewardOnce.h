#pragma once

#include <functional>

namespace engine {
class Component;
}

namespace game {

// A reward handler for the ad facade that grants at most once, and only while `owner` lives:
// a service may call back late, twice, or after the screen that asked has gone.
std::function<void()> rewardOnce(engine::Component& owner, std::function<void()> grant);

}  // namespace game
