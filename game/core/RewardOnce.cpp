/*
 * Wraps a grant in a callable guarded by an owner handle and a spent flag.
 */
#include "game/core/RewardOnce.h"

#include <memory>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

std::function<void()> rewardOnce(engine::Component& owner, std::function<void()> grant) {
    // Shared because a std::function can be copied, and the copies must agree on whether the grant
    // was spent.
    auto done = std::make_shared<bool>(false);
    return [self = engine::Handle<engine::Component>(&owner), done, grant = std::move(grant)] {
        if (*done || !self) return;
        *done = true;
        grant();
    };
}

}  // namespace game
