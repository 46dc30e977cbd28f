#pragma once

namespace engine {
class GameObject;
}

namespace scenes {

// The in-car radio on the driving screen: a radio button beside reset that opens and closes
// the radio panel, whose arrows step through three stations and the off position.
void buildRadio(engine::GameObject& driving);

}  // namespace scenes
