#pragma once

#include <cstdint>
#include <string>

namespace game {

// The game's short sound effects. The values are fixed: scene lists and callers refer to them.
enum class SoundName : std::int32_t {
    Button_Click = 0,
    Button_Back = 1,
    Unlock_Item = 2,
    Enough_Coins = 3,
    Win = 4,
    Fail = 5,
    Coins_Collect = 6,
    Counting = 7,
    Go = 8,
};

inline constexpr int SoundNameCount = 9;

// The member's name ("Coins_Collect"), or its number for a value outside the list.
std::string soundNameText(SoundName name);

}  // namespace game
