#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class TextLabel;
}  // namespace engine

namespace game {

// The settings panel's controls page: every action of the game with the keys and the pad
// buttons that hold it. CHANGE on a row waits for the next key or pad button and binds it to
// that action (a key in place of the row's keys, a pad button in place of its pad buttons);
// one another action holds is refused with its name, and pressing it again swaps the two.
// Escape gives up. RESET puts every action back on the key map's defaults.
class ControlsPage : public engine::Component {
public:
    // Rows the builder laid out; the page fills as many as there are actions and hides the
    // rest (none without a window: the keys belong to it).
    struct Row {
        engine::Handle<engine::GameObject> root;
        engine::Handle<engine::TextLabel> action, keys, pads;
    };
    std::vector<Row> rows;
    engine::Handle<engine::TextLabel> txtMessage;

    void Btn_Change(int row);
    void Btn_ResetControls();

    void onEnable() override;
    void onDisable() override;
    void update() override;

    // The row waiting for its input, or -1.
    int listeningRow() const { return listening_; }

private:
    void refresh();
    void say(const std::string& text);
    void stopListening();

    int listening_ = -1;
    bool armed_ = false;        // the press that started listening is not the input to bind
    std::string offeredSwap_;   // refused once: pressed again, it swaps
    int shownVersion_ = -1;
};

}  // namespace game
