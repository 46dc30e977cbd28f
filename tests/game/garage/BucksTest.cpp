/*
 * Checks the coin balance from pickup to display: coins pay when a body's collider enters their
 * trigger, the economy keeps the total in the settings store, and a label shows it. The fixture
 * makes one economy before each test, so coins and labels added later have it to work with. Most
 * tests then step frames to let physics or updates run and read the result from the store, which
 * is the state these parts share. Tests that write the store directly rely on the economy working
 * from the stored value.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/TextLabel.h"
#include "game/garage/CoinModel.h"
#include "game/garage/Coins.h"
#include "game/garage/Economy.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::GameObject;
using engine::Vec3;
using game::CoinModel;
using game::Economy;

constexpr int PlayerLayer = 11;

class Bucks : public ::testing::Test {
protected:
    Bucks() {
        w.frameSeconds = 0.02;  // one physics step a frame
        economy = &w.object("Economy").addComponent<Economy>();
    }
    // The default of -999 tells a balance that was never written from a real balance of zero.
    int stored() { return w.engine().store().getInt("Bucks", -999); }

    // A coin trigger standing at `at`, paid by bodies on the player's layer.
    CoinModel& coin(Vec3 at, int amount, const std::string& name = "Coin") {
        GameObject& o = w.object(name);
        o.transform().setPosition(at);
        auto& c = o.addComponent<engine::BoxCollider>();
        c.setSize({1, 1, 1});
        c.setTrigger(true);
        CoinModel& m = o.addComponent<CoinModel>();
        m.coinAmount = amount;
        // The layers are a bit mask: layer 11 gives 1 << 11 = 2048, so a body on layer 12 (bit
        // 4096) does not match.
        m.collectorLayers = 1u << PlayerLayer;
        return m;
    }
    // A body with two colliders side by side (a car's hull and its bumper), on `layer`,
    // sliding along +X from x = -3.
    GameObject& body(int layer) {
        GameObject& b = w.object("Body");
        b.transform().setPosition({-3, 0, 0});
        auto& rb = b.addComponent<engine::Rigidbody>();
        rb.setUseGravity(false);
        // At 0.02 s a frame this is 0.1 units a frame, so 60 frames carry the body from x = -3 to
        // about x = 3, right through a coin at the origin.
        rb.setVelocity({5, 0, 0});
        // The parts span z from -0.55 to -0.05 and from 0.05 to 0.55. Both overlap a coin one unit
        // wide at the origin, and they share the same x, so they reach it in the same step.
        for (float z : {-0.3f, 0.3f}) {
            GameObject& part = w.object("Part", &b);
            part.setLayer(layer);
            part.transform().setLocalPosition({0, 0, z});
            part.addComponent<engine::BoxCollider>().setSize({0.5f, 0.5f, 0.5f});
        }
        b.setLayer(layer);
        return b;
    }

    testing_support::TestWorld w;
    Economy* economy = nullptr;
};

TEST_F(Bucks, BalanceStartsAtZeroAndMovesWithoutFloor) {
    EXPECT_EQ(economy->GetCoins(), 0);
    EXPECT_EQ(economy->AddCoins(100), 100);
    EXPECT_EQ(stored(), 100);
    EXPECT_EQ(economy->SubCoins(130), -30) << "no floor";
    EXPECT_EQ(stored(), -30);
}

TEST_F(Bucks, BalanceStopsAtTheEndsOfItsRangeInsteadOfWrapping) {
    // Five below the maximum plus ten would overflow by five, so the sum has to be held at the
    // limit. The lower end mirrors it.
    w.engine().store().setInt("Bucks", std::numeric_limits<int>::max() - 5);
    EXPECT_EQ(economy->AddCoins(10), std::numeric_limits<int>::max());
    w.engine().store().setInt("Bucks", std::numeric_limits<int>::min() + 5);
    EXPECT_EQ(economy->SubCoins(10), std::numeric_limits<int>::min());
}

TEST_F(Bucks, ASecondEconomyRemovesItselfAndTheFirstStays) {
    GameObject& second = w.object("Economy2");
    second.addComponent<Economy>();
    // The extra economy is only gone once a frame has passed, so the lookup by name has to wait
    // for it.
    w.frame();
    EXPECT_EQ(Economy::instance, economy);
    EXPECT_EQ(w.engine().find("Economy2"), nullptr);
    w.engine().destroy(economy->gameObject());
    w.frame();
    EXPECT_EQ(Economy::instance, nullptr) << "cleared when its object goes";
}

TEST_F(Bucks, CoinTouchedByTwoCollidersOfOneBodyPaysOnce) {
    coin({0, 0, 0}, 25);
    body(PlayerLayer);
    w.frames(60);
    EXPECT_EQ(stored(), 25);
    EXPECT_EQ(w.engine().find("Coin"), nullptr) << "collected coin is gone";
}

TEST_F(Bucks, EveryColliderReportedBeforeTheCoinIsGonePaysNothingMore) {
    CoinModel& c = coin({0, 0, 0}, 25);
    GameObject& b = body(PlayerLayer);
    // The coin is destroyed at the end of the frame; reports of the same step still reach it.
    for (GameObject* part : b.children()) c.onTriggerEnter(*part->getComponent<engine::BoxCollider>());
    EXPECT_EQ(stored(), 25);
}

TEST_F(Bucks, TwoCoinsInOneStepEachPayTheirOwn) {
    // The coins overlap (z from -0.8 to 0.2 and from -0.2 to 0.8), so each part of the body
    // touches both. The total must still be 10 + 7 = 17, not 34.
    coin({0, 0, -0.3f}, 10, "CoinA");
    coin({0, 0, 0.3f}, 7, "CoinB");
    body(PlayerLayer);
    w.frames(60);
    EXPECT_EQ(stored(), 17);
}

TEST_F(Bucks, BodiesOnOtherLayersLeaveTheCoin) {
    CoinModel& c = coin({0, 0, 0}, 25);
    body(12);
    w.frames(60);
    EXPECT_FALSE(c.collected());
    EXPECT_EQ(stored(), -999) << "nothing written";
}

TEST_F(Bucks, CoinTurnsByItsAnglesEveryFrame) {
    CoinModel& c = coin({0, 0, 0}, 1);
    w.frames(90);
    EXPECT_NEAR(c.transform().eulerAngles().y, 90, 0.1f) << "one degree a frame";
}

TEST_F(Bucks, LabelShowsANewBalanceTheNextFrame) {
    GameObject& o = w.object("BucksLabel");
    auto& label = o.addComponent<engine::TextLabel>();
    o.addComponent<game::Coins>();
    w.frame();
    EXPECT_EQ(label.text(), "0");
    economy->AddCoins(150);
    // The label picks the balance up in its own update, so a frame must pass after the change.
    w.frame();
    EXPECT_EQ(label.text(), "150");
}

}  // namespace
