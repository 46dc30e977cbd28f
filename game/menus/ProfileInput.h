#pragma once

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class InputField;
class TextLabel;
}  // namespace engine

namespace game {

// What the profile's fields share: at the end of an edit, a non-empty entry is echoed in the
// optional label ("You entered: ...") and stored as typed, as a string under the field's key.
class ProfileInput : public engine::Component {
public:
    engine::Handle<engine::InputField> inputField;
    engine::Handle<engine::TextLabel> displayText;  // optional

protected:
    explicit ProfileInput(std::string_view key) : key_(key) {}
    // Hears the field's end of edit; nothing without a field.
    void listen();

private:
    void HandleInput(const std::string& input);

    std::string_view key_;
};

}  // namespace game
