#pragma once

#include "engine/core/Object.h"

namespace engine {
class Image;
class TextLabel;
}  // namespace engine

namespace game {

// One stat bar of the character showroom: top speed, power, jump, speed, in that order.
struct PlayerSpec {
    engine::Handle<engine::Image> fillBar;
    engine::Handle<engine::TextLabel> specCount;
};

}  // namespace game
