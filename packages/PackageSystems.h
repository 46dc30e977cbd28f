#pragma once

namespace engine {
class Engine;
}

namespace packages {

// Adds the packages' systems after the engine's (engine::registerEngineSystems first): the
// touch collector reads the on-screen controls in phase 1, after the UI has routed the frame's
// presses, so a car feels a press in the frame it lands. The app and every test world above
// the engine call this.
void registerPackageSystems(engine::Engine& engine);

}  // namespace packages
