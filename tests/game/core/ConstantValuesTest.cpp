/*
 * Pins down how the static ConstantValues functions map game progress onto entries in the settings
 * store: which key each one writes, what an absent key reads as, and how counts and coins behave
 * at their edges. The functions go through one bound store, which TestWorld binds while it lives,
 * so a test can write through ConstantValues and read the raw key, or the other way round. The
 * last tests cover that binding itself: none at all, and one world nested in another.
 */
#include "game/core/ConstantValues.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/core/Log.h"
#include "engine/store/SettingsStore.h"
#include "tests/support/TestWorld.h"

using game::ConstantValues;

namespace {

class ConstantValuesTest : public ::testing::Test {
protected:
    testing_support::TestWorld w;
    // A pointer, since bindStore takes one and a test has to hand the same store back after
    // unbinding it.
    engine::SettingsStore* store = &w.engine().store();
    engine::Log& log = w.log();
};

TEST_F(ConstantValuesTest, KeyTextsAreTheStoredOnes) {
    // Changing one of these loses every player's saved progress under it.
    const std::pair<std::string_view, const char*> keys[] = {
        {ConstantValues::LvlKey, "Lvl_"},
        {ConstantValues::ModeKey, "Mode_"},
        {ConstantValues::CarKey, "Car_"},
        {ConstantValues::SelCarKey, "Sel_Car_"},
        {ConstantValues::TestDriveCarKey, "Test_Drive_Car_"},
        {ConstantValues::PlayerKey, "Player_"},
        {ConstantValues::SelPlayerKey, "Sel_Player_"},
        {ConstantValues::TryPlayerKey, "Try_Player_"},
        {ConstantValues::DogKey, "Dog_"},
        {ConstantValues::SelDogKey, "Sel_Dog_"},
        {ConstantValues::AdUnlockCarCountKey, "AdUnlock_Car_Count_"},
        {ConstantValues::AdUnlockPlayerCountKey, "AdUnlock_Player_Count_"},
        {ConstantValues::CoinsKey, "Coins_"},
        {ConstantValues::ControlKey, "Control_"},
        {ConstantValues::GraphicKey, "Graphic_"},
        {ConstantValues::BoosterKey, "Booster_"},
    };
    for (const auto& [constant, text] : keys) EXPECT_EQ(constant, text);
}

// Absent numbers read as 0 except boosters, which start at 2. Level 0 is open because levels are
// unlocked up to and including the stored number, while car 0 is locked until its flag exists.
TEST_F(ConstantValuesTest, EmptyStoreGivesTheDefaults) {
    EXPECT_EQ(ConstantValues::CoinsTotal(), 0);
    EXPECT_EQ(ConstantValues::boostCount(), 2);
    EXPECT_EQ(ConstantValues::currentCar(), 0);
    EXPECT_EQ(ConstantValues::currentPlayer(), 0);
    EXPECT_EQ(ConstantValues::dogSelected(), 0);
    EXPECT_EQ(ConstantValues::Get_TestDriveIndex(), 0);
    EXPECT_EQ(ConstantValues::Get_TestPlayerIndex(), 0);
    EXPECT_EQ(ConstantValues::ControlIndex(), 0);
    EXPECT_EQ(ConstantValues::graphicCurrent(), 0);
    EXPECT_EQ(ConstantValues::modeNum(), 0);
    EXPECT_EQ(ConstantValues::AdCount_UnlockCar(3), 0);
    EXPECT_TRUE(ConstantValues::lvl_is_Unlocked(0));
    EXPECT_FALSE(ConstantValues::lvl_is_Unlocked(1));
    EXPECT_FALSE(ConstantValues::Car_Unlock_Check(0));
}

TEST_F(ConstantValuesTest, ValuesLandUnderExactlyTheirKeys) {
    ConstantValues::lvlset(4);
    ConstantValues::Mode_Set(1);
    ConstantValues::Car_Set(6);
    ConstantValues::Player_Set(2);
    ConstantValues::Coins_Add(30);
    ConstantValues::SetControlIndex(3);
    ConstantValues::GraphicSet(1);
    // Adds to the default of 2, so 3 is what gets stored.
    ConstantValues::boostAdd(1);
    ConstantValues::Car_Unlock(12);
    ConstantValues::Player_Unlock(0);
    ConstantValues::Dog_Unlock(-1);  // no validation: a negative index is just another key
    ConstantValues::AdCount_Car_Inc(7);
    ConstantValues::AdCount_PLayer_Inc(10);

    // The selected car and the unlocked cars have separate keys: Car_Set(6) writes 6 under
    // Sel_Car_, while Car_Unlock(12) writes 1 under Car_12, with the index appended to the prefix.
    const std::pair<const char*, int> expected[] = {
        {"Lvl_", 4},
        {"Mode_", 1},
        {"Sel_Car_", 6},
        {"Sel_Player_", 2},
        {"Coins_", 30},
        {"Control_", 3},
        {"Graphic_", 1},
        {"Booster_", 3},
        {"Car_12", 1},
        {"Player_0", 1},
        {"Dog_-1", 1},
        {"AdUnlock_Car_Count_7", 1},
        {"AdUnlock_Player_Count_10", 1},
    };
    for (const auto& [key, value] : expected) {
        SCOPED_TRACE(key);
        EXPECT_TRUE(store->hasKey(key));
        // No row expects the fallback -99, so a missing entry cannot pass as a stored value.
        EXPECT_EQ(store->getInt(key, -99), value);
    }
    EXPECT_FALSE(store->hasKey("Car_1"));
    EXPECT_FALSE(ConstantValues::Car_Unlock_Check(1));  // "Car_12" is not car 1
}

// An unlock is the existence of the key, whatever it holds: a stored 0 and even the string "no"
// count as unlocked. Locking something again therefore takes deleting its key, not writing 0.
TEST_F(ConstantValuesTest, UnlockFlagsArePresenceOnly) {
    struct Case {
        const char* prefix;
        bool (*check)(int);
        void (*unlock)(int);
    };
    const Case cases[] = {
        {"Car_", ConstantValues::Car_Unlock_Check, ConstantValues::Car_Unlock},
        {"Player_", ConstantValues::Player_Unlock_Check, ConstantValues::Player_Unlock},
        {"Dog_", ConstantValues::Dog_Unlock_Check, ConstantValues::Dog_Unlock},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prefix);
        const std::string prefix = c.prefix;
        EXPECT_FALSE(c.check(3));
        store->setInt(prefix + "3", 0);
        EXPECT_TRUE(c.check(3));
        store->setString(prefix + "4", "no");
        EXPECT_TRUE(c.check(4));
        c.unlock(5);
        EXPECT_TRUE(c.check(5));
        EXPECT_FALSE(c.check(6));
    }
}

// 0 doubles as "no test drive", so the getter falls back to the selected car, here 4, and car 0
// cannot be tried while another is selected. Index 7 is returned as it is and leaves the selection
// alone. Players follow the same rule.
TEST_F(ConstantValuesTest, TestDriveOfCarZeroYieldsTheSelectedCar) {
    ConstantValues::Car_Set(4);
    ConstantValues::Set_TestDriveIndex(0);
    EXPECT_EQ(ConstantValues::Get_TestDriveIndex(), 4);
    ConstantValues::Set_TestDriveIndex(7);
    EXPECT_EQ(ConstantValues::Get_TestDriveIndex(), 7);
    EXPECT_EQ(ConstantValues::currentCar(), 4);

    ConstantValues::Player_Set(2);
    ConstantValues::Set_Test_Player_Index(0);
    EXPECT_EQ(ConstantValues::Get_TestPlayerIndex(), 2);
    ConstantValues::Set_Test_Player_Index(5);
    EXPECT_EQ(ConstantValues::Get_TestPlayerIndex(), 5);
}

TEST_F(ConstantValuesTest, DeleteTestValuesEndsTheVisitOnly) {
    ConstantValues::Car_Set(4);
    ConstantValues::Player_Set(2);
    ConstantValues::Set_TestDriveIndex(7);
    ConstantValues::Set_Test_Player_Index(5);
    ConstantValues::DeleteTestValues();
    EXPECT_FALSE(store->hasKey("Test_Drive_Car_"));
    EXPECT_FALSE(store->hasKey("Try_Player_"));
    // With the test keys gone, the getters fall back to the selections, which the visit left
    // untouched.
    EXPECT_EQ(ConstantValues::Get_TestDriveIndex(), 4);
    EXPECT_EQ(ConstantValues::Get_TestPlayerIndex(), 2);
    ConstantValues::DeleteTestValues();  // nothing left to delete
    EXPECT_EQ(ConstantValues::currentCar(), 4);
    EXPECT_EQ(ConstantValues::currentPlayer(), 2);
}

TEST_F(ConstantValuesTest, BoostersFallBackToTwoAndHaveNoLowerBound) {
    // The key is absent, so this counts down from the default 2 and stores 1.
    ConstantValues::boosterUse();
    EXPECT_EQ(ConstantValues::boostCount(), 1);
    ConstantValues::boostAdd(3);
    EXPECT_EQ(ConstantValues::boostCount(), 4);
    ConstantValues::boosterPrefsDelete();
    EXPECT_FALSE(store->hasKey("Booster_"));
    EXPECT_EQ(ConstantValues::boostCount(), 2);

    // A stored 0 is not an absent key: it does not fall back to 2, and one more use goes to -1.
    store->setInt("Booster_", 0);
    ConstantValues::boosterUse();
    EXPECT_EQ(store->getInt("Booster_"), -1);
}

// The stored level is overwritten, not kept at its highest: after 5 and then 2, level 3 is locked
// again. A caller that must not take levels away has to compare with lvlCurrent() first.
TEST_F(ConstantValuesTest, LvlsetMayLowerThePlayableRange) {
    ConstantValues::lvlset(5);
    EXPECT_TRUE(ConstantValues::lvl_is_Unlocked(5));
    EXPECT_FALSE(ConstantValues::lvl_is_Unlocked(6));
    ConstantValues::lvlset(2);
    EXPECT_TRUE(ConstantValues::lvl_is_Unlocked(2));
    EXPECT_FALSE(ConstantValues::lvl_is_Unlocked(3));
    EXPECT_EQ(ConstantValues::lvlCurrent(), 2);
}

TEST_F(ConstantValuesTest, AdCountersStartFromAbsentAndAreDeletedOnUnlock) {
    struct Case {
        const char* prefix;
        int (*count)(int);
        void (*inc)(int);
        void (*del)(int);
    };
    const Case cases[] = {
        {"AdUnlock_Car_Count_", ConstantValues::AdCount_UnlockCar, ConstantValues::AdCount_Car_Inc,
         ConstantValues::AdUnlock_PrefesDel},
        {"AdUnlock_Player_Count_", ConstantValues::AdCount_UnlockPlayer,
         ConstantValues::AdCount_PLayer_Inc, ConstantValues::AdUnlock__PLayer_PrefesDel},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prefix);
        c.inc(3);
        // Read with a fallback of -1, so the 1 can only come from the first increment.
        EXPECT_EQ(store->getInt(std::string(c.prefix) + "3", -1), 1);
        c.inc(3);
        EXPECT_EQ(c.count(3), 2);
        EXPECT_EQ(c.count(4), 0);
        c.del(3);
        EXPECT_FALSE(store->hasKey(std::string(c.prefix) + "3"));
        EXPECT_EQ(c.count(3), 0);
        // Deleting a counter that is already gone has to be harmless.
        c.del(3);
    }
}

TEST_F(ConstantValuesTest, CoinsMayGoNegativeButNeverWrapAround) {
    ConstantValues::Coins_Add(100);
    ConstantValues::Coins_Sub(30);
    EXPECT_EQ(ConstantValues::CoinsTotal(), 70);
    ConstantValues::Coins_Sub(100);
    EXPECT_EQ(ConstantValues::CoinsTotal(), -30);

    // Sums stop at the limits of int: max - 5 plus 100 gives max. Subtracting min cannot be done
    // by adding -min, which does not fit in an int, yet the result still has to be max. From min +
    // 1, taking 2 stops at min.
    store->setInt("Coins_", std::numeric_limits<int>::max() - 5);
    ConstantValues::Coins_Add(100);
    EXPECT_EQ(ConstantValues::CoinsTotal(), std::numeric_limits<int>::max());
    ConstantValues::Coins_Sub(std::numeric_limits<int>::min());
    EXPECT_EQ(ConstantValues::CoinsTotal(), std::numeric_limits<int>::max());
    store->setInt("Coins_", std::numeric_limits<int>::min() + 1);
    ConstantValues::Coins_Sub(2);
    EXPECT_EQ(ConstantValues::CoinsTotal(), std::numeric_limits<int>::min());
}

TEST_F(ConstantValuesTest, SettersAndSetFunctionsWriteTheSameKey) {
    ConstantValues::set_ControlIndex(2);
    EXPECT_EQ(ConstantValues::ControlIndex(), 2);
    ConstantValues::SetControlIndex(3);
    // Reading the raw key shows that the second spelling overwrote the entry of the first.
    EXPECT_EQ(store->getInt("Control_"), 3);
    ConstantValues::set_graphicCurrent(1);
    EXPECT_EQ(ConstantValues::graphicCurrent(), 1);
    ConstantValues::GraphicSet(2);
    EXPECT_EQ(store->getInt("Graphic_"), 2);
}

TEST_F(ConstantValuesTest, EveryReadAsksTheStore) {
    EXPECT_EQ(ConstantValues::CoinsTotal(), 0);
    store->setInt("Coins_", 55);  // e.g. another screen wrote it directly
    EXPECT_EQ(ConstantValues::CoinsTotal(), 55);
    store->setFloat("Coins_", 1.5f);  // a value of the wrong type reads as absent
    EXPECT_EQ(ConstantValues::CoinsTotal(), 0);
}

TEST_F(ConstantValuesTest, UnboundStoreGivesDefaultsAndIgnoresWrites) {
    // With no store bound, writes vanish and reads give the same defaults as an empty store.
    ConstantValues::bindStore(nullptr);
    ConstantValues::Coins_Add(10);
    ConstantValues::Car_Unlock(1);
    ConstantValues::AdCount_Car_Inc(1);
    ConstantValues::boosterUse();
    ConstantValues::DeleteTestValues();
    EXPECT_EQ(ConstantValues::CoinsTotal(), 0);
    EXPECT_EQ(ConstantValues::boostCount(), 2);
    EXPECT_FALSE(ConstantValues::Car_Unlock_Check(1));
    EXPECT_TRUE(ConstantValues::lvl_is_Unlocked(0));
    EXPECT_EQ(ConstantValues::Get_TestDriveIndex(), 0);

    // The dropped writes must not turn up once the store is back, and dropping them logs nothing.
    ConstantValues::bindStore(store);
    EXPECT_FALSE(store->hasUnsavedChanges());
    EXPECT_TRUE(log.entries().empty());
}

// A game world binds its store for its lifetime; one made inside another (a case of a table)
// gives the binding back to the outer world, and none is left once the last world goes.
TEST(GameTestWorld, BindsItsStoreForItsLifetime) {
    {
        // Only the 5 and the 2 end up in outer's store, making 7; the 1 goes to inner. The inner
        // braces matter, because the 2 must be added after inner is destroyed and the binding has
        // returned.
        testing_support::TestWorld outer;
        ConstantValues::Coins_Add(5);
        {
            testing_support::TestWorld inner;
            ConstantValues::Coins_Add(1);
            EXPECT_EQ(inner.engine().store().getInt("Coins_"), 1);
        }
        ConstantValues::Coins_Add(2);
        EXPECT_EQ(outer.engine().store().getInt("Coins_"), 7);
    }
    // Needs a plain TEST: the fixture above would keep a world of its own alive, and its store
    // bound.
    EXPECT_EQ(ConstantValues::boundStore(), nullptr);
}

}  // namespace
