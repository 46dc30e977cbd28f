/*
 * Checks that the engine's systems exist only through registration, and that they step in an order
 * that lets a tap's sound start on time. A table of lookups is run against a bare engine, where
 * each must throw with the system's name, and against a registered one, where each must succeed.
 * The last test drives whole frames through a canvas, a button and an audio source.
 */
#include "engine/core/EngineSystems.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Physics3D.h"
#include "engine/render/CameraRegistry.h"
#include "engine/render/DebugLines.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiSystem.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

// `name` is also the text searched for in the exception's message, so it must match the wording
// there exactly.
struct Lookup {
    const char* name;
    std::function<void(Engine&)> find;
};

const Lookup EngineLookups[] = {
    {"AudioSystem", [](Engine& e) { AudioSystem::of(e); }},
    {"UiSystem", [](Engine& e) { UiSystem::of(e); }},
    {"Physics3D", [](Engine& e) { Physics3D::of(e); }},
    {"Physics2D", [](Engine& e) { Physics2D::of(e); }},
    {"TweenManager", [](Engine& e) { TweenManager::of(e); }},
    {"CameraRegistry", [](Engine& e) { CameraRegistry::of(e); }},
    {"DebugLines", [](Engine& e) { DebugLines::of(e); }},
};

}  // namespace

// A lookup never makes the system it misses: one made there would step the frame out of its
// phase, in whatever order the scripts first asked.
TEST(EngineSystems, LookingUpAnUnregisteredSystemFailsNamingIt) {
    for (const Lookup& l : EngineLookups) {
        SCOPED_TRACE(l.name);
        Engine bare;
        try {
            l.find(bare);
            // Reached only if the lookup did not throw; it records a failure and lets the loop go
            // on to the other systems.
            ADD_FAILURE() << "found a system nobody registered";
        } catch (const std::logic_error& e) {
            EXPECT_NE(std::string(e.what()).find(l.name), std::string::npos) << e.what();
        }
        Engine registered;
        registerEngineSystems(registered);
        EXPECT_NO_THROW(l.find(registered));
    }
}

TEST(EngineSystems, RegisteringTwiceIsRefused) {
    Engine e;
    registerEngineSystems(e);
    EXPECT_THROW(registerEngineSystems(e), std::logic_error);
    // Registration has already adopted a TweenManager, so a second one of the same class is
    // refused even when it is handed over directly.
    EXPECT_THROW(e.adoptSystem(std::make_unique<TweenManager>(&e.log())), std::logic_error);
}

// Voices advance before the UI routes the frame's presses: a sound a tap starts is mixed from
// its first sample, not a frame into its clip.
TEST(EngineSystems, ASoundStartedByATapIsHeardFromItsStart) {
    testing_support::TestWorld w;
    w.engine().input().setScreenSize({1920, 1080});
    Canvas& canvas = makeCanvas(w.engine(), "Canvas");
    Button& horn = makeButton(canvas, "Horn", UiPlace::centered({300, 100}), "HORN");
    AudioSource& source = horn.gameObject().addComponent<AudioSource>();
    source.setClip(AudioClip::silent("horn", 1.0f));
    horn.onClick.add([&] { source.play(); });
    w.frame();

    // The box is read after a whole frame has run, and is dereferenced unchecked, so the button
    // must have its layout by now.
    const Vec2 at = RectLayout::boxOf(horn.gameObject())->center;
    w.engine().input().queuePointer(PointerAction::Down, at, 0);
    // Press and release are queued for the same frame, so the click completes, and `play()` runs,
    // within the next one.
    w.engine().input().queuePointer(PointerAction::Up, at, 0);
    w.frame();
    ASSERT_TRUE(source.isPlaying());
    // Had the voices advanced after the UI, the new voice would already stand at one frame's
    // length here. The frame after moves it on by exactly that much.
    EXPECT_EQ(source.time(), 0.0);
    w.frame();
    EXPECT_NEAR(source.time(), w.frameSeconds, 1e-9);
}
