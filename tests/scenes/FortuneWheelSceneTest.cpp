/*
 * Spins the wheel in the fully built scene and compares what the pointer shows with what is
 * credited to the store. The claim button starts the spin, then the test advances frame by frame,
 * noting each label shown and the pin sounds playing. The coin balance serves both as the signal
 * that the wheel has stopped and as the amount paid, so it must be zero at the start.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiSystem.h"
#include "game/core/SceneNames.h"
#include "game/core/StoredKeys.h"
#include "game/rewards/FortuneWheel.h"
#include "game/rewards/FortuneWheelConfig.h"
#include "game/rewards/WheelPart.h"
#include "scenes/BuildList.h"
#include "tests/support/TestWorld.h"

namespace scenes {
namespace {

// The built scene: what the pointer meets on the turning disc must agree with what is paid,
// so the physics picture and the wheel's angles have to line up.
TEST(FortuneWheelSceneTest, ThePointerMeetsThePaidPartAndThePinsTickOnTheWay) {
    testing_support::TestWorld w;
    registerBuildList(w.engine().scenes());
    w.engine().loadSceneNow(game::Scenes::FortuneWheel.index);
    w.frames(2);
    game::FortuneWheel* wheel = game::FortuneWheel::instance;
    ASSERT_NE(wheel, nullptr);
    ASSERT_EQ(wheel->rewardCount(), 12);
    ASSERT_EQ(wheel->lightCount(), 23);
    ASSERT_EQ(wheel->wheelParts.size(), 12u);

    auto* claim = w.engine().findAllNamed("ClaimBtn").front()->getComponent<engine::Button>();
    ASSERT_EQ(engine::UiSystem::of(w.engine()).press(*claim), engine::PressResult::Clicked);
    std::set<std::string> passed;
    int ticking = 0;  // frames with a pin sounding
    // The loop also ends if the wheel is no longer the current instance.
    while (wheel->spinning && game::FortuneWheel::instance == wheel) {
        w.frame();
        passed.insert(wheel->selectedText->text());
        // Each playing voice adds one, so two pins sounding in the same frame add two.
        for (const auto& voice : wheel->audSource) ticking += voice->isPlaying() ? 1 : 0;
        if (w.engine().store().getInt(game::StoredKeys::Coins.text, 0) > 0) break;  // it stopped
    }
    const int paid = w.engine().store().getInt(game::StoredKeys::Coins.text, 0);
    ASSERT_GT(paid, 0);
    const auto* config = game::FortuneWheelConfig::Instance(w.engine());
    // The label and the balance are compared through the same formatter, so the check concerns the
    // value and not its number style.
    EXPECT_EQ(wheel->selectedText->text(), config->GetValueFormated(paid))
        << "the part under the pointer is the part paid";
    for (int prize : config->prizes)
        EXPECT_TRUE(passed.count(config->GetValueFormated(prize)))
            << prize << " never passed under the pointer in three turns";
    EXPECT_GT(ticking, 60) << "the pins tick as they pass the pointer";
}

}  // namespace
}  // namespace scenes
