#pragma once

namespace engine {
class GameObject;
}

namespace scenes {

struct CharacterInfo;
struct DogInfo;

// The looks of a walking character or a dog: shapes under a child "Model" of `root`, standing
// on the ground at the root's origin and facing +Z. No colliders.
class CharacterModel {
public:
    static engine::GameObject& build(engine::GameObject& root, const CharacterInfo& who);
    static engine::GameObject& buildDog(engine::GameObject& root, const DogInfo& dog);
};

}  // namespace scenes
