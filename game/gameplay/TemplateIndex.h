#pragma once

#include "engine/core/Component.h"

namespace game {

// Which entry of its template table (cars, characters, dogs) an object was made from, so a play
// script can check what spawned: `expect value //Car template == 2`.
class TemplateIndex : public engine::Component {
public:
    int index = 0;

    void publishReadings(engine::Readings& readings) const override;
};

}  // namespace game
