/*
 * Validates, reads, evaluates and prints the numeric tail of a check. Words must pass check()
 * before read(), which dereferences the parsed numbers without testing them.
 */
#include "app/Comparison.h"

#include <array>
#include <cmath>
#include <sstream>

#include "app/PlayScript.h"

namespace app {

namespace {

constexpr std::array<std::string_view, 6> Operators{"==", "<", "<=", ">", ">=", "~"};
// Beyond any value the game publishes, and where a double still holds whole numbers exactly.
constexpr double MaxNumber = 1e15;

}  // namespace

bool Comparison::isOperator(std::string_view word) {
    for (std::string_view op : Operators)
        if (op == word) return true;
    return false;
}

std::optional<std::string> Comparison::check(const Words& w, std::size_t at) {
    // An empty string is still a refusal, just one without a specific reason; only nullopt
    // accepts.
    if (at >= w.size() || !isOperator(w[at])) return std::string();
    // Counted from the operator itself: "~ 3 0.1" is three words, "< 5" two.
    const std::size_t words = w[at] == "~" ? 3 : 2;
    if (w.size() != at + words) return std::string();
    if (auto e = checkNumber(w[at + 1], "a number", -MaxNumber, MaxNumber)) return e;
    if (words == 3) return checkNumber(w[at + 2], "a tolerance", 0, MaxNumber);
    return std::nullopt;
}

Comparison Comparison::read(const Words& w, std::size_t at) {
    Comparison c;
    c.op = w[at];
    c.number = *parseNumber(w[at + 1]);
    if (c.op == "~") c.tolerance = *parseNumber(w[at + 2]);
    return c;
}

bool Comparison::holds(double v) const {
    if (op == "==") return v == number;
    if (op == "<") return v < number;
    if (op == "<=") return v <= number;
    if (op == ">") return v > number;
    if (op == ">=") return v >= number;
    // Only "~" is left here. The bound is inclusive: "~ 3 0.5" accepts 3.5.
    return std::fabs(v - number) <= tolerance;
}

std::string Comparison::text() const {
    std::string t = op + " " + numberText(number);
    if (op == "~") t += " (within " + numberText(tolerance) + ")";
    return t;
}

std::string numberText(double v) {
    std::ostringstream s;
    // A stream shows six significant digits by default, so 1234567 prints as 1.23457e+06 and two
    // unequal numbers can look alike in a message.
    s << v;
    return s.str();
}

}  // namespace app
