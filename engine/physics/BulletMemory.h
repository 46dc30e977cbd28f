#pragma once

#include <cstddef>

namespace engine {

// Where Bullet's heap blocks come from. Bullet allocates and frees small blocks as pairs of
// bodies begin and end and as bodies enter and leave the world (broadphase proxies, tree nodes,
// a compound pair's lists of parts). Installed, blocks of up to a few kilobytes are kept in
// lists by size when Bullet gives them back and handed out again, so a steady world costs the C
// heap nothing once it has seen its busiest moment. Larger blocks, and blocks Bullet took before
// the install, go to the C heap as before. Kept memory is never handed back to the system.
//
// Bullet has one allocator for the whole process, so this is process-wide; sanitizer builds
// leave Bullet on the C heap, where the sanitizers can watch its blocks.
class BulletMemory {
public:
    // Idempotent; every physics world calls it before it builds anything.
    static void install();
    // Whether Bullet's blocks are recycled (false in sanitizer builds).
    static bool recycling();
    // Blocks handed out and not yet given back, and blocks kept for reuse; for tests.
    static std::size_t blocksInUse();
    static std::size_t blocksKept();
};

}  // namespace engine
