/*
 * Exercises the character selection screen as a player would use it: pressing characters, buying,
 * driving, test driving and earning free coins. Each test builds a Garage, which holds a rig with
 * the managers and a screen filled with four characters. Values put in the store before start()
 * are what the screen opens with; presses come after it. Results are read from the model on the
 * stand, the marker and button objects, the stored keys and the values handed to the game manager.
 * Tests that need several screens build them one after another, each with a world and store of its
 * own.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/core/AdManager.h"
#include "game/core/GameManager.h"
#include "game/core/RecordingAdService.h"
#include "game/garage/GarageCarSelection.h"
#include "tests/game/garage/GarageRig.h"

namespace {

using game::GarageCarSelection;
using garage_test::GarageRig;

// Character 0 costs nothing and so counts as owned without a stored key. The purchase cases below
// depend on the 250 and the 500.
constexpr int Prices[] = {0, 250, 400, 500};
constexpr const char* Names[] = {"Jay", "Nova", "Brick", "Vex"};

// The screen with four characters in a rig of its own; it starts with the first frame.
struct Garage {
    Garage() {
        engine::GameObject& stand = r.make("Stand");
        // Placed off the origin so that a model's x of 2 proves it was put at the stand.
        stand.transform().setPosition({2, 0, 1});
        s = &stand.addComponent<GarageCarSelection>();
        // The buttons, price label and pop-ups must be in place before the first frame, because
        // that is when the screen starts and fills them in.
        r.wire(*s);
        for (int i = 0; i < 4; ++i) {
            const std::string n = std::to_string(i);
            // The builder is empty because the tests only look for the model by its name.
            s->Characters.push_back({"Model_" + n, [](engine::GameObject&) {}});
            s->CharPrice.push_back(Prices[i]);
            // Character i gets five values rising by 0.1 from 0.1 * (i + 1): character 0 has 0.1
            // to 0.5, character 3 has 0.4 to 0.8. Neighbouring bars therefore differ, and a mix-up
            // between them shows.
            const float f = 0.1f * static_cast<float>(i + 1);
            s->CharSpecs.push_back({f, f + 0.1f, f + 0.2f, f + 0.3f, f + 0.4f});
            auto& label = r.make("Name_" + n).addComponent<engine::TextLabel>();
            label.setText(Names[i]);
            s->Names.emplace_back(&label);
            s->SelectedPngs.emplace_back(&r.make("Selected_" + n));
            s->TickPngs.emplace_back(&r.make("Tick_" + n));
            s->LockPngs.emplace_back(&r.make("Lock_" + n));
            s->AvailablePngs.emplace_back(&r.make("Available_" + n));
        }
        // All five bars share one name, so the rig's map keeps only the last. The tests reach them
        // through the screen's own members instead.
        for (auto* bar : {&s->Walk, &s->Run, &s->Jump, &s->Slide, &s->Skills})
            *bar = &r.make("Bar").addComponent<engine::Image>();
        s->CharName = &r.make("CharName").addComponent<engine::TextLabel>();
    }
    GarageCarSelection& start() {
        r.w.frame();
        return *s;
    }
    // The character models on the stand, by the template they came from.
    std::vector<std::string> onStand() {
        std::vector<std::string> out;
        // A replaced model can still be found until its destruction is carried out, so models
        // already marked for it are left out. Without that check a press would seem to leave two
        // on the stand.
        for (int i = 0; i < 4; ++i)
            for (engine::GameObject* o : r.w.engine().findAllNamed("Model_" + std::to_string(i)))
                if (!o->destroyRequested()) out.push_back(o->name());
        return out;
    }
    // Which markers of character i are shown: selected, tick, lock, available.
    std::string markers(int i) {
        // The digits follow the order of the loop: "1100" is selected and ticked with no lock or
        // price tag, "0011" is locked and for sale.
        const std::string n = std::to_string(i);
        std::string out;
        for (const char* m : {"Selected_", "Tick_", "Lock_", "Available_"})
            out += r.shown(m + n) ? "1" : "0";
        return out;
    }
    // -1 stands for a key that was never written, as character indices start at 0.
    int storedCurrent() { return r.w.engine().store().getInt("CurrentActiveCH", -1); }

    GarageRig r;
    GarageCarSelection* s = nullptr;
};

// Inheriting from Garage gives each test a new world and lets its members be used without a
// prefix. Tests that need more than one Garage use plain TEST instead.
class GarageCharacters : public ::testing::Test, public Garage {};

TEST_F(GarageCharacters, FreshStoreShowsTheFreeFirstCharacterReadyToDrive) {
    start();
    EXPECT_EQ(GarageCarSelection::Instance, s);
    EXPECT_EQ(s->currentActiveChar, 0);
    EXPECT_EQ(onStand(), std::vector<std::string>{"Model_0"});
    ASSERT_TRUE(s->currentActiveCharacter);
    EXPECT_NEAR(s->currentActiveCharacter->transform().position().x, 2, 1e-5);
    EXPECT_EQ(r.actions(), "001");
    EXPECT_EQ(markers(0), "1100") << "the first is free: no lock, no price tag";
    for (int i = 1; i < 4; ++i) EXPECT_EQ(markers(i), "0011") << i;
    EXPECT_EQ(s->CharName->text(), "Jay");
    // The bars are read only after 0.6 s because they run to their values over time instead of
    // jumping.
    r.w.seconds(0.6);
    EXPECT_NEAR(s->Walk->fillAmount(), 0.1f, 1e-4);
    EXPECT_NEAR(s->Skills->fillAmount(), 0.5f, 1e-4);
}

TEST_F(GarageCharacters, PressingACharacterNotOwnedOffersItAndIsRememberedOwnedOrNot) {
    start();
    // The press is stored at once, with no regard to ownership, so a character that is only being
    // looked at is also remembered.
    s->CharacterPress(3);
    EXPECT_EQ(onStand(), std::vector<std::string>{"Model_3"}) << "one model on the stand";
    EXPECT_EQ(r.price->text(), "500$");
    EXPECT_EQ(r.actions(), "110");
    EXPECT_EQ(markers(3), "1101") << "its lock gives way to the selection; the price tag stays";
    EXPECT_EQ(markers(0), "0000");
    EXPECT_EQ(storedCurrent(), 3);
    EXPECT_EQ(s->CharName->text(), "Vex");
    r.w.seconds(0.6);
    EXPECT_NEAR(s->Run->fillAmount(), 0.5f, 1e-4) << "bars move to the new character";

    r.w.engine().destroy(s->gameObject());
    r.w.frame();
    EXPECT_EQ(GarageCarSelection::Instance, nullptr) << "cleared when its object goes";
}

TEST(GarageCharacterVisits, TheNextVisitStartsOnTheCharacterLastPressed) {
    int stored = 0;
    {
        // The inner scope ends the first screen before the second is built, so the two never
        // compete for the static Instance.
        Garage first;
        first.start().CharacterPress(3);
        first.r.w.frame();
        stored = first.storedCurrent();
    }
    Garage next;
    // Each rig has its own store, so the value is carried over by hand, and before the first
    // frame, when the screen reads it.
    next.r.w.engine().store().setInt("CurrentActiveCH", stored);
    EXPECT_EQ(next.start().currentActiveChar, 3);
    EXPECT_EQ(next.onStand(), std::vector<std::string>{"Model_3"});
    EXPECT_EQ(next.r.actions(), "110");
}

TEST(GarageCharacterPurchase, PaysThePriceOnlyWhenTheBalanceCoversIt) {
    // 500 against a price of 500 is the exact edge and buys, leaving 0; 499 is one short and
    // leaves the balance untouched.
    const struct {
        int bucks;
        int character;
        int left;
        bool bought;
    } cases[] = {
        {600, 3, 100, true},
        {500, 3, 0, true},
        {499, 3, 499, false},
        {0, 1, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.bucks) + " Bucks for character " +
                     std::to_string(c.character));
        Garage g;
        g.start();
        // The balance is set after the screen has started, so the purchase has to read it at the
        // moment of buying.
        g.r.setBucks(c.bucks);
        g.s->CharacterPress(c.character);
        g.s->BuyWithCoins();
        EXPECT_EQ(g.r.bucks(), c.left);
        // Owning a character is recorded by a key made of "CH" and its index, such as "CH3", so a
        // refused purchase must not create it.
        EXPECT_EQ(g.r.w.engine().store().hasKey("CH" + std::to_string(c.character)), c.bought);
        EXPECT_EQ(g.s->isOwned(c.character), c.bought);
        EXPECT_EQ(g.r.actions(), c.bought ? "001" : "110");
        EXPECT_EQ(g.r.shown("NotEnoughCoins"), !c.bought);
        EXPECT_EQ(g.r.shown("AdPannel"), !c.bought);
        if (c.bought) {
            EXPECT_EQ(g.markers(c.character), "1100");
        }
    }
}

TEST_F(GarageCharacters, BuyingWhatIsOwnedDoesNothing) {
    r.w.engine().store().setInt("CH2", 1);
    start();
    r.setBucks(1000);
    // Character 0 is owned for being free, character 2 through its stored key. With 1000 in hand
    // the price of 400 is covered, so only ownership can stop the second purchase; paying again
    // would leave 600.
    for (int who : {0, 2}) {
        s->CharacterPress(who);
        s->BuyWithCoins();
        EXPECT_EQ(r.bucks(), 1000) << who;
        EXPECT_FALSE(r.shown("AdPannel"));
    }
}

TEST(GarageCharacterStore, AStoredCharacterOutsideTheListShowsTheFirst) {
    // -1 and 4 lie just outside the valid range of 0 to 3, and 99 lies far outside it.
    for (int stored : {-1, 4, 99}) {
        SCOPED_TRACE(stored);
        Garage g;
        g.r.w.engine().store().setInt("CurrentActiveCH", stored);
        EXPECT_EQ(g.start().currentActiveChar, 0);
        EXPECT_EQ(g.onStand(), std::vector<std::string>{"Model_0"});
        EXPECT_EQ(g.storedCurrent(), stored) << "left as it was until the player picks";
        int warnings = 0;
        // The comparison adds 1 for each warning. Exactly one is expected, so falling back to the
        // first character is reported but not repeated.
        for (const engine::LogEntry& e : g.r.w.log().entries())
            warnings += e.level == engine::LogLevel::Warning;
        EXPECT_EQ(warnings, 1);
    }
}

TEST_F(GarageCharacters, APressOutsideTheListChangesNothing) {
    start();
    s->CharacterPress(7);
    s->CharacterPress(-1);
    EXPECT_EQ(s->currentActiveChar, 0);
    EXPECT_EQ(onStand(), std::vector<std::string>{"Model_0"});
}

TEST_F(GarageCharacters, DriveHandsTheCharacterOverAndLeavesForTheGameplayScene) {
    start();
    // The key is written after the screen has started, so ownership has to be looked up at the
    // press and not only at the start.
    r.w.engine().store().setInt("CH1", 1);
    s->CharacterPress(1);
    s->Drive();
    EXPECT_EQ(r.gm->carToSpawn, 1);
    EXPECT_EQ(r.gm->nextSceneName, "GamePlay");
    // Leaving is requested by Drive but happens in a frame, which this helper steps before it
    // checks the active scene.
    EXPECT_TRUE(r.leftThroughLoading());
}

TEST_F(GarageCharacters, ATestDriveIsPaidForByAWatchedVideo) {
    // Character 3 is not owned here, and a test drive does not need it to be. The recording ad
    // service holds the reward back until the test grants it, which allows a check that nothing
    // happens in between.
    start();
    s->CharacterPress(3);
    s->TestDrive();
    EXPECT_TRUE(r.ads->asked(game::AdSite::GarageTestDrive));
    EXPECT_EQ(r.gm->nextSceneName, "") << "nothing before the video is watched";
    ASSERT_TRUE(r.ads->grantNextReward());
    EXPECT_EQ(r.gm->carToSpawn, 3);
    EXPECT_EQ(r.gm->nextSceneName, "GamePlay");
    EXPECT_TRUE(r.leftThroughLoading());
}

TEST_F(GarageCharacters, WithRewardsGrantedATestDriveGoesAtOnce) {
    // The option is static and outlives this test; the rig's destructor switches it off again.
    game::AdManager::setGrantRewardsOption(true);
    start();
    s->CharacterPress(2);
    s->TestDrive();
    EXPECT_EQ(r.gm->carToSpawn, 2);
    EXPECT_TRUE(r.leftThroughLoading());
}

TEST_F(GarageCharacters, FreeBucksComeOnlyFromAWatchedVideoAndOnce) {
    start();
    r.setBucks(10);
    s->OpenAdpopup();
    EXPECT_TRUE(r.shown("AdPopup"));
    EXPECT_FALSE(r.gm->HideBanner);
    s->ShowAD();
    EXPECT_EQ(r.bucks(), 10);
    ASSERT_TRUE(r.ads->grantNextReward());
    // The video adds 100, taking 10 to 110. Asking for the ad alone leaves the balance at 10.
    EXPECT_EQ(r.bucks(), 110);
    EXPECT_TRUE(r.shown("RewardGiven"));
    EXPECT_FALSE(r.shown("AdPopup"));
    s->CloseAdPopup();
    EXPECT_FALSE(r.shown("AdPannel"));
    EXPECT_FALSE(r.shown("RewardGiven"));
    EXPECT_TRUE(r.gm->HideBanner);
    // Called directly, without an ad, this adds 1000 and not the 100 of the video: 110 becomes
    // 1110.
    s->Reward();
    EXPECT_EQ(r.bucks(), 1110);
}

TEST_F(GarageCharacters, ListsOfDifferentLengthsAreNamedAndOnlyTheCommonPartIsUsed) {
    EXPECT_EQ(s->listMismatch(), "");
    // Each case shortens one list by its last entry. The lambdas capture nothing, which is what
    // lets them convert to plain function pointers.
    const struct {
        const char* list;
        void (*shorten)(GarageCarSelection&);
    } cases[] = {
        {"CharPrice 3", [](GarageCarSelection& g) { g.CharPrice.pop_back(); }},
        {"Names 3", [](GarageCarSelection& g) { g.Names.pop_back(); }},
        {"AvailablePngs 3", [](GarageCarSelection& g) { g.AvailablePngs.pop_back(); }},
        {"Characters 3", [](GarageCarSelection& g) { g.Characters.pop_back(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list);
        // The copy belongs to no game object and never starts; its lists alone are enough for
        // listMismatch() and count(). A new copy per case keeps one shortened list from affecting
        // the next.
        GarageCarSelection copy;
        copy.Characters = s->Characters;
        copy.CharPrice = s->CharPrice;
        copy.CharSpecs = s->CharSpecs;
        copy.Names = s->Names;
        copy.SelectedPngs = s->SelectedPngs;
        copy.TickPngs = s->TickPngs;
        copy.LockPngs = s->LockPngs;
        copy.AvailablePngs = s->AvailablePngs;
        c.shorten(copy);
        EXPECT_NE(copy.listMismatch().find(c.list), std::string::npos) << copy.listMismatch();
        // The count follows the shortest list, so one list of 3 among lists of 4 gives 3.
        EXPECT_EQ(copy.count(), 3);
    }
    // A started screen with a short list never reaches past it.
    s->LockPngs.pop_back();
    start();
    // With the lock list cut to three entries the valid indices are 0 to 2, so pressing 3 is
    // refused and the first character stays.
    s->CharacterPress(3);
    EXPECT_EQ(s->currentActiveChar, 0);
}

}  // namespace
