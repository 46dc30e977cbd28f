#pragma once

#include "engine/core/Object.h"

namespace engine {
class Image;
class TextLabel;
}  // namespace engine

namespace game {

// One stat bar of a showroom: the bar, shown through its fill amount, and its number. The car
// showroom uses four: top speed, power, brake, drift.
struct CarSpec {
    engine::Handle<engine::Image> fillBar;
    engine::Handle<engine::TextLabel> specCount;
};

}  // namespace game
