/*
 * Types into the name and age fields of a profile screen and checks what is echoed, what is stored
 * and what a later start brings back. Screen builds the handler with its optional parts and runs
 * the first frame, and enter() commits an entry. The store belongs to the TestWorld, so a second
 * Screen in the same world plays the next start.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/InputField.h"
#include "engine/ui/TextLabel.h"
#include "game/menus/TextInputHandlerAge.h"
#include "game/menus/TextInputHandlerName.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::GameObject;

// A profile screen as a scene gives it: a field and its echo label, each of which may be
// missing; the screen starts with the next frame.
template <class Handler>
struct Screen {
    Screen(testing_support::TestWorld& w, bool withField, bool withLabel, std::string sceneText = {})
        : world(w) {
        GameObject& o = w.object("Profile");
        handler = &o.addComponent<Handler>();
        if (withField) {
            field = &w.object("Field").addComponent<engine::InputField>();
            // Set without notifying, so the scene's own text does not count as an entry.
            field->setTextWithoutNotify(sceneText);
            handler->inputField = field;
        }
        if (withLabel) {
            label = &w.object("Echo").addComponent<engine::TextLabel>();
            // A marker: if it is still there later, nothing was echoed.
            label->setText("before");
            handler->displayText = label;
        }
        // Comes last, so the handler's first frame already finds its field and label.
        w.frame();
    }
    // Needs a Screen built with a field; without one the pointer is null. endEdit() follows
    // setText() because it is what ends the entry.
    void enter(const std::string& text) {
        field->setText(text);
        field->endEdit();
        world.frame();
    }

    // Borrowed: when a Screen goes out of scope, its objects stay in the world.
    testing_support::TestWorld& world;
    Handler* handler = nullptr;
    engine::InputField* field = nullptr;
    engine::TextLabel* label = nullptr;
};

engine::SettingsStore& store(testing_support::TestWorld& w) {
    return w.engine().store();
}

TEST(ProfileInput, AnEntryIsEchoedAndStoredAsTypedAndAnEmptyOneChangesNothing) {
    struct Case {
        const char* typed;
        const char* stored;  // none: absent
        const char* label;
    };
    const Case cases[] = {
        {"12", "12", "You entered: 12"},
        {"  Ann-Marie ", "  Ann-Marie ", "You entered:   Ann-Marie "},
        {"", nullptr, "before"},
    };
    for (const Case& c : cases) {
        // A new world per case, so the name stored by one case cannot upset the check for a
        // missing key in another.
        testing_support::TestWorld w;
        Screen<game::TextInputHandlerName> name(w, true, true);
        name.enter(c.typed);
        EXPECT_EQ(name.label->text(), c.label) << c.typed;
        if (c.stored)
            EXPECT_EQ(store(w).getString("PlayerName"), c.stored);
        else
            EXPECT_FALSE(store(w).hasKey("PlayerName"));
    }
}

TEST(ProfileInput, TheStoredAgeComesBackAtTheNextStartAndTheNameDoesNot) {
    testing_support::TestWorld w;
    {
        Screen<game::TextInputHandlerAge> age(w, true, false);
        age.enter("12");
        Screen<game::TextInputHandlerName> name(w, true, false);
        name.enter("Sam");
    }
    EXPECT_EQ(store(w).getString("PlayerAge"), "12");
    EXPECT_EQ(store(w).getString("PlayerName"), "Sam");

    Screen<game::TextInputHandlerAge> age(w, true, true);
    EXPECT_EQ(age.field->text(), "12");
    EXPECT_EQ(age.label->text(), "before");  // shown in the field, not echoed
    // "Sam" is in the store, yet the field keeps the scene's text; only the age is brought back.
    Screen<game::TextInputHandlerName> name(w, true, false, "Player");
    EXPECT_EQ(name.field->text(), "Player");
}

TEST(ProfileInput, MissingFieldOrLabelIsSkipped) {
    testing_support::TestWorld w;
    // Stored before the screen starts, since the warning comes from trying to bring it back.
    store(w).setString("PlayerAge", "30");
    // An age stored and no field to show it in: a warning, not a crash.
    Screen<game::TextInputHandlerAge> age(w, false, true);
    EXPECT_TRUE(w.log().contains("no input field"));
    Screen<game::TextInputHandlerName> name(w, false, true);
    EXPECT_EQ(name.label->text(), "before");
    // Without its label a field still stores.
    Screen<game::TextInputHandlerAge> bare(w, true, false);
    bare.enter("31");
    EXPECT_EQ(store(w).getString("PlayerAge"), "31");
}

}  // namespace
