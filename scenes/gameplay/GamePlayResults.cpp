/*
 * Builds the win and lose panels from one recipe; only the name, the texts and the reward ranges
 * differ. Each panel is a card whose cover carries its own WinLosePanel, which receives the
 * ranges, the three reward rows and the buttons. Rows and buttons are handed over switched off, so
 * the script decides when they appear. The finished cover goes into the matching slot of the
 * gameplay controller.
 */
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiBuilder.h"
#include "game/gameplay/GamePlay.h"
#include "game/missions/WinLosePanel.h"
#include "game/util/AdObjectDeactive.h"
#include "scenes/gameplay/GamePlayMissions.h"
#include "scenes/kit/Button.h"
#include "scenes/kit/Panel.h"
#include "scenes/kit/Press.h"
#include "scenes/kit/Style.h"

namespace scenes {

namespace {

using namespace palette;
using engine::Anchor;
using engine::GameObject;
using engine::UiPlace;
using kit::Press;
using kit::Tone;
using WLP = game::WinLosePanel;

// The specs below fill this by position, so the order of the four numbers matters: swapping two of
// them still compiles.
struct ResultSpec {
    const char* name;
    const char* title;
    const char* text;
    // A won mission pays more than a lost one; the time reward is a bonus on top.
    int lvlMin, lvlMax, timeMin, timeMax;
};

// The level ranges do not overlap: the lowest bound for a win, 300, is well above the highest for
// a loss, 101.
constexpr ResultSpec Won{"panelWin", "MISSION COMPLETE", "Your reward:", 300, 501, 100, 201};
constexpr ResultSpec Lost{"panelLose", "MISSION FAILED", "Something for trying:", 50, 101, 0, 51};

// The places in this table count: the panel later picks the video offer as entry 1 and the free
// way on as entry 2.
constexpr Press<WLP> ResultButtons[] = {
    {.name = "Btn_RestartMission",
     .label = "RESTART",
     .tone = Tone::Calm,
     .operation = &WLP::Btn_RestartMission,
     .role = kit::Role::Main},
    {.name = "Btn_5x_Coins",
     .label = "5X (AD)",
     .tone = Tone::Accent,
     .operation = &WLP::Btn_5x_Coins},
    {.name = "Btn_Nothanks",
     .label = "FREE ROAM",
     .tone = Tone::Go,
     .operation = &WLP::Btn_Nothanks,
     .role = kit::Role::Back},
};

// One reward row: its picture grows in, then its number counts up beside it.
engine::TextLabel& rewardRow(GameObject& card, WLP& panel, const char* name, const char* valueName,
                             const char* caption, float up) {
    // `up` pushes the row down, not up. With 0, 110 and 220 the rows land at -170, -280 and -390,
    // and since a row is 90 high, 20 stays free between them.
    engine::Image& row =
        engine::makePanel(card, name, UiPlace::at(Anchor::Top, {700, 90}, {0, -170 - up}), Shade);
    row.setRaycastTarget(false);
    engine::makeImage(row, "Coin", UiPlace::at(Anchor::Left, {64, 64}, {20, 0}), "coin", Gold)
        .setRaycastTarget(false);
    engine::TextLabel& text = engine::makeLabel(row, "Caption", UiPlace::stretch(100, 260, 0, 0),
                                                caption, kit::BodySize, Paper);
    text.setAlignment(engine::TextAlign::MiddleLeft);
    // Caption and number share the row: the caption stops 260 short of the right edge, while the
    // number starts 440 in from the left.
    engine::TextLabel& value =
        engine::makeLabel(row, valueName, UiPlace::stretch(440, 30, 0, 0), "0", 48, Gold);
    value.setAlignment(engine::TextAlign::MiddleRight);
    value.setBold(true);
    row.gameObject().setActive(false);
    // Rows join animImages in the order they are built, so the calls below fix it as mission, time
    // bonus, total.
    panel.animImages.emplace_back(&row.gameObject());
    return value;
}

// `slot` is the controller's handle for this panel and is filled last, once everything is wired.
void resultPanel(engine::Canvas& hud, const ResultSpec& spec, engine::Handle<GameObject>& slot) {
    const kit::Card c =
        kit::card(hud, {.name = spec.name, .title = spec.title, .text = "", .size = {1100, 760}});
    // The card's own text line is not used; spec.text becomes the caption of the total row
    // instead.
    c.text->gameObject().setActive(false);
    auto& panel = c.cover->addComponent<WLP>();
    panel.lvlMinReward = spec.lvlMin;
    panel.lvlMaxReward = spec.lvlMax;
    panel.timeMinReward = spec.timeMin;
    panel.timeMaxReward = spec.timeMax;
    panel.imageAnimtime = 0.35f;
    panel.animTime = 0.8f;
    panel.txt_lvlReward = &rewardRow(*c.card, panel, "LevelReward", "txt_lvlReward", "Mission", 0);
    panel.txt_timeReward =
        &rewardRow(*c.card, panel, "TimeReward", "txt_timeReward", "Time bonus", 110);
    panel.txt_tottalReward =
        &rewardRow(*c.card, panel, "TotalReward", "txt_tottalReward", spec.text, 220);
    // The buttons act on this panel's script, not on the controller, so each result panel answers
    // only for itself.
    const std::vector<engine::Button*> buttons = kit::cardButtons(c, panel, ResultButtons);
    for (engine::Button* b : buttons) {
        b->gameObject().setActive(false);
        panel.otherBtn.emplace_back(&b->gameObject());
    }
    // The video offer and the free way on: both stay up while no ad service decides for them.
    auto& adPair = c.cover->addComponent<game::AdObjectDeactive>();
    // Entries 1 and 2 are Btn_5x_Coins and Btn_Nothanks. Both are also in otherBtn, so two scripts
    // hold the same objects.
    adPair.adsBtn = &buttons[1]->gameObject();
    adPair.withoutAdsBtn = &buttons[2]->gameObject();
    slot = c.cover;
}

}  // namespace

void buildResultPanels(engine::Canvas& hud, game::GamePlay& gp) {
    resultPanel(hud, Won, gp.panelWin);
    resultPanel(hud, Lost, gp.panelLose);
}

}  // namespace scenes
