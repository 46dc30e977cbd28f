#pragma once

namespace engine {
class Engine;
}

namespace scenes {

// What a debug build (`--debug`) lays over every scene: the frame-rate label, shown and hidden
// with F3. Kept across scene loads.
void buildDeveloperOverlay(engine::Engine& engine);

}  // namespace scenes
