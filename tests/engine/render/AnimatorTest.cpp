/*
 * Pins down the bookkeeping of Animator: typed parameters, triggers, the history of firings and
 * the name of the current state. Each test works on a new component in its own TestWorld, and no
 * frames are run, so the expectations are about the immediate effect of each call.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Animator.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using testing_support::TestWorld;

namespace {

class AnimatorTest : public ::testing::Test {
protected:
    TestWorld w;
    // Declared after w because members are initialised in order and the component is created
    // inside that world.
    Animator& dog = w.object("dog").addComponent<Animator>();
};

}  // namespace

TEST_F(AnimatorTest, ParametersReadBackAndDefaultWhenNeverSet) {
    dog.setBool("IsRunning", true);
    dog.setFloat("Speed", 2.5f);
    dog.setInteger("Pose", 3);
    dog.setBool("IsRunning", false);
    EXPECT_FALSE(dog.getBool("IsRunning"));
    EXPECT_FALSE(dog.getBool("IsWalking"));
    EXPECT_EQ(dog.getFloat("Speed"), 2.5f);
    EXPECT_EQ(dog.getInteger("Pose"), 3);
    EXPECT_EQ(dog.getFloat("Pose"), 0.0f) << "kinds are kept apart";
}

TEST_F(AnimatorTest, TriggerStaysSetUntilConsumedOrReset) {
    dog.setTrigger("BallThrow");
    dog.setTrigger("BallThrow");
    EXPECT_TRUE(dog.isTriggerSet("BallThrow"));
    // Two settings leave one pending trigger: the first consume returns true and clears it, the
    // second finds nothing. The history below still counts 2.
    EXPECT_TRUE(dog.consumeTrigger("BallThrow"));
    EXPECT_FALSE(dog.consumeTrigger("BallThrow")) << "one setting, one firing of the state";

    dog.setTrigger("Bark");
    dog.resetTrigger("Bark");
    EXPECT_FALSE(dog.isTriggerSet("Bark"));

    // The record keeps every firing, reset or not.
    EXPECT_EQ(dog.timesFired("BallThrow"), 2);
    EXPECT_EQ(dog.timesFired("Bark"), 1);
    EXPECT_EQ(dog.recentTriggers(), (std::vector<std::string>{"BallThrow", "BallThrow", "Bark"}));
}

TEST_F(AnimatorTest, RecentTriggersAreBounded) {
    // Ten more than the limit are fired, so ten entries have to be dropped. Counting starts at 0,
    // which makes the newest name limit + 9.
    for (std::size_t i = 0; i < Animator::RecentTriggerLimit + 10; ++i)
        dog.setTrigger("t" + std::to_string(i));
    EXPECT_EQ(dog.recentTriggers().size(), Animator::RecentTriggerLimit);
    EXPECT_EQ(dog.recentTriggers().back(), "t" + std::to_string(Animator::RecentTriggerLimit + 9));
}

TEST_F(AnimatorTest, PlayRecordsTheState) {
    EXPECT_EQ(dog.currentState(), "");
    dog.play("Sit");
    EXPECT_TRUE(dog.isInState("Sit"));
    EXPECT_EQ(dog.currentState(), "Sit");
}
