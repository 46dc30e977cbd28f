/*
 * Sums frame times and, past the limit, zeroes the sum before switching its own object off.
 */
#include "game/gameplay/AutoOff.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace game {

void AutoOff::update() {
    time += engine().time().deltaTime();
    if (time > ShownSeconds) {
        time = 0;
        gameObject().setActive(false);
    }
}

}  // namespace game
