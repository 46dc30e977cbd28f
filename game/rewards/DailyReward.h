#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/text/DateTime.h"
#include "game/core/StoredKeys.h"
#include "game/rewards/DailyRewardData.h"

namespace engine {
class GameObject;
class Image;
class TextLabel;
}  // namespace engine

namespace game {

// The daily reward calendar on its panel of the main menu: one entry may be claimed per local
// calendar day, and the calendar moves on by one entry on the next day it is shown.
class DailyReward : public engine::Component {
public:
    std::vector<DailyRewardData> dailyrewardBtns;
    engine::Handle<engine::GameObject> panelReward;
    engine::Handle<engine::GameObject> panelDailyReward;
    engine::Handle<engine::Image> rewardImage;
    engine::Handle<engine::TextLabel> rewardText;
    int currentDay = 0;
    int dateInc = 1;
    bool canDoubleAdd = true;

    // The main menu's operations this panel calls, wired by the menu's builder; a panel shown
    // on its own leaves them unset and skips them.
    std::function<void()> Update_Coins;
    std::function<void()> Btn_soundClick;
    std::function<void()> Btn_Open_DailyReward;

    static constexpr std::string_view lastClaimedDateKey =
        StoredKeys::DailyRewardLastClaimedDate.text;
    static constexpr std::string_view isRewardCollectedKey = StoredKeys::DailyRewardCollected.text;
    static constexpr std::string_view prevCollectedDayKey = StoredKeys::DailyRewardPrevDay.text;
    // The entry offered on the day last begun, so that a second showing that day offers it again.
    static constexpr std::string_view dayBegunKey = StoredKeys::DailyRewardDayBegun.text;

    void onEnable() override;
    void update() override;

    void CheckDay();
    void UpdateUI();
    void Btn_Claim();
    bool IsRewardCollected() const;
    // The local date (midnight) the calendar last decided its day for.
    const engine::DateTime& decidedOn() const { return decidedOn_; }
    void Btn_CloseRewardPanel();
    void Btn_5X_Reward();

private:
    int entryCount() const { return static_cast<int>(dailyrewardBtns.size()); }
    // Any index outside the calendar reads as its first entry.
    int inCalendar(int index) const { return index >= 0 && index < entryCount() ? index : 0; }
    void refresh();

    engine::DateTime decidedOn_;  // the local date the day was last decided for
    int claims_ = 0;              // grows with every claim; a 5x answer pays only its own claim
};

}  // namespace game
