#include "platform/core/runtime/large_blocks.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>
#include <vector>

namespace {

constexpr std::size_t kHugePage = std::size_t(2) << 20;
// From half a huge page on, rounding up wastes at most as much as it fills (and a caller that asks
// LargeBlockSize wastes nothing).
constexpr std::size_t kHugeFrom = kHugePage / 2;

// The blocks MapZeroedLargeBlock made, for FreeLargeBlock to tell them from the heap's: a handful
// at most (one per screen-sized surface), freed rarely.
struct MappedBlock {
  void* at;
  std::size_t bytes;
};

struct MappedBlocks {
  std::mutex lock;
  std::vector<MappedBlock> blocks;
  // blocks.size(), read without the lock: every free asks, and nearly always none is mapped.
  std::atomic<std::size_t> count{0};
};

// Never destroyed: a block held by a static object is freed at exit, after other statics are gone.
MappedBlocks& Mapped() {
  static MappedBlocks& mapped = *new MappedBlocks;
  return mapped;
}

// Takes the block out of the mapped ones; its size, or 0 when it is not one of them.
std::size_t ForgetMapped(void* Block) {
  MappedBlocks& mapped = Mapped();
  if (mapped.count.load(std::memory_order_acquire) == 0) return 0;
  const std::lock_guard<std::mutex> hold(mapped.lock);
  for (auto it = mapped.blocks.begin(); it != mapped.blocks.end(); ++it) {
    if (it->at != Block) continue;
    const std::size_t bytes = it->bytes;
    mapped.blocks.erase(it);
    mapped.count.store(mapped.blocks.size(), std::memory_order_release);
    return bytes;
  }
  return 0;
}

// A fresh anonymous mapping of `size` bytes (a multiple of the page size) starting on a huge-page
// boundary when it is large: more is mapped and the ends beyond the boundaries given back.
void* MapAligned(std::size_t size) {
  const std::size_t align = size >= kHugeFrom ? kHugePage : 1;
  const std::size_t span = size + (align > 1 ? align : 0);
  void* raw = mmap(nullptr, span, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (raw == MAP_FAILED) throw std::bad_alloc();
  const auto start = reinterpret_cast<std::uintptr_t>(raw);
  const std::uintptr_t at = (start + align - 1) / align * align;
  if (at > start) munmap(raw, at - start);
  if (start + span > at + size) munmap(reinterpret_cast<void*>(at + size), start + span - at - size);
  if (align > 1) madvise(reinterpret_cast<void*>(at), size, MADV_HUGEPAGE);   // advice only
  return reinterpret_cast<void*>(at);
}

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

void* MapZeroedLargeBlock(std::size_t Bytes) {
  static const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
  const std::size_t rounded = std::max<std::size_t>(LargeBlockSize(Bytes), 1);
  if (rounded > SIZE_MAX - 2 * kHugePage) throw std::bad_alloc();   // the aligning room would wrap
  const std::size_t size = (rounded + page - 1) / page * page;
  void* block = MapAligned(size);
  try {
    MappedBlocks& mapped = Mapped();
    const std::lock_guard<std::mutex> hold(mapped.lock);
    mapped.blocks.push_back(MappedBlock{block, size});
    mapped.count.store(mapped.blocks.size(), std::memory_order_release);
  } catch (...) {
    munmap(block, size);
    throw;
  }
  return block;
}

void FreeLargeBlock(void* Block) noexcept {
  if (Block == nullptr) return;
  if (const std::size_t bytes = ForgetMapped(Block); bytes != 0) munmap(Block, bytes);
  else std::free(Block);
}
