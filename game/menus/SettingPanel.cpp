/*
 * Fills the panel from the sound manager and the progress store when it is shown, and sends
 * changes back as the player makes them. Option presses pass through choose(), which lights the
 * button and reports whether it exists; the store is written only after a true result, so an index
 * without a button is never saved. Volumes go straight from the slider to the sound manager.
 */
#include "game/menus/SettingPanel.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "engine/text/Format.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"
#include "game/core/ConstantValues.h"
#include "game/core/SoundManager.h"
#include "game/menus/SettingBtns.h"

namespace game {

namespace {

void showPercent(const engine::Handle<engine::Slider>& slider,
                 const engine::Handle<engine::TextLabel>& label) {
    if (!slider || !label) return;
    // The slider's fraction becomes a whole percentage: 0.75 is shown as 75.
    label->setText(std::to_string(engine::Format::roundToEven(slider->value() * 100.0)));
}

}  // namespace

void SettingPanel::onEnable() {
    if (SoundManager* sm = SoundManager::instance) {
        if (musicSlider) sm->Music_Get_Vol(*musicSlider);
        if (soundSlider) sm->Sound_VolGet(*soundSlider);
    }
    // The labels read the sliders, so they are filled only after the sound manager has been handed
    // them.
    showPercent(musicSlider, musicValue);
    showPercent(soundSlider, soundValue);

    // A stored index with no button (a store from another version) shows the first button
    // and stays as it is, so going back to that version loses nothing.
    const int graphic = ConstantValues::graphicCurrent();
    if (choose(graphicBtns, graphic, "graphics level")) ConstantValues::GraphicSet(graphic);
    else choose(graphicBtns, 0, "graphics level");
    const int control = ConstantValues::ControlIndex();
    if (choose(controlBtns, control, "control scheme")) ConstantValues::SetControlIndex(control);
    else choose(controlBtns, 0, "control scheme");

    if (txtVersion) txtVersion->setText("Version : " + engine().device().version());
}

void SettingPanel::Btn_Music_VolSet() {
    if (!musicSlider) return;
    if (SoundManager* sm = SoundManager::instance) sm->Music_Set_Vol(musicSlider->value());
    // Runs even without a sound manager, so the label still follows the slider.
    showPercent(musicSlider, musicValue);
}

void SettingPanel::Btn_Sound_VolSet() {
    if (!soundSlider) return;
    if (SoundManager* sm = SoundManager::instance) sm->Sound_VolSet(soundSlider->value());
    showPercent(soundSlider, soundValue);
}

void SettingPanel::Btn_Set_Graphic(int btnIndex) {
    if (choose(graphicBtns, btnIndex, "graphics level")) ConstantValues::GraphicSet(btnIndex);
}

void SettingPanel::Btn_Set_Conrol(int ControlIndex) {
    if (choose(controlBtns, ControlIndex, "control scheme"))
        ConstantValues::SetControlIndex(ControlIndex);
}

bool SettingPanel::choose(const std::vector<engine::Handle<SettingBtns>>& row, int index,
                          const char* what) {
    // Checked before any button is touched, so a refused index leaves the row as it was. An empty
    // row refuses index 0 too.
    if (index < 0 || index >= static_cast<int>(row.size())) {
        engine().log().warning("SettingPanel: no button for " + std::string(what) + " " +
                               std::to_string(index) + "; showing the first");
        return false;
    }
    // All buttons are cleared before one is lit, so only one looks chosen. An unset handle is
    // skipped, yet its index still counts as present.
    for (const auto& b : row)
        if (b) b->show(false);
    if (row[static_cast<std::size_t>(index)]) row[static_cast<std::size_t>(index)]->show(true);
    return true;
}

}  // namespace game
