/*
 * Rebuilds the level grid each time the panel is enabled, with a routine that adds one button per
 * frame. The routine's handle is kept so that closing the panel can stop it midway.
 */
#include "game/missions/LvlSelction.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "game/core/ConstantValues.h"
#include "game/gameplay/Visibility.h"
#include "game/missions/LevelBtn.h"

namespace game {

void LvlSelction::onEnable() {
    // At once, so the grid holds only this opening's buttons from its first one.
    for (const auto& o : made_)
        if (o) engine().destroyImmediate(*o);
    made_.clear();
    spawning_ = startRoutine(SpawnBtns());
}

void LvlSelction::onDisable() {
    stopRoutine(spawning_);
    // Only the list is emptied; made_ keeps the objects so the next opening can destroy them.
    listBtn.clear();
}

engine::Routine LvlSelction::SpawnBtns() {
    if (!btnPrefeb) {
        engine().log().warning("LvlSelction: no button template; the grid stays empty");
        co_return;
    }
    for (int i = 0; i < levelCount; ++i) {
        engine::GameObject& o = engine().instantiate(btnPrefeb, btnPar.get());
        // Recorded before the LevelBtn check, so even an object without one is removed later.
        made_.emplace_back(&o);
        LevelBtn* b = o.getComponent<LevelBtn>();
        if (!b) {
            engine().log().error("LvlSelction: the button template has no LevelBtn");
            co_return;
        }
        tempBtn = b;
        // Ids count from 0 and labels from 1: id 0 reads "1".
        b->lvlId = i;
        const bool open = ConstantValues::lvl_is_Unlocked(i);
        if (open && b->lvltxt) b->lvltxt->setText(std::to_string(i + 1));
        showObjectOf(b->lvltxt, open);
        show(b->lvlLockimg, !open);
        if (b->btn) b->btn->setInteractable(open);
        listBtn.emplace_back(b);
        co_await engine::nextFrame();
    }
}

}  // namespace game
