#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tween/AnimationCurve.h"
#include "game/rewards/LampPicture.h"

namespace engine {
class AudioClip;
class Engine;
class GameObject;
}  // namespace engine

namespace game {

// What a designer sets for the fortune wheel: prizes by part, the pin sound, the spin's
// length, extra turns and easing, and the lamps' pictures.
class FortuneWheelConfig : public engine::Component {
public:
    std::vector<int> prizes = std::vector<int>(8, 0);
    std::shared_ptr<const engine::AudioClip> tingSound;
    int speedMultiplier = 3;                    // whole extra turns of a spin
    int duration = 5;                           // seconds a spin lasts
    std::array<LampPicture, 2> illuminatiDots;  // unlit, lit
    engine::AnimationCurve animationCurve = engine::AnimationCurve::easeInOut(0, 0, 1, 1);
    engine::Handle<engine::GameObject> Audio;  // its audio source is switched off at start

    ~FortuneWheelConfig() override;

    // The configuration of the loaded scene, found on first use and kept while it lives.
    static FortuneWheelConfig* Instance(engine::Engine& engine);

    void start() override;
    void onDestroy() override;

    // "{0:n0}": thousands grouped as the device's region writes them, no decimals.
    std::string GetValueFormated(int value) const;

private:
    static FortuneWheelConfig* instance_;
};

}  // namespace game
