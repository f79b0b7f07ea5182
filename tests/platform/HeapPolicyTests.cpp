#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "platform/sdl/HeapPolicy.h"

#if defined(__GLIBC__) && (__GLIBC__ > 2 || __GLIBC_MINOR__ >= 33)
#include <malloc.h>

namespace orbitraid {
namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool UNDER_ADDRESS_SANITIZER = true;
#else
constexpr bool UNDER_ADDRESS_SANITIZER = false;
#endif

// Big enough that glibc's defaults give it a mapping of its own and unmap it
// when it is freed (it raises that threshold only after freeing a block that
// size, which nothing in this test program does before); small enough for
// the kept heap.
constexpr std::size_t BLOCK_BYTES = 24 * 1024 * 1024;

TEST(HeapPolicyTest, AFreedBlockStaysInTheHeap) {
    if (UNDER_ADDRESS_SANITIZER) GTEST_SKIP() << "AddressSanitizer's own allocator stands in for glibc's here";
    KeepFreedMemoryInHeap();
    const struct mallinfo2 before = mallinfo2();
    void* block = std::malloc(BLOCK_BYTES);
    ASSERT_NE(block, nullptr);
    std::memset(block, 1, BLOCK_BYTES);
    const struct mallinfo2 held = mallinfo2();
    std::free(block);
    const struct mallinfo2 after = mallinfo2();

    EXPECT_EQ(held.hblks, before.hblks) << "the block got a mapping of its own";
    EXPECT_GE(held.arena, before.arena + BLOCK_BYTES) << "the block did not come from the heap";
    EXPECT_EQ(after.arena, held.arena) << "freeing the block shrank the heap";
    EXPECT_GE(after.fordblks, BLOCK_BYTES) << "the freed block is not there for reuse";
}

}  // namespace
}  // namespace orbitraid

#endif
