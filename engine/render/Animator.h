#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

// The animation controller of a character, dog or prop, as far as scripts see it: named
// parameters, triggers and the state it was told to play. There are no clips or transitions;
// the window poses nothing from it, so it is a faithful record of what the scripts asked.
class Animator : public Component {
public:
    // The recent-trigger list keeps at most this many names, newest last.
    static constexpr std::size_t RecentTriggerLimit = 64;

    void setBool(std::string_view name, bool value);
    bool getBool(std::string_view name) const;  // false when never set
    void setFloat(std::string_view name, float value);
    float getFloat(std::string_view name) const;  // 0 when never set
    void setInteger(std::string_view name, int value);
    int getInteger(std::string_view name) const;  // 0 when never set

    // A trigger stays set until a state check consumes it or it is reset.
    void setTrigger(std::string_view name);
    void resetTrigger(std::string_view name);
    bool isTriggerSet(std::string_view name) const;
    // True once per setting: reading clears the trigger, as a transition that fires does.
    bool consumeTrigger(std::string_view name);
    // How often the trigger was fired, and the names fired lately in order (resets do not
    // undo a firing).
    int timesFired(std::string_view name) const;
    const std::vector<std::string>& recentTriggers() const { return recent_; }

    void play(std::string_view stateName);
    const std::string& currentState() const { return state_; }
    bool isInState(std::string_view stateName) const { return state_ == stateName; }

    // Animation events: a clip calls a script operation by name at a moment of its own; the
    // scene binds each name to its handler. fireEvent calls the handlers of that name and says
    // whether there were any (a clip, or a test standing in for one).
    void onEvent(std::string name, std::function<void()> handler);
    bool fireEvent(std::string_view name);

    float speed() const { return speed_; }
    void setSpeed(float speed) { speed_ = speed; }

private:
    template <class T>
    using Params = std::map<std::string, T, std::less<>>;

    Params<bool> bools_;
    Params<float> floats_;
    Params<int> ints_;
    Params<int> fired_;
    std::vector<std::pair<std::string, std::function<void()>>> events_;
    std::vector<std::string> armed_;
    std::vector<std::string> recent_;
    std::string state_;
    float speed_ = 1;
};

}  // namespace engine
