#pragma once

#include "app/PlayCommand.h"

// The play-script commands that run frames or act as the player: wait, frames, until, press,
// pointer, key, hold, slider, type.
namespace app::commands {

bool wait(PlayRunner& r, const Words& w, Mismatch& why);
bool frames(PlayRunner& r, const Words& w, Mismatch& why);
bool until(PlayRunner& r, const Words& w, Mismatch& why);
bool press(PlayRunner& r, const Words& w, Mismatch& why);
bool pointer(PlayRunner& r, const Words& w, Mismatch& why);
bool key(PlayRunner& r, const Words& w, Mismatch& why);
bool hold(PlayRunner& r, const Words& w, Mismatch& why);
bool slider(PlayRunner& r, const Words& w, Mismatch& why);
bool type(PlayRunner& r, const Words& w, Mismatch& why);

// Default limit of `until`, in seconds.
inline constexpr double UntilSeconds = 10;

}  // namespace app::commands
