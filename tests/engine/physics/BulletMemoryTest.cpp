/*
 * Checks that small aligned allocations made through Bullet are kept for reuse, that large ones
 * bypass the counters, and that a world with bodies coming and going stops needing new blocks. The
 * fixture creates the physics world first, since that installs the recycler. Counts are compared
 * with earlier readings rather than fixed numbers, because the world may hold blocks of its own.
 */
#include "engine/physics/BulletMemory.h"

#include <LinearMath/btAlignedAllocator.h>
#include <gtest/gtest.h>

#include "tests/engine/physics/PhysicsTestScene.h"

namespace {

using engine::BulletMemory;

class BulletMemoryTest : public physics_test::PhysicsScene {
protected:
    void SetUp() override {
        physics();  // the world installs the recycler
        if (!BulletMemory::recycling())
            GTEST_SKIP() << "sanitizer builds leave Bullet on the C heap";
    }
};

TEST_F(BulletMemoryTest, SmallBlocksComeBackAndLargeOnesGoToTheCHeap) {
    const std::size_t inUse = BulletMemory::blocksInUse();
    void* small = btAlignedAlloc(100, 16);
    ASSERT_NE(small, nullptr);
    EXPECT_EQ(BulletMemory::blocksInUse(), inUse + 1);
    btAlignedFree(small);
    EXPECT_EQ(BulletMemory::blocksInUse(), inUse);
    // Read after the free, so it includes the block just returned. Taking the same size again must
    // lower it by one, and freeing that block restores it for the last check.
    const std::size_t kept = BulletMemory::blocksKept();
    void* again = btAlignedAlloc(100, 16);
    EXPECT_EQ(BulletMemory::blocksKept(), kept - 1);  // a kept block, not a new one
    btAlignedFree(again);

    void* large = btAlignedAlloc(1 << 20, 16);
    ASSERT_NE(large, nullptr);
    EXPECT_EQ(BulletMemory::blocksInUse(), inUse);
    btAlignedFree(large);
    EXPECT_EQ(BulletMemory::blocksKept(), kept);
}

// Bodies entering and leaving, pairs beginning and ending: after the first round Bullet takes
// only blocks it gave back.
TEST_F(BulletMemoryTest, ASteadyWorldStopsTakingNewBlocks) {
    ground();
    engine::GameObject& comer = box("Comer", {0, 0.5f, 0}, {1, 1, 1});
    engine::GameObject& compound = w.object("Compound");
    // The compound's only collider sits on a child, off the body's centre, so rounds also cover a
    // body built from parts.
    compound.transform().setPosition({3, 1, 0});
    compound.addComponent<engine::Rigidbody>();
    engine::GameObject& part = w.object("Part", &compound);
    part.transform().setLocalPosition({0, -0.5f, 0.5f});
    part.addComponent<engine::BoxCollider>();
    auto round = [&] {
        comer.setActive(false);
        compound.setActive(false);
        steps(3);
        comer.setActive(true);
        compound.setActive(true);
        steps(3);
    };
    for (int i = 0; i < 3; ++i) round();
    // Freeing or reusing a block only moves it between the two counts. The sum therefore grows
    // only when a new block is made.
    const std::size_t carved = BulletMemory::blocksInUse() + BulletMemory::blocksKept();
    for (int i = 0; i < 20; ++i) round();
    EXPECT_EQ(BulletMemory::blocksInUse() + BulletMemory::blocksKept(), carved);
}

}  // namespace
