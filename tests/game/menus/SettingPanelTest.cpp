/*
 * Opens a settings panel over a real settings store and checks that sliders, labels, option
 * buttons and stored values agree. build() assembles the scene with the panel hidden, a test may
 * then prepare the store or the device, and open() shows the panel so that it reads them. After
 * that, changes run from a slider or button through the panel to the store, and for volumes to the
 * sound manager's sources.
 */
#include "game/menus/SettingPanel.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/device/Device.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"
#include "game/core/ConstantValues.h"
#include "game/core/SoundManager.h"
#include "game/menus/SettingBtns.h"
#include "tests/support/TestWorld.h"

namespace game {
namespace {

// A settings panel beside a sound manager, hidden until open() as in the menu.
class SettingPanelTest : public ::testing::Test {
protected:
    // Call once per test, before open(). With false there is no sound manager, and manager, music
    // and effects stay null.
    void build(bool withSoundManager = true) {
        engine::Engine& e = w.engine();
        e.beginConstruction();
        if (withSoundManager) {
            engine::GameObject& sm = w.object("SoundManager");
            music = &w.object("Music", &sm).addComponent<engine::AudioSource>();
            effects = &w.object("Effects", &sm).addComponent<engine::AudioSource>();
            manager = &sm.addComponent<SoundManager>();
            manager->musicSource = music;
            manager->soundSource = effects;
            manager->mainMenuMusic = engine::AudioClip::silent("menu", 10);
        }
        engine::GameObject& o = w.object("panel_Setting");
        // Hidden before the component is added, so the panel first becomes active in open(), after
        // the test has made its preparations.
        o.setActive(false);
        panel = &o.addComponent<SettingPanel>();
        auto slider = [&](const char* name, float sceneValue) {
            engine::Slider& s = w.object(name, &o).addComponent<engine::Slider>();
            s.setValue(sceneValue);
            return &s;
        };
        // The scene values 0.2 and 0.3 differ from the default volumes 0.5 and 1, so the labels
        // tell which of the two the panel used: 20 and 30, or 50 and 100.
        musicSlider = slider("Music", 0.2f);
        soundSlider = slider("Sound", 0.3f);
        panel->musicSlider = musicSlider;
        panel->soundSlider = soundSlider;
        panel->musicValue = &w.object("MusicValue", &o).addComponent<engine::TextLabel>();
        panel->soundValue = &w.object("SoundValue", &o).addComponent<engine::TextLabel>();
        panel->txtVersion = &w.object("Version", &o).addComponent<engine::TextLabel>();
        // The music slider is wired to its handler here, so moving it is enough. The sound slider
        // is not, so a test must call Btn_Sound_VolSet() after moving it.
        musicSlider->onValueChanged.add([this](float) { panel->Btn_Music_VolSet(); });
        // Adds n buttons to a row, each with a chosen and an unchosen look. A button's place in
        // the list is the index the panel's set methods take.
        auto row = [&](const char* name, int n, std::vector<engine::Handle<SettingBtns>>& out) {
            for (int i = 0; i < n; ++i) {
                engine::GameObject& b = w.object(name + std::to_string(i), &o);
                SettingBtns& btn = b.addComponent<SettingBtns>();
                btn.selected = &w.object("selected", &b);
                btn.unSelected = &w.object("unSelected", &b);
                out.emplace_back(&btn);
            }
        };
        row("Graphic", 3, panel->graphicBtns);
        row("Control", 4, panel->controlBtns);
        e.endConstruction();
        w.frame();
    }
    // The frame after showing lets the panel finish starting before anything is read.
    void open() {
        panel->gameObject().setActive(true);
        w.frame();
    }
    // Which buttons of a row show their chosen look.
    static std::string chosen(const std::vector<engine::Handle<SettingBtns>>& row) {
        // Gives one digit per button in row order, so "010" means the second of three is chosen.
        // The two looks of a button must differ, or a button showing both or neither would pass as
        // a plain 1 or 0.
        std::string s;
        for (const auto& b : row) {
            EXPECT_NE(b->selected->activeSelf(), b->unSelected->activeSelf());
            s += b->selected->activeSelf() ? '1' : '0';
        }
        return s;
    }

    testing_support::TestWorld w;
    SoundManager* manager = nullptr;
    engine::AudioSource* music = nullptr;
    engine::AudioSource* effects = nullptr;
    SettingPanel* panel = nullptr;
    engine::Slider* musicSlider = nullptr;
    engine::Slider* soundSlider = nullptr;
};

TEST_F(SettingPanelTest, AnEmptyStoreShowsTheDefaultVolumesAndTheFirstOptions) {
    build();
    // Set between build() and open(), since the version label is filled when the panel opens.
    w.engine().device().setVersion("1.4.2");
    open();
    EXPECT_EQ(panel->musicValue->text(), "50");
    EXPECT_EQ(panel->soundValue->text(), "100");
    EXPECT_EQ(chosen(panel->graphicBtns), "100");
    EXPECT_EQ(chosen(panel->controlBtns), "1000");
    EXPECT_EQ(panel->txtVersion->text(), "Version : 1.4.2");
}

TEST_F(SettingPanelTest, MovingASliderStoresTheVolumeAndShowsItsRoundedPercent) {
    build();
    open();
    // 0.334 is 33.4 percent and shows as 33, while the store and the audio source get the
    // unrounded value.
    musicSlider->setValue(0.334f);
    EXPECT_EQ(panel->musicValue->text(), "33");
    EXPECT_FLOAT_EQ(w.engine().store().getFloat("Music_Vol"), 0.334f);
    EXPECT_FLOAT_EQ(music->volume(), 0.334f);
    soundSlider->setValue(0.125f);
    panel->Btn_Sound_VolSet();
    EXPECT_EQ(panel->soundValue->text(), "12");  // 12.5 to the even neighbour
    EXPECT_FLOAT_EQ(w.engine().store().getFloat("Sound_Vol"), 0.125f);
}

TEST_F(SettingPanelTest, WithoutASoundManagerTheSlidersKeepTheirSceneValues) {
    build(false);
    open();
    EXPECT_EQ(panel->musicValue->text(), "20");
    EXPECT_EQ(panel->soundValue->text(), "30");
    // Opening must not write the scene's 0.2 into the store, where it would later pass for a
    // volume the player chose.
    EXPECT_FALSE(w.engine().store().hasKey("Music_Vol"));
}

TEST_F(SettingPanelTest, OptionButtonsChooseOneAndStoreIt) {
    build();
    open();
    panel->Btn_Set_Graphic(2);
    panel->Btn_Set_Conrol(3);
    EXPECT_EQ(chosen(panel->graphicBtns), "001");
    EXPECT_EQ(chosen(panel->controlBtns), "0001");
    EXPECT_EQ(ConstantValues::graphicCurrent(), 2);
    EXPECT_EQ(ConstantValues::ControlIndex(), 3);
    panel->Btn_Set_Conrol(7);  // no such button: nothing changes
    EXPECT_EQ(chosen(panel->controlBtns), "0001");
    EXPECT_EQ(ConstantValues::ControlIndex(), 3);
}

TEST_F(SettingPanelTest, AStoredIndexWithoutAButtonShowsTheFirstAndStaysStored) {
    // The world is a member of the fixture, so its store is there before build(). With three
    // graphic and four control buttons, 5 lies past the end and -1 before the start.
    ConstantValues::GraphicSet(5);
    ConstantValues::SetControlIndex(-1);
    build();
    open();
    EXPECT_EQ(chosen(panel->graphicBtns), "100");
    EXPECT_EQ(chosen(panel->controlBtns), "1000");
    // Falling back to the first button is for display only; the stored numbers are left alone.
    EXPECT_EQ(ConstantValues::graphicCurrent(), 5);
    EXPECT_EQ(ConstantValues::ControlIndex(), -1);
}

}  // namespace
}  // namespace game
