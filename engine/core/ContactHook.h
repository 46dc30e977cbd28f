#pragma once

#include <cstdint>

namespace engine {

// The contact and trigger report hooks, as bits: a report is handed only to the components whose
// class overrides its hook, so an object that listens to no contacts costs its reports nothing.
enum class ContactHook : std::uint16_t {
    CollisionEnter = 1u << 0,
    CollisionStay = 1u << 1,
    CollisionExit = 1u << 2,
    TriggerEnter = 1u << 3,
    TriggerStay = 1u << 4,
    TriggerExit = 1u << 5,
    TriggerEnter2D = 1u << 6,
    TriggerExit2D = 1u << 7,
    CollisionEnter2D = 1u << 8,
};

constexpr std::uint16_t bitOf(ContactHook h) { return static_cast<std::uint16_t>(h); }

}  // namespace engine
