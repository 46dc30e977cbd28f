/*
 * Finds the scene's wheel settings on demand, switches one audio source off at start and writes
 * numbers in the regional form. The object found is kept in a static pointer, which both the
 * destroy hook and the destructor clear so that a later lookup searches again.
 */
#include "game/rewards/FortuneWheelConfig.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/device/Device.h"
#include "engine/text/Format.h"

namespace game {

FortuneWheelConfig* FortuneWheelConfig::instance_ = nullptr;

FortuneWheelConfig::~FortuneWheelConfig() {
    if (instance_ == this) instance_ = nullptr;
}

void FortuneWheelConfig::onDestroy() {
    if (instance_ == this) instance_ = nullptr;
}

FortuneWheelConfig* FortuneWheelConfig::Instance(engine::Engine& engine) {
    // A kept object that belongs to another engine does not count: the search runs again and
    // replaces it.
    if (instance_ && &instance_->engine() == &engine) return instance_;
    for (engine::GameObject* root : engine.activeScene().roots())
        if (auto* found = root->getComponentInChildren<FortuneWheelConfig>(true)) {
            instance_ = found;
            return found;
        }
    return nullptr;
}

void FortuneWheelConfig::start() {
    if (!Audio) return;
    if (auto* source = Audio->getComponent<engine::AudioSource>()) source->setEnabled(false);
}

std::string FortuneWheelConfig::GetValueFormated(int value) const {
    return engine::Format::grouped(static_cast<long long>(value), engine().device().region());
}

}  // namespace game
