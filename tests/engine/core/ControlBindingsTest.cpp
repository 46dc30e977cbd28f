/*
 * Checks how player-chosen inputs replace, swap between and are stored for a small set of actions,
 * and how they come back in a new run. A fixture declares three actions with default keys and pad
 * inputs, and ties them to an in-memory settings store only when a test calls `keep()`. That gap
 * matters: stored texts are read at that call, so a test that imitates an earlier run fills the
 * store first. From then on a binding that changes also changes its text in the store, so the
 * tests compare both sides.
 */
#include "engine/core/ControlBindings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/store/MemorySettingsBackend.h"
#include "engine/store/SettingsStore.h"

namespace {

using engine::ControlBindings;
using Result = ControlBindings::Result;
using Inputs = std::vector<std::string>;

// Turns an action's id into its settings key: "throttle" is stored under "throttle_Binding". The
// tests spell these keys out, so the suffix must match theirs.
std::string keyOf(std::string_view id) {
    return std::string(id) + "_Binding";
}

// Three actions as the game declares them, kept in a store of their own.
struct Controls {
    Controls() {
        bindings.declare("throttle", "throttle", {"w", "up", "pad righttrigger"});
        bindings.declare("brake", "brake", {"s", "down", "pad lefttrigger"});
        bindings.declare("nitro", "nitro", {"left shift"});
    }
    // Kept out of the constructor so that a test can write texts to `store` before the bindings
    // read them.
    void keep() { bindings.keepIn(store, keyOf); }
    // Dereferences what `find` returns unchecked, so `id` must be one of the three declared above.
    const Inputs& inputs(std::string_view id) { return bindings.find(id)->inputs; }

    // Members are built in this order: `store` is given `log`, so `log` must come first, and
    // `bindings`, which may be tied to `store`, goes away before it.
    engine::Log log;
    engine::SettingsStore store{std::make_unique<engine::MemorySettingsBackend>(), log};
    ControlBindings bindings;
};

TEST(ControlBindings, RebindingReplacesTheInputsOfItsKindAndIsStored) {
    Controls c;
    c.keep();
    struct Case {
        const char* action;
        const char* input;
        bool swap;
        Result result;
        Inputs throttle, brake;
        const char* storedThrottle;  // "" when no text is stored
    };
    // The rows share one set of controls, so each starts from the state the row before left;
    // reordering them breaks the expected values. In the first row W and Up both go, the pad input
    // stays, and "i" is added at the end.
    const Case cases[] = {
        {"throttle", "i", false, Result::Bound, {"pad righttrigger", "i"},
         {"s", "down", "pad lefttrigger"}, "pad righttrigger,i"},
        {"throttle", "i", false, Result::Unchanged, {"pad righttrigger", "i"},
         {"s", "down", "pad lefttrigger"}, "pad righttrigger,i"},
        // A pad button leaves the keys alone.
        {"throttle", "pad a", false, Result::Bound, {"i", "pad a"},
         {"s", "down", "pad lefttrigger"}, "i,pad a"},
        // The brake's key is refused, then swapped: the brake gets the throttle's old key.
        {"throttle", "s", false, Result::Taken, {"i", "pad a"}, {"s", "down", "pad lefttrigger"},
         "i,pad a"},
        {"throttle", "s", true, Result::Swapped, {"pad a", "s"}, {"down", "pad lefttrigger", "i"},
         "pad a,s"},
        {"nowhere", "k", false, Result::Unknown, {"pad a", "s"}, {"down", "pad lefttrigger", "i"},
         "pad a,s"},
        {"throttle", "", false, Result::Unknown, {"pad a", "s"}, {"down", "pad lefttrigger", "i"},
         "pad a,s"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.action) + " <- " + k.input);
        const auto out = c.bindings.bind(k.action, k.input, k.swap);
        EXPECT_EQ(out.result, k.result);
        EXPECT_EQ(c.inputs("throttle"), k.throttle);
        EXPECT_EQ(c.inputs("brake"), k.brake);
        EXPECT_EQ(c.store.getString("throttle_Binding"), k.storedThrottle);
        // `other` names the action that already held the input, whether the request was refused or
        // swapped.
        if (k.result == Result::Taken || k.result == Result::Swapped) {
            EXPECT_EQ(out.other, "brake");
        }
        // In the swap the throttle's key "i" moves to the brake in return for "s"; "pad a" stays,
        // since the pad takes no part in a swap of keys.
        if (k.result == Result::Swapped) {
            EXPECT_EQ(out.given, Inputs{"i"});
        }
    }
    EXPECT_EQ(c.bindings.actionFor("i")->id, "brake");
    // W was dropped by the first row and nobody took it up, so it belongs to no action.
    EXPECT_EQ(c.bindings.actionFor("w"), nullptr);
}

TEST(ControlBindings, ANewRunReadsTheStoredBindingsAndResetForgetsThem) {
    Controls first;
    first.keep();
    first.bindings.bind("nitro", "w", true);  // the throttle loses W to the nitro, gets Shift
    Controls second;
    // Each `Controls` has a memory store of its own, so the texts are carried over by hand, and
    // before `keep()` reads them. The swap changed two actions, so two texts travel.
    second.store.setString("throttle_Binding", first.store.getString("throttle_Binding"));
    second.store.setString("nitro_Binding", first.store.getString("nitro_Binding"));
    second.keep();
    EXPECT_EQ(second.inputs("nitro"), Inputs{"w"});
    EXPECT_EQ(second.inputs("throttle"), (Inputs{"up", "pad righttrigger", "left shift"}));
    EXPECT_EQ(second.bindings.actionFor("left shift")->id, "throttle");

    second.bindings.resetToDefaults();
    EXPECT_EQ(second.inputs("throttle"), (Inputs{"w", "up", "pad righttrigger"}));
    // The keys must be gone, not merely empty: an empty stored text means that the player cleared
    // the action, which would hide the defaults on the next run.
    EXPECT_FALSE(second.store.hasKey("throttle_Binding"));
    EXPECT_FALSE(second.store.hasKey("nitro_Binding"));
}

TEST(ControlBindings, StoredTextsThatMakeNoSenseNeverGiveAKeyTwoActions) {
    struct Case {
        const char* stored;  // for the brake
        Inputs brake, throttle;
    };
    // The second row drops the empty pieces between commas and keeps the repeated "s" once. In the
    // third the throttle gives up its default W although it was declared before the brake.
    const Case cases[] = {
        {"", {}, {"w", "up", "pad righttrigger"}},  // stored empty: the player cleared it
        {",,s,,s,", {"s"}, {"w", "up", "pad righttrigger"}},
        {"w", {"w"}, {"up", "pad righttrigger"}},  // a stored text wins over a default
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.stored);
        Controls c;
        c.store.setString("brake_Binding", k.stored);
        c.store.setInt("nitro_Binding", 7);  // another type reads as empty
        c.keep();
        EXPECT_EQ(c.inputs("brake"), k.brake);
        EXPECT_EQ(c.inputs("throttle"), k.throttle);
    }
}

TEST(ControlBindings, InputsReadAsAPlayerNamesThem) {
    // The flag picks the kind of input shown: false names the keys and leaves the trigger out,
    // true names the pad inputs and leaves the keys out.
    EXPECT_EQ(ControlBindings::describe({"w", "up", "pad righttrigger"}, false), "W / Up");
    EXPECT_EQ(ControlBindings::describe({"w", "up", "pad righttrigger"}, true), "RT");
    EXPECT_EQ(ControlBindings::describe({"left shift", "pad leftx-"}, true), "LS left");
    EXPECT_EQ(ControlBindings::describe({"left shift"}, false), "Left Shift");
    EXPECT_EQ(ControlBindings::describe({}, false), "-");
}

}  // namespace
