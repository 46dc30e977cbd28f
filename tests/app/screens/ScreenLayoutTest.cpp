// Every screen of the build list, in the states a player meets, rendered at the sizes the game
// promises: landscape from 800x450 to 1920x1080 and phones held upright. Whatever a player can
// tap must lie on screen, apart from every other such button, with its label on one line.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/window/FontCache.h"
#include "app/window/GlCanvas.h"
#include "app/window/GlOffscreenRenderer.h"
#include "app/window/GlTextPainter.h"
#include "app/window/GlyphAtlas.h"
#include "app/input/KeyMap.h"
#include "engine/core/ControlBindings.h"
#include "app/window/ViewProjection.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/SceneManager.h"
#include "engine/device/Device.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraRegistry.h"
#include "engine/render/Shape.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiSystem.h"
#include "game/core/SceneNames.h"
#include "scenes/BuildList.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::GameObject;
using engine::UiBox;
using engine::Vec2;

// Whole pixels, turned to float wherever the size meets the engine's input or a box.
struct ScreenSize {
    int width, height;
};
// Two shapes at several scales: the first three are all 16:9 and the last two 9:16. A fault in the
// scaling shows between sizes of one shape, a fault in the anchoring between the two shapes.
constexpr ScreenSize Sizes[] = {{800, 450}, {1280, 720}, {1920, 1080}, {1080, 1920}, {720, 1280}};

// Serves both the failure trace and the picture's file name: {800, 450} gives "800x450".
std::string nameOf(ScreenSize s) {
    return std::to_string(s.width) + "x" + std::to_string(s.height);
}

// One world per test. A test loads a scene, presses its way from state to state and calls check()
// at each stop, so every step starts from what the earlier ones left open.
class ScreenLayoutTest : public ::testing::Test {
protected:
    // The build list must be registered before load(), which picks its scene by index.
    ScreenLayoutTest() {
        w.engine().device().setSystemMemoryMb(4096);
        scenes::registerBuildList(w.engine().scenes());
        // The font cache is made first because the text painter is built on a reference to it.
        fonts_ = std::make_unique<app::FontCache>(w.log());
        // Text is measured as the painter lays it out, without a GL context.
        text_ = std::make_unique<app::GlTextPainter>(*fonts_, atlas_, canvas_);
        // Read once per test; while shots_ stays empty, check() measures but saves no pictures.
        if (const char* dir = std::getenv("CITYROAM_LAYOUT_SHOTS")) shots_ = dir;
    }
    // The painter was built on the font cache, so it goes before the cache does.
    ~ScreenLayoutTest() override {
        text_.reset();
        fonts_.reset();
    }

    // The screen size is set before the scene is loaded, so its first two frames already run at
    // 1920x1080, the size check() returns to.
    void load(game::SceneInfo scene) {
        w.engine().input().setScreenSize({1920, 1080});
        w.engine().loadSceneNow(scene.index);
        w.frames(2);
    }
    // Exactly one match or an exception, which names the object and fails the test. It throws
    // because a gtest ASSERT can only return from a void function, and this one owes its caller a
    // reference.
    GameObject& named(const std::string& name) {
        const auto all = w.engine().findAllNamed(name);
        if (all.size() != 1)
            throw std::runtime_error(name + ": " + std::to_string(all.size()) + " active objects");
        return *all.front();
    }
    // Shown or not.
    GameObject& any(const std::string& name) {
        // The false lets hidden objects in as well. Use this before setActive(true) or to ask
        // whether a pop-up is up; named() would throw for one that is still hidden.
        const auto all = w.engine().findAllNamed(name, false);
        if (all.size() != 1)
            throw std::runtime_error(name + ": " + std::to_string(all.size()) + " objects");
        return *all.front();
    }
    // Goes through the UI system and insists on Clicked, so a button that is there but does not
    // take the press fails here. The ASSERTs leave only this helper; the calling test runs on to
    // its next line.
    void press(const std::string& name) {
        auto* b = named(name).getComponent<engine::Button>();
        ASSERT_NE(b, nullptr) << name;
        ASSERT_EQ(engine::UiSystem::of(w.engine()).press(*b), engine::PressResult::Clicked) << name;
    }

    // The state on screen now, at every size.
    void check(const std::string& state) {
        // No w.frame() stands between setting a size and reading the boxes, so the loop itself
        // moves no game time: a wheel in mid-spin is measured at all sizes in the same moment.
        for (const ScreenSize size : Sizes) {
            SCOPED_TRACE(state + " at " + nameOf(size));
            w.engine().input().setScreenSize({float(size.width), float(size.height)});
            checkAt(size);
            if (!shots_.empty()) {
                std::filesystem::create_directories(shots_);
                std::string error, file = shots_ + "/" + state + "-" + nameOf(size) + ".png";
                for (char& c : file)
                    if (c == ' ') c = '_';
                EXPECT_TRUE(renderer_.screenshot(w.engine(), file, error)) << error;
            }
        }
        // Back to the size of load(), so the presses and frames that follow do not run on the last
        // upright size.
        w.engine().input().setScreenSize({1920, 1080});
    }

    // Reads the boxes afresh for the size just set; they are in screen pixels, with y growing
    // downwards. EXPECTs are used throughout, so one run lists every misplaced element instead of
    // stopping at the first.
    void checkAt(ScreenSize size) {
        const auto elements = engine::UiSystem::of(w.engine()).elements();
        const float W = float(size.width), H = float(size.height);
        // Half a pixel of rounding is forgiven: a left edge at -0.4 still counts as on screen, one
        // at -0.6 does not.
        const float slack = 0.5f;
        // What lies beneath the topmost pop-up covering the whole screen cannot be touched.
        std::size_t reachableFrom = 0;
        // The last match wins, as later elements lie on top. At 800x450 a picture from 0.3 to
        // 799.8 across and 0 to 450 down counts as covering. With no such picture the index stays
        // 0 and everything is in reach.
        for (std::size_t i = 0; i < elements.size(); ++i) {
            const UiBox& b = elements[i].box;
            const auto* image = elements[i].object->getComponent<engine::Image>();
            if (image && image->raycastTarget() && elements[i].blocksRaycasts &&
                b.left() <= slack && b.top() <= slack && b.right() >= W - slack &&
                b.bottom() >= H - slack)
                reachableFrom = i;
        }
        struct Tappable {
            const GameObject* object;
            UiBox box;
        };
        std::vector<Tappable> buttons;
        for (std::size_t i = 0; i < elements.size(); ++i) {
            const engine::UiElement& e = elements[i];
            const UiBox& b = e.box;
            // Stands before the skip below, so elements hidden under a pop-up must keep to the
            // screen too.
            EXPECT_TRUE(b.left() >= -slack && b.top() >= -slack && b.right() <= W + slack &&
                        b.bottom() <= H + slack)
                << e.object->path() << " runs off the screen: " << b.left() << "," << b.top()
                << " to " << b.right() << "," << b.bottom();
            // The covering picture itself is kept, since it may be a button as well.
            if (i < reachableFrom) continue;
            const auto* button = e.object->getComponent<engine::Button>();
            // A button that is switched off or lets touches through cannot be tapped, so it may
            // share its place with another.
            if (!button || !button->isInteractable() || !e.blocksRaycasts) continue;
            buttons.push_back({e.object, b});
        }
        // Boxes overlap only if they share more than the slack on both axes. Spans 100 to 300 and
        // 300 to 500 share 0 and pass; move the second to 290 and they share 10, which counts once
        // they also meet vertically.
        const auto overlap = [slack](const UiBox& a, const UiBox& b) {
            const float across = std::min(a.right(), b.right()) - std::max(a.left(), b.left());
            const float down = std::min(a.bottom(), b.bottom()) - std::max(a.top(), b.top());
            return across > slack && down > slack;
        };
        // Starting k after i compares each pair once and no button with itself.
        for (std::size_t i = 0; i < buttons.size(); ++i)
            for (std::size_t k = i + 1; k < buttons.size(); ++k)
                EXPECT_FALSE(overlap(buttons[i].box, buttons[k].box))
                    << buttons[i].object->path() << " overlaps " << buttons[k].object->path();
        // Nor may a read-out or picture of the same layer lie over or under a button: the
        // speed box beside the brake, a caption under a pedal.
        for (std::size_t i = reachableFrom + 1; i < elements.size(); ++i) {
            const GameObject* o = elements[i].object;
            const auto* image = o->getComponent<engine::Image>();
            const auto* label = o->getComponent<engine::TextLabel>();
            // Bare containers and labels without text show nothing, so they may lie anywhere.
            if (!(image || (label && !label->plainText().empty()))) continue;
            if (o->getComponent<engine::Button>()) continue;  // compared above
            for (const Tappable& b : buttons) {
                // A caption on its own button, or the panel that holds the button, is meant to
                // share its place; only unrelated objects are compared.
                if (o == b.object || o->isChildOf(*b.object) || b.object->isChildOf(*o)) continue;
                EXPECT_FALSE(overlap(elements[i].box, b.box))
                    << o->path() << " lies over " << b.object->path();
            }
        }
        // Covers every label that is a direct child of a button, beneath a pop-up or not; a label
        // nested deeper is passed over.
        for (const engine::UiElement& e : elements) {
            const auto* label = e.object->getComponent<engine::TextLabel>();
            const GameObject* parent = e.object->parent();
            if (!label || !parent || !parent->getComponent<engine::Button>()) continue;
            // The font size is in the label's own units and the box's scale brings it to pixels:
            // size 30 at scale 0.5 is measured at 15, to be set against a box width that is in
            // pixels already.
            const float pixels = label->fontSize() * e.box.scale.y;
            const Vec2 line = text_->measureLine(label->plainText(), pixels, label->bold());
            // One pixel of grace, so that a label which just fits is not failed by rounding.
            EXPECT_LE(line.x, e.box.size.x + 1)
                << parent->path() << ": \"" << label->plainText() << "\" takes two lines";
        }
    }

    // Two objects' boxes at every size, handed to `compare`.
    template <class Compare>
    void atEverySize(const std::string& first, const std::string& second, Compare compare) {
        // The elements are fetched anew for each size. The two box pointers reach into that list,
        // so `compare` must not keep them past its call.
        for (const ScreenSize size : Sizes) {
            SCOPED_TRACE(first + " and " + second + " at " + nameOf(size));
            w.engine().input().setScreenSize({float(size.width), float(size.height)});
            const UiBox* a = nullptr;
            const UiBox* b = nullptr;
            const auto elements = engine::UiSystem::of(w.engine()).elements();
            for (const engine::UiElement& e : elements) {
                if (e.object == &named(first)) a = &e.box;
                if (e.object == &named(second)) b = &e.box;
            }
            // named() has already thrown if an object is missing or doubled; a null here means it
            // is active but has no entry among the UI elements.
            ASSERT_TRUE(a && b);
            compare(size, *a, *b);
        }
        w.engine().input().setScreenSize({1920, 1080});
    }

    // A picture of a pop-up and the line of text beside it, at every size: the two must not
    // touch where the text is drawn, whatever room its label's box leaves.
    void expectApart(const std::string& picture, const std::string& text) {
        // The label must be on screen when this is called. Its text and font size are read at each
        // size, so only the scale differs from one round to the next.
        const auto& l = *named(text).getComponent<engine::TextLabel>();
        atEverySize(picture, text, [&](ScreenSize, const UiBox& image, const UiBox& label) {
            const Vec2 line =
                text_->measureLine(l.plainText(), l.fontSize() * label.scale.y, l.bold());
            // Centred in its box, as the label lays out one line.
            const float lineTop = label.center.y - line.y * 0.5f;
            const float lineBottom = label.center.y + line.y * 0.5f;
            const bool across = image.left() < label.center.x + line.x * 0.5f &&
                                image.right() > label.center.x - line.x * 0.5f;
            // Fails only when the two meet both across and down. The comparisons are strict, so a
            // picture ending exactly where the line begins passes.
            EXPECT_FALSE(across && image.top() < lineBottom && image.bottom() > lineTop)
                << picture << " runs from " << image.top() << " to " << image.bottom()
                << ", the text from " << lineTop << " to " << lineBottom;
        });
    }

    // Two buttons mirrored across the middle of the screen, at every size: a pair of arrows.
    void expectMirrored(const std::string& left, const std::string& right) {
        // On a 1280 wide screen a left button starting at 40 needs its partner to end at 1240,
        // which leaves the same gap of 40. Height on screen and width must agree too, each within
        // a pixel.
        atEverySize(left, right, [&](ScreenSize size, const UiBox& a, const UiBox& b) {
            const float rightGap = float(size.width) - b.right();
            EXPECT_NEAR(a.left(), rightGap, 1)
                << left << " stands " << a.left() << " from its edge, " << right << " "
                << rightGap;
            EXPECT_NEAR(a.center.y, b.center.y, 1);
            EXPECT_NEAR(a.size.x, b.size.x, 1);
        });
    }

    // Declared first because the renderer and the font cache take its log; members are built in
    // this order and destroyed in reverse. In the same way atlas_ must stand before canvas_, which
    // is built on it.
    testing_support::TestWorld w;
    app::GlOffscreenRenderer renderer_{w.log()};
    std::unique_ptr<app::FontCache> fonts_;
    app::GlyphAtlas atlas_;
    app::GlCanvas canvas_{atlas_};
    std::unique_ptr<app::GlTextPainter> text_;
    std::string shots_;
};

TEST_F(ScreenLayoutTest, BootAndLoadingScreens) {
    load(game::Scenes::Boot);
    check("boot");
    // The policy panel comes up only after a while, so the plain boot screen is checked first and
    // the panel three seconds later.
    w.seconds(3);
    ASSERT_TRUE(any("panelPolicy").activeSelf()) << "a new player is asked first";
    check("boot policy");
    load(game::Scenes::Loading);
    check("loading");
}

TEST_F(ScreenLayoutTest, GarageModeSelectionAndItsPauseScreen) {
    load(game::Scenes::ModeSelection);
    check("mode selection");
    press("PauseBtn");
    press("RadioNext");
    check("garage pause");
}

TEST_F(ScreenLayoutTest, FortuneWheelThroughASpinAndTheVideoOffer) {
    load(game::Scenes::FortuneWheel);
    check("fortune wheel");
    press("ClaimBtn");
    w.seconds(2);
    check("fortune wheel spinning");
    // Together with the two seconds above this makes eight since the claim; check() in between
    // adds none. By then the wheel must have stopped and offered to double the coins.
    w.seconds(6);
    ASSERT_TRUE(any("doubleCoinPopup").activeSelf());
    check("fortune wheel double coin");
    press("Btn_NoDouble");
    // The second claim falls in the cooldown the first one began, which is what brings up the
    // video offer.
    press("ClaimBtn");
    ASSERT_TRUE(any("watchVideoPanal").activeSelf()) << "the cooldown offers a video";
    check("fortune wheel video offer");
}

TEST_F(ScreenLayoutTest, GarageCharactersAndMasks) {
    load(game::Scenes::CarSelection);
    check("garage character owned");
    press("Character_3");
    check("garage character for sale");
    press("buyWithCoinBtn");
    check("garage not enough bucks");
    press("Btn_FreeBucks");
    check("garage free bucks offer");
    press("Btn_NoThanks");
    press("CameraFocus");
    w.seconds(2);
    check("garage masks");
    press("RightBtn");
    check("garage mask for sale");
}

TEST_F(ScreenLayoutTest, SpinWheelBeforeAndAfterASpin) {
    load(game::Scenes::SpinWheel);
    check("spin wheel");
    press("BtnSpnWheel");
    w.seconds(12);
    check("spin wheel result");
    // Must come before the panel is closed, as named() finds active objects only.
    expectApart("rewardImage", "rewardText");
    press("BtnClose_RewardPAnel");
    check("spin wheel spun");
}

TEST_F(ScreenLayoutTest, MainMenuPanelsAndShowrooms) {
    // Set before the scene loads, so the menu starts up as a debug build.
    w.engine().device().setDebugBuild(true);  // with the +1000 coins button
    load(game::Scenes::MainMenu);
    check("menu daily reward");
    press("Btn_Close_DailyReward");
    check("menu main");
    press("Btn_Open_Setting");
    check("menu settings");
    // The controls page lists the key map's actions, as in the window.
    app::declareActions(engine::ControlBindings::of(w.engine()));
    press("Btn_Open_Controls");
    w.frame();
    check("menu controls");
    press("Btn_Close_Controls");
    press("Btn_Close_Setting");
    press("OpenAdPopup");
    check("menu coin offer");
    press("CloseAdPopup");
    press("Btn_Open_CarSelection");
    // Time is let pass after each change of showroom, since the boxes are read as they stand at
    // that moment.
    w.seconds(0.6);
    check("menu car owned");
    expectMirrored("Btn_Prev", "Btn_Next");
    press("Btn_Next");
    w.seconds(0.6);
    check("menu car locked");
    press("Btn_BuyBus");
    check("menu not enough coins");
    press("Btn_Close_NotEnoughCoisn");
    press("Btn_Open_PlayerSel");
    w.seconds(0.6);
    // The car showroom has a button of this name too. named() accepts one active match only, so
    // this also shows that the car showroom is gone by now.
    press("Btn_Next");
    press("Btn_NextDog");
    w.seconds(0.6);
    check("menu character locked");
    press("Btn_Open_ModePanel");
    w.seconds(0.8);
    check("menu mode");
    press("Btn_ModeSet");
    w.frames(2);
    check("menu loading");
}

// Every car of the showroom, however far the turntable has turned it, lies whole in the main
// menu's view at every size: a phone held upright once cut the car off at the right.
TEST_F(ScreenLayoutTest, MainMenuShowsTheWholeCarOnTheTurntable) {
    load(game::Scenes::MainMenu);
    press("Btn_Close_DailyReward");
    const engine::Camera* camera = engine::CameraRegistry::of(w.engine()).activeCamera();
    ASSERT_NE(camera, nullptr);
    ASSERT_EQ(camera->gameObject().name(), "mainMenuCamera");
    const GameObject& table = any("carPar");
    // The turntable turns about the upright line through this point.
    const engine::Vec3 axis = table.transform().position();
    std::vector<engine::Vec3> corners;  // every car's boxes, as they stand now
    for (const GameObject* car : table.children()) {
        std::vector<engine::Shape*> parts;
        car->getComponentsInChildren(parts, true);
        for (const engine::Shape* part : parts) {
            // Half the size reaches from a part's centre to its faces: a size of 2, 1, 4 gives
            // corners at ±1, ±0.5 and ±2, eight to a part, which transformPoint carries into the
            // world.
            const engine::Vec3 half = part->size() * 0.5f;
            for (const float x : {-half.x, half.x})
                for (const float y : {-half.y, half.y})
                    for (const float z : {-half.z, half.z})
                        corners.push_back(part->transform().transformPoint({x, y, z}));
        }
    }
    // Without corners the bounds below would keep their starting values, which pass the final
    // test, and nothing would have been checked.
    ASSERT_FALSE(corners.empty());
    for (const ScreenSize size : Sizes) {
        SCOPED_TRACE(nameOf(size));
        const float W = float(size.width), H = float(size.height);
        // The view is built straight from the camera and the size, so the engine's own screen size
        // is left alone here.
        const app::ViewProjection view(app::cameraView(*camera, W, H), W, H);
        // Each bound starts at the opposite corner, so the first point sets both; they then grow
        // over all 36 turns into one rectangle around everything the cars sweep.
        engine::Vec2 low{W, H}, high{0, 0};
        for (int degrees = 0; degrees < 360; degrees += 10) {
            const engine::Quat turn = engine::Quat::euler(0, float(degrees), 0);
            for (const engine::Vec3& c : corners) {
                // Turned about the table, not the world's origin: with the axis at (0, 0, 5), a
                // corner at (1, 0, 5) is offset by (1, 0, 0), and half a turn takes it to (-1, 0,
                // 5).
                const auto at = view.worldToScreen(axis + turn * (c - axis));
                // A corner the view cannot place on screen has no position to read, so the test
                // ends there.
                ASSERT_TRUE(at.has_value());
                low = {std::min(low.x, at->x), std::min(low.y, at->y)};
                high = {std::max(high.x, at->x), std::max(high.y, at->y)};
            }
        }
        EXPECT_TRUE(low.x >= 0 && low.y >= 0 && high.x <= W && high.y <= H)
            << "the car runs from " << low.x << "," << low.y << " to " << high.x << "," << high.y;
    }
}

TEST_F(ScreenLayoutTest, GamePlayScreensOnFootInACarAndPaused) {
    load(game::Scenes::GamePlay);
    check("gameplay objective");
    press("Btn_HideObjective");
    w.frames(2);
    check("gameplay on foot");

    // Up to the car of the visit, parked ahead of the start.
    w.engine().input().setKey("w", true);
    // Walks until the button appears, 360 frames at most, so a car that is never reached fails the
    // assertion below instead of hanging the test.
    for (int i = 0; i < 360 && !any("driveBtnUi").activeInHierarchy(); ++i) w.frame();
    w.engine().input().setKey("w", false);
    ASSERT_TRUE(any("driveBtnUi").activeInHierarchy());
    check("gameplay beside a car");

    press("driveBtnUi");
    w.seconds(1.5);
    ASSERT_TRUE(any("exitBtnUi").activeInHierarchy());
    // Everything a car can show at once: SWITCH too, as against another parked car, and both
    // warnings.
    any("switchBtnUi").setActive(true);
    for (const char* warning : {"warringExit", "warringSwitch"})
        w.engine().find("Canvas/" + std::string(warning))->setActive(true);
    // And the ad countdown, which stays up through a mission and with the radio open.
    any("TimerAdBG").setActive(true);
    w.frame();
    check("gameplay driving");
    // A running mission adds its time, its progress and its exit along the top.
    for (const char* readout : {"paenlRemaiingTime", "paenlMissionState", "exitMission"})
        any(readout).setActive(true);
    w.frame();
    check("gameplay mission");
    // Taken down so the pop-ups are checked over the plain driving screen. SWITCH, the two
    // warnings and the ad countdown are not switched off here and stay in the later checks.
    for (const char* readout : {"paenlRemaiingTime", "paenlMissionState", "exitMission"})
        any(readout).setActive(false);
    // The pop-ups of the drive and of a mission, each over the driving screen.
    for (const char* popup : {"fuelWarning", "damageWarning", "panelMission", "exitPopup",
                              "panelWin", "panelLose"}) {
        // One at a time, so each is measured against the driving controls and not against another
        // pop-up.
        any(popup).setActive(true);
        w.frame();
        check(std::string("gameplay ") + popup);
        any(popup).setActive(false);
    }
    press("radioBtn");
    w.frame();
    check("gameplay radio");
    for (int i = 0; i < 3; ++i) press("NextSong");
    w.frame();
    check("gameplay radio off");
    // Closes the radio again before the pause screen is opened.
    press("radioBtn");

    press("Btn_Pause");
    w.frame();
    check("gameplay paused");
    press("Btn_Setting");
    w.frame();
    check("gameplay settings");
    press("Btn_Close_Setting");
    press("Btn_Resume");
    // Not switched off afterwards, so the home loading panel is checked on top of it.
    w.engine().find("Canvas/panelWaterFall")->setActive(true);
    w.frame();
    check("gameplay water fall");
    w.engine().find("LoadingCanvas/panelLoadinghome")->setActive(true);
    w.frame();
    check("gameplay home loading");
}

}  // namespace
