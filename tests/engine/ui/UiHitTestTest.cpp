/*
 * Checks which UI elements lie under a screen point, in what order, and how canvas groups change
 * that. HitScene builds two canvases with overlapping panels, and the table test probes points
 * along the middle row after one change to a fresh scene. Hit tests answer from the topmost
 * element down, whereas the element list runs the other way, in drawing order. The last test
 * leaves the scene aside and checks how nested groups combine their settings.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiSystem.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

// On a 1920x1080 screen (canvas units are pixels):
//   Canvas (sort 0): Back (full screen), Left (600..1100), Right (900..1400, later sibling),
//                    Right/Icon (1000..1100, child of Right)
//   Popup canvas (sort 1, created first so that only its order can put it on top):
//                    Popup (1050..1300)
// All of them span the middle row of the screen, y 400..680.
struct HitScene {
    // The screen gets the reference size first, so that canvas units equal pixels. The order of
    // the calls matters too: panels created later on the same parent lie over earlier ones, so
    // Right must come after Left and Back.
    HitScene() {
        world.engine().input().setScreenSize({1920, 1080});
        Canvas& top = makeCanvas(world.engine(), "PopupCanvas", 1);
        popup = &makePanel(top, "Popup", band(1050, 1300)).gameObject();
        canvas = &makeCanvas(world.engine(), "Canvas", 0);
        back = &makePanel(*canvas, "Back").gameObject();
        left = &makePanel(*canvas, "Left", band(600, 1100)).gameObject();
        right = &makePanel(*canvas, "Right", band(900, 1400)).gameObject();
        // Right starts at x 900 and the icon sits 100 in from its left edge, which gives 1000 to
        // 1100. There it overlaps Right, Left and Back, but not Popup.
        icon = &makePanel(*right, "Icon", UiPlace::at(Anchor::Left, {100, 100}, {100, 0}))
                    .gameObject();
    }
    // Offsets count upwards from the bottom left corner, while hit points count downwards from the
    // top. A band 280 high and raised by 400 ends 680 above the bottom, so on a 1080 screen it
    // covers y 400 to 680. band(600, 1100) is 500 wide and starts at x 600.
    static UiPlace band(float x0, float x1) {
        return UiPlace::at(Anchor::BottomLeft, {x1 - x0, 280}, {x0, 400});
    }
    // Probes at y 540, the middle of every band, and keeps the order of the hit test, so a
    // comparison of names also checks which element is on top.
    std::vector<std::string> namesAt(float x) {
        std::vector<std::string> out;
        for (GameObject* o : ui().hitTest({x, 540})) out.push_back(o->name());
        return out;
    }
    UiSystem& ui() { return UiSystem::of(world.engine()); }

    // The pointers below refer to objects that live in this world.
    testing_support::TestWorld world;
    Canvas* canvas = nullptr;
    GameObject *popup = nullptr, *back = nullptr, *left = nullptr, *right = nullptr,
               *icon = nullptr;
};

using Names = std::vector<std::string>;

TEST(UiHitTest, TopmostFirstInDrawOrder) {
    struct Case {
        const char* what;
        std::function<void(HitScene&)> setup;
        float x;
        Names expected;
    };
    const Case cases[] = {
        {"the background alone", [](HitScene&) {}, 300, {"Back"}},
        {"a later sibling lies over an earlier one",
         [](HitScene&) {},
         950,
         {"Right", "Left", "Back"}},
        {"a child lies over its parent", [](HitScene&) {}, 1020, {"Icon", "Right", "Left", "Back"}},
        {"a higher canvas order wins over creation order",
         [](HitScene&) {},
         1200,
         {"Popup", "Right", "Back"}},
        {"an image that is no raycast target is skipped",
         [](HitScene& t) { t.right->getComponent<Image>()->setRaycastTarget(false); },
         950,
         {"Left", "Back"}},
        {"a disabled image is skipped",
         [](HitScene& t) { t.left->getComponent<Image>()->setEnabled(false); },
         950,
         {"Right", "Back"}},
        {"an inactive element and its children are skipped",
         [](HitScene& t) { t.right->setActive(false); },
         1020,
         {"Left", "Back"}},
        {"a group that lets raycasts through hides its subtree from hits",
         [](HitScene& t) { t.right->addComponent<CanvasGroup>().setBlocksRaycasts(false); },
         1020,
         {"Left", "Back"}},
        {"a group that ignores its parents can block again",
         [](HitScene& t) {
             // Right's group alone would hide the icon as well. The icon's own group blocks by
             // default, and once it ignores its parents Right's setting no longer reaches it, so
             // the icon is hit at 1020 and Right is not.
             t.right->addComponent<CanvasGroup>().setBlocksRaycasts(false);
             auto& g = t.icon->addComponent<CanvasGroup>();
             g.setIgnoreParentGroups(true);
         },
         1020,
         {"Icon", "Left", "Back"}},
        {"a disabled canvas takes nothing",
         [](HitScene& t) { t.canvas->setEnabled(false); },
         1200,
         {"Popup"}},
        {"a label is hit only when asked to be",
         [](HitScene& t) {
             // Both labels fill Back, but Caption keeps the default setting and must be missing
             // from the result. Tappable comes before Back because a child lies over its parent.
             makeLabel(*t.back, "Caption", UiPlace::fill(), "hi");
             makeLabel(*t.back, "Tappable", UiPlace::fill(), "hi").setRaycastTarget(true);
         },
         300,
         {"Tappable", "Back"}},
    };
    for (const Case& c : cases) {
        // Each case changes its scene for good, so none may be shared between cases.
        HitScene fresh;
        c.setup(fresh);
        EXPECT_EQ(fresh.namesAt(c.x), c.expected) << c.what;
    }
}

TEST(UiHitTest, NothingOutsideEveryElement) {
    HitScene s;
    auto& back = s.back;
    auto ui = [&]() -> UiSystem& { return s.ui(); };
    // Without the full-screen background nothing lies at (100, 100), while (1200, 540) is still
    // covered by Popup and Right.
    back->setActive(false);
    EXPECT_TRUE(ui().hitTest({100, 100}).empty());
    EXPECT_FALSE(ui().isPointerOverUi({100, 100}));
    EXPECT_TRUE(ui().isPointerOverUi({1200, 540}));
}

TEST(UiHitTest, ElementsComeBottomToTopWithGroupAlpha) {
    HitScene s;
    auto& right = s.right;
    auto& icon = s.icon;
    auto ui = [&]() -> UiSystem& { return s.ui(); };
    auto& group = right->addComponent<CanvasGroup>();
    group.setAlpha(0.5f);
    icon->addComponent<CanvasGroup>().setAlpha(0.5f);
    // This list holds the canvas objects too, and each parent comes before its children.
    // PopupCanvas was created first but has the higher sort order, so it and its panel come last.
    const auto all = ui().elements();
    Names order;
    // An impossible alpha as the start value makes the check below fail if the icon is not in the
    // list.
    float iconAlpha = -1;
    for (const UiElement& e : all) {
        order.push_back(e.object->name());
        if (e.object == icon) iconAlpha = e.alpha;
    }
    EXPECT_EQ(order, (Names{"Canvas", "Back", "Left", "Right", "Icon", "PopupCanvas", "Popup"}));
    // Alphas multiply down the tree: 0.5 on Right times 0.5 on the icon gives 0.25. The element
    // list and the direct query must agree on it.
    EXPECT_FLOAT_EQ(iconAlpha, 0.25f);
    EXPECT_FLOAT_EQ(CanvasGroup::alphaAt(*icon), 0.25f);
}

TEST(CanvasGroupTest, NestedGroupsCombine) {
    testing_support::TestWorld w;
    GameObject& outer = w.object("Outer");
    GameObject& inner = w.object("Inner", &outer);
    GameObject& leaf = w.object("Leaf", &inner);
    // With no group above it, an object counts as interactable.
    EXPECT_TRUE(CanvasGroup::interactableAt(leaf));

    auto& a = outer.addComponent<CanvasGroup>();
    auto& b = inner.addComponent<CanvasGroup>();
    a.setInteractable(false);
    EXPECT_FALSE(CanvasGroup::interactableAt(leaf));
    // The search upwards ends at a group that ignores its parents, so the refusal of the outer
    // group no longer reaches the leaf.
    b.setIgnoreParentGroups(true);
    EXPECT_TRUE(CanvasGroup::interactableAt(leaf));
    b.setIgnoreParentGroups(false);
    a.setEnabled(false);  // a disabled group has no say
    EXPECT_TRUE(CanvasGroup::interactableAt(leaf));

    // Alpha is capped at 1, and NaN must not get in either: after both calls it still reads 1.
    b.setAlpha(2);
    EXPECT_EQ(b.alpha(), 1);
    b.setAlpha(std::nanf(""));
    EXPECT_EQ(b.alpha(), 1);
}

}  // namespace
