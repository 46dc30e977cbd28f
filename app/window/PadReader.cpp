/*
 * Controller events go through read(), which finds the pad by its id, updates its axes and held
 * list, and returns the inputs that went down or up. The held list decides whether an event is a
 * change, so repeats yield nothing. stick() works apart from those changes: it reads the stored
 * axis values, which is why read() must have seen the motion events first.
 */
#include "app/window/PadReader.h"

#include <SDL2/SDL_events.h>
#include <SDL2/SDL_gamecontroller.h>

#include <algorithm>
#include <cmath>

namespace app {

namespace {

// Past half way counts as pressed; back under a third lets go, so a stick resting near the
// line does not flicker.
constexpr float PressAt = 0.5f;
constexpr float ReleaseAt = 0.35f;
constexpr float DeadZone = 0.2f;

// Sint16 reaches -32768, which divided by 32767 falls just below -1, hence the clamp.
float toUnit(Sint16 value) {
    return std::clamp(static_cast<float>(value) / 32767.0f, -1.0f, 1.0f);
}

// Outside the dead zone, from 0 at its edge to 1 at the rim.
float live(float v) {
    // Rescaling avoids a jump at the edge: 0.6 gives (0.6 - 0.2) / 0.8 = 0.5, and -0.6 gives -0.5.
    const float a = std::fabs(v);
    if (a <= DeadZone) return 0;
    return std::copysign((a - DeadZone) / (1 - DeadZone), v);
}

}  // namespace

// Creates the entry on an id's first event. The reference points into pads_, so adding or erasing
// a pad can invalidate it.
PadReader::Pad& PadReader::pad(int id) {
    for (Pad& p : pads_)
        if (p.id == id) return p;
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

std::vector<PadReader::Change> PadReader::read(const SDL_Event& e) {
    std::vector<Change> out;
    switch (e.type) {
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            const char* name = SDL_GameControllerGetStringForButton(
                static_cast<SDL_GameControllerButton>(e.cbutton.button));
            // SDL has no name for a button it does not know, and a null must not reach the string
            // concatenation.
            if (!name) break;
            set(pad(e.cbutton.which), std::string("pad ") + name,
                e.type == SDL_CONTROLLERBUTTONDOWN, out);
            break;
        }
        case SDL_CONTROLLERAXISMOTION: {
            // Keeps the index within Pad::axes.
            if (e.caxis.axis >= SDL_CONTROLLER_AXIS_MAX) break;
            Pad& p = pad(e.caxis.which);
            const float v = toUnit(e.caxis.value);
            p.axes[e.caxis.axis] = v;
            // Between the two thresholds nothing changes: at 0.4 a held input stays held and a
            // free one stays free. Both directions are checked on each motion, so a jump from -1
            // to 1 releases "pad leftx-" and presses "pad leftx+" in one call.
            const auto edge = [&](const std::string& input, float now) {
                const bool held = std::find(p.held.begin(), p.held.end(), input) != p.held.end();
                if (!held && now > PressAt) set(p, input, true, out);
                if (held && now < ReleaseAt) set(p, input, false, out);
            };
            switch (e.caxis.axis) {
                case SDL_CONTROLLER_AXIS_LEFTX:
                    edge("pad leftx-", -v);
                    edge("pad leftx+", v);
                    break;
                case SDL_CONTROLLER_AXIS_LEFTY:
                    edge("pad lefty-", -v);
                    edge("pad lefty+", v);
                    break;
                case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
                    edge("pad lefttrigger", v);
                    break;
                case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
                    edge("pad righttrigger", v);
                    break;
                default:
                    break;
            }
            break;
        }
        case SDL_CONTROLLERDEVICEREMOVED: {
            const auto it = std::find_if(pads_.begin(), pads_.end(),
                                         [&](const Pad& p) { return p.id == e.cdevice.which; });
            if (it == pads_.end()) break;
            // The names live in the pad, so they are copied out before the erase.
            for (const std::string& input : it->held) out.push_back({input, false});
            pads_.erase(it);
            break;
        }
        default:
            break;
    }
    return out;
}

std::vector<PadReader::Change> PadReader::releaseAll() {
    std::vector<Change> out;
    for (Pad& p : pads_) {
        for (const std::string& input : p.held) out.push_back({input, false});
        p.held.clear();
        // Without this stick() would keep the last tilt until another motion event arrived.
        std::fill(std::begin(p.axes), std::end(p.axes), 0.0f);
    }
    return out;
}

engine::Vec2 PadReader::stick() const {
    float x = 0, y = 0;
    for (const Pad& p : pads_) {
        x += live(p.axes[SDL_CONTROLLER_AXIS_LEFTX]);
        y -= live(p.axes[SDL_CONTROLLER_AXIS_LEFTY]);  // SDL's y grows downwards
    }
    // Two pads at 0.8 add up to 1.6, cut to 1. Each axis is limited separately, so a diagonal can
    // be longer than 1.
    return {std::clamp(x, -1.0f, 1.0f), std::clamp(y, -1.0f, 1.0f)};
}

}  // namespace app
