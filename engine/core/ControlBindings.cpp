/*
 * Maps actions to the inputs that trigger them and keeps the player's changes in a settings store.
 * Actions are declared with defaults, then keepIn() lays the stored choices over them, and bind()
 * and resetToDefaults() change both the live lists and the store. Keyboard and pad inputs share
 * one list per action and are told apart by prefix alone. Every change to the bindings raises
 * version_.
 */
#include "engine/core/ControlBindings.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Engine.h"
#include "engine/store/SettingsStore.h"

namespace engine {

namespace {

constexpr std::string_view PadPrefix = "pad ";

// The inverse of split() for names that hold no comma, which is why bind() refuses a comma in an
// input.
std::string join(const std::vector<std::string>& inputs) {
    std::string out;
    for (const std::string& i : inputs) out += (out.empty() ? "" : ",") + i;
    return out;
}

std::vector<std::string> split(std::string_view text) {
    std::vector<std::string> out;
    while (!text.empty()) {
        const std::size_t comma = text.find(',');
        const std::string_view part = text.substr(0, comma);
        // Empty parts and repeats are dropped: "a,,b,a" gives a and b.
        if (!part.empty() && std::find(out.begin(), out.end(), part) == out.end())
            out.emplace_back(part);
        if (comma == std::string_view::npos) break;
        text.remove_prefix(comma + 1);
    }
    return out;
}

// "left shift" reads "Left Shift", "pad righttrigger" "RT".
std::string shown(std::string_view input) {
    struct Name {
        std::string_view input, shown;
    };
    static constexpr Name PadNames[] = {
        {"pad a", "A"},           {"pad b", "B"},
        {"pad x", "X"},           {"pad y", "Y"},
        {"pad start", "Start"},   {"pad back", "Back"},
        {"pad leftshoulder", "LB"}, {"pad rightshoulder", "RB"},
        {"pad lefttrigger", "LT"}, {"pad righttrigger", "RT"},
        {"pad leftstick", "L3"},  {"pad rightstick", "R3"},
        {"pad dpup", "D-up"}, {"pad dpdown", "D-down"},
        {"pad dpleft", "D-left"}, {"pad dpright", "D-right"},
        {"pad leftx-", "LS left"}, {"pad leftx+", "LS right"},
        {"pad lefty-", "LS up"}, {"pad lefty+", "LS down"},
    };
    for (const Name& n : PadNames)
        if (n.input == input) return std::string(n.shown);
    // Pad inputs missing from the table lose their prefix, and then each word gets a capital.
    std::string out(input.starts_with(PadPrefix) ? input.substr(PadPrefix.size()) : input);
    bool start = true;
    for (char& c : out) {
        if (start) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        start = c == ' ';
    }
    return out;
}

}  // namespace

ControlBindings& ControlBindings::of(Engine& engine) {
    return engine.requireSystem<ControlBindings>();
}

bool ControlBindings::isPadInput(std::string_view input) {
    return input.starts_with(PadPrefix);
}

// Lists one kind of input at a time: with "space" and "pad a" bound, pads gives "A" and keys give
// "Space". A dash means none of that kind.
std::string ControlBindings::describe(const std::vector<std::string>& inputs, bool pads) {
    std::string out;
    for (const std::string& i : inputs)
        if (isPadInput(i) == pads) out += (out.empty() ? "" : " / ") + shown(i);
    return out.empty() ? "-" : out;
}

void ControlBindings::declare(std::string id, std::string label,
                              std::vector<std::string> defaults) {
    Action a{std::move(id), std::move(label), std::move(defaults), {}};
    a.inputs = a.defaults;
    // Declaring a known id again replaces the action in place, so it keeps its position but loses
    // its current inputs.
    if (Action* old = findMutable(a.id))
        *old = std::move(a);
    else
        actions_.push_back(std::move(a));
    ++version_;
}

const ControlBindings::Action* ControlBindings::find(std::string_view id) const {
    for (const Action& a : actions_)
        if (a.id == id) return &a;
    return nullptr;
}

ControlBindings::Action* ControlBindings::findMutable(std::string_view id) {
    return const_cast<Action*>(find(id));
}

// If two actions hold the same input, the one declared first is found.
const ControlBindings::Action* ControlBindings::actionFor(std::string_view input) const {
    if (input.empty()) return nullptr;
    for (const Action& a : actions_)
        if (std::find(a.inputs.begin(), a.inputs.end(), input) != a.inputs.end()) return &a;
    return nullptr;
}

// Only actions already declared are covered, so declare() has to come first. Nothing is written to
// the store here.
void ControlBindings::keepIn(SettingsStore& store,
                             std::function<std::string(std::string_view id)> keyOf) {
    store_ = &store;
    keyOf_ = std::move(keyOf);
    // Stored texts first, then the defaults of what no text names, each input to one action.
    std::vector<std::string> taken;
    std::vector<bool> stored(actions_.size(), false);
    for (std::size_t i = 0; i < actions_.size(); ++i) {
        const std::string key = keyOf_(actions_[i].id);
        // A key with empty text still counts as stored: the action stays without inputs instead of
        // falling back to its defaults.
        if (!store.hasKey(key)) continue;
        std::vector<std::string> inputs;
        for (std::string& input : split(store.getString(key)))
            if (std::find(taken.begin(), taken.end(), input) == taken.end()) {
                taken.push_back(input);
                inputs.push_back(std::move(input));
            }
        actions_[i].inputs = std::move(inputs);
        stored[i] = true;
    }
    // Defaults yield to stored choices: if one action's text names "f", another action with "f" as
    // its default loses it, whatever their order.
    for (std::size_t i = 0; i < actions_.size(); ++i) {
        if (stored[i]) continue;
        std::vector<std::string> inputs;
        for (const std::string& input : actions_[i].defaults)
            if (std::find(taken.begin(), taken.end(), input) == taken.end()) {
                taken.push_back(input);
                inputs.push_back(input);
            }
        actions_[i].inputs = std::move(inputs);
    }
    ++version_;
}

void ControlBindings::store(const Action& action) {
    if (store_ && keyOf_) store_->setString(keyOf_(action.id), join(action.inputs));
}

// Replaces all of the action's inputs of the same kind, key or pad, and leaves the other kind
// alone. If another action holds the input, nothing changes unless swap is set.
ControlBindings::Outcome ControlBindings::bind(std::string_view id, std::string_view input,
                                               bool swap) {
    Outcome out;
    Action* action = findMutable(id);
    if (!action || input.empty() || input.find(',') != std::string_view::npos) return out;
    const bool pad = isPadInput(input);
    std::vector<std::string> old;
    for (const std::string& i : action->inputs)
        if (isPadInput(i) == pad) old.push_back(i);
    // Unchanged only if this is the sole input of its kind. With "a" and "left" bound, binding "a"
    // goes on and removes "left".
    if (old.size() == 1 && old.front() == input) {
        out.result = Result::Unchanged;
        return out;
    }
    Action* other = const_cast<Action*>(actionFor(input));
    // The action's own input is no conflict.
    if (other == action) other = nullptr;
    if (other) {
        out.other = other->label;
        if (!swap) {
            out.result = Result::Taken;
            return out;
        }
        // The other action gets the replaced inputs in exchange: with jump on "space" and fire on
        // "f", binding jump to "f" leaves fire on "space". If there was nothing to replace, it
        // just loses the input, and its stored text may become empty.
        std::erase(other->inputs, std::string(input));
        for (const std::string& i : old) other->inputs.push_back(i);
        out.given = old;
        out.result = Result::Swapped;
    } else {
        out.result = Result::Bound;
    }
    std::erase_if(action->inputs, [pad](const std::string& i) { return isPadInput(i) == pad; });
    action->inputs.emplace_back(input);
    store(*action);
    // A swap changes two actions, so both are saved; otherwise the next keepIn() would read the
    // other's old text.
    if (other) store(*other);
    ++version_;
    return out;
}

void ControlBindings::resetToDefaults() {
    for (Action& a : actions_) {
        a.inputs = a.defaults;
        // Deletes the key rather than storing the defaults, so the next keepIn() takes whatever
        // defaults are declared by then.
        if (store_ && keyOf_) store_->deleteKey(keyOf_(a.id));
    }
    ++version_;
}

}  // namespace engine
