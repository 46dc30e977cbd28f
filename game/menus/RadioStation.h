#pragma once

#include "engine/core/Component.h"

namespace game {

// On a radio station's object, beside its looping AudioSource: the station plays each time it
// is shown, its loop made the first time (so a visit that never turns the radio on pays
// nothing for it). While it plays, the game's own music waits, so the two never sound
// together; when the station goes (another chosen, the radio off, the car left) the music goes
// on where it was.
class RadioStation : public engine::Component {
public:
    int station = 0;  // which of the synthesised stations

    void onEnable() override;
    // Every frame, not only when shown: the game may switch its music on while a station plays
    // (getting into a car starts the driving music).
    void update() override;
    void onDisable() override;
};

}  // namespace game
