/*
 * Keeps published name and value pairs in a vector in the order added, with repeated names kept
 * side by side.
 */
#include "engine/core/Readings.h"

namespace engine {

void Readings::add(std::string_view name, double value) { values_.emplace_back(name, value); }

void Readings::add(std::string_view name, Vec3 value) {
    const std::string n(name);
    add(n + ".x", value.x);
    add(n + ".y", value.y);
    add(n + ".z", value.z);
}

std::optional<double> Readings::find(std::string_view name) const {
    // A name added twice, as 1 and then 2, reads as 1.
    for (const auto& [n, v] : values_)
        if (n == name) return v;
    return std::nullopt;
}

std::string Readings::names() const {
    std::string out;
    for (const auto& [n, v] : values_) out += (out.empty() ? "" : ", ") + n;
    return out;
}

}  // namespace engine
