#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Slider;
class TextLabel;
}  // namespace engine

namespace game {

class SettingBtns;

// The settings panel: music and effects volumes (kept by the sound manager), the graphics
// level and the control scheme (kept in the progress store), and the version line. The main
// menu and the gameplay scene's pause panel each have one.
class SettingPanel : public engine::Component {
public:
    engine::Handle<engine::Slider> musicSlider;
    engine::Handle<engine::TextLabel> musicValue;
    engine::Handle<engine::Slider> soundSlider;
    engine::Handle<engine::TextLabel> soundValue;
    std::vector<engine::Handle<SettingBtns>> graphicBtns;  // index = graphics level
    std::vector<engine::Handle<SettingBtns>> controlBtns;  // index = control scheme
    engine::Handle<engine::TextLabel> txtVersion;          // optional

    void onEnable() override;

    // The sliders' value-changed events.
    void Btn_Music_VolSet();
    void Btn_Sound_VolSet();
    // Each option button passes its own index.
    void Btn_Set_Graphic(int btnIndex);
    void Btn_Set_Conrol(int ControlIndex);

private:
    // Shows `index` as the chosen button of the row. False (and a warning) when the row has no
    // such button.
    bool choose(const std::vector<engine::Handle<SettingBtns>>& row, int index,
                const char* what);
};

}  // namespace game
