/*
 * Stores named parameters, triggers, a state name and event handlers for scripts to set and query.
 * Setting a trigger arms it until it is consumed or reset, while its firing count and the recent
 * list are left alone by both. Event handlers run inside fireEvent itself, in the order they were
 * bound.
 */
#include "engine/render/Animator.h"

#include <algorithm>

namespace engine {

namespace {

template <class Map, class T>
void put(Map& m, std::string_view name, T value) {
    // The maps compare with std::less<>, so find takes the string_view directly and a std::string
    // is built only for a new name.
    if (auto it = m.find(name); it != m.end())
        it->second = value;
    else
        m.emplace(std::string(name), value);
}

template <class Map, class T>
T get(const Map& m, std::string_view name, T fallback) {
    auto it = m.find(name);
    return it != m.end() ? it->second : fallback;
}

}  // namespace

void Animator::setBool(std::string_view name, bool value) {
    put(bools_, name, value);
}
bool Animator::getBool(std::string_view name) const {
    return get(bools_, name, false);
}
void Animator::setFloat(std::string_view name, float value) {
    put(floats_, name, value);
}
float Animator::getFloat(std::string_view name) const {
    return get(floats_, name, 0.0f);
}
void Animator::setInteger(std::string_view name, int value) {
    put(ints_, name, value);
}
int Animator::getInteger(std::string_view name) const {
    return get(ints_, name, 0);
}

void Animator::setTrigger(std::string_view name) {
    // A name is armed at most once, yet each call counts: two calls in a row give timesFired 2 but
    // only one successful consumeTrigger.
    if (!isTriggerSet(name)) armed_.emplace_back(name);
    put(fired_, name, timesFired(name) + 1);
    if (recent_.size() >= RecentTriggerLimit) recent_.erase(recent_.begin());
    recent_.emplace_back(name);
}

void Animator::resetTrigger(std::string_view name) {
    std::erase_if(armed_, [name](const std::string& t) { return t == name; });
}

bool Animator::isTriggerSet(std::string_view name) const {
    return std::find(armed_.begin(), armed_.end(), name) != armed_.end();
}

bool Animator::consumeTrigger(std::string_view name) {
    if (!isTriggerSet(name)) return false;
    resetTrigger(name);
    return true;
}

int Animator::timesFired(std::string_view name) const {
    return get(fired_, name, 0);
}

void Animator::play(std::string_view stateName) {
    state_ = stateName;
}

void Animator::onEvent(std::string name, std::function<void()> handler) {
    events_.emplace_back(std::move(name), std::move(handler));
}

bool Animator::fireEvent(std::string_view name) {
    // The loop reads size() afresh on each pass, so a handler bound under this name by another
    // handler runs within the same call.
    bool any = false;
    // By index: a handler may bind another.
    for (std::size_t i = 0; i < events_.size(); ++i)
        if (events_[i].first == name && events_[i].second) {
            // Empty handlers are skipped and do not count.
            any = true;
            auto handler = events_[i].second;  // a copy: the list may grow under it
            handler();
        }
    return any;
}

}  // namespace engine
