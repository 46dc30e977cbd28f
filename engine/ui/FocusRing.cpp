/*
 * Walks the buttons of the top screen by key and draws a ring round the focused one. The walking
 * moves and follow take a fresh list from screen, let startingPoint choose a button and hand the
 * result to focus, which updates the flags on the old and new button and has placeRing hang the
 * ring under the new one. shown_ says that the ring is visible now, wanted_ that it should come
 * back: park clears the first, hide clears both. follow has to run every frame for the ring to
 * leave a button that went away.
 */
#include "engine/ui/FocusRing.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {

// The ring: a dark band just outside the button with a white line inside it, so it shows on
// light cards and dark screens alike, whatever the button's own colour.
struct RingLayer {
    Color colour;
    float outset, width;
};
// Measured outwards from the button's edge, the dark layer spans 4 to 18 and the white one 7 to
// 14. White comes second so that it draws over the dark and keeps a dark rim on both sides.
constexpr RingLayer RingLayers[] = {{{0.05f, 0.06f, 0.1f, 1}, 18, 14}, {{1, 1, 1, 1}, 14, 7}};

Vec2 centreOf(const Button& b) {
    const auto box = RectLayout::boxOf(b.gameObject());
    return box ? box->center : Vec2{};
}

// Without a layout box the height is 0, which makes the row limit in readingOrder 0 as well, so
// such a button never shares a row.
float heightOf(const Button& b) {
    const auto box = RectLayout::boxOf(b.gameObject());
    return box ? box->size.y : 0;
}

// Rows first (buttons whose middles lie within half a button of each other share one), then
// left to right: the order a reader meets them.
void readingOrder(std::vector<Button*>& buttons) {
    std::stable_sort(buttons.begin(), buttons.end(),
                     [](const Button* a, const Button* b) { return centreOf(*a).y < centreOf(*b).y; });
    // Each button is compared with the first of its row, not with its neighbour, so a slanting
    // line can't chain into one row. With heights of 40 the limit is 20: of middles at 100, 115
    // and 125, the second joins the first and the third opens a new row. The pass at i == size
    // closes the last row.
    std::size_t rowStart = 0;
    for (std::size_t i = 1; i <= buttons.size(); ++i) {
        const bool sameRow =
            i < buttons.size() &&
            centreOf(*buttons[i]).y - centreOf(*buttons[rowStart]).y <
                0.5f * std::min(heightOf(*buttons[i]), heightOf(*buttons[rowStart]));
        if (sameRow) continue;
        std::stable_sort(buttons.begin() + static_cast<long>(rowStart),
                         buttons.begin() + static_cast<long>(i), [](const Button* a, const Button* b) {
                             return centreOf(*a).x < centreOf(*b).x;
                         });
        rowStart = i;
    }
}

// When several buttons share a role, the first in the list wins, which is reading order for a list
// from screen.
Button* withRole(const std::vector<Button*>& screen, ButtonRole role) {
    const auto it = std::find_if(screen.begin(), screen.end(),
                                 [role](const Button* b) { return b->role() == role; });
    return it == screen.end() ? nullptr : *it;
}

// A pop-up with one button (OK, CLOSE) closes with either key.
bool onPopUp(const Button& b) {
    for (const GameObject* o = &b.gameObject(); o; o = o->parent())
        if (o->getComponent<FocusScope>()) return true;
    return false;
}

// The nearest button in a screen direction (y grows downwards), favouring those straight ahead.
Button* nearest(const std::vector<Button*>& screen, const Button& from, Vec2 direction) {
    const Vec2 origin = centreOf(from);
    Button* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (Button* b : screen) {
        if (b == &from) continue;
        const Vec2 v = centreOf(*b) - origin;
        const float ahead = v.x * direction.x + v.y * direction.y;
        if (ahead <= 1) continue;
        const float aside = std::fabs(v.x * direction.y - v.y * direction.x);
        // Distance off the axis counts double. Going right, a button 100 ahead and 40 aside scores
        // 180 and loses to one 150 straight ahead, which scores 150.
        const float score = ahead + 2 * aside;
        if (score < bestScore) {
            bestScore = score;
            best = b;
        }
    }
    return best;
}

UiPlace bar(Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 size) {
    return {anchorMin, anchorMax, pivot, {}, size};
}

}  // namespace

FocusRing::FocusRing(UiSystem& ui) : ui_(ui) {}

// A button that outlives the ring would otherwise keep its focused look.
FocusRing::~FocusRing() {
    if (Button* b = focused_.get()) b->setFocused(false);
}

std::vector<Button*> FocusRing::screen() const {
    std::vector<Button*> out;
    for (const UiElement& e : ui_.elements()) {
        Button* b = e.object->getComponent<Button>();
        if (!b || !e.interactable || !FocusScope::walkedAt(*e.object)) continue;
        if (ui_.check(*b) == PressResult::Clicked) out.push_back(b);
    }
    readingOrder(out);
    return out;
}

Button* FocusRing::focused() const {
    return shown_ ? focused_.get() : nullptr;
}

// Keeps the present focus if it is still on the screen, then prefers the main button, then the
// first one. Null only for an empty list.
Button* FocusRing::startingPoint(const std::vector<Button*>& screen) const {
    if (Button* b = focused_.get(); b && std::find(screen.begin(), screen.end(), b) != screen.end())
        return b;
    if (Button* main = withRole(screen, ButtonRole::Main)) return main;
    return screen.empty() ? nullptr : screen.front();
}

void FocusRing::focus(Button* button) {
    if (Button* old = focused_.get(); old && old != button) old->setFocused(false);
    focused_ = button;
    shown_ = wanted_ = button != nullptr;
    if (button) button->setFocused(true);
    placeRing(button);
}

// Leaves focused_ and wanted_ alone, so follow can bring the ring back, to the same button if it
// is on the screen again.
void FocusRing::park() {
    if (!shown_) return;
    if (Button* b = focused_.get()) b->setFocused(false);
    shown_ = false;
    placeRing(nullptr);
}

void FocusRing::hide() {
    // Cleared outside park, which returns early when the ring is already out of sight; a parked
    // ring must stop being wanted too.
    wanted_ = false;
    park();
}

bool FocusRing::anyWalkedButton() {
    scratch_.clear();
    ui_.collect(scratch_);
    return std::any_of(scratch_.begin(), scratch_.end(), [](const UiElement& e) {
        const Button* b = e.object->getComponent<Button>();
        return b && e.interactable && b->isInteractable() && FocusScope::walkedAt(*e.object);
    });
}

void FocusRing::placeRing(Button* button) {
    GameObject* ring = ring_.get();
    if (!button) {
        if (ring) ring->setActive(false);
        return;
    }
    GameObject& host = button->gameObject();
    // Built on first use, or again when the handle has come back empty; otherwise the one ring
    // moves from button to button.
    if (!ring) {
        ring = &makeGroup(host, "FocusRing");
        for (const RingLayer& layer : RingLayers) {
            const float o = layer.outset, w = layer.width;
            GameObject& band = makeGroup(*ring, "Band", UiPlace::stretch(-o, -o, -o, -o));
            const UiPlace bars[] = {
                bar({0, 1}, {1, 1}, {0.5f, 1}, {0, w}),  // top
                bar({0, 0}, {1, 0}, {0.5f, 0}, {0, w}),  // bottom
                bar({0, 0}, {0, 1}, {0, 0.5f}, {w, 0}),  // left
                bar({1, 0}, {1, 1}, {1, 0.5f}, {w, 0}),  // right
            };
            // The bars reach beyond the button, so as raycast targets they could take presses
            // meant for it or its neighbours.
            for (const UiPlace& p : bars)
                makeImage(band, "Edge", p, {}, layer.colour).setRaycastTarget(false);
        }
        ring_ = ring;
    } else if (ring->parent() != &host) {
        ring->setParent(&host, false);
    }
    // Last among the button's children, so it is drawn over the label.
    ring->setActive(true);
}

bool FocusRing::move(FocusMove m) {
    const std::vector<Button*> buttons = screen();
    if (buttons.empty()) return false;
    switch (m) {
        // The focused button may have been covered or disabled since the ring was placed, so it
        // counts only if it is in the fresh list. Otherwise the choice falls to the main button,
        // then a lone button, then a pop-up's back button.
        case FocusMove::Confirm: {
            Button* target = focused();
            if (target && std::find(buttons.begin(), buttons.end(), target) == buttons.end())
                target = nullptr;
            if (!target) target = withRole(buttons, ButtonRole::Main);
            if (!target && buttons.size() == 1) target = buttons.front();
            // A pop-up without a main button (pause, leave?) takes Enter as its harmless way out.
            if (Button* back = withRole(buttons, ButtonRole::Back); !target && back && onPopUp(*back))
                target = back;
            if (!target) return false;
            ui_.press(*target);
            return true;
        }
        // Has no fallback, unlike Confirm: without a visible ring on a usable button it returns
        // false and leaves the key to the game.
        case FocusMove::Activate: {
            Button* target = focused();
            if (!target || std::find(buttons.begin(), buttons.end(), target) == buttons.end())
                return false;
            ui_.press(*target);
            return true;
        }
        case FocusMove::Back: {
            Button* target = withRole(buttons, ButtonRole::Back);
            if (!target && buttons.size() == 1 && onPopUp(*buttons.front())) target = buttons.front();
            if (!target) return false;
            ui_.press(*target);
            return true;
        }
        default:
            break;
    }
    Button* from = startingPoint(buttons);
    if (!shown_ || from != focused_.get()) {
        // The first move only shows where the focus is.
        focus(from);
        return true;
    }
    Button* to = nullptr;
    const auto at = std::find(buttons.begin(), buttons.end(), from) - buttons.begin();
    const auto count = static_cast<long>(buttons.size());
    switch (m) {
        case FocusMove::Next:
            to = buttons[static_cast<std::size_t>((at + 1) % count)];
            break;
        case FocusMove::Previous:
            // Adding count keeps the remainder from going negative at the first button: with four
            // buttons, (0 + 4 - 1) % 4 is 3, the last one.
            to = buttons[static_cast<std::size_t>((at + count - 1) % count)];
            break;
        case FocusMove::Up:
            to = nearest(buttons, *from, {0, -1});
            break;
        case FocusMove::Down:
            to = nearest(buttons, *from, {0, 1});
            break;
        case FocusMove::Left:
            to = nearest(buttons, *from, {-1, 0});
            break;
        case FocusMove::Right:
            to = nearest(buttons, *from, {1, 0});
            break;
        default:
            break;
    }
    // With no button that way the focus stays put, but the key still counts as used.
    if (to) focus(to);
    return true;
}

// Runs each frame, so the usual case, a ring on a button that can still be pressed, returns before
// any list is built. The cheap anyWalkedButton then spares screens with nothing to walk the checks
// and sorting in screen.
void FocusRing::follow() {
    if (!wanted_) return;
    Button* b = focused_.get();
    if (shown_ && b && ui_.check(*b) == PressResult::Clicked &&
        FocusScope::walkedAt(b->gameObject()))
        return;
    // Nothing to walk (a transition, the driving screen): the ring waits out of sight.
    const std::vector<Button*> buttons =
        anyWalkedButton() ? screen() : std::vector<Button*>{};
    if (buttons.empty()) {
        park();
        return;
    }
    focus(startingPoint(buttons));
}

}  // namespace engine
