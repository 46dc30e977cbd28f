#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "app/PlayCommand.h"

namespace app {

// The tail "OP NUMBER [TOLERANCE]" of a numeric check: OP is ==, <, <=, >, >= or ~, and only ~
// takes a tolerance (|value - NUMBER| <= TOLERANCE).
struct Comparison {
    std::string op;
    double number = 0;
    double tolerance = 0;

    static constexpr std::string_view Usage = "==|<|<=|>|>=|~ NUMBER [TOLERANCE]";

    // Why w[at..] is not a comparison that ends the line; none when it is.
    static std::optional<std::string> check(const Words& w, std::size_t at);
    // A checked comparison.
    static Comparison read(const Words& w, std::size_t at);
    static bool isOperator(std::string_view word);

    bool holds(double value) const;
    std::string text() const;  // "< 5", "~ 3 (within 0.1)"
};

// A number as the failure messages show it.
std::string numberText(double v);

}  // namespace app
