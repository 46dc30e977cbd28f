#pragma once

#include "app/PlayCommand.h"

// The play-script checks: `expect ...`.
namespace app::commands {

bool expectActive(PlayRunner& r, const Words& w, Mismatch& why);
bool expectText(PlayRunner& r, const Words& w, Mismatch& why);
bool expectInteractable(PlayRunner& r, const Words& w, Mismatch& why);
bool expectStore(PlayRunner& r, const Words& w, Mismatch& why);
bool expectScene(PlayRunner& r, const Words& w, Mismatch& why);
bool expectTimescale(PlayRunner& r, const Words& w, Mismatch& why);
bool expectLog(PlayRunner& r, const Words& w, Mismatch& why);

}  // namespace app::commands
