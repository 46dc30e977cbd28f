#pragma once

#include <memory>
#include <vector>

#include "game/missions/MissionData.h"
#include "tests/game/gameplay/RoamRig.h"

namespace engine {
class GameObject;
}

namespace game {
class MissionLoading;
class MissionsManager;
class WinLosePanel;
}  // namespace game

namespace testing_support {

// The roam rig with the mission flow: a missions manager with its pop-ups, labels, icon and two
// start points, a short loading panel, four count-in numbers, and result panels carrying their
// script. Play has begun (the objective panel is closed); offers come after 5 s.
class MissionRig {
public:
    static constexpr int StartAfter = 5;

    explicit MissionRig(TestWorld& world, std::vector<game::MissionData> missions = {
                                              {game::MissionType::Speed, 120, 30, "Top 120"}});
    ~MissionRig();

    RoamRig& roam() { return roam_; }
    game::GamePlay& gp() { return roam_.gp(); }
    game::MissionsManager& mm() { return *mm_; }
    game::MissionLoading& loading() { return *loading_; }
    game::WinLosePanel& winPanel() { return *win_; }
    game::WinLosePanel& losePanel() { return *lose_; }

    // Steps until the offer shows; false when it never came.
    bool waitForOffer(int maxFrames = 1200);
    // Accepts and steps through the loading panel and the count-in; the timer then runs.
    bool acceptAndRun(int maxFrames = 1200);

private:
    TestWorld& world_;
    RoamRig roam_;
    game::MissionsManager* mm_ = nullptr;
    game::MissionLoading* loading_ = nullptr;
    game::WinLosePanel* win_ = nullptr;
    game::WinLosePanel* lose_ = nullptr;
};

}  // namespace testing_support
