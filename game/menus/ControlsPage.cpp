/*
 * Shows the game's actions with their inputs and rebinds one at a time. Btn_Change() puts a row in
 * listening_, update() skips one frame and then offers each newly pressed input to bind(), and the
 * result is reported through say(). A taken input is remembered in offeredSwap_, so that the same
 * press again means a swap. Whatever ends the listening must go through stopListening(), which
 * also resets the shared ControlBindings.
 */
#include "game/menus/ControlsPage.h"

#include <cctype>

#include "engine/core/ControlBindings.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/ui/TextLabel.h"

namespace game {

namespace {

using engine::ControlBindings;

std::string upper(std::string s) {
    // toupper() is undefined for negative values other than EOF, and a plain char may be negative,
    // hence the cast to unsigned char.
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace

void ControlsPage::onEnable() {
    shownVersion_ = -1;
    refresh();
    say(ControlBindings::of(engine()).actions().empty()
            ? "The keys and the gamepad belong to the game's window."
            : "CHANGE a row, then press the new key or pad button.");
}

void ControlsPage::onDisable() {
    // ControlBindings is not this page's own, so a page hidden while waiting must not leave it
    // listening.
    stopListening();
}

void ControlsPage::say(const std::string& text) {
    if (engine::TextLabel* t = txtMessage.get()) t->setText(text);
}

void ControlsPage::refresh() {
    const ControlBindings& bindings = ControlBindings::of(engine());
    shownVersion_ = bindings.version();
    const auto& actions = bindings.actions();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        Row& r = rows[i];
        // Row i stands for action i. With 10 rows and 8 actions, rows 8 and 9 are hidden; an
        // action beyond the last row has no place on the page.
        const bool used = i < actions.size();
        if (engine::GameObject* o = r.root.get()) o->setActive(used);
        if (!used) continue;
        const auto& a = actions[i];
        const bool waiting = listening_ == static_cast<int>(i);
        if (auto* t = r.action.get()) t->setText(waiting ? "> " + a.label : a.label);
        if (auto* t = r.keys.get()) t->setText(ControlBindings::describe(a.inputs, false));
        if (auto* t = r.pads.get()) t->setText(ControlBindings::describe(a.inputs, true));
    }
}

void ControlsPage::stopListening() {
    listening_ = -1;
    offeredSwap_.clear();
    ControlBindings::of(engine()).setListening(false);
}

void ControlsPage::Btn_Change(int row) {
    ControlBindings& bindings = ControlBindings::of(engine());
    if (row < 0 || row >= static_cast<int>(bindings.actions().size())) return;
    listening_ = row;
    armed_ = false;
    // A swap offered while another row was waiting must not carry over to this one.
    offeredSwap_.clear();
    bindings.setListening(true);
    say("Press the new key or pad button for " +
        upper(bindings.actions()[static_cast<std::size_t>(row)].label) + " (Escape: keep it).");
    refresh();
}

void ControlsPage::Btn_ResetControls() {
    stopListening();
    ControlBindings::of(engine()).resetToDefaults();
    say("Every action is back on its first keys and buttons.");
    refresh();
}

void ControlsPage::update() {
    ControlBindings& bindings = ControlBindings::of(engine());
    if (listening_ >= 0 && !armed_) {
        // The key or button that pressed CHANGE went down before this frame.
        armed_ = true;
    } else if (listening_ >= 0) {
        for (const std::string& input : engine().input().keysDown()) {
            if (listening_ < 0 || listening_ >= static_cast<int>(bindings.actions().size())) break;
            if (input == "escape") {
                stopListening();
                say("Nothing changed.");
                break;
            }
            const auto& action = bindings.actions()[static_cast<std::size_t>(listening_)];
            // The label is copied out before bind() changes the bindings, since the messages below
            // still need it.
            const std::string label = upper(action.label);
            const std::string shown = ControlBindings::describe({input}, ControlBindings::isPadInput(input));
            // The last argument allows the swap, and only for the input refused last. If K is
            // refused and then J, pressing K again is a first press once more.
            const auto out = bindings.bind(action.id, input, input == offeredSwap_);
            using Result = ControlBindings::Result;
            switch (out.result) {
                case Result::Taken:
                    offeredSwap_ = input;
                    say(shown + " is " + upper(out.other) + "'s: press it again to swap them.");
                    // This continues the loop over the inputs, past stopListening(), so the row
                    // goes on waiting. The breaks in the other cases leave only the switch and so
                    // end the listening.
                    continue;
                case Result::Swapped:
                    say("Swapped: " + label + " is on " + shown + ", " + upper(out.other) +
                        " on " + ControlBindings::describe(out.given, ControlBindings::isPadInput(input)) + ".");
                    break;
                case Result::Unchanged:
                    say(label + " is on " + shown + " already.");
                    break;
                case Result::Bound:
                    say(label + " is on " + shown + ".");
                    break;
                case Result::Unknown:
                    say("That cannot be bound.");
                    break;
            }
            stopListening();
            break;
        }
    }
    // The version also catches bindings changed elsewhere since the last refresh.
    if (bindings.version() != shownVersion_ || listening_ >= 0) refresh();
}

}  // namespace game
