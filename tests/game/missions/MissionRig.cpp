/*
 * Builds the mission flow in code on top of the roam rig: the manager, its pop-ups and labels, the
 * loading panel, the start points and the two result scripts. The wiring sits between
 * beginConstruction and endConstruction; after that the objective panel is closed and one frame
 * runs. The two step helpers then drive frames until the offer panel shows or the mission timer
 * counts.
 */
#include "tests/game/missions/MissionRig.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/gameplay/GamePlay.h"
#include "game/missions/MissionLoading.h"
#include "game/missions/MissionsManager.h"
#include "game/missions/WinLosePanel.h"

namespace testing_support {

namespace {

using engine::GameObject;

// Switches the object off before the caller adds a component or children to it, as the loading
// panel below relies on.
GameObject& hidden(engine::Engine& e, const std::string& name, GameObject* parent = nullptr) {
    GameObject& o = e.createObject(name, parent);
    o.setActive(false);
    return o;
}

// Puts the script on a panel the roam rig has already made, with three hidden images and two
// hidden buttons as children. The two short times add 0.5 s to the fixed 2 s that ResultPanelTest
// waits for the reveal, so changing them here also changes that wait.
game::WinLosePanel& resultScript(engine::Engine& e, GameObject& panel) {
    auto& p = panel.addComponent<game::WinLosePanel>();
    for (const char* name : {"lvlImage", "timeImage", "totalImage"})
        p.animImages.emplace_back(&hidden(e, name, &panel));
    for (const char* name : {"restartBtn", "nothanksBtn"})
        p.otherBtn.emplace_back(&hidden(e, name, &panel));
    p.txt_lvlReward = &e.createObject("txt_lvlReward", &panel).addComponent<engine::TextLabel>();
    p.txt_timeReward = &e.createObject("txt_timeReward", &panel).addComponent<engine::TextLabel>();
    p.txt_tottalReward =
        &e.createObject("txt_tottalReward", &panel).addComponent<engine::TextLabel>();
    p.imageAnimtime = 0.2f;
    p.animTime = 0.3f;
    return p;
}

}  // namespace

// The roam rig is a member and so is finished before this body runs; its GamePlay and both result
// panels can be used here.
MissionRig::MissionRig(TestWorld& world, std::vector<game::MissionData> missions)
    : world_(world), roam_(world) {
    engine::Engine& e = world.engine();
    game::GamePlay& g = roam_.gp();

    e.beginConstruction();
    GameObject& root = e.createObject("MissionsManager");
    auto& m = root.addComponent<game::MissionsManager>();
    mm_ = &m;
    m.missionData = std::move(missions);
    m.missionStartTime = StartAfter;
    // Zero stops game time while the offer is up, so a test can only wait on real time or frames
    // there.
    m.popupTimescale = 0;
    m.txtAnimtime = 0.1f;
    m.panelMission = &hidden(e, "panelMission");
    m.txtMissionObj =
        &e.createObject("txtMissionObj", m.panelMission.get()).addComponent<engine::TextLabel>();
    GameObject& loadingPanel = hidden(e, "panelLoading");
    m.panelLoading = &loadingPanel;
    auto& loading = loadingPanel.addComponent<game::MissionLoading>();
    loading_ = &loading;
    loading.fillTime = 0.5f;
    loading.fillImage = &e.createObject("fill", &loadingPanel).addComponent<engine::Image>();
    loading.txtLoading =
        &e.createObject("txtLoading", &loadingPanel).addComponent<engine::TextLabel>();
    loading.loadingBg = &e.createObject("bg", &loadingPanel).addComponent<engine::Image>();
    loading.bgSprites = {"bg_a", "bg_b"};

    m.paenlRemaiingTime = &e.createObject("paenlRemaiingTime");
    m.txt_remaining_time = &e.createObject("txt_remaining_time", m.paenlRemaiingTime.get())
                                .addComponent<engine::TextLabel>();
    m.paenlMissionState = &e.createObject("paenlMissionState");
    m.txt_Mission_State = &e.createObject("txt_Mission_State", m.paenlMissionState.get())
                               .addComponent<engine::TextLabel>();
    m.missionIcon =
        &e.createObject("missionIcon", m.paenlMissionState.get()).addComponent<engine::Image>();
    m.stuntIcon = "icon_stunt";
    m.airTimeIcon = "icon_air";
    m.speedIcon = "icon_speed";
    m.exitMission = &e.createObject("exitMission");
    m.winPopUp = &hidden(e, "winPopUp");
    m.failPopUp = &hidden(e, "failPopUp");
    m.exitPopup = &hidden(e, "exitPopup");
    m.countingPopup = &hidden(e, "countingPopup");
    // Order matters: the count-in treats the first three entries as numbers and whatever follows
    // as "GO".
    for (const char* name : {"3", "2", "1", "GO"})
        m.txtCounting.emplace_back(&hidden(e, name, m.countingPopup.get()));
    // The points differ in place and heading: (-60, 0.2, 80) turned by 0 degrees and (-100, 0.2,
    // 80) turned by 90.
    for (int i = 0; i < 2; ++i) {
        GameObject& p = e.createObject("stuntPoint_" + std::to_string(i));
        p.transform().setPositionAndRotation({-60.0f - 40.0f * i, 0.2f, 80},
                                             engine::Quat::euler(0, 90.0f * i, 0));
        m.stuntPoints.emplace_back(&p);
    }
    win_ = &resultScript(e, *g.panelWin);
    lose_ = &resultScript(e, *g.panelLose);
    g.missionsManager = &m;
    e.endConstruction();

    g.HideObjectivePanel();
    world.frame();
}

MissionRig::~MissionRig() = default;

// The frame budget has to cover what is left of the offer clock. A test that has already played
// 4.9 of the 5 s gets by with 30 frames.
bool MissionRig::waitForOffer(int maxFrames) {
    return roam_.base().stepUntil([this] { return mm_->panelMission->activeSelf(); }, maxFrames);
}

// Needs an offer on screen first. False means counting() did not turn true within maxFrames, so
// callers assert on the result.
bool MissionRig::acceptAndRun(int maxFrames) {
    mm_->Accept_Mission();
    return roam_.base().stepUntil([this] { return mm_->counting(); }, maxFrames);
}

}  // namespace testing_support
