/*
 * Filters text into a one-line field and keeps its labels in step. Typed and scripted text both
 * pass through append, which lets in whole UTF-8 characters that suit the content type and the
 * limit; typing extends a copy of the stored text, while replacing starts from an empty string. A
 * result equal to the stored text is dropped; otherwise it is stored and changed refreshes the
 * labels before it notifies. A new limit or content type sends the stored text through the same
 * filter again.
 */
#include "engine/ui/InputField.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/TextLabel.h"

namespace engine {

namespace {

// UTF-8 continuation bytes have the form 10xxxxxx, so counting the other bytes counts characters.
bool continuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

// The length of the UTF-8 character at the front of `s`, or 0 when it is malformed.
std::size_t characterLength(std::string_view s) {
    // Reads the first byte unchecked, so `s` must not be empty; the loop condition in append sees
    // to that.
    const auto lead = static_cast<unsigned char>(s[0]);
    std::size_t n = 0;
    if (lead < 0x80)
        n = 1;
    else if ((lead & 0xE0) == 0xC0)
        n = 2;
    else if ((lead & 0xF0) == 0xE0)
        n = 3;
    else if ((lead & 0xF8) == 0xF0)
        n = 4;
    // A character cut off at the end of the input counts as malformed: its bytes are dropped, not
    // held for the next call.
    if (n == 0 || n > s.size()) return 0;
    for (std::size_t i = 1; i < n; ++i)
        if (!continuation(static_cast<unsigned char>(s[i]))) return 0;
    return n;
}

std::size_t characterCount(std::string_view s) {
    std::size_t n = 0;
    for (char c : s)
        if (!continuation(static_cast<unsigned char>(c))) ++n;
    return n;
}

bool isAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

}  // namespace

void InputField::onEnable() {
    updateVisuals();
}
// Drops the focus without invoking onEndEdit.
void InputField::onDisable() {
    focused_ = false;
}

bool InputField::isInteractable() const {
    return interactable_ && CanvasGroup::interactableAt(gameObject());
}

void InputField::append(std::string& out, std::string_view input) const {
    std::size_t count = characterCount(out);
    while (!input.empty()) {
        const std::size_t len = characterLength(input);
        if (len == 0) {  // a broken byte never reaches the stored text
            input.remove_prefix(1);
            continue;
        }
        std::string ch(input.substr(0, len));
        input.remove_prefix(len);
        // Refused characters never raise the count, so they use up none of the limit.
        if (characterLimit_ > 0 && count >= static_cast<std::size_t>(characterLimit_)) return;

        const char c = ch[0];
        const bool ascii = len == 1;
        if (ascii && (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)) continue;
        switch (contentType_) {
            case InputContentType::Standard:
                break;
            case InputContentType::IntegerNumber:
                // Here `continue` refuses the character and goes on to the next, while `break`
                // leaves the switch and reaches the append below.
                if (!ascii) continue;
                if (c == '-') {
                    if (!out.empty()) continue;
                } else if (c < '0' || c > '9') {
                    continue;
                }
                break;
            case InputContentType::Name: {
                // Empty text counts as following a space, so a leading space is refused and the
                // first letter is capitalised: "o'NEIL" becomes "O'Neil".
                const char last = out.empty() ? ' ' : out.back();
                const bool wordStart = last == ' ' || last == '\'';
                if (!ascii) break;  // letters of other scripts pass as they are
                if (isAsciiLetter(c)) {
                    if (wordStart && c >= 'a' && c <= 'z') ch[0] = static_cast<char>(c - 32);
                    if (!wordStart && c >= 'A' && c <= 'Z') ch[0] = static_cast<char>(c + 32);
                } else if (c == ' ') {
                    if (wordStart) continue;
                } else if (c == '\'') {
                    if (wordStart || out.find('\'') != std::string::npos) continue;
                } else {
                    continue;
                }
                break;
            }
        }
        out += ch;
        ++count;
    }
}

void InputField::replace(std::string_view text, bool notify) {
    std::string next;
    append(next, text);
    if (next == text_) return;
    text_ = std::move(next);
    changed(notify);
}

void InputField::type(std::string_view characters) {
    if (!isInteractable()) return;
    std::string next = text_;
    append(next, characters);
    if (next == text_) return;
    text_ = std::move(next);
    changed(true);
}

void InputField::backspace() {
    if (!isInteractable() || text_.empty()) return;
    // Steps back to the lead byte, so a two-byte letter such as "é" goes as a whole.
    std::size_t end = text_.size() - 1;
    while (end > 0 && continuation(static_cast<unsigned char>(text_[end]))) --end;
    text_.erase(end);
    changed(true);
}

void InputField::endEdit() {
    focused_ = false;
    const std::string entered = text_;  // handlers may change the field
    onEndEdit.invoke(entered);
}

void InputField::setCharacterLimit(int limit) {
    characterLimit_ = limit > 0 ? limit : 0;
    // Text already entered is cut as well: a limit of 3 turns "hello" into "hel" and notifies.
    replace(std::string(text_), true);
}

void InputField::setContentType(InputContentType t) {
    contentType_ = t;
    replace(std::string(text_), true);
}

void InputField::setTextComponent(TextLabel* label) {
    textComponent_ = label;
    // What the player types is shown as typed, never read as markup.
    if (label) label->setRichText(false);
    updateVisuals();
}

void InputField::setPlaceholder(TextLabel* label) {
    placeholder_ = label;
    updateVisuals();
}

void InputField::changed(bool notify) {
    updateVisuals();
    if (notify) {
        // Handlers get a copy, so one that sets the text again does not alter the string it is
        // reading.
        const std::string now = text_;
        onValueChanged.invoke(now);
    }
}

void InputField::updateVisuals() {
    if (TextLabel* label = textComponent_.get()) label->setText(text_);
    if (TextLabel* hint = placeholder_.get()) {
        GameObject& o = hint->gameObject();
        if (o.activeSelf() != text_.empty()) o.setActive(text_.empty());
    }
}

}  // namespace engine
