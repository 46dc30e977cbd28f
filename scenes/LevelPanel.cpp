/*
 * Builds the level grid as a controller component, an empty grid object and a prefab whose factory
 * makes one button per call. The factory places the button, adds its label and lock cover, and
 * wires the press. The caller's callback sits in one shared object, held by the factory and by
 * each button's handler, so it outlives this call.
 */
#include "scenes/LevelPanel.h"

#include <memory>
#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/TextLabel.h"
#include "game/missions/LevelBtn.h"
#include "game/missions/LvlSelction.h"
#include "scenes/kit/Row.h"
#include "scenes/kit/Style.h"

namespace scenes {

namespace {

using namespace palette;
using engine::Anchor;
using engine::GameObject;
using engine::UiPlace;

constexpr int Levels = 10;
// Ten levels in five columns make two rows.
constexpr kit::GridSpec Grid{
    .anchor = Anchor::Top, .offset = {0, -20}, .cell = {200, 200}, .columns = 5, .gap = 40};
constexpr engine::Color Locked{0.3f, 0.32f, 0.38f};

}  // namespace

game::LvlSelction& buildLevelPanel(engine::UiParent parent,
                                   std::function<void(game::LevelBtn&)> then) {
    GameObject& panel = engine::makeGroup(parent, "LvlSelction");
    GameObject& grid = engine::makeGroup(panel, "Grid");
    auto& levels = panel.addComponent<game::LvlSelction>();
    levels.levelCount = Levels;
    levels.btnPar = &grid;
    const std::vector<UiPlace> cells = kit::gridLayout(Grid, Levels);
    auto onPress = std::make_shared<std::function<void(game::LevelBtn&)>>(std::move(then));
    // The cells are captured by value, since the factory runs after this function's locals are
    // gone.
    levels.btnPrefeb = {
        "LevelBtn", [cells, onPress](GameObject& o) {
            // The grid holds only this opening's buttons: the next cell is
            // the count of those already made.
            const std::size_t at = o.parent() ? o.parent()->children().size() - 1 : 0;
            // The first button already counts itself as a child, so `at` is 0 and the name is
            // LevelBtn_1.
            o.setName("LevelBtn_" + std::to_string(at + 1));
            // The remainder keeps the index in range: an eleventh button would land on cell 0.
            o.addComponent<engine::RectLayout>(cells[at % cells.size()]);
            auto& look = o.addComponent<engine::Image>();
            look.setColor(Gold);
            auto& b = o.addComponent<engine::Button>();
            b.setTargetGraphic(&look);
            auto& l = o.addComponent<game::LevelBtn>();
            l.btn = &b;
            l.lvltxt = &engine::makeLabel(o, "lvltxt", UiPlace::fill(), "", 90, Ink);
            l.lvltxt->setBold(true);
            // Label and lock fill the whole button, so they stay out of hit tests and the press
            // reaches the image behind them.
            l.lvltxt->setRaycastTarget(false);
            engine::Image& lock =
                engine::makeImage(o, "lvlLockimg", UiPlace::fill(), "lock", Locked);
            lock.setRaycastTarget(false);
            engine::makeLabel(lock, "Text", UiPlace::fill(), "<b>LOCKED</b>", kit::CaptionSize,
                              Paper)
                .setRaycastTarget(false);
            l.lvlLockimg = &lock.gameObject();
            // Holds a handle and not a plain pointer, so a press on a button that is gone does
            // nothing.
            b.onClick.add([self = engine::Handle<game::LevelBtn>(&l), onPress] {
                if (!self) return;
                self->BtnClick();
                if (*onPress) (*onPress)(*self.get());
            });
        }};
    return levels;
}

}  // namespace scenes
