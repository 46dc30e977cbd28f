#pragma once

#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/tween/AnimationCurve.h"

namespace engine {
class Button;
class GameObject;
class TextLabel;
}  // namespace engine

namespace game {

class TimerForSpin;

// A prize wheel with a coin count of its own. The random draw picks the part, and that part's
// prize is paid: what the pointer touches last only shows the passing prize. A win goes into
// the game's coins; the double-coin offer then adds it once more to the wheel's count and to
// the garage's Bucks.
class FortuneWheel : public engine::Component {
public:
    static FortuneWheel* instance;
    static constexpr float CounterSeconds = 1.5f;
    static constexpr float ParticleSeconds = 2.5f;
    static constexpr float PopupSeconds = 2;

    // From the wheel's configuration: prizes by part, whole extra turns, spin length.
    std::vector<int> prizes;
    int speedMultiplier = 3;
    int duration = 5;
    engine::AnimationCurve animationCurve = engine::AnimationCurve::easeInOut(0, 0, 1, 1);

    engine::Handle<engine::Button> spinButton;
    engine::Handle<engine::TextLabel> coinsText;
    engine::Handle<engine::TextLabel> selectedText;
    engine::Handle<TimerForSpin> timer4Spin;
    engine::Handle<engine::GameObject> wheelToRotate;
    engine::Handle<engine::GameObject> winParticles;
    engine::Handle<engine::GameObject> bgcirle;
    engine::Handle<engine::GameObject> arrow;
    engine::Handle<engine::GameObject> HandAnim;
    engine::Handle<engine::GameObject> obj;  // the double-coin pop-up
    int cost = 0;
    bool spinning = false;
    float anglePerReward = 0;

    ~FortuneWheel() override;

    void awake() override;
    void onDisable() override;
    void onDestroy() override;
    void onApplicationPause(bool paused) override;
    void onApplicationQuit() override;

    int Coins() const { return _coins; }
    void setCoins(int coins);
    int SelectedReward() const { return _selectReward; }
    void setSelectedReward(int index);
    int rewardCount() const { return static_cast<int>(prizes.size()); }
    bool canSpin() const { return !prizes.empty(); }

    void StartSpin();
    engine::Routine RotateWheel(float time, float maxAngle);
    void GivePrize();
    void doubleCoin();
    void backbtn();

    // The prize the double-coin button would pay now; none once paid or before a win is given.
    std::optional<int> doublePrize() const { return doubleOffer_; }

private:
    engine::Routine CoinCounter(int from, int to);
    engine::Routine ParticlePause();
    engine::Routine PopupPause();
    void stopped();  // the wheel came to rest: the game's coins are paid
    void saveCoins();
    std::string formatted(int value) const;

    int _coins = 0;
    int _selectReward = 0;
    int drawn_ = 0;                  // the part the current spin's draw chose
    bool stopPaid_ = false;          // the current spin's stop has paid the game's coins
    std::optional<int> award_;       // added to the wheel's count by the next GivePrize
    bool awardFromSpin_ = false;     // that award opens the double-coin offer
    std::optional<int> doubleOffer_;
};

}  // namespace game
