/*
 * Caches yes/no answers for ordered pairs of types in a hash table with linear probing. Entries
 * are never removed, so an empty slot ends a search.
 */
#include "engine/core/CastCache.h"

#include <cstdint>

namespace engine {

std::size_t CastCache::hash(TypeTag actual, TypeTag wanted) {
    const auto a = reinterpret_cast<std::uintptr_t>(actual);
    const auto w = reinterpret_cast<std::uintptr_t>(wanted);
    // Only the wanted type is multiplied first, so swapping the two types gives a different hash.
    const std::uint64_t h = (a ^ (w * 0x9E3779B97F4A7C15ULL)) * 0xBF58476D1CE4E5B9ULL;
    return static_cast<std::size_t>(h >> 29);
}

bool CastCache::derives(const Component& c, TypeTag actual, TypeTag wanted, Probe probe) {
    if (!table_.empty()) {
        const std::size_t mask = table_.size() - 1;
        for (std::size_t i = hash(actual, wanted) & mask;; i = (i + 1) & mask) {
            const Entry& e = table_[i];
            if (!e.actual) break;
            if (e.actual == actual && e.wanted == wanted) return e.yes;
        }
    }
    const bool yes = probe(c);
    // Keeps the table at most half full, so every search meets an empty slot: 1024 slots take 512
    // pairs, and the 513th doubles them.
    if ((used_ + 1) * 2 > table_.size()) grow();
    const std::size_t mask = table_.size() - 1;
    std::size_t i = hash(actual, wanted) & mask;
    while (table_[i].actual) i = (i + 1) & mask;
    table_[i] = {actual, wanted, yes};
    ++used_;
    return yes;
}

void CastCache::grow() {
    std::vector<Entry> old(table_.empty() ? 64 : table_.size() * 2);
    old.swap(table_);
    const std::size_t mask = table_.size() - 1;
    for (const Entry& e : old) {
        if (!e.actual) continue;
        // Slots depend on the mask, so each entry is placed anew.
        std::size_t i = hash(e.actual, e.wanted) & mask;
        while (table_[i].actual) i = (i + 1) & mask;
        table_[i] = e;
    }
}

}  // namespace engine
