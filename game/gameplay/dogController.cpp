#include "game/gameplay/dogController.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Animator.h"

namespace game {

namespace {

constexpr float IdleBelow = 0.1f;      // character speed under which the dog stands
constexpr float PickUpWithin = 0.5f;   // distance at which the dog has the ball
constexpr float BackWithin = 0.1f;     // distance at which the dog is back beside the character
constexpr float WindUpSeconds = 0.5f;  // the character's throw animation before the bark
constexpr float BarkSeconds = 0.15f;
constexpr float ThrowAhead = 2;
constexpr float ThrowHeight = 1;
constexpr float ThrowImpulse = 10;

}  // namespace

void dogController::onEnable() {
    isFollowingPlayer = true;
    isFetchingBall = false;
    nextBall = false;
    removeBall();
}

void dogController::fixedUpdate() {
    if (!player) return;
    if (isFollowingPlayer)
        FollowPlayer();
    else if (isFetchingBall)
        FetchBall();
    else
        ReturnToPlayer();
}

void dogController::FollowPlayer() {
    const engine::Transform& p = player->transform();
    const engine::Vec3 spot = p.position() + p.forward() * forwardDistance +
                              p.right() * distanceFromPlayer + p.up() * upwardDistance;
    const float t = engine::clamp01(followSpeed * engine().time().deltaTime());
    engine::Transform& self = transform();
    const engine::Vec3 pos = self.position();
    self.setPositionAndRotation(pos + (spot - pos) * t, p.rotation());

    const engine::Rigidbody* body = player->getComponent<engine::Rigidbody>();
    const float v = body ? body->velocity().length() : 0;
    if (v >= IdleBelow && v < walkSpeedThreshold)
        setGait(false, true);
    else
        setGait(v > walkSpeedThreshold, false);
}

void dogController::FetchBall() {
    // A ball removed by something else leaves the dog where it stands until it is shown again.
    if (!ball) return;
    const engine::Vec3 target = ball->transform().position() + engine::Vec3::up() * upwardDistance;
    engine::Transform& self = transform();
    self.setPosition(
        engine::moveTowards(self.position(), target, fetchSpeed * engine().time().deltaTime()));
    setGait(true, false);
    if (engine::distance(self.position(), target) < PickUpWithin) {
        isFetchingBall = false;
        removeBall();
        isFollowingPlayer = false;
    }
}

void dogController::ReturnToPlayer() {
    const engine::Transform& p = player->transform();
    const engine::Vec3 target =
        p.position() + p.forward() * forwardDistance + engine::Vec3::up() * upwardDistance;
    engine::Transform& self = transform();
    self.setPosition(
        engine::moveTowards(self.position(), target, returnSpeed * engine().time().deltaTime()));
    self.lookAt(p.position());
    setGait(true, false);
    if (engine::distance(self.position(), target) <= BackWithin) {
        nextBall = false;
        isFollowingPlayer = true;
        isFetchingBall = false;
    }
}

void dogController::ballThrowing() {
    if (nextBall || ball) return;
    startRoutine(ThrowBall());
}

engine::Routine dogController::ThrowBall() {
    if (engine::Animator* anim = playerAnim.get()) anim->setTrigger("BallThrow");
    nextBall = true;
    co_await engine::seconds(WindUpSeconds);

    if (engine::AudioSource* bark = dogSound.get()) bark->play();
    co_await engine::seconds(BarkSeconds);

    // The character may be gone by now (the player drowned); nobody to throw, nothing to wait for.
    if (!player || !ballTemplate) {
        nextBall = false;
        co_return;
    }
    const engine::Transform& p = player->transform();
    const engine::Vec3 forward = p.forward();
    const engine::Vec3 at = p.position() + forward * ThrowAhead + engine::Vec3::up() * ThrowHeight;
    engine::GameObject& thrown = engine().instantiate(ballTemplate, at, engine::Quat::identity());
    ball = &thrown;
    if (engine::Rigidbody* body = thrown.getComponent<engine::Rigidbody>())
        body->addForce(forward * ThrowImpulse, engine::ForceMode::Impulse);
    isFollowingPlayer = false;
    isFetchingBall = true;
}

void dogController::setGait(bool running, bool walking) {
    engine::Animator* anim = dogAnimator.get();
    if (!anim) return;
    anim->setBool("IsRunning", running);
    anim->setBool("IsWalking", walking);
}

void dogController::removeBall() {
    // Destruction waits for the frame's end; forgetting the ball now lets a new throw start.
    if (engine::GameObject* b = ball.get()) engine().destroy(*b);
    ball.reset();
}

}  // namespace game
