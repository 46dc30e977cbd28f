/*
 * Runs one test body over two hook components through small adapter structs, which map each
 * component's own list names to start and end. The test hides and shows the hook's object, then
 * switches the hook itself off, and collects the order of callbacks in a string.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "game/missions/CutsceneEvent.h"
#include "game/missions/TimeLineEvent.h"
#include "tests/support/TestWorld.h"

namespace {

// Each hook names its lists its own way.
struct TimeLine {
    using Hook = game::TimeLineEvent;
    static engine::UiEvent<>& start(Hook& h) { return h.startEvnet; }
    static engine::UiEvent<>& end(Hook& h) { return h.endEvnet; }
};
struct Cutscene {
    using Hook = game::CutsceneEvent;
    static engine::UiEvent<>& start(Hook& h) { return h.startEvent; }
    static engine::UiEvent<>& end(Hook& h) { return h.endEvent; }
};

template <class T>
class CutsceneHooks : public ::testing::Test {};
using Hooks = ::testing::Types<TimeLine, Cutscene>;
TYPED_TEST_SUITE(CutsceneHooks, Hooks);

TYPED_TEST(CutsceneHooks, ShowingAndHidingRunTheirListsEveryTimeInStep) {
    testing_support::TestWorld w;
    engine::GameObject& o = w.object("Cutscene");
    // Hidden before the hook is added, so the callbacks are registered before the first showing.
    o.setActive(false);
    auto& hook = o.addComponent<typename TypeParam::Hook>();
    std::string heard;
    TypeParam::start(hook).add([&] { heard += "a"; });
    TypeParam::start(hook).add([&] { heard += "b"; });
    TypeParam::end(hook).add([&] { heard += "z"; });
    for (int i = 0; i < 3; ++i) {
        o.setActive(true);
        o.setActive(false);
    }
    EXPECT_EQ(heard, "abzabzabz");
    hook.setEnabled(true);
    o.setActive(true);
    // The fourth "ab" came from the activation above; its "z" comes from here, while the object
    // itself stays active.
    hook.setEnabled(false);  // the script itself switched off counts as hiding
    EXPECT_EQ(heard, "abzabzabzabz");
}

}  // namespace
