#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class GameObject;
class TextLabel;
}  // namespace engine

namespace game {

// The script of a result panel: draws a level reward and a time reward, reveals them one after
// the other and then their total with the panel's buttons, all on real time (the game runs at
// 0.05 behind it), and credits the total when the panel closes, however it closes.
class WinLosePanel : public engine::Component {
public:
    std::vector<engine::Handle<engine::GameObject>> animImages;  // level, time, total
    std::vector<engine::Handle<engine::GameObject>> otherBtn;
    float imageAnimtime = 0.4f;
    float animTime = 0.8f;
    int lvlMinReward = 100;
    int lvlMaxReward = 200;
    int timeMinReward = 50;
    int timeMaxReward = 100;
    engine::Handle<engine::TextLabel> txt_lvlReward;
    engine::Handle<engine::TextLabel> txt_timeReward;
    engine::Handle<engine::TextLabel> txt_tottalReward;
    int totalReward = 0;

    static constexpr int FiveTimes = 5;

    void onEnable() override;
    void onDisable() override;

    engine::Routine TextAnim();
    void ImageAnim(engine::GameObject* uiObject, const engine::Handle<engine::TextLabel>& textLabel,
                   int endValue, std::function<void()> callBack = {});

    void Btn_RestartMission();
    void Btn_5x_Coins();
    void Btn_Nothanks();

    // A reward from min up to but excluding max; min when max is not above it.
    int drawReward(int min, int max);

private:
    void backToFreeRoam();

    // Grows with every opening: a five-times answer pays only the opening that asked for it.
    int opening_ = 0;
    bool drawn_ = false;  // this opening drew a reward not yet credited
};

}  // namespace game
