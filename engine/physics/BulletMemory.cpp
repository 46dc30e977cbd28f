#include "engine/physics/BulletMemory.h"

#include <LinearMath/btAlignedAllocator.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <vector>

#include "engine/core/Sanitized.h"


namespace engine {

namespace {

// Blocks are carved from slabs aligned to their size, so a block's slab is its address rounded
// down; a block whose slab is not ours came from the C heap.
constexpr std::size_t SlabBytes = 64 * 1024;
// Each size roughly doubles the last but is an odd number of half cache lines: blocks of a
// power-of-two size would put the same field of every body on the same few cache sets, and
// Bullet's passes over all its bodies (one field of each) would miss on every one of them.
// All are multiples of 16, the alignment Bullet asks for.
constexpr std::array<std::size_t, 9> BlockSizes{32, 64, 96, 160, 288, 544, 1088, 2112, 4160};
constexpr std::size_t Classes = BlockSizes.size();

struct FreeBlock {
    FreeBlock* next;
};

struct SizeClass {
    FreeBlock* free = nullptr;
    char* room = nullptr;  // not yet handed out, in the class's newest slab
    char* end = nullptr;
};

struct Slab {
    std::uintptr_t base;
    std::size_t sizeClass;
};

struct Blocks {
    std::mutex lock;
    std::array<SizeClass, Classes> classes{};
    std::vector<Slab> slabs;  // by base
    std::size_t inUse = 0;
    std::size_t kept = 0;
};

// Bullet's allocator hook is process-wide, so its state is too. Made once and never destroyed:
// Bullet may give blocks back while the program exits.
Blocks* blocks = nullptr;
[[maybe_unused]] std::once_flag installed;

std::size_t classOf(std::size_t size) {
    std::size_t c = 0;
    while (c < Classes && size > BlockSizes[c]) ++c;
    return c;
}

bool addSlab(Blocks& b, std::size_t c) {
    void* memory = std::aligned_alloc(SlabBytes, SlabBytes);
    if (!memory) return false;
    const auto base = reinterpret_cast<std::uintptr_t>(memory);
    const auto at = std::lower_bound(b.slabs.begin(), b.slabs.end(), base,
                                     [](const Slab& s, std::uintptr_t v) { return s.base < v; });
    b.slabs.insert(at, Slab{base, c});
    b.classes[c].room = static_cast<char*>(memory);
    b.classes[c].end = static_cast<char*>(memory) + SlabBytes;
    return true;
}

[[maybe_unused]] void* take(std::size_t size) {
    const std::size_t c = classOf(size);
    if (c == Classes) return std::malloc(size);
    Blocks& b = *blocks;
    std::lock_guard<std::mutex> guard(b.lock);
    SizeClass& k = b.classes[c];
    void* p = nullptr;
    if (k.free) {
        p = k.free;
        k.free = k.free->next;
        --b.kept;
    } else {
        if (static_cast<std::size_t>(k.end - k.room) < BlockSizes[c] && !addSlab(b, c))
            return nullptr;
        p = k.room;
        k.room += BlockSizes[c];
    }
    ++b.inUse;
    return p;
}

[[maybe_unused]] void give(void* p) {
    const auto base = reinterpret_cast<std::uintptr_t>(p) & ~(std::uintptr_t{SlabBytes} - 1);
    Blocks& b = *blocks;
    {
        std::lock_guard<std::mutex> guard(b.lock);
        const auto at =
            std::lower_bound(b.slabs.begin(), b.slabs.end(), base,
                             [](const Slab& s, std::uintptr_t v) { return s.base < v; });
        if (at != b.slabs.end() && at->base == base) {
            auto* f = static_cast<FreeBlock*>(p);
            f->next = b.classes[at->sizeClass].free;
            b.classes[at->sizeClass].free = f;
            --b.inUse;
            ++b.kept;
            return;
        }
    }
    // A large block, or one Bullet took before the install.
    std::free(p);
}

}  // namespace

void BulletMemory::install() {
#if !CITYROAM_ADDRESS_SANITIZED
    std::call_once(installed, [] {
        blocks = new Blocks;
        btAlignedAllocSetCustom(take, give);
    });
#endif
}

bool BulletMemory::recycling() {
    return blocks != nullptr;
}

std::size_t BulletMemory::blocksInUse() {
    if (!blocks) return 0;
    std::lock_guard<std::mutex> guard(blocks->lock);
    return blocks->inUse;
}

std::size_t BulletMemory::blocksKept() {
    if (!blocks) return 0;
    std::lock_guard<std::mutex> guard(blocks->lock);
    return blocks->kept;
}

}  // namespace engine
