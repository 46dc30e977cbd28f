#pragma once

#include "app/PlayCommand.h"

// The play-script commands a recording is made of: the run's options and store, the screen,
// each raw input as the window took it (keys are `key`), and each frame with its duration.
namespace app::commands {

bool options(PlayRunner& r, const Words& w, Mismatch& why);
bool stored(PlayRunner& r, const Words& w, Mismatch& why);
bool screen(PlayRunner& r, const Words& w, Mismatch& why);
bool frame(PlayRunner& r, const Words& w, Mismatch& why);
bool mouse(PlayRunner& r, const Words& w, Mismatch& why);
bool touch(PlayRunner& r, const Words& w, Mismatch& why);
bool pad(PlayRunner& r, const Words& w, Mismatch& why);
bool text(PlayRunner& r, const Words& w, Mismatch& why);
bool releaseAll(PlayRunner& r, const Words& w, Mismatch& why);
bool application(PlayRunner& r, const Words& w, Mismatch& why);

}  // namespace app::commands
