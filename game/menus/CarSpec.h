#pragma once

#include "engine/core/Object.h"

namespace engine {
class Image;
class TextLabel;
}  // namespace engine

namespace game {

// One stat bar of the car showroom: top speed, power, brake, drift, in that order.
struct CarSpec {
    engine::Handle<engine::Image> fillBar;
    engine::Handle<engine::TextLabel> specCount;
};

}  // namespace game
