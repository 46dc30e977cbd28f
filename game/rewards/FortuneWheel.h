#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/rewards/LampPicture.h"

namespace engine {
class AudioSource;
class Button;
class Engine;
class GameObject;
class TextLabel;
}  // namespace engine

namespace game {

class DotLight;
class FortuneWheelConfig;
class TimerForSpin;
class WheelPart;

// A prize wheel with a coin count of its own, set up by the scene's FortuneWheelConfig. The
// random draw picks the part, and that part's prize is paid: what the pointer touches last only
// shows the passing prize. A win goes into the game's coins; the double-coin offer then adds it
// once more to the wheel's count and to the garage's Bucks. A ring of lamps blinks and runs
// while the wheel stands and chases round while it spins.
class FortuneWheel : public engine::Component {
public:
    static FortuneWheel* instance;
    static constexpr float CounterSeconds = 1.5f;
    static constexpr float ParticleSeconds = 2.5f;
    static constexpr float PopupSeconds = 2;
    static constexpr int Voices = 5;
    // The ring leaves this many lamp slots empty after its first seven lamps.
    static constexpr int RingGap = 7;

    engine::Handle<engine::Button> spinButton;
    engine::Handle<engine::TextLabel> coinsText;
    engine::Handle<engine::TextLabel> selectedText;
    engine::Handle<TimerForSpin> timer4Spin;
    engine::Handle<engine::GameObject> wheelToRotate;
    engine::Handle<engine::GameObject> wheelPartsParent;
    engine::Handle<engine::GameObject> lightsParent;
    engine::Handle<engine::GameObject> winParticles;
    engine::Handle<engine::GameObject> bgcirle;
    engine::Handle<engine::GameObject> arrow;
    engine::Handle<engine::GameObject> HandAnim;
    engine::Handle<engine::GameObject> obj;        // the double-coin pop-up
    engine::Handle<engine::TextLabel> doubleText;  // the pop-up's text, naming the win it doubles
    int count = 0;                                 // blink steps since the last running light
    int cost = 0;
    bool spinning = false;
    float anglePerReward = 0;
    float anglePerLight = 0;
    std::vector<engine::Handle<engine::AudioSource>> audSource;
    std::vector<engine::Handle<WheelPart>> wheelParts;
    std::vector<engine::Handle<DotLight>> lightObjs;
    std::array<LampPicture, 2> dots;  // unlit, lit

    ~FortuneWheel() override;

    // The wheel of the loaded scene, found on first use.
    static FortuneWheel* Instance(engine::Engine& engine);

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    void onApplicationPause(bool paused) override;
    void onApplicationQuit() override;

    int Coins() const { return _coins; }
    void setCoins(int coins);
    int SelectedReward() const { return _selectReward; }
    void setSelectedReward(int index);
    std::span<const int> prizes() const;
    int rewardCount() const { return static_cast<int>(prizes().size()); }
    int lightCount() const { return static_cast<int>(lightObjs.size()); }
    // A part index drawn over exactly the prizes there are, so each is as likely.
    int targetToStopOn() const;
    bool canSpin() const { return !prizes().empty(); }

    void StartSpin();
    engine::Routine RotateWheel(float time, float maxAngle);
    void AnimateWheel(bool playAnim);
    void GivePrize();
    void doubleCoin();
    void PlayHitClip();
    void backbtn();
    void watch2X() {}
    void spinbtnsound() {}
    void Exitbtnsound() {}

    // The double-coin button: the offer pays only through a rewarded request of the ad facade,
    // and only the offer that asked.
    void Btn_DoubleCoin();
    // Declines the double-coin offer.
    void Btn_NoDouble();

    // The prize the double-coin button would pay now; none once paid or before a win is given.
    std::optional<int> doublePrize() const { return doubleOffer_; }

private:
    FortuneWheelConfig* config() const;
    void layOut();
    engine::Routine StandingLights();
    engine::Routine SpinningChaser(int from);
    void light(int lamp, bool lit);
    engine::Routine CoinCounter(int from, int to);
    engine::Routine ParticlePause();
    engine::Routine PopupPause();
    // The wheel came to rest: the game's coins are paid. Gives the prize paid.
    int stopped();
    // The pending award goes into the wheel's count; a spin's award opens the double-coin
    // offer, its pop-up shown when `showOffer`.
    void settle(bool showOffer = true);
    void saveCoins();
    std::string formatted(int value) const;

    int _coins = 0;
    int _selectReward = 0;
    int drawn_ = 0;               // the part the current spin's draw chose
    bool inFlight_ = false;       // a spin has started and not yet paid the game's coins
    std::optional<int> award_;    // added to the wheel's count by the next GivePrize
    bool awardFromSpin_ = false;  // that award opens the double-coin offer
    std::optional<int> doubleOffer_;
    int offers_ = 0;  // counts double-coin offers, so an answer to an old one pays nothing
};

}  // namespace game
