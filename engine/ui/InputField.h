#pragma once

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class TextLabel;

// What an input field accepts.
enum class InputContentType {
    Standard,       // anything on one line
    IntegerNumber,  // digits, with one leading minus sign
    Name,           // letters, single spaces and one apostrophe; each word capitalised
};

// A one-line text entry. Characters that the content type refuses, or that go past the
// character limit, are dropped as they arrive, whether typed or set by a script.
class InputField : public Component {
public:
    void onEnable() override;
    void onDisable() override;

    UiEvent<const std::string&> onValueChanged;
    UiEvent<const std::string&> onEndEdit;

    const std::string& text() const { return text_; }
    // Replaces the text (filtered as if typed), notifying when it changes.
    void setText(std::string_view text) { replace(text, true); }
    void setTextWithoutNotify(std::string_view text) { replace(text, false); }
    // Appends typed characters; nothing happens when the field is not interactable.
    void type(std::string_view characters);
    // Removes the last character.
    void backspace();
    // The player finished editing (the done key, or a touch elsewhere).
    void endEdit();

    // In characters (not bytes); 0 means no limit.
    int characterLimit() const { return characterLimit_; }
    void setCharacterLimit(int limit);
    InputContentType contentType() const { return contentType_; }
    void setContentType(InputContentType t);

    bool interactable() const { return interactable_; }
    void setInteractable(bool on) { interactable_ = on; }
    bool isInteractable() const;
    // The UI system gives the focus to the field touched last.
    bool isFocused() const { return focused_; }

    // The label that shows the text, and the one shown while it is empty (either may be none).
    void setTextComponent(TextLabel* label);
    void setPlaceholder(TextLabel* label);
    TextLabel* textComponent() const { return textComponent_.get(); }
    TextLabel* placeholder() const { return placeholder_.get(); }

private:
    friend class UiSystem;
    void setFocused(bool on) { focused_ = on; }
    void replace(std::string_view text, bool notify);
    // Appends what the rules allow of `input` to `out`.
    void append(std::string& out, std::string_view input) const;
    void changed(bool notify);
    void updateVisuals();

    std::string text_;
    int characterLimit_ = 0;
    InputContentType contentType_ = InputContentType::Standard;
    bool interactable_ = true;
    bool focused_ = false;
    Handle<TextLabel> textComponent_;
    Handle<TextLabel> placeholder_;
};

}  // namespace engine
