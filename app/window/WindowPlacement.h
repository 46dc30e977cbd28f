#pragma once

#include <optional>
#include <span>

namespace engine {
class SettingsStore;
}

namespace app {

// A rectangle in the desktop's coordinates (a display's bounds, a window's frame).
struct ScreenArea {
    int x = 0, y = 0, width = 0, height = 0;
};

// Where the window was when the player left it, kept in the settings store between runs.
struct WindowPlacement {
    ScreenArea windowed;  // the size and place out of full screen
    bool fullscreen = false;

    // None until a run has saved one. Sizes out of range (an edited or damaged store) are
    // brought back within what a window can be.
    static std::optional<WindowPlacement> load(const engine::SettingsStore& store);
    void save(engine::SettingsStore& store) const;

    // True when enough of the window falls on one of these displays for the player to grab it:
    // a place saved on a monitor that has since gone is not restored.
    bool onAnyDisplay(std::span<const ScreenArea> displays) const;
};

}  // namespace app
