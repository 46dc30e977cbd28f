/*
 * Drives a dogController frame by frame and checks its gait, its place beside the character, and
 * the throw, fetch and return of the ball. Three flags show the state: nextBall is set from the
 * press until the dog is back, isFetchingBall while it goes for the ball, and isFollowingPlayer
 * while it keeps to the character. On the way back neither of the last two is set. Hiding and
 * showing the dog's object resets the flags, whatever stage the throw has reached.
 */
#include "game/gameplay/dogController.h"

#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Animator.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::Vec3;

// A character gliding at a set velocity over a floor, and its dog.
class Dog : public ::testing::Test {
protected:
    void SetUp() override {
        engine::GameObject& floor = w.object("Floor");
        floor.transform().setPosition({0, -0.5f, 0});
        floor.addComponent<engine::BoxCollider>().setSize({200, 1, 200});

        player = &w.object("Player");
        playerBody = &player->addComponent<engine::Rigidbody>();
        // Without gravity the body keeps the velocity a test sets, so the gait cases can rely on
        // that speed.
        playerBody->setUseGravity(false);
        playerAnim = &player->addComponent<engine::Animator>();

        engine::GameObject& dogObj = w.object("Dog");
        dog = &dogObj.addComponent<game::dogController>();
        dogAnim = &dogObj.addComponent<engine::Animator>();
        bark = &dogObj.addComponent<engine::AudioSource>();
        bark->setClip(engine::AudioClip::silent("bark", 0.5f));
        dog->dogAnimator = dogAnim;
        dog->dogSound = bark;
        dog->ballTemplate = {"Ball", [](engine::GameObject& o) {
                                 o.addComponent<engine::Rigidbody>().setMass(1);
                                 o.addComponent<engine::SphereCollider>();
                             }};
        dog->player = player;
        dog->playerAnim = playerAnim;
    }

    void face(float yawDeg) { player->transform().setRotation(engine::Quat::euler(0, yawDeg, 0)); }
    bool running() const { return dogAnim->getBool("IsRunning"); }
    bool walking() const { return dogAnim->getBool("IsWalking"); }
    Vec3 dogAt() const { return dog->transform().position(); }
    // Runs frames until the dog follows again, at most `limit` seconds.
    bool untilFollowing(double limit) {
        for (double t = 0; t < limit; t += w.frameSeconds) {
            w.frame();
            if (dog->isFollowingPlayer) return true;
        }
        return false;
    }

    testing_support::TestWorld w;
    engine::GameObject* player = nullptr;
    engine::Rigidbody* playerBody = nullptr;
    engine::Animator* playerAnim = nullptr;
    game::dogController* dog = nullptr;
    engine::Animator* dogAnim = nullptr;
    engine::AudioSource* bark = nullptr;
};

// The cases run on in one world, so each must also clear the gait of the one before. A speed of
// 0.1 already walks, while 0.05 still counts as standing.
TEST_F(Dog, GaitFollowsTheCharactersSpeed) {
    struct Case {
        float speed;
        bool running;
        bool walking;
    };
    // Threshold 1: at exactly 1 the dog neither walks nor runs.
    const Case cases[] = {{0, false, false},   {0.05f, false, false}, {0.1f, false, true},
                          {0.5f, false, true}, {1.0f, false, false},  {3, true, false}};
    for (const Case& c : cases) {
        playerBody->setVelocity({0, 0, c.speed});
        w.frames(3);
        EXPECT_EQ(running(), c.running) << "speed " << c.speed;
        EXPECT_EQ(walking(), c.walking) << "speed " << c.speed;
    }
}

TEST_F(Dog, SettlesBesideTheCharacterAndTakesItsHeading) {
    face(90);  // forward +X, right -Z
    w.seconds(3);
    // The character is at the origin, so the dog's offset is 2 ahead, 1 up and 2 to the right. At
    // a yaw of 90 that gives 2 along +X and 2 along -Z.
    const Vec3 spot = Vec3{2, 1, -2};
    EXPECT_NEAR(engine::distance(dogAt(), spot), 0, 0.01f);
    EXPECT_NEAR(dog->transform().eulerAngles().y, 90, 0.1f);
}

TEST_F(Dog, WithoutACharacterStandsStill) {
    dog->player = nullptr;
    dog->transform().setPosition({5, 0, 5});
    w.seconds(1);
    EXPECT_EQ(dogAt(), (Vec3{5, 0, 5}));
}

// The waits add up from the press: 0.5 s, 0.6 s, 0.67 s. The last two lie close on either side of
// 0.65 s and so pin the release between them.
TEST_F(Dog, BallLeavesAlongTheHeading0_65SecondsAfterThePress) {
    face(90);
    w.seconds(1);
    dog->ballThrowing();
    EXPECT_EQ(playerAnim->timesFired("BallThrow"), 1) << "the character winds up at once";
    EXPECT_TRUE(dog->nextBall);

    w.seconds(0.5);
    EXPECT_TRUE(bark->isPlaying()) << "the bark after 0.5 s";
    EXPECT_FALSE(dog->ball);
    w.seconds(0.1);  // 0.6 s
    EXPECT_FALSE(dog->ball) << "not yet";
    w.seconds(0.07);  // 0.67 s
    ASSERT_TRUE(dog->ball);
    EXPECT_TRUE(dog->isFetchingBall);
    EXPECT_FALSE(dog->isFollowingPlayer);
    const auto* ballBody = dog->ball->getComponent<engine::Rigidbody>();
    ASSERT_NE(ballBody, nullptr);
    const Vec3 v = ballBody->velocity();
    EXPECT_GT(v.x, 8) << "thrown along the character's facing (+X)";
    EXPECT_NEAR(v.z, 0, 0.5f);
    EXPECT_GT(dog->ball->transform().position().x, 2);
}

// The second press comes in the same frame as the first and the third 0.2 s into the wind-up;
// neither fires the animation again.
TEST_F(Dog, OneBallAtATimeUntilTheDogIsBack) {
    dog->ballThrowing();
    dog->ballThrowing();
    w.seconds(0.2);
    dog->ballThrowing();
    EXPECT_EQ(playerAnim->timesFired("BallThrow"), 1);
    w.seconds(0.5);
    ASSERT_TRUE(dog->ball);

    // Pressing while the dog fetches and brings the ball back starts nothing.
    bool sawReturning = false;
    for (int i = 0; i < 600; ++i) {
        w.frame();
        // Leave before pressing: once the dog is back, a press would start a new throw and spoil
        // the counts below.
        if (dog->isFollowingPlayer) break;
        // Neither following nor fetching means the dog is on its way back; nextBall still holds
        // further presses off.
        if (!dog->isFetchingBall) {
            sawReturning = true;
            EXPECT_FALSE(dog->ball) << "the dog has the ball";
            EXPECT_TRUE(dog->nextBall);
        }
        dog->ballThrowing();
    }
    EXPECT_TRUE(sawReturning);
    ASSERT_TRUE(dog->isFollowingPlayer) << "back within 10 s";
    EXPECT_FALSE(dog->nextBall);
    EXPECT_EQ(playerAnim->timesFired("BallThrow"), 1);
    EXPECT_TRUE(running()) << "it ran back";

    dog->ballThrowing();
    EXPECT_EQ(playerAnim->timesFired("BallThrow"), 2) << "a new throw once the dog is back";
}

TEST_F(Dog, ShownAgainAfterDrivingTheBallIsGoneAndTheDogFollows) {
    dog->ballThrowing();
    w.seconds(0.8);
    ASSERT_TRUE(dog->ball);
    dog->gameObject().setActive(false);  // the player drives
    w.seconds(2);
    dog->gameObject().setActive(true);  // and walks again
    // The flags are checked before another frame runs, so switching the object has to reset them,
    // not the dog's next update. The ball object itself is given one more frame to disappear.
    EXPECT_TRUE(dog->isFollowingPlayer);
    EXPECT_FALSE(dog->isFetchingBall);
    EXPECT_FALSE(dog->nextBall);
    EXPECT_FALSE(dog->ball);
    w.frame();
    EXPECT_TRUE(w.engine().findAllNamed("Ball").empty()) << "the ball object is destroyed";

    dog->ballThrowing();
    EXPECT_EQ(playerAnim->timesFired("BallThrow"), 2);
}

// Without its ball the dog has no goal: nothing ends the fetch, so it stands still and refuses
// presses. Hiding and showing it brings it back to following, even with no frame in between.
TEST_F(Dog, BallTakenBySomethingElseLeavesTheDogWaitingUntilShownAgain) {
    dog->ballThrowing();
    w.seconds(0.7);
    ASSERT_TRUE(dog->isFetchingBall);
    w.engine().destroy(*dog->ball);
    w.frame();
    const Vec3 at = dogAt();
    w.seconds(1);
    EXPECT_EQ(dogAt(), at);
    dog->ballThrowing();
    EXPECT_EQ(playerAnim->timesFired("BallThrow"), 1) << "still a throw under way";

    dog->gameObject().setActive(false);
    dog->gameObject().setActive(true);
    w.frames(2);
    EXPECT_TRUE(dog->isFollowingPlayer);
    EXPECT_NE(dogAt(), at);
}

// The dog is hidden 0.3 s after the press, before the release at 0.65 s. The second spent hidden
// and the second shown both run past that moment, which proves the pending throw is dropped and
// not merely delayed.
TEST_F(Dog, HiddenDuringTheWindUpNoBallEverComes) {
    dog->ballThrowing();
    w.seconds(0.3);
    dog->gameObject().setActive(false);
    w.seconds(1);
    dog->gameObject().setActive(true);
    w.seconds(1);
    EXPECT_FALSE(dog->ball);
    EXPECT_TRUE(w.engine().findAllNamed("Ball").empty());
    EXPECT_TRUE(dog->isFollowingPlayer);
}

}  // namespace
