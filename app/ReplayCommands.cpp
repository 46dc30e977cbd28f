/*
 * Turns the split words of a recorded line into calls on the runner. Pointer, pad, text, screen
 * and pause events go to its input router, a duration goes to its frame step, and stored values go
 * through storeSet. Word 0 is the command, so arguments start at w[1]. The handlers index and
 * convert without checks, relying on the script's parse having checked shape and range.
 */
#include "app/ReplayCommands.h"

#include <cmath>

#include "app/PlayRunner.h"
#include "app/PlayScript.h"
#include "app/WorldCommands.h"
#include "app/input/InputRouter.h"

namespace app::commands {

namespace {

float number(const std::string& text) {
    return static_cast<float>(*parseNumber(text));
}

engine::PointerAction action(const std::string& word) {
    return word == "down" ? engine::PointerAction::Down
           : word == "up" ? engine::PointerAction::Up
                          : engine::PointerAction::Move;
}

}  // namespace

bool options(PlayRunner&, const Words&, Mismatch&) {
    return true;  // the program read them before the engine was made
}

// Swaps the first word for two, so that key, type and value land where storeSet reads them:
// `stored coins int 5` becomes `store set coins int 5`, with the key at w[2].
bool stored(PlayRunner& r, const Words& w, Mismatch& why) {
    Words set{"store", "set"};
    set.insert(set.end(), w.begin() + 1, w.end());
    return storeSet(r, set, why);
}

bool screen(PlayRunner& r, const Words& w, Mismatch&) {
    r.input().screenSize(static_cast<int>(std::lround(*parseNumber(w[1]))),
                         static_cast<int>(std::lround(*parseNumber(w[2]))));
    return true;
}

bool frame(PlayRunner& r, const Words& w, Mismatch&) {
    r.frame(*parseDuration(w[1]));
    return true;
}

bool mouse(PlayRunner& r, const Words& w, Mismatch&) {
    // Pointer 0 is the mouse; `touch` carries its own id in w[2], which moves its coordinates one
    // word along.
    r.input().pointer(action(w[1]), {number(w[2]), number(w[3])}, 0);
    return true;
}

bool touch(PlayRunner& r, const Words& w, Mismatch&) {
    r.input().pointer(action(w[1]), {number(w[3]), number(w[4])},
                      static_cast<int>(std::lround(*parseNumber(w[2]))));
    return true;
}

bool pad(PlayRunner& r, const Words& w, Mismatch&) {
    const int id = static_cast<int>(std::lround(*parseNumber(w[1])));
    InputRouter& input = r.input();
    if (w[2] == "removed")
        input.padRemoved(id);
    else if (w[2] == "axis")
        input.padAxis(id, w[3], number(w[4]));
    else
        input.padButton(id, w[3], w[4] == "down");
    return true;
}

bool text(PlayRunner& r, const Words& w, Mismatch&) {
    r.input().text(w[1]);
    return true;
}

bool releaseAll(PlayRunner& r, const Words&, Mismatch&) {
    r.input().releaseAll();
    return true;
}

bool application(PlayRunner& r, const Words& w, Mismatch&) {
    r.input().applicationPause(w[1] == "pause");
    return true;
}

}  // namespace app::commands
