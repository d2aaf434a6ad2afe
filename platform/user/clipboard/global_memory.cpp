/*
 * Keeps memory blocks in one table and hands out numbers as their handles. Each call takes the
 * table's mutex and looks the handle up again, so an unknown handle is noticed before any block is
 * touched. The mutex guards the table and lock counts, not the bytes a caller reaches through
 * GlobalLock.
 */
#include "platform/user/clipboard/global_memory.h"

#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "platform/core/runtime/win_errors.h"
#include "platform/os/files/os_error.h"

namespace {

struct Block {
  // Sized once in GlobalAlloc and not resized, which keeps the address from GlobalLock valid until
  // GlobalFree.
  std::vector<std::byte> bytes;
  int locks = 0;
};

struct Blocks {
  std::mutex mutex;
  std::unordered_map<std::uintptr_t, std::unique_ptr<Block>> blocks;
  std::uintptr_t nextSerial = 0;
};

Blocks& GlobalBlocks() {
  static Blocks table;
  return table;
}

// The caller must hold the mutex for as long as it uses the result.
Block* FindBlock(HGLOBAL memory) {
  auto it = GlobalBlocks().blocks.find(reinterpret_cast<std::uintptr_t>(memory));
  return it == GlobalBlocks().blocks.end() ? nullptr : it->second.get();
}

}  // namespace

HGLOBAL GlobalAlloc(UINT, std::size_t bytes) {
  Blocks& t = GlobalBlocks();
  std::lock_guard lock(t.mutex);
  auto block = std::make_unique<Block>();
  block->bytes.assign(bytes, std::byte{0});   // zeroed whatever GMEM_ZEROINIT says
  // Serials are not reused, so a freed handle does not come to name a later block: 0x300000, then
  // 0x300004.
  const std::uintptr_t handle = 0x300000 + 4 * t.nextSerial++;
  t.blocks.emplace(handle, std::move(block));
  return reinterpret_cast<HGLOBAL>(handle);
}

void* GlobalLock(HGLOBAL memory) {
  std::lock_guard lock(GlobalBlocks().mutex);
  Block* b = FindBlock(memory);
  if (b == nullptr) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  ++b->locks;
  return b->bytes.data();
}

BOOL GlobalUnlock(HGLOBAL memory) {
  std::lock_guard lock(GlobalBlocks().mutex);
  Block* b = FindBlock(memory);
  if (b == nullptr || b->locks == 0) return FALSE;
  // After two locks the first unlock gives TRUE and the second FALSE, so FALSE also means fully
  // unlocked.
  return --b->locks > 0;
}

std::size_t GlobalSize(HGLOBAL memory) {
  std::lock_guard lock(GlobalBlocks().mutex);
  Block* b = FindBlock(memory);
  return b == nullptr ? 0 : b->bytes.size();
}

HGLOBAL GlobalFree(HGLOBAL memory) {
  std::lock_guard lock(GlobalBlocks().mutex);
  return GlobalBlocks().blocks.erase(reinterpret_cast<std::uintptr_t>(memory)) ? nullptr : memory;
}
