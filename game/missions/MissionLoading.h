#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tween/TweenHandle.h"

namespace engine {
class Image;
class TextLabel;
}  // namespace engine

namespace game {

// The mission's loading panel: freezes the game, fills its bar on real time over a random
// background, then starts the count-in and hides itself.
class MissionLoading : public engine::Component {
public:
    engine::Handle<engine::Image> fillImage;
    engine::Handle<engine::TextLabel> txtLoading;
    float fillTime = 2;
    engine::Handle<engine::Image> loadingBg;
    std::vector<std::string> bgSprites;

    void onEnable() override;
    void onDisable() override;

    void FillImage();

    // "12%": the fill as a whole percentage, halves to even.
    static std::string PercentText(float fill);

private:
    engine::TweenHandle fill_;
};

}  // namespace game
