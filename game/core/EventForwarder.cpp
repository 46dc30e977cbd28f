/*
 * Looks for the facade on every call; messages sent without one are lost, not queued.
 */
#include "game/core/EventForwarder.h"

#include "game/core/AdManager.h"

namespace game {

void EventForwarder::Send_Event(std::string_view msg) {
    if (AdManager::instance) AdManager::instance->Send_Event(msg);
}

}  // namespace game
