#include "game/gameplay/DummyCar.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/device/Device.h"

namespace game {

void DummyCar::onEnable() {
    if (!Particals) return;
    const bool roomy = engine().device().systemMemoryMb() >= ParticlesFromMemoryMb;
    Particals->setActive(roomy && canShowParticals);
}

}  // namespace game
