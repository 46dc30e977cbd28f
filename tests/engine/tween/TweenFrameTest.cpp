/*
 * Runs two tweens through whole engine frames, one on scaled game time and one on real time. With
 * the time scale at 0 only the real-time one moves; with it back at 1 the other does, until its
 * object is destroyed.
 */
#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/tween/TweenManager.h"
#include "tests/support/TestWorld.h"

using namespace engine;

TEST(TweenFrame, EngineTweensFollowGameAndRealFrameTimeAndDieWithTheirObject) {
    testing_support::TestWorld world;
    TweenManager& tweens = TweenManager::of(world.engine());
    EXPECT_EQ(&TweenManager::of(world.engine()), &tweens);

    GameObject& coin = world.object("Coin");
    Transform* t = &coin.transform();
    const auto scale = [t] { return t->localScale(); };
    const auto setScale = [t](Vec3 v) { t->setLocalScale(v); };
    float fill = 0;
    bool filled = false;

    world.engine().time().setTimeScale(0);
    // The setter holds a plain Transform pointer, so the life token is what ends the tween once
    // the coin is gone.
    tweens.to(&coin, scale, setScale, Vec3{2, 2, 2}, 1.0f).owner(coin.lifeToken());
    tweens.fromTo(&fill, 0.0f, 1.0f, 0.5f, [&](float v) { fill = v; })
        .ease(Ease::Linear)
        .realTime()
        .onComplete([&] { filled = true; });
    world.seconds(0.55);
    EXPECT_TRUE(filled);
    EXPECT_EQ(fill, 1.0f);
    EXPECT_EQ(t->localScale(), Vec3::one());

    world.engine().time().setTimeScale(1);
    // Thirty frames must stay shorter than the one-second tween, or the scale would not lie
    // strictly between 1 and 2.
    world.frames(30);
    const Vec3 midway = t->localScale();
    EXPECT_GT(midway.x, 1.0f);
    EXPECT_LT(midway.x, 2.0f);
    world.engine().destroy(coin);
    world.frame();  // the object goes at the end of this frame
    EXPECT_EQ(tweens.aliveCount(), 1u);
    world.frame();
    EXPECT_EQ(tweens.aliveCount(), 0u);
}
