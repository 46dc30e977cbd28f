#pragma once

namespace engine {

class Engine;

// Gives an engine its systems, in the order they take part in the frame. The app and every
// test world call this once, before the first scene; `T::of` then finds them and never makes
// one.
void registerEngineSystems(Engine& engine);

}  // namespace engine
