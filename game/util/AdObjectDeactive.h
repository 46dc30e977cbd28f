#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

namespace game {

// An ad button and its ad-free twin. Nothing switches them: with no ad service connected both
// keep the state the scene gives them.
class AdObjectDeactive : public engine::Component {
public:
    engine::Handle<engine::GameObject> adsBtn;
    engine::Handle<engine::GameObject> withoutAdsBtn;

    void onEnable() override {}
    void OnOffObject() {}
};

}  // namespace game
