/*
 * Checks that Spin turns its object in degrees per second of game time: 90 after one second, and
 * still 90 after another second at time scale 0.
 */
#include "engine/render/Spin.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "tests/support/TestWorld.h"

using namespace engine;

TEST(Spin, TurnsAtItsRateOnGameTimeAndStopsWithTheGame) {
    testing_support::TestWorld w;
    auto& coin = w.object("Coin");
    coin.addComponent<Spin>(Vec3{0, 1, 0}, 90.0f);
    w.seconds(1);
    EXPECT_NEAR(coin.transform().eulerAngles().y, 90, 0.5);
    w.engine().time().setTimeScale(0);
    w.seconds(1);
    EXPECT_NEAR(coin.transform().eulerAngles().y, 90, 0.5);
}
