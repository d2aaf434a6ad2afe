#include "platform/core/runtime/large_blocks.h"

#include <sys/mman.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {

constexpr std::size_t kHugePage = std::size_t(2) << 20;
// From half a huge page on, rounding up wastes at most as much as it fills (and a caller that asks
// LargeBlockSize wastes nothing).
constexpr std::size_t kHugeFrom = kHugePage / 2;

}   // namespace

std::size_t LargeBlockSize(std::size_t Bytes) {
  if (Bytes > SIZE_MAX - kHugePage) throw std::bad_alloc();   // rounding up would wrap to a small block
  if (Bytes < kHugeFrom) return Bytes;
  return (Bytes + kHugePage - 1) / kHugePage * kHugePage;
}

void* AllocateLargeBlock(std::size_t Bytes) {
  const std::size_t size = LargeBlockSize(Bytes);
  void* block = nullptr;
  if (Bytes >= kHugeFrom) {
    block = std::aligned_alloc(kHugePage, size);
    if (block != nullptr) madvise(block, size, MADV_HUGEPAGE);   // advice only: failure is harmless
  } else {
    block = std::malloc(Bytes == 0 ? 1 : Bytes);
  }
  if (block == nullptr) throw std::bad_alloc();
  return block;
}

void* AllocateZeroedLargeBlock(std::size_t Bytes) {
  if (Bytes < kHugeFrom) {
    // calloc skips the clearing of memory fresh from the kernel.
    void* block = std::calloc(Bytes == 0 ? 1 : Bytes, 1);
    if (block == nullptr) throw std::bad_alloc();
    return block;
  }
  void* block = AllocateLargeBlock(Bytes);
  std::memset(block, 0, Bytes);
  return block;
}

void FreeLargeBlock(void* Block) noexcept { std::free(Block); }
