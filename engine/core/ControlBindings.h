#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/EngineSystem.h"

namespace engine {

class Engine;
class SettingsStore;

// The game's actions and the inputs that hold each: keys by the engine's key names ("w",
// "left shift"), gamepad inputs as "pad a", "pad righttrigger". The game declares its actions
// with their defaults; what a player changes is kept in the settings store, one text per action
// (the inputs joined by commas), and read back when the store is attached. An input holds at
// most one action, so a key never does two things.
class ControlBindings : public EngineSystem {
public:
    struct Action {
        std::string id;     // names the stored text; never shown
        std::string label;  // what the controls page shows
        std::vector<std::string> defaults;
        std::vector<std::string> inputs;
    };

    static constexpr std::string_view SystemName = "ControlBindings";
    // The engine's bindings (registered with the engine's systems).
    static ControlBindings& of(Engine& engine);

    // Adds an action bound to its defaults (or replaces the one of that id). Call before
    // `keepIn`, in the order the controls page lists them.
    void declare(std::string id, std::string label, std::vector<std::string> defaults);
    const std::vector<Action>& actions() const { return actions_; }
    const Action* find(std::string_view id) const;
    // The action an input holds, or none.
    const Action* actionFor(std::string_view input) const;

    // Reads the player's bindings from the store (a text that names nothing, or an input
    // another action already took, falls back on what is left) and writes every later change
    // there. `keyOf` gives the stored key of an action.
    void keepIn(SettingsStore& store, std::function<std::string(std::string_view id)> keyOf);

    enum class Result {
        Bound,     // the action now answers to the input alone (of its kind: keys or pad)
        Unchanged, // it did already
        Taken,     // another action holds the input: nothing changed
        Swapped,   // the other action took this one's old inputs of that kind
        Unknown,   // no such action, or no input
    };
    struct Outcome {
        Result result = Result::Unknown;
        std::string other;                // the other action's label (Taken, Swapped)
        std::vector<std::string> given;   // what the other action got (Swapped)
    };
    // Binds the input to the action in place of the action's inputs of the same kind: a key
    // replaces its keys, a pad input its pad inputs. An input another action holds is refused,
    // or with `swap` exchanged for the action's old inputs of that kind.
    Outcome bind(std::string_view id, std::string_view input, bool swap = false);
    // Every action back on its defaults; the stored texts go.
    void resetToDefaults();

    // Grows with every change, so a page that lists the bindings can tell it must refresh.
    int version() const { return version_; }

    // While the controls page waits for the input to bind, inputs reach no control.
    void setListening(bool on) { listening_ = on; }
    bool listening() const { return listening_; }

    // "pad a" and the like, as against keys.
    static bool isPadInput(std::string_view input);
    // "W / Up", "pad a" shown as "A": the inputs as a player reads them.
    static std::string describe(const std::vector<std::string>& inputs, bool pads);

private:
    Action* findMutable(std::string_view id);
    void store(const Action& action);

    std::vector<Action> actions_;
    SettingsStore* store_ = nullptr;
    std::function<std::string(std::string_view)> keyOf_;
    int version_ = 0;
    bool listening_ = false;
};

}  // namespace engine
