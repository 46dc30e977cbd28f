/*
 * Keeps the scene list sorted by index and turns load requests into one index that
 * takePendingLoad() hands out. A direct load fills pending_ at once, while a background load waits
 * in async_ until updateProgress() has brought it to 0.9 and takePendingLoad() moves it to
 * pending_. Requests by name are resolved to an index first, so both kinds go through the same
 * check.
 */
#include "engine/core/SceneManager.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace engine {

void SceneManager::add(int index, std::string name, Builder build) {
    // Adding an index again replaces its entry, so indexes stay unique. Names may repeat, and
    // indexOf() then gives the lowest index.
    std::erase_if(entries_, [&](const Entry& e) { return e.index == index; });
    entries_.push_back({index, std::move(name), std::move(build)});
    std::sort(entries_.begin(), entries_.end(),
              [](const Entry& a, const Entry& b) { return a.index < b.index; });
}

std::optional<int> SceneManager::indexOf(std::string_view name) const {
    for (const auto& e : entries_)
        if (e.name == name) return e.index;
    return std::nullopt;
}

// The result points into entries_, so a later add() can leave it dangling.
const SceneManager::Entry* SceneManager::entry(int index) const {
    for (const auto& e : entries_)
        if (e.index == index) return &e;
    return nullptr;
}

const SceneManager::Entry* SceneManager::checkedEntry(int index) const {
    const Entry* e = entry(index);
    if (!e)
        engine_.log().error("Scene with build index " + std::to_string(index) +
                            " is not in the build list");
    return e;
}

std::optional<int> SceneManager::checkedIndexOf(std::string_view name) const {
    const auto idx = indexOf(name);
    if (!idx) engine_.log().error("Scene '" + std::string(name) + "' is not in the build list");
    return idx;
}

bool SceneManager::load(int index) {
    if (!checkedEntry(index)) return false;
    // A second request before takePendingLoad() overwrites the first: the last one wins.
    pending_ = index;
    return true;
}

bool SceneManager::load(std::string_view name) {
    const auto idx = checkedIndexOf(name);
    return idx && load(*idx);
}

std::shared_ptr<AsyncLoad> SceneManager::loadAsync(int index) {
    auto op = std::make_shared<AsyncLoad>();
    if (!checkedEntry(index)) return op;  // never progresses
    op->index_ = index;
    op->started_ = engine_.time().realtimeSinceStartup();
    async_.push_back(op);
    return op;
}

std::shared_ptr<AsyncLoad> SceneManager::loadAsync(std::string_view name) {
    const auto idx = checkedIndexOf(name);
    return idx ? loadAsync(*idx) : std::make_shared<AsyncLoad>();
}

int SceneManager::activeIndex() const { return engine_.activeScene().buildIndex(); }
const std::string& SceneManager::activeName() const { return engine_.activeScene().name(); }

void SceneManager::updateProgress() {
    const double now = engine_.time().realtimeSinceStartup();
    for (auto& op : async_) {
        // With 0.5 seconds set and 0.2 elapsed, t is 0.4 and progress reads 0.36. A duration of
        // zero or less counts as loaded at once and avoids the division.
        const double t = backgroundLoadSeconds_ > 0 ? (now - op->started_) / backgroundLoadSeconds_ : 1;
        op->progress_ = static_cast<float>(std::clamp(t, 0.0, 1.0) * 0.9);
    }
}

std::optional<int> SceneManager::takePendingLoad() {
    // The first background load that is loaded and allowed wins over nothing else pending.
    for (auto it = async_.begin(); it != async_.end(); ++it) {
        auto& op = *it;
        // A direct load already in pending_ goes first, and the operation stays queued.
        if (op->progress_ >= 0.9f && op->allowSceneActivation && !pending_) {
            op->progress_ = 1;
            op->done_ = true;
            pending_ = op->index_;
            // Erasing invalidates both op and the iterator, so the fields are written before it
            // and the loop ends after it.
            async_.erase(it);
            break;
        }
    }
    return std::exchange(pending_, std::nullopt);
}

}  // namespace engine
