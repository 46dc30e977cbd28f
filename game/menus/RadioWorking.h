#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

namespace game {

// The in-car radio panel: three stations and an off position, chosen with left and right
// buttons. A station is a scene object, active while it is chosen; the panel lights a red left
// arrow at the first station, and a red right arrow, a red radio and an off text at the off
// position.
class RadioWorking : public engine::Component {
public:
    // The position past the stations; NextSong goes no further.
    static constexpr int OffPosition = 3;

    // Scene values.
    engine::Handle<engine::GameObject> RadioBG;
    std::vector<engine::Handle<engine::GameObject>> Tracks;  // the stations, three
    engine::Handle<engine::GameObject> OffText;
    engine::Handle<engine::GameObject> RedRadio;
    engine::Handle<engine::GameObject> RedLeft;
    engine::Handle<engine::GameObject> RedRight;
    int RadioCounter = 0;  // 0..2 a station, 3 the off position

    // A scene's starting position outside 0..3 is held to it.
    void awake() override;

    void RadioOn();
    void RadioOff();
    void NextSong();
    void PrevSong();

    // The driving screen's radio button: on when the panel is hidden, off when it shows.
    void Toggle();

private:
    void showPosition();
};

}  // namespace game
