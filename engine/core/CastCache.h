#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/TypeTag.h"

namespace engine {

class Component;

// Remembers, for a component's class and a class asked for, whether the first derives from the
// second, so a lookup by base class asks RTTI once per pair of classes, not once per call.
class CastCache {
public:
    using Probe = bool (*)(const Component&);

    // Room for 512 pairs from the start (the game's classes meet far fewer), so that a pair first
    // met in the middle of a drive costs no allocation.
    CastCache() : table_(1024) {}

    // `probe` answers (with a dynamic_cast on `c`) the first time the pair is seen.
    bool derives(const Component& c, TypeTag actual, TypeTag wanted, Probe probe);

private:
    struct Entry {
        TypeTag actual = nullptr;
        TypeTag wanted = nullptr;
        bool yes = false;
    };
    static std::size_t hash(TypeTag actual, TypeTag wanted);
    void grow();

    std::vector<Entry> table_;  // open addressing, a power of two long
    std::size_t used_ = 0;
};

}  // namespace engine
