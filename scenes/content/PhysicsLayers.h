#pragma once

namespace engine {
class Physics3D;
}

namespace scenes {

// The physics layers of the game's scenes and which of them meet.
class PhysicsLayers {
public:
    static constexpr int Default = 0;    // props
    static constexpr int Buildings = 1;  // buildings and walls: what the chase camera keeps out of
    static constexpr int Water = 4;
    static constexpr int Ground = 8;  // roads, pavements, ramps, quays
    static constexpr int PlayerCar = 9;
    static constexpr int CarGate = 10;  // the side volumes of the driven car
    static constexpr int Player = 11;
    static constexpr int ParkedCar = 12;
    static constexpr int Traffic = 13;
    static constexpr int Dog = 14;
    static constexpr int Pickups = 15;  // coins and stunt-camera volumes: nothing a door hits

    // The side volumes look for what would block a door: not the ground under them, not their
    // own car, nor the character and dog (hidden while driving anyway), nor a coin or a
    // stunt-camera volume. The dog moves itself and should not shove the character or the cars.
    static void apply(engine::Physics3D& physics);
};

}  // namespace scenes
