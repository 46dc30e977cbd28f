#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Prefab.h"
#include "engine/core/Routine.h"

namespace engine {
class Animator;
class AudioSource;
class GameObject;
}  // namespace engine

namespace game {

// The dog that keeps the walking character company: it trots beside the character, walks or
// runs with it, and fetches the ball the player throws. It moves kinematically, setting its
// own position each physics step, in one of three modes: following, fetching or returning
// (neither flag set).
class dogController : public engine::Component {
public:
    // Set by the gameplay controller when it places the dog.
    engine::Handle<engine::GameObject> player;
    engine::Handle<engine::Animator> playerAnim;

    float distanceFromPlayer = 2;
    float forwardDistance = 2;
    float upwardDistance = 1;
    float walkSpeedThreshold = 1;
    float followSpeed = 5;
    float fetchSpeed = 10;
    float returnSpeed = 5;
    engine::Handle<engine::Animator> dogAnimator;
    engine::Handle<engine::GameObject> ball;
    engine::Prefab ballTemplate;
    bool isFollowingPlayer = true;
    bool isFetchingBall = false;
    // A throw is under way: no new throw starts until the dog is back.
    bool nextBall = false;
    engine::Handle<engine::AudioSource> dogSound;

    // Shown again (after the player drove): back to following, any ball in flight gone.
    void onEnable() override;
    void fixedUpdate() override;

    // The throw button.
    void ballThrowing();
    engine::Routine ThrowBall();

    void FollowPlayer();
    void FetchBall();
    void ReturnToPlayer();

private:
    void setGait(bool running, bool walking);
    void removeBall();
};

}  // namespace game
