#include "game/missions/CoinsManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiPlace.h"
#include "game/core/ConstantValues.h"
#include "tests/support/TestWorld.h"

using engine::GameObject;
using engine::Vec3;
using game::CoinsManager;
using game::ConstantValues;

namespace {

// Counts every time a coin is shown.
class CoinProbe : public engine::Component {
public:
    explicit CoinProbe(int& shown) : shown_(shown) {}
    void onEnable() override { ++shown_; }

private:
    int& shown_;
};

constexpr Vec3 SpawnAt{0, 0, 0};
constexpr Vec3 CounterAt{100, 50, 0};

class CoinsManagerTest : public ::testing::Test {
protected:
    // A HUD with the spawn point, the counter icon, the total label and the burst. `tune` sets
    // the burst's values as a scene would, before its first frame.
    template <class Tune>
    CoinsManager& build(Tune&& tune) {
        engine::Engine& e = w.engine();
        e.beginConstruction();
        hud = &w.object("HUD");
        GameObject& spawn = w.object("SpawnCenter", hud);
        spawn.transform().setPosition(SpawnAt);
        counter = &w.object("CoinIcon", hud);
        counter->transform().setPosition(CounterAt);
        label = &w.object("TotalCoins", hud).addComponent<engine::TextLabel>("0");
        CoinsManager& cm = w.object("Coins", hud).addComponent<CoinsManager>();
        cm.coinTemplate = {"Coin", [this](GameObject& o) { o.addComponent<CoinProbe>(shown); }};
        cm.spawnCenter = &spawn;
        cm.target = counter;
        cm.tottalCoins = label;
        tune(cm);
        e.endConstruction();
        w.frame();  // start: the pool is made
        shown = 0;
        return cm;
    }
    CoinsManager& build() {
        return build([](CoinsManager&) {});
    }

    std::vector<GameObject*> coins() const {
        std::vector<GameObject*> out;
        for (GameObject* o : hud->children())
            if (o->name() == "Coin") out.push_back(o);
        return out;
    }
    int flying() const {
        const auto all = coins();
        return static_cast<int>(
            std::count_if(all.begin(), all.end(), [](GameObject* c) { return c->activeSelf(); }));
    }
    int labelValue() const { return std::stoi(label->text()); }
    // Steps frames until `s` seconds of game time have passed since the world began.
    void until(double s) {
        while (w.engine().time().time() < s - 1e-9) w.frame();
    }

    testing_support::TestWorld w;
    GameObject* hud = nullptr;
    GameObject* counter = nullptr;
    engine::TextLabel* label = nullptr;
    int shown = 0;
};

TEST_F(CoinsManagerTest, PoolIsMadeOnceHiddenBesideTheSpawnPoint) {
    CoinsManager& cm = build();
    ASSERT_EQ(coins().size(), 10u);
    EXPECT_EQ(cm.coinPool.size(), 10u);
    EXPECT_EQ(flying(), 0);
    for (GameObject* c : coins()) EXPECT_EQ(c->transform().position(), SpawnAt);

    cm.PlayCoinsAnim(150);
    cm.PlayCoinsAnim(120);
    w.seconds(3);
    // Two bursts later: the same ten coins, all back in the pool.
    EXPECT_EQ(coins().size(), 10u);
    EXPECT_EQ(cm.coinPool.size(), 10u);
    EXPECT_EQ(flying(), 0);
}

TEST_F(CoinsManagerTest, CoinsFlyFromTheSpawnPointToTheCounter) {
    CoinsManager& cm = build();
    cm.PlayCoinsAnim(150);
    EXPECT_EQ(flying(), 1);
    const auto first = coins();
    GameObject* coin =
        *std::find_if(first.begin(), first.end(), [](GameObject* c) { return c->activeSelf(); });
    w.seconds(0.25);
    const Vec3 mid = coin->transform().position();
    EXPECT_GT(mid.x, 10);
    EXPECT_LT(mid.x, 90);
    EXPECT_NEAR(mid.y, mid.x / 2, 0.5f);  // on the straight line to the counter
    w.seconds(0.35);
    EXPECT_FALSE(coin->activeSelf());  // landed and back in the pool
}

TEST_F(CoinsManagerTest, BalanceRisesWhenTheFirstCoinLandsWhileTheLabelCountsUp) {
    w.engine().store().setInt("Coins_", 1000);
    CoinsManager& cm = build();
    cm.PlayCoinsAnim(150);
    until(0.45);
    EXPECT_EQ(ConstantValues::CoinsTotal(), 1000);
    EXPECT_TRUE(cm.canCoinsAnim);

    until(0.6);
    EXPECT_EQ(ConstantValues::CoinsTotal(), 1150);
    EXPECT_FALSE(cm.canCoinsAnim);
    EXPECT_GE(labelValue(), 1000);
    EXPECT_LT(labelValue(), 1150);

    // 150 coins count up over 7.5 s; the other nine landings add nothing.
    until(3);
    EXPECT_LT(labelValue(), 1150);
    until(7.9);
    EXPECT_FALSE(cm.canCoinsAnim);
    until(8.2);
    EXPECT_TRUE(cm.canCoinsAnim);
    EXPECT_EQ(label->text(), "1150");
    EXPECT_EQ(ConstantValues::CoinsTotal(), 1150);
}

TEST_F(CoinsManagerTest, BurstLandingDuringACountUpAddsNothing) {
    CoinsManager& cm = build();
    cm.PlayCoinsAnim(150);
    until(2);
    ASSERT_EQ(ConstantValues::CoinsTotal(), 150);
    ASSERT_EQ(cm.coinPool.size(), 10u);

    shown = 0;
    cm.PlayCoinsAnim(120);
    until(4);  // all of its coins have landed, inside the first count-up
    EXPECT_EQ(shown, 10);
    EXPECT_EQ(ConstantValues::CoinsTotal(), 150);

    until(8.5);
    ASSERT_TRUE(cm.canCoinsAnim);
    EXPECT_EQ(label->text(), "150");
    cm.PlayCoinsAnim(100);
    until(9.1);
    EXPECT_EQ(ConstantValues::CoinsTotal(), 250);
}

TEST_F(CoinsManagerTest, TwoBurstsShareThePoolAndSkipMissingCoinsWithoutWaiting) {
    // The first coins come back at 0.75 s, while each burst, had it waited out its empty
    // turns, would still be asking for coins until 0.9 s.
    CoinsManager& cm = build([](CoinsManager& c) { c.animationDuration = 0.75f; });
    w.engine().store().setInt("Coins_", 500);
    cm.PlayCoinsAnim(10);
    cm.PlayCoinsAnim(20);
    until(0.6);
    EXPECT_EQ(shown, 10);  // five each, then the pool was empty
    EXPECT_EQ(flying(), 10);
    EXPECT_TRUE(cm.coinPool.empty());

    until(2);
    // Both bursts ended at their first empty turn: the returned coins stay in the pool.
    EXPECT_EQ(shown, 10);
    EXPECT_EQ(flying(), 0);
    EXPECT_EQ(cm.coinPool.size(), 10u);
    // The first landing credited the first burst; the second's landed into its count-up.
    EXPECT_EQ(ConstantValues::CoinsTotal(), 510);
}

TEST_F(CoinsManagerTest, CounterPulsesAsCoinsLandAndSettlesAtScaleOne) {
    CoinsManager& cm = build();
    cm.PlayCoinsAnim(150);
    float biggest = 1;
    while (w.engine().time().time() < 1.6) {
        w.frame();
        biggest = std::max(biggest, counter->transform().localScale().x);
    }
    EXPECT_GT(biggest, 1.1f);
    EXPECT_LE(biggest, cm.animScale.x + 1e-4f);
    until(2);
    EXPECT_EQ(counter->transform().localScale(), (Vec3{1, 1, 1}));
}

TEST_F(CoinsManagerTest, CountUpRunsOnRealTimeAndFlightsOnGameTime) {
    CoinsManager& cm = build([](CoinsManager& c) { c.coinsCount = 1; });
    w.engine().time().setTimeScale(0.5f);
    cm.PlayCoinsAnim(10);  // counts up over 0.5 s
    w.seconds(0.9);        // 0.45 s of game time: still in flight
    EXPECT_EQ(ConstantValues::CoinsTotal(), 0);
    w.seconds(0.2);
    EXPECT_EQ(ConstantValues::CoinsTotal(), 10);
    w.seconds(0.6);  // 0.6 s of real time, only 0.3 s of game time
    EXPECT_TRUE(cm.canCoinsAnim);
    EXPECT_EQ(label->text(), "10");
}

TEST_F(CoinsManagerTest, WithoutCounterOrLabelTheCoinsStillCount) {
    CoinsManager& cm = build([](CoinsManager& c) {
        c.target = nullptr;
        c.tottalCoins = nullptr;
    });
    cm.PlayCoinsAnim(150);
    w.seconds(0.6);
    EXPECT_EQ(ConstantValues::CoinsTotal(), 150);
}

TEST_F(CoinsManagerTest, WithoutTemplateABurstShowsNothingAndSaysWhy) {
    CoinsManager& cm = build([](CoinsManager& c) { c.coinTemplate = {}; });
    EXPECT_TRUE(w.log().contains("CoinsManager: no coin template or spawn center"));
    cm.PlayCoinsAnim(150);
    w.seconds(2);
    EXPECT_TRUE(coins().empty());
    EXPECT_EQ(ConstantValues::CoinsTotal(), 0);
}

TEST_F(CoinsManagerTest, HiddenBurstSaysItPaidNothing) {
    CoinsManager& cm = build();
    hud->setActive(false);
    cm.PlayCoinsAnim(150);
    w.seconds(1);
    EXPECT_TRUE(w.log().contains("CoinsManager: hidden, a burst of 150 coins was not paid"));
    EXPECT_EQ(ConstantValues::CoinsTotal(), 0);
}

TEST_F(CoinsManagerTest, ACoinDestroyedFromOutsideLeavesThePool) {
    CoinsManager& cm = build([](CoinsManager& c) { c.coinsCount = 2; });
    w.engine().destroyImmediate(*coins().front());
    cm.PlayCoinsAnim(10);
    w.seconds(1);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(ConstantValues::CoinsTotal(), 10);
    EXPECT_EQ(cm.coinPool.size(), 1u);
}

// On the HUD the burst moves laid-out elements in screen space.
TEST(CoinsManagerCanvasTest, CoinsFlyAcrossTheScreenToTheCounterIcon) {
    testing_support::TestWorld w;
    engine::Engine& e = w.engine();
    e.beginConstruction();
    engine::Canvas& canvas = engine::makeCanvas(e, "Canvas");
    GameObject& hud = engine::makeGroup(canvas, "HUD");
    GameObject& spawn = engine::makeGroup(hud, "SpawnCenter", engine::UiPlace::centered({10, 10}));
    GameObject& icon = engine::makeGroup(
        hud, "CoinIcon", engine::UiPlace::at(engine::Anchor::TopRight, {80, 80}, {-60, -60}));
    CoinsManager& cm = w.object("Coins", &hud).addComponent<CoinsManager>();
    cm.coinTemplate = {"Coin", [](GameObject& o) {
                           o.addComponent<engine::RectLayout>(engine::UiPlace::centered({48, 48}));
                       }};
    cm.spawnCenter = &spawn;
    cm.target = &icon;
    e.endConstruction();
    w.frame();

    const engine::Vec2 from = *spawn.getComponent<engine::RectLayout>()->screenPosition();
    const engine::Vec2 to = *icon.getComponent<engine::RectLayout>()->screenPosition();
    cm.PlayCoinsAnim(100);
    GameObject* coin = nullptr;
    for (GameObject* o : hud.children())
        if (o->name() == "Coin" && o->activeSelf()) coin = o;
    ASSERT_NE(coin, nullptr);
    const auto at = [&] { return *coin->getComponent<engine::RectLayout>()->screenPosition(); };
    EXPECT_NEAR(at().x, from.x, 0.5f);
    EXPECT_NEAR(at().y, from.y, 0.5f);
    w.seconds(0.25);
    EXPECT_GT(at().x, from.x + 1);
    EXPECT_LT(at().x, to.x - 1);
    w.seconds(0.23);
    EXPECT_NEAR(at().x, to.x, 0.05f * (to.x - from.x));
    EXPECT_NEAR(at().y, to.y, 0.05f * std::abs(to.y - from.y));
}

}  // namespace
