#pragma once

namespace game {

// A garage character's five stats, each the fill (0..1) of its bar on the character screen.
struct CharacterProperties {
    float WalkSpeed = 0;
    float RunSpeed = 0;
    float JumpSpeed = 0;
    float SlideSpeed = 0;
    float SkillsSpeed = 0;
};

}  // namespace game
