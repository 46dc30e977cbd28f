#pragma once

#include "engine/core/Component.h"

namespace game {

// On a radio station's object: while the station plays, the game's own music waits, so the two
// never sound together; when the station goes (another chosen, the radio off, the car left)
// the music goes on where it was.
class RadioStation : public engine::Component {
public:
    // Every frame, not only when shown: the game may switch its music on while a station plays
    // (getting into a car starts the driving music).
    void update() override;
    void onDisable() override;
};

}  // namespace game
