/*
 * RadioCounter alone decides what the panel shows: the buttons move it one place, and showPosition
 * redraws everything from it.
 */
#include "game/menus/RadioWorking.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace game {

namespace {

void show(const engine::Handle<engine::GameObject>& o, bool on) {
    if (o) o->setActive(on);
}

}  // namespace

void RadioWorking::awake() {
    RadioCounter = std::clamp(RadioCounter, 0, OffPosition);
}

void RadioWorking::RadioOn() {
    show(RadioBG, true);
    showPosition();
}

void RadioWorking::RadioOff() {
    // RadioCounter is left alone, so RadioOn returns to the same position.
    show(RadioBG, false);
}

void RadioWorking::NextSong() {
    // From 2 the counter still moves to 3; at 3 the press is ignored.
    if (RadioCounter > OffPosition - 1) return;
    ++RadioCounter;
    showPosition();
}

void RadioWorking::PrevSong() {
    if (RadioCounter <= 0) return;
    --RadioCounter;
    showPosition();
}

void RadioWorking::Toggle() {
    if (RadioBG && RadioBG->activeSelf())
        RadioOff();
    else
        RadioOn();
}

void RadioWorking::showPosition() {
    // Everything goes off first, so the previous station never stays on beside the new one.
    for (const engine::Handle<engine::GameObject>& track : Tracks) show(track, false);
    // Measured against the list itself, which keeps the subscript valid: with two tracks, position
    // 2 already shows the off look.
    if (RadioCounter < static_cast<int>(Tracks.size())) {
        show(OffText, false);
        show(RedRadio, false);
        show(RedRight, false);
        show(RedLeft, RadioCounter == 0);
        show(Tracks[static_cast<std::size_t>(RadioCounter)], true);
    } else {
        show(OffText, true);
        show(RedRadio, true);
        show(RedRight, true);
        show(RedLeft, false);
    }
}

}  // namespace game
