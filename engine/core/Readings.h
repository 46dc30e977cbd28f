#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// Named numbers that components publish for play scripts and tests to read ("expect value"):
// a body's speed, a car's fuel, a camera's field of view. Reading them changes nothing.
class Readings {
public:
    void add(std::string_view name, double value);
    // As NAME.x, NAME.y and NAME.z.
    void add(std::string_view name, Vec3 value);

    // The first value published under that name.
    std::optional<double> find(std::string_view name) const;
    // Every name, in the order published, separated by ", ".
    std::string names() const;
    bool empty() const { return values_.empty(); }

private:
    std::vector<std::pair<std::string, double>> values_;
};

}  // namespace engine
