/*
 * Builds lanes from child objects into a local list, then moves it over `lanes` whole, dropping
 * whatever was there before.
 */
#include "packages/traffic/TrafficRegistry.h"

#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace traffic {

void TrafficRegistry::refresh() {
    ++refreshes_;
    readLanes();
}

void TrafficRegistry::start() {
    readLanes();
}

bool TrafficRegistry::readLanes() {
    std::vector<Lane> read;
    for (const engine::GameObject* child : gameObject().children()) {
        if (!std::string_view(child->name()).starts_with("Lane")) continue;
        Lane lane;
        for (const engine::GameObject* point : child->children())
            if (point->activeSelf()) lane.points.push_back(point->transform().position());
        // Added even with no active points, so the lanes after it keep their index for spawning by
        // number.
        read.push_back(std::move(lane));
    }
    if (read.empty()) return false;
    lanes = std::move(read);
    return true;
}

}  // namespace traffic
