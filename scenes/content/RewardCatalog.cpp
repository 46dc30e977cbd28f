/*
 * Keeps the coin prizes in constant tables and hands each one out as a read-only span. The arrays
 * live for the whole run, so a span stays valid, and its length follows the number of rows. Row
 * order is part of the data: the index is the day or the wheel part.
 */
#include "scenes/content/RewardCatalog.h"

namespace scenes {

namespace {

// Each day is worth more, and the seventh is worth coming back a week for.
constexpr CalendarEntry Calendar[] = {
    {.sprite = "coins_small_circle", .coins = 100},  {.sprite = "coins_small_circle", .coins = 200},
    {.sprite = "coins_small_circle", .coins = 300},  {.sprite = "coins_pile_circle", .coins = 500},
    {.sprite = "coins_pile_circle", .coins = 700},   {.sprite = "coins_pile_circle", .coins = 1000},
    {.sprite = "coins_chest_circle", .coins = 2000},
};

// The ten colours all differ, so each part can be told from the rest by colour alone.
constexpr WheelPart Wheel[] = {
    {.sprite = "coins_small_circle", .coins = 100, .colour = {0.90f, 0.30f, 0.25f}},
    {.sprite = "coins_small_circle", .coins = 250, .colour = {0.95f, 0.60f, 0.15f}},
    {.sprite = "coins_small_circle", .coins = 50, .colour = {0.95f, 0.85f, 0.20f}},
    {.sprite = "coins_pile_circle", .coins = 500, .colour = {0.45f, 0.80f, 0.30f}},
    {.sprite = "coins_small_circle", .coins = 150, .colour = {0.20f, 0.70f, 0.55f}},
    {.sprite = "coins_chest_circle", .coins = 1000, .colour = {0.20f, 0.60f, 0.90f}},
    {.sprite = "coins_small_circle", .coins = 75, .colour = {0.30f, 0.40f, 0.85f}},
    {.sprite = "coins_pile_circle", .coins = 300, .colour = {0.55f, 0.35f, 0.85f}},
    {.sprite = "coins_small_circle", .coins = 200, .colour = {0.85f, 0.35f, 0.70f}},
    {.sprite = "coins_pile_circle", .coins = 400, .colour = {0.60f, 0.60f, 0.65f}},
};

// Twelve parts, so the draw is uniform; the big prizes sit apart, between small ones.
constexpr FortunePrize Fortune[] = {
    {.coins = 100, .colour = {0.86f, 0.22f, 0.24f}},
    {.coins = 500, .colour = {0.16f, 0.44f, 0.78f}},
    {.coins = 50, .colour = {0.96f, 0.70f, 0.12f}},
    {.coins = 250, .colour = {0.20f, 0.62f, 0.36f}},
    {.coins = 1000, .colour = {0.52f, 0.26f, 0.72f}},
    {.coins = 150, .colour = {0.95f, 0.45f, 0.15f}},
    {.coins = 200, .colour = {0.86f, 0.22f, 0.24f}},
    {.coins = 750, .colour = {0.16f, 0.44f, 0.78f}},
    {.coins = 100, .colour = {0.96f, 0.70f, 0.12f}},
    {.coins = 300, .colour = {0.20f, 0.62f, 0.36f}},
    {.coins = 2000, .colour = {0.52f, 0.26f, 0.72f}},
    {.coins = 400, .colour = {0.95f, 0.45f, 0.15f}},
};

}  // namespace

// Index 0 is day 1, so day 7 is index 6 with 2000 coins; a full week adds up to 4800.
std::span<const CalendarEntry> RewardCatalog::calendar() {
    return Calendar;
}

std::span<const WheelPart> RewardCatalog::wheel() {
    return Wheel;
}

// The parts total 5800 coins, so equal odds average about 483 a spin. Six colours run round the
// wheel twice: part 0 matches part 6, and no two neighbours match, not even 11 and 0.
std::span<const FortunePrize> RewardCatalog::fortuneWheel() {
    return Fortune;
}

}  // namespace scenes
