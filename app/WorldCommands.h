#pragma once

#include "app/PlayCommand.h"

// The play-script commands that set up or show the world: store, clock, teleport, dump, echo,
// screenshot.
namespace app::commands {

bool storeSet(PlayRunner& r, const Words& w, Mismatch& why);
bool storeDelete(PlayRunner& r, const Words& w, Mismatch& why);
bool clockSet(PlayRunner& r, const Words& w, Mismatch& why);
bool clockAdvance(PlayRunner& r, const Words& w, Mismatch& why);
bool teleport(PlayRunner& r, const Words& w, Mismatch& why);
bool dump(PlayRunner& r, const Words& w, Mismatch& why);
bool echo(PlayRunner& r, const Words& w, Mismatch& why);
bool screenshot(PlayRunner& r, const Words& w, Mismatch& why);

}  // namespace app::commands
