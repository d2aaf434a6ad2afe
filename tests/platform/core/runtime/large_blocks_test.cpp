// Large blocks: every size gives writable memory of its own, as much as LargeBlockSize says (zeroed
// when asked, whatever memory it reuses); blocks of 1 MiB or more are whole 2 MiB huge pages on a
// 2 MiB boundary (the condition for the kernel to back them with huge pages).  A mapped block takes
// memory only for the pages written.
#include "platform/core/runtime/large_blocks.h"

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>
#include <vector>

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
    // The mapped kind, likely given an address the heap just used: freed as a mapping all the same.
    auto* mapped = static_cast<unsigned char*>(MapZeroedLargeBlock(asked));
    ASSERT_NE(mapped, nullptr) << size;
    EXPECT_TRUE(std::all_of(mapped, mapped + size, [](unsigned char b) { return b == 0; })) << asked;
    std::memset(mapped, 0x5A, size);
    if (size >= kHuge) {
      EXPECT_EQ(reinterpret_cast<std::uintptr_t>(mapped) % kHuge, 0u) << size;
    }
    FreeLargeBlock(mapped);
  }
}

// Resident pages of [block, block + bytes), as the kernel reports them.
std::size_t ResidentPages(const void* block, std::size_t bytes) {
  const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
  std::vector<unsigned char> in((bytes + page - 1) / page);
  if (mincore(const_cast<void*>(block), bytes, in.data()) != 0) return SIZE_MAX;
  return static_cast<std::size_t>(std::count_if(in.begin(), in.end(), [](unsigned char b) { return b & 1; }));
}

TEST(LargeBlocks, AMappedBlockTakesMemoryOnlyWhereWritten) {
  constexpr std::size_t kBytes = std::size_t(16) << 20;   // a screen's pixels, and some
  auto* mapped = static_cast<unsigned char*>(MapZeroedLargeBlock(kBytes));
  EXPECT_EQ(ResidentPages(mapped, kBytes), 0u);
  mapped[kBytes / 2] = 1;   // one huge page at most
  const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
  const std::size_t resident = ResidentPages(mapped, kBytes);
  EXPECT_GE(resident, 1u);
  EXPECT_LE(resident, (std::size_t(2) << 20) / page);
  FreeLargeBlock(mapped);
}

TEST(LargeBlocks, ASizeNearTheAddressLimitIsRefusedRatherThanWrapped) {
  EXPECT_THROW(AllocateLargeBlock(SIZE_MAX), std::bad_alloc);
  EXPECT_THROW(AllocateLargeBlock(SIZE_MAX - 1024), std::bad_alloc);
  EXPECT_THROW(LargeBlockSize(SIZE_MAX - 1024), std::bad_alloc);
}

}  // namespace
