#pragma once

#include <string>

#include "engine/core/Component.h"

namespace game {

// The ad unit identifiers an ad service would need for its four kinds of ad. They are scene
// settings, filled in where a service is connected; no identifier is ever written in code, and
// nothing reads them while no service is connected.
class RemoteConfgValues : public engine::Component {
public:
    std::string appOpenKey;
    std::string bannerKey;
    std::string interstetialKey;
    std::string rewardedKey;
};

}  // namespace game
