#pragma once

namespace engine {
class GameObject;
}

namespace scenes {

struct CharacterInfo;
struct DogInfo;
struct MaskInfo;

// The looks of a walking character, a dog or a face mask: shapes under a child "Model" of `root`, standing
// on the ground at the root's origin and facing +Z. No colliders.
class CharacterModel {
public:
    // The figure's "Head" is a direct child of the model.
    static engine::GameObject& build(engine::GameObject& root, const CharacterInfo& who);
    static float headHeight(const CharacterInfo& who);
    static engine::GameObject& buildDog(engine::GameObject& root, const DogInfo& dog);

    // The height of the head a face mask is made for, m.
    static constexpr float MaskHeadHeight = 0.32f;
    // A face mask: shapes under `root`, centred on a head about 0.24 m wide and MaskHeadHeight
    // tall at the root's origin, the face towards +Z.
    static void buildMask(engine::GameObject& root, const MaskInfo& mask);
};

}  // namespace scenes
