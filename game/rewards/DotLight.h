#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Image;
}

namespace game {

struct LampPicture;

// One lamp of the fortune wheel's ring; the wheel's light patterns switch its picture.
class DotLight : public engine::Component {
public:
    engine::Handle<engine::Image> spRend;  // the lamp's own picture when not set

    void awake() override;
    void show(const LampPicture& picture);
};

}  // namespace game
