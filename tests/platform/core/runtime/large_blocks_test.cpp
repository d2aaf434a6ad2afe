// Large blocks: every size gives writable memory of its own, as much as LargeBlockSize says (zeroed
// when asked, whatever memory it reuses); blocks of 1 MiB or more are whole 2 MiB huge pages on a
// 2 MiB boundary (the condition for the kernel to back them with huge pages).
#include "platform/core/runtime/large_blocks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>

namespace {

TEST(LargeBlocks, EverySizeIsWritableAndLargeOnesAreHugePageAligned) {
  constexpr std::size_t kHuge = std::size_t(2) << 20;
  const struct {
    std::size_t asked, size;
  } cases[] = {{0, 0},
               {40, 40},
               {kHuge / 2 - 1, kHuge / 2 - 1},
               {kHuge / 2, kHuge},
               {kHuge - 1, kHuge},
               {kHuge, kHuge},
               {3 * kHuge + 5, 4 * kHuge}};
  for (const auto& [asked, size] : cases) {
    EXPECT_EQ(LargeBlockSize(asked), size) << asked;
    void* block = AllocateLargeBlock(asked);
    ASSERT_NE(block, nullptr) << size;
    std::memset(block, 0x5A, size);
    if (size > 0) {
      EXPECT_EQ(static_cast<unsigned char*>(block)[size - 1], 0x5A) << size;
    }
    if (size >= kHuge) {
      EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % kHuge, 0u) << size;
    }
    FreeLargeBlock(block);
    // The zeroed kind, likely given the memory just dirtied.
    auto* zeroed = static_cast<unsigned char*>(AllocateZeroedLargeBlock(asked));
    ASSERT_NE(zeroed, nullptr) << size;
    EXPECT_TRUE(std::all_of(zeroed, zeroed + asked, [](unsigned char b) { return b == 0; })) << asked;
    FreeLargeBlock(zeroed);
  }
}

TEST(LargeBlocks, ASizeNearTheAddressLimitIsRefusedRatherThanWrapped) {
  EXPECT_THROW(AllocateLargeBlock(SIZE_MAX), std::bad_alloc);
  EXPECT_THROW(AllocateLargeBlock(SIZE_MAX - 1024), std::bad_alloc);
  EXPECT_THROW(LargeBlockSize(SIZE_MAX - 1024), std::bad_alloc);
}

}  // namespace
