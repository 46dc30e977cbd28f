#pragma once

#include <string_view>

namespace game {

// What the screens' own event forwarders (GamePlay::Send_Event, SpinWheel::SendEvent,
// MainMenu::_Event) do: hand the message to the ad facade as an analytics event, or drop it
// when there is no facade (a scene started on its own).
class EventForwarder {
public:
    EventForwarder() = delete;
    static void Send_Event(std::string_view msg);
};

}  // namespace game
