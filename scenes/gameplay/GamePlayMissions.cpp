/*
 * Puts together the mission flow around one MissionsManager, mostly by building interface pieces
 * that start hidden and handing them to the manager. Buttons call straight into the manager, which
 * holds the offer, loading panel, count-in, read-outs, banners and exit card it works with.
 * Missions and start points are filled in before the panels are made. The gameplay panel has to
 * exist by then, since the read-outs and the quit button hang on it.
 */
#include "scenes/gameplay/GamePlayMissions.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/device/Device.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiBuilder.h"
#include "game/gameplay/ActiveCarView.h"
#include "game/gameplay/GamePlay.h"
#include "game/missions/MissionLoading.h"
#include "game/missions/MissionsManager.h"
#include "game/util/DebugMarks.h"
#include "scenes/LoadingPanel.h"
#include "scenes/content/MissionCatalog.h"
#include "scenes/kit/Button.h"
#include "scenes/kit/Panel.h"
#include "scenes/kit/Press.h"
#include "scenes/kit/Screen.h"
#include "scenes/kit/Style.h"

namespace scenes {

namespace {

using namespace palette;
using engine::Anchor;
using engine::GameObject;
using engine::UiPlace;
using kit::Press;
using kit::Tone;
using MM = game::MissionsManager;

constexpr float CountInGrowSeconds = 0.5f;
constexpr float LoadingSeconds = 2.5f;

// Each entry pairs a button with the manager method it runs. The manager itself is supplied later,
// when the card's buttons are made, which lets the table stay constexpr.
constexpr Press<MM> OfferButtons[] = {
    {.name = "Btn_Mission_Reject",
     .label = "NOT NOW",
     .tone = Tone::Stop,
     .operation = &MM::Btn_Mission_Reject,
     .role = kit::Role::Back},
    {.name = "Accept_Mission",
     .label = "ACCEPT",
     .tone = Tone::Go,
     .operation = &MM::Accept_Mission,
     .role = kit::Role::Main},
};
// The Back role sits on staying in the mission, the choice that costs the player nothing.
constexpr Press<MM> ExitButtons[] = {
    {.name = "Btn_CloseExitPopup",
     .label = "KEEP GOING",
     .tone = Tone::Go,
     .operation = &MM::Btn_CloseExitPopup,
     .role = kit::Role::Back},
    {.name = "Btn_ExitMission",
     .label = "LEAVE (AD)",
     .tone = Tone::Stop,
     .operation = &MM::Btn_ExitMission},
};

void startPoints(engine::Engine& e, MM& m) {
    GameObject& root = e.createObject("MissionStarts");
    for (const MissionStart& s : MissionCatalog::starts()) {
        GameObject& p = e.createObject(s.name, &root);
        p.transform().setPositionAndRotation(s.position, engine::Quat::euler(0, s.yaw, 0));
        // Points are stored in catalogue order, so an index into stuntPoints is also an index into
        // MissionCatalog::starts(). Reordering one without the other breaks that match.
        m.stuntPoints.emplace_back(&p);
    }
    if (e.device().isDebugBuild()) {
        auto& marks = e.createObject("DebugMarks").addComponent<game::DebugMarks>();
        // Taken after the loop, when the list is complete; rings handed over earlier could miss
        // points.
        marks.rings = m.stuntPoints;
    }
}

// The loading panel covers the whole screen on a canvas of its own above the HUD.
void loadingPanel(engine::Engine& e, MM& m) {
    // Order 40 keeps this canvas below the home loading canvas, which is built with 50.
    engine::Canvas& top = kit::canvas(e, "MissionLoadingCanvas", 40);
    engine::Image& back = engine::makePanel(top, "panelLoading", UiPlace::fill(), LoadingBackdrop);
    GameObject& panel = back.gameObject();
    auto& loading = panel.addComponent<game::MissionLoading>();
    loading.fillTime = LoadingSeconds;
    loading.loadingBg =
        &engine::makeImage(panel, "loadingBg", UiPlace::fill(), {}, LoadingBackdrop);
    loading.bgSprites = {"mission_bg_streets", "mission_bg_plaza", "mission_bg_harbour"};
    engine::makeLabel(panel, "Title", UiPlace::centered({1400, 160}, {0, 160}), "<b>GET READY</b>",
                      110, LoadingText);
    engine::makeLabel(panel, "Hint", UiPlace::centered({1400, 80}, {0, 40}),
                      "The car waits on the start line", kit::BodySize, LoadingText);
    const ProgressBar bar = makeProgressBar(panel, "txtLoading", "fillImage", Gold);
    loading.txtLoading = bar.label;
    loading.fillImage = bar.fill;
    // The panel is hidden only once its parts are wired. The manager gets the root object, so one
    // switch shows or hides the backdrop, the texts and the bar together.
    panel.setActive(false);
    m.panelLoading = &panel;
}

void countIn(engine::Canvas& hud, MM& m) {
    GameObject& popup = engine::makeGroup(hud, "countingPopup", UiPlace::centered({800, 400}));
    // The four labels fill the same box and lie on top of one another, so each starts switched
    // off. They are stored in the order they are counted: 3, 2, 1, GO.
    for (const char* text : {"3", "2", "1", "GO"}) {
        engine::TextLabel& t =
            engine::makeLabel(popup, std::string("txtCounting_") + text, UiPlace::fill(),
                              std::string("<b>") + text + "</b>", 260, Gold);
        // The count-in covers the middle of the screen and must not swallow touches meant for what
        // lies beneath.
        t.setRaycastTarget(false);
        t.gameObject().setActive(false);
        m.txtCounting.emplace_back(&t.gameObject());
    }
    // The popup is off as well as its labels, so a number is seen only when both the popup and
    // that label are on.
    popup.setActive(false);
    m.countingPopup = &popup;
    m.txtAnimtime = CountInGrowSeconds;
}

// Time left and progress along the top, between the driving screen's buttons at the top left
// and the coin boxes at the top right; the exit button under the coin boxes, since the top row
// has no room left for it.
// The read-outs fade while the player touches the open city to look around, and come back when
// the finger lifts; the exit button beside them stays.
void missionHud(GameObject& hud, MM& m) {
    // The read-outs get a group of their own so that one CanvasGroup can fade them together.
    // Anything that must stay visible belongs on `hud` instead, as the quit button does.
    GameObject& panel = engine::makeGroup(hud, "MissionReadouts");
    auto& fader = panel.addComponent<engine::CanvasGroup>();
    panel.addComponent<game::ActiveCarView>().carPanel = &fader;
    // The two boxes sit side by side: their offsets are 420 apart and half their widths add up to
    // 120 + 280 = 400, which leaves a gap of 20. Widening either box means moving it too.
    engine::Image& time = engine::makePanel(
        panel, "paenlRemaiingTime", UiPlace::at(Anchor::Top, {240, 100}, {-200, -30}), Shade);
    time.setRaycastTarget(false);
    m.txt_remaining_time =
        &engine::makeLabel(time, "txt_remaining_time", UiPlace::fill(), "00:00", 56, Paper);
    m.txt_remaining_time->setBold(true);
    time.gameObject().setActive(false);
    m.paenlRemaiingTime = &time.gameObject();

    engine::Image& state = engine::makePanel(
        panel, "paenlMissionState", UiPlace::at(Anchor::Top, {560, 100}, {220, -30}), Shade);
    state.setRaycastTarget(false);
    m.missionIcon = &engine::makeImage(state, "missionIcon",
                                       UiPlace::at(Anchor::Left, {80, 80}, {50, 0}), "", Gold);
    m.missionIcon->setRaycastTarget(false);
    m.txt_Mission_State = &engine::makeLabel(state, "txt_Mission_State",
                                             UiPlace::stretch(100, 20, 0, 0), "", 36, Paper);
    state.gameObject().setActive(false);
    m.paenlMissionState = &state.gameObject();
    // There is a single icon image for all mission kinds; the manager keeps the three picture
    // names next to it.
    m.stuntIcon = "icon_stunts";
    m.airTimeIcon = "icon_airtime";
    m.speedIcon = "icon_speed";

    engine::Button& exit = kit::button(hud, {"exitMission", "QUIT", Tone::Stop},
                                       UiPlace::at(Anchor::TopRight, {180, 100}, {-30, -240}));
    // The quit button runs the method named for the exit popup; leaving itself is bound to a
    // separate button on that card.
    kit::bindPress(exit, m, &MM::Btn_Popup_ExitMission);
    exit.gameObject().setActive(false);
    m.exitMission = &exit.gameObject();
}

// Builds one hidden result banner and returns its object, so the caller can store it in the
// manager. It ignores touches, so the controls under it keep working while it shows.
GameObject& banner(engine::Canvas& hud, const char* name, const char* text, engine::Color colour) {
    engine::Image& box =
        engine::makePanel(hud, name, UiPlace::centered({1200, 220}, {0, 120}), colour);
    box.setRaycastTarget(false);
    engine::makeLabel(box, "Text", UiPlace::fill(), std::string("<b>") + text + "</b>", 110, Paper);
    box.gameObject().setActive(false);
    return box.gameObject();
}

}  // namespace

void buildMissions(engine::Engine& e, engine::Canvas& hud, game::GamePlay& gp) {
    GameObject& root = e.createObject("MissionsManager");
    auto& m = root.addComponent<MM>();
    gp.missionsManager = &m;
    // Missions keep their catalogue order here, as the start points do in stuntPoints.
    for (const game::MissionData& d : MissionCatalog::missions()) m.missionData.push_back(d);
    startPoints(e, m);
    // The offer freezes the city while the player reads it.
    m.popupTimescale = 0;

    const kit::Card offer = kit::card(hud, {.name = "panelMission",
                                            .title = "NEW MISSION",
                                            .text = "",
                                            .size = {1100, 560},
                                            .textName = "txtMissionObj"});
    kit::cardButtons(offer, m, OfferButtons);
    // The manager keeps the card's cover, not the inner card, so switching it takes the whole
    // popup along.
    m.panelMission = offer.cover;
    m.txtMissionObj = offer.text;

    loadingPanel(e, m);
    countIn(hud, m);
    // Without a gameplay panel the read-outs and the quit button are left out, and their fields in
    // the manager stay unset; the rest of the flow is still built.
    if (gp.panelGameplay) missionHud(*gp.panelGameplay, m);
    m.winPopUp = &banner(hud, "winPopUp", "MISSION COMPLETE", Go);
    m.failPopUp = &banner(hud, "failPopUp", "MISSION FAILED", Stop);

    const kit::Card exit =
        kit::card(hud, {.name = "exitPopup",
                        .title = "LEAVE THE MISSION?",
                        .text = "The clock runs on slowly while you decide. Leaving after a short "
                                "ad takes you back to free roam without a reward."});
    kit::cardButtons(exit, m, ExitButtons);
    m.exitPopup = exit.cover;
}

}  // namespace scenes
