#pragma once

#include "engine/core/Math.h"

// The colours the gameplay HUD and its pop-ups share, so every panel reads as one game.
namespace scenes::palette {

constexpr engine::Color Ink{0.08f, 0.08f, 0.10f};
constexpr engine::Color Paper{0.97f, 0.97f, 0.95f};
constexpr engine::Color Shade{0.05f, 0.06f, 0.09f, 0.78f};  // the dimmer behind a pop-up
constexpr engine::Color Gold{0.98f, 0.76f, 0.12f};          // coins
constexpr engine::Color BucksGreen{0.30f, 0.85f, 0.45f};    // the garage's Bucks
constexpr engine::Color Go{0.20f, 0.70f, 0.30f};            // buttons that go on playing
constexpr engine::Color Stop{0.85f, 0.25f, 0.20f};          // buttons that leave

}  // namespace scenes::palette
