#pragma once

#include <string>

namespace game {

// One part of the spin wheel: its coins and picture.
struct SpinWheelData {
    int rewardCount = 0;
    std::string rewardImage;
};

}  // namespace game
