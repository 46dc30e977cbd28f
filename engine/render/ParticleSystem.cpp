/*
 * Keeps playback as a flag and a start time, and works out the rest from the game clock when
 * asked. play and stop reach playSelf and stopSelf here and on child effects, and enabling or
 * disabling uses the same two. The flag stays set after a one-shot runs out, so ask isPlaying
 * instead.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace engine {

void ParticleSystem::setDuration(float seconds) {
    // The lower limit also keeps the divisor in time() above zero.
    if (std::isfinite(seconds)) duration_ = std::max(seconds, MinDuration);
}

void ParticleSystem::play(bool withChildren) {
    if (!withChildren) {
        if (isActiveAndEnabled()) playSelf();
        return;
    }
    std::vector<ParticleSystem*> all;
    gameObject().getComponentsInChildren(all);
    for (ParticleSystem* p : all)
        if (p->isActiveAndEnabled()) p->playSelf();
}

void ParticleSystem::stop(bool withChildren) {
    if (!withChildren) {
        stopSelf();
        return;
    }
    std::vector<ParticleSystem*> all;
    gameObject().getComponentsInChildren(all, true);
    for (ParticleSystem* p : all) p->stopSelf();
}

void ParticleSystem::playSelf() {
    // Testing isPlaying rather than playing_ lets a finished one-shot start again.
    if (isPlaying()) return;
    playing_ = true;
    startedAt_ = engine().time().time();
    ++plays_;
}

double ParticleSystem::elapsed() const {
    return engine().time().time() - startedAt_;
}

bool ParticleSystem::isPlaying() const {
    // Ending is read off the game clock, so no per-frame work is needed for idle effects.
    return playing_ && (loop_ || elapsed() < duration_);
}

double ParticleSystem::time() const {
    if (!isPlaying()) return 0;
    // With a duration of 5 and 12 seconds elapsed, a looping effect is at 2.
    return loop_ ? std::fmod(elapsed(), static_cast<double>(duration_)) : elapsed();
}

void ParticleSystem::emit(int count) {
    if (count > 0) emitted_ += count;
}

void ParticleSystem::onEnable() {
    if (playOnAwake_) playSelf();
}

void ParticleSystem::onDisable() {
    stopSelf();
}

}  // namespace engine
