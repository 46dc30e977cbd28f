#pragma once

#include <functional>
#include <string>

namespace engine {

class GameObject;

// An object template: a builder that gives a fresh object its components and children.
// Creating from it yields an independent copy each time.
struct Prefab {
    std::string name;
    std::function<void(GameObject&)> build;
    explicit operator bool() const { return static_cast<bool>(build); }
};

}  // namespace engine
