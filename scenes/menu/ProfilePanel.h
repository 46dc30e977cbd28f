#pragma once

namespace engine {
class GameObject;
}

namespace scenes {

// The profile page of the settings card: a PROFILE button beside the card's close button opens
// a pop-up with the player's name and age fields, each echoing what was typed.
void buildProfilePanel(engine::GameObject& settingsCard);

}  // namespace scenes
