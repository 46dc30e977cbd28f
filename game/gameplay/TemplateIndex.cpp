#include "game/gameplay/TemplateIndex.h"

#include "engine/core/Readings.h"

namespace game {

// Adds the index under the name "template" for scripts to read.
void TemplateIndex::publishReadings(engine::Readings& readings) const {
    readings.add("template", index);
}

}  // namespace game
