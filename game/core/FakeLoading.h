#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class Image;
class TextLabel;
}  // namespace engine

namespace game {

// A transition overlay between panels of one scene: the caller sets `panelActive` and shows
// the overlay; the bar fills at `loadingSpeed` per second, then the overlay reveals the panel
// and hides itself.
class FakeLoading : public engine::Component {
public:
    engine::Handle<engine::Image> loadingBar;
    engine::Handle<engine::TextLabel> loadingText;
    float loadingSpeed = 1;  // fill per second
    engine::Handle<engine::GameObject> panelActive;
    engine::Handle<engine::Image> loadingBg;
    std::vector<std::string> spritesBg;
    float currentFill = 0;

    void onEnable() override;
    void update() override;
};

}  // namespace game
