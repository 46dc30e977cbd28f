/*
 * Drives the mask screen of the garage through its own calls and its arrow buttons, and checks
 * what is visible, what is stored and what reaches the game manager and the ad recorder. Masks
 * wires a four-mask scene onto a GarageRig, and MaskScreen mixes it into the fixture, so a test
 * begins with a world of its own. A test seeds the store first if it needs to, calls start() for
 * the first frame, and then usually focused() to bring the panel up before stepping or buying.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "game/core/GameManager.h"
#include "game/core/RecordingAdService.h"
#include "game/garage/MaskSelection.h"
#include "tests/game/garage/GarageRig.h"

namespace {

using engine::Vec3;
using game::MaskSelection;
using garage_test::GarageRig;

// The index is the mask number. The purchase test depends on entry 2: with 299 bucks it is
// refused, with 300 the balance ends at 0.
constexpr int Prices[] = {0, 150, 300, 450};
constexpr float MoveSeconds = 0.5f;
// Differs from the camera's starting place (0, 1.6, 5) in all three coordinates, so reaching it
// proves that the camera moved.
const Vec3 StandPose{6, 1.5f, 2};

// The mask screen with four masks, the garage camera at the character view and the pose in
// front of the mask stand; it starts with the first frame.
struct Masks {
    Masks() {
        s = &r.make("MaskStand").addComponent<MaskSelection>();
        r.wire(*s);
        for (int i = 0; i < 4; ++i) {
            // Both lists grow in the same pass, so one index names a mask and its price.
            s->Masks.emplace_back(&r.make("Mask_" + std::to_string(i)));
            s->CarPrice.push_back(Prices[i]);
        }
        cam = &r.make("Cam");
        cam->transform().setPosition({0, 1.6f, 5});
        engine::GameObject& pose = r.make("CameraPos");
        pose.transform().setPosition(StandPose);
        pose.transform().setEulerAngles({10, 90, 0});
        s->Cam = cam;
        s->CameraPos = &pose;
        s->moveSpeed = MoveSeconds;
        s->CarSelectionPanel = &r.make("CarSelectionPanel");
        engine::GameObject& panel = r.make("MaskSelectionPanel");
        // Hidden from the beginning, so a test that finds this panel shown knows the script opened
        // it.
        panel.setActive(false);
        s->MaskSelectionPanel = &panel;
        left = &r.make("LeftBtn", &panel).addComponent<engine::Button>();
        right = &r.make("RightBtn", &panel).addComponent<engine::Button>();
        s->LeftBtn = left;
        s->RightBtn = right;
    }
    // Returns the component so a test can start the screen and read a field in one expression.
    // Stored values have to be written before this call.
    MaskSelection& start() {
        r.w.frame();
        return *s;
    }
    // Focus pressed and the camera arrived.
    void focused() {
        s->CameraFocus();
        // 0.5 s for the move plus 0.1 s of slack, so the arrival does not hang on how the frames
        // divide the time.
        r.w.seconds(MoveSeconds + 0.1);
    }
    // The masks shown, by index.
    std::vector<int> shown() {
        // Collects every visible index, so comparing with a one-element vector also proves that
        // the other masks are hidden.
        std::vector<int> out;
        for (int i = 0; i < 4; ++i)
            if (r.shown("Mask_" + std::to_string(i))) out.push_back(i);
        return out;
    }
    // The fallback -1 is no valid index, which tells "never stored" apart from mask 0.
    int stored() { return r.w.engine().store().getInt("CurrentActiveMask", -1); }

    // The pointers below lead to objects made through this rig, so they are good only as long as
    // it lives.
    GarageRig r;
    MaskSelection* s = nullptr;
    engine::GameObject* cam = nullptr;
    engine::Button* left = nullptr;
    engine::Button* right = nullptr;
};

class MaskScreen : public ::testing::Test, public Masks {};

TEST_F(MaskScreen, TheFocusMovesTheCameraToTheStandAndThenShowsTheMaskPanel) {
    start();
    EXPECT_EQ(MaskSelection::Instance, s);
    EXPECT_EQ(shown(), std::vector<int>{0});
    s->CameraFocus();
    EXPECT_FALSE(r.shown("CarSelectionPanel")) << "the character panel goes at once";
    // 0.25 s is the middle of the move; the later wait brings the total to 0.6 s, past the
    // arrival.
    r.w.seconds(MoveSeconds / 2);
    EXPECT_FALSE(r.shown("MaskSelectionPanel")) << "not before the camera arrives";
    r.w.seconds(MoveSeconds / 2 + 0.1);
    EXPECT_TRUE(r.shown("MaskSelectionPanel"));
    EXPECT_LT((cam->transform().position() - StandPose).length(), 1e-3f);
    const Vec3 angles = cam->transform().eulerAngles();
    EXPECT_NEAR(angles.x, 10, 0.05f);
    EXPECT_NEAR(angles.y, 90, 0.05f);
    // Mask 0 is free and gives the same string as an owned mask; the purchase test sees 110 before
    // paying and 001 after.
    EXPECT_EQ(r.actions(), "001");
    EXPECT_FALSE(left->interactable());
    EXPECT_TRUE(right->interactable());
}

TEST_F(MaskScreen, ADoubleFocusStillStepsOncePerClick) {
    start();
    // The first pass does not wait, so the second focus arrives while the camera is still moving.
    // focused() then adds a third with the panel already open. A click handler attached once per
    // focus would show up below as a step from 0 to more than 1.
    for (bool waitBetween : {false, true}) {
        s->CameraFocus();
        if (waitBetween) r.w.seconds(MoveSeconds + 0.1);
    }
    r.w.seconds(MoveSeconds + 0.1);
    focused();
    ASSERT_TRUE(r.shown("MaskSelectionPanel"));
    // Clicked rather than calling NextCar(), because the button's connection is what is being
    // tested.
    right->click();
    EXPECT_EQ(s->currentActive, 1);
    right->click();
    EXPECT_EQ(s->currentActive, 2);
    left->click();
    EXPECT_EQ(s->currentActive, 1);
    EXPECT_EQ(shown(), std::vector<int>{1});
}

TEST_F(MaskScreen, ArrowsStepOneMaskAtATimeStoreItAndStopAtTheEnds) {
    start();
    focused();
    // A step refused at the end must not write to the store either, hence the -1 below.
    s->PreviousCar();
    EXPECT_EQ(s->currentActive, 0) << "nothing before the first";
    EXPECT_EQ(stored(), -1);
    const struct {
        int at;
        bool leftOn, rightOn;
    } steps[] = {{1, true, true}, {2, true, true}, {3, true, false}};
    for (const auto& st : steps) {
        s->NextCar();
        SCOPED_TRACE(st.at);
        EXPECT_EQ(s->currentActive, st.at);
        EXPECT_EQ(shown(), std::vector<int>{st.at});
        EXPECT_EQ(stored(), st.at) << "stored, owned or not";
        EXPECT_EQ(left->interactable(), st.leftOn);
        EXPECT_EQ(right->interactable(), st.rightOn);
    }
    s->NextCar();
    EXPECT_EQ(s->currentActive, 3) << "nothing past the last";
    EXPECT_EQ(shown(), std::vector<int>{3});
}

TEST_F(MaskScreen, AMaskNotOwnedShowsItsPriceAndIsBoughtWithBucks) {
    start();
    focused();
    s->NextCar();
    // Two steps from mask 0 reach mask 2, priced at 300.
    s->NextCar();
    EXPECT_EQ(r.price->text(), "$300");
    EXPECT_EQ(r.actions(), "110");
    r.setBucks(299);
    s->BuyWithCoins();
    EXPECT_EQ(r.bucks(), 299);
    EXPECT_TRUE(r.shown("NotEnoughCoins"));
    // Asks for the key itself, since a refused purchase must leave no entry at all, not even a
    // zero.
    EXPECT_FALSE(r.w.engine().store().hasKey("Mask2"));
    s->CloseAdPopup();
    r.setBucks(300);
    s->BuyWithCoins();
    EXPECT_EQ(r.bucks(), 0);
    EXPECT_EQ(r.w.engine().store().getInt("Mask2", 0), 1);
    EXPECT_EQ(r.actions(), "001");
    // More than the price, so a lack of bucks cannot be the reason the balance stays the same.
    r.setBucks(1000);
    s->BuyWithCoins();
    EXPECT_EQ(r.bucks(), 1000) << "an owned mask is not bought again";
}

TEST_F(MaskScreen, DrivingHandsTheMaskOverSendsItsEventAndGoesToTheModeSelection) {
    // Written before start(), because the first frame is what picks up the stored mask.
    r.w.engine().store().setInt("CurrentActiveMask", 2);
    start();
    EXPECT_EQ(shown(), std::vector<int>{2});
    s->Drive();
    EXPECT_EQ(r.gm->SelectedMask, 2);
    EXPECT_TRUE(r.ads->sentEvent("Velmar_SelectedFaceMask_2"));
    EXPECT_EQ(r.gm->nextSceneName, "ModeSelection");
    EXPECT_TRUE(r.leftThroughLoading());
}

TEST_F(MaskScreen, ATestDriveWaitsForTheWatchedVideo) {
    start();
    s->TestDrive();
    EXPECT_EQ(r.gm->nextSceneName, "");
    // Stops the test if no reward was pending, as the scene check below would then mean nothing.
    ASSERT_TRUE(r.ads->grantNextReward());
    EXPECT_EQ(r.gm->nextSceneName, "ModeSelection");
}

TEST(MaskStore, AStoredMaskOutsideTheListShowsTheFirst) {
    // One value below the valid range 0 to 3 and the first one above it. Each gets a new Masks, so
    // nothing carries over between the two.
    for (int stored : {-3, 4}) {
        Masks m;
        m.r.w.engine().store().setInt("CurrentActiveMask", stored);
        EXPECT_EQ(m.start().currentActive, 0) << stored;
        EXPECT_EQ(m.shown(), std::vector<int>{0}) << "exactly one mask, whatever was left on";
    }
}

}  // namespace
