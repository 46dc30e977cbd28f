#pragma once

#include "engine/core/Math.h"
#include "scenes/content/Palette.h"

// The look every screen shares: what a button's colour means, the type sizes and the spacing.
namespace scenes::kit {

// What a button does, which decides its colour.
enum class Tone {
    Go,      // goes on playing, accepts
    Stop,    // leaves, refuses
    Calm,    // neutral: restart, back, settings
    Accent,  // spends or earns coins
    Swap,    // changes what the player drives or wears
    Dark,    // the on-screen driving controls
};

engine::Color toneColor(Tone tone);
// The label's colour on that tone.
engine::Color toneInk(Tone tone);

// Type sizes in canvas units (the reference screen is 1920x1080).
inline constexpr float TitleSize = 72;
inline constexpr float HeadingSize = 52;
inline constexpr float BodySize = 38;
inline constexpr float ButtonTextSize = 40;
inline constexpr float CaptionSize = 28;

// Room kept between neighbours and to the screen's edges.
inline constexpr float Gap = 30;
inline constexpr float EdgeMargin = 30;
inline constexpr float ButtonHeight = 110;

// Pop-ups and warnings.
inline constexpr engine::Color Warn{0.80f, 0.15f, 0.12f, 0.9f};
inline constexpr engine::Color Track{0.2f, 0.22f, 0.28f, 1};

}  // namespace scenes::kit
