/*
 * Turns a sound effect's enum value into text through a table indexed by that value.
 */
#include "game/core/SoundName.h"

#include <array>
#include <string_view>

namespace game {

namespace {

// Entries must keep the order of SoundName's values: 6 picks "Coins_Collect".
constexpr std::array<std::string_view, SoundNameCount> Names{
    "Button_Click", "Button_Back",   "Unlock_Item", "Enough_Coins", "Win",
    "Fail",         "Coins_Collect", "Counting",    "Go",
};

}  // namespace

std::string soundNameText(SoundName name) {
    const auto i = static_cast<std::int32_t>(name);
    if (i >= 0 && i < SoundNameCount) return std::string(Names[static_cast<std::size_t>(i)]);
    return std::to_string(i);
}

}  // namespace game
