/*
 * Keeps the window's size, place and full-screen state in the settings store and judges whether a
 * stored place can still be used. load() repairs sizes but leaves the position as it was stored,
 * so a caller should ask onAnyDisplay() before moving a window there.
 */
#include "app/window/WindowPlacement.h"

#include <algorithm>

#include "engine/store/SettingsStore.h"
#include "game/core/StoredKeys.h"

namespace app {

namespace {

namespace Keys = game::StoredKeys;

// The window's own minimum size.
constexpr int SmallestWidth = 320;
constexpr int SmallestHeight = 180;
// A stored width of 50 comes back as 320, and one of 100000 as 16384.
constexpr int LargestSide = 16384;
// How much of the window's top must be on a display: enough of the title bar to drag it.
constexpr int GrabWidth = 100;
constexpr int GrabHeight = 40;

}  // namespace

std::optional<WindowPlacement> WindowPlacement::load(const engine::SettingsStore& store) {
    // The width stands for the whole record, since save() writes all five values together.
    if (!store.hasKey(Keys::WindowWidth.text)) return std::nullopt;
    WindowPlacement p;
    p.windowed.width = std::clamp(Keys::WindowWidth.readInt(store), SmallestWidth, LargestSide);
    p.windowed.height = std::clamp(Keys::WindowHeight.readInt(store), SmallestHeight, LargestSide);
    p.windowed.x = Keys::WindowX.readInt(store);
    p.windowed.y = Keys::WindowY.readInt(store);
    p.fullscreen = Keys::WindowFullscreen.readInt(store) != 0;
    return p;
}

void WindowPlacement::save(engine::SettingsStore& store) const {
    store.setInt(Keys::WindowWidth.text, windowed.width);
    store.setInt(Keys::WindowHeight.text, windowed.height);
    store.setInt(Keys::WindowX.text, windowed.x);
    store.setInt(Keys::WindowY.text, windowed.y);
    store.setInt(Keys::WindowFullscreen.text, fullscreen ? 1 : 0);
}

bool WindowPlacement::onAnyDisplay(std::span<const ScreenArea> displays) const {
    // 64-bit sums: a damaged store may hold coordinates near the ends of int.
    const long long left = windowed.x, top = windowed.y;
    const long long right = left + windowed.width;
    const long long strip = top + std::min(windowed.height, GrabHeight);
    for (const ScreenArea& d : displays) {
        const long long w = std::min<long long>(right, d.x + static_cast<long long>(d.width)) -
                            std::max<long long>(left, d.x);
        const long long h = std::min<long long>(strip, d.y + static_cast<long long>(d.height)) -
                            std::max<long long>(top, d.y);
        // One display must hold both parts by itself. On a 1920 by 1080 display at the origin, a
        // 1280 wide window at x = 1800 shows 120 and passes, while x = 1900 shows 20 and fails. At
        // y = -10 only 30 of the 40 strip rows are visible, so that fails too. Without overlap the
        // differences are zero or negative.
        if (w >= std::min(windowed.width, GrabWidth) && h >= std::min(windowed.height, GrabHeight))
            return true;
    }
    return false;
}

}  // namespace app
