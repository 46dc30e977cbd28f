/*
 * Keeps the state of each pad and reports the presses and releases that its buttons and axes
 * cause. Buttons and axis edges both go through `set`, which records what is held and emits a
 * Change only when that differs. The axis positions are stored as well, and `stick` sums them for
 * walking, apart from the press edges. `removed` and `releaseAll` turn whatever is still held into
 * releases.
 */
#include "app/input/PadReader.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace app {

namespace {

// Past half way counts as pressed; back under a third lets go, so a stick resting near the
// line does not flicker.
constexpr float PressAt = 0.5f;
constexpr float ReleaseAt = 0.35f;
// Applies to walking only; the press edges use the undiminished value.
constexpr float DeadZone = 0.2f;

// SDL_GameControllerAxis order and names.
constexpr std::string_view AxisNames[] = {"leftx",  "lefty",       "rightx",
                                          "righty", "lefttrigger", "righttrigger"};
// Positions in AxisNames, which also index Pad::axes, so the three must keep the same order.
constexpr int LeftX = 0, LeftY = 1, LeftTrigger = 4, RightTrigger = 5;

int axisIndex(std::string_view name) {
    const auto it = std::find(std::begin(AxisNames), std::end(AxisNames), name);
    return it == std::end(AxisNames) ? -1 : static_cast<int>(it - std::begin(AxisNames));
}

// Outside the dead zone, from 0 at its edge to 1 at the rim.
float live(float v) {
    const float a = std::fabs(v);
    if (a <= DeadZone) return 0;
    // Rescaled so that walking starts from 0 instead of jumping to 0.2: 0.6 gives 0.4 / 0.8 = 0.5,
    // and -0.6 gives -0.5.
    return std::copysign((a - DeadZone) / (1 - DeadZone), v);
}

}  // namespace

bool PadReader::isAxis(std::string_view name) {
    return axisIndex(name) >= 0;
}

PadReader::Pad& PadReader::pad(int id) {
    for (Pad& p : pads_)
        if (p.id == id) return p;
    // Adding a pad may move the others, so a reference from here holds only until pads_ next
    // changes.
    pads_.push_back({});
    pads_.back().id = id;
    return pads_.back();
}

void PadReader::set(Pad& p, const std::string& input, bool down, std::vector<Change>& out) {
    const auto it = std::find(p.held.begin(), p.held.end(), input);
    const bool held = it != p.held.end();
    if (down == held) return;
    if (down)
        p.held.push_back(input);
    else
        p.held.erase(it);
    out.push_back({input, down});
}

std::vector<PadReader::Change> PadReader::button(int id, std::string_view name, bool down) {
    std::vector<Change> out;
    if (!name.empty()) set(pad(id), "pad " + std::string(name), down, out);
    return out;
}

std::vector<PadReader::Change> PadReader::axis(int id, std::string_view name, float value) {
    std::vector<Change> out;
    const int a = axisIndex(name);
    // NaN has to stop here, as clamp would let it through into the stick sum. An unknown axis
    // returns before a pad is created for it.
    if (a < 0 || std::isnan(value)) return out;
    Pad& p = pad(id);
    const float v = std::clamp(value, -1.0f, 1.0f);
    p.axes[a] = v;
    // Between the two limits the state stays: 0.6 presses, 0.45 keeps it held, 0.3 releases. Each
    // stick direction passes its own sign, so a positive `now` means pushed that way.
    const auto edge = [&](const std::string& input, float now) {
        const bool held = std::find(p.held.begin(), p.held.end(), input) != p.held.end();
        if (!held && now > PressAt) set(p, input, true, out);
        if (held && now < ReleaseAt) set(p, input, false, out);
    };
    switch (a) {
        case LeftX:
            edge("pad leftx-", -v);
            edge("pad leftx+", v);
            break;
        case LeftY:
            edge("pad lefty-", -v);
            edge("pad lefty+", v);
            break;
        case LeftTrigger:
            edge("pad lefttrigger", v);
            break;
        case RightTrigger:
            edge("pad righttrigger", v);
            break;
        // The right stick's position is stored but causes no Change.
        default:
            break;
    }
    return out;
}

std::vector<PadReader::Change> PadReader::removed(int id) {
    std::vector<Change> out;
    const auto it =
        std::find_if(pads_.begin(), pads_.end(), [id](const Pad& p) { return p.id == id; });
    if (it == pads_.end()) return out;
    for (const std::string& input : it->held) out.push_back({input, false});
    // Its axes go too, so a stick held over when the pad left no longer counts in `stick`.
    pads_.erase(it);
    return out;
}

std::vector<PadReader::Change> PadReader::releaseAll() {
    std::vector<Change> out;
    for (Pad& p : pads_) {
        for (const std::string& input : p.held) out.push_back({input, false});
        // The pads stay listed. A button still down then gives no second release, while an axis
        // past half way presses again at its next event.
        p.held.clear();
        std::fill(std::begin(p.axes), std::end(p.axes), 0.0f);
    }
    return out;
}

engine::Vec2 PadReader::stick() const {
    float x = 0, y = 0;
    for (const Pad& p : pads_) {
        x += live(p.axes[LeftX]);
        y -= live(p.axes[LeftY]);  // SDL's y grows downwards
    }
    // Two pads at the rim add up to 2 and are held to 1.
    return {std::clamp(x, -1.0f, 1.0f), std::clamp(y, -1.0f, 1.0f)};
}

}  // namespace app
