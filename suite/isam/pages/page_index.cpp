// Open-addressing index of the page pool; see page_index.h.
#include "suite/isam/pages/page_index.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cstdint>

void PageIndex::Reset(size_t entries) {
  const size_t size = std::bit_ceil(std::max<size_t>(16, 2 * entries));
  slots_.assign(size, Slot());
  mask_ = size - 1;
  shift_ = 64 - std::countr_zero(size);
}

size_t PageIndex::Home(IsamFileBlock* fb, Integer key, Integer pageNo) const {
  // Fibonacci hashing of the three parts: neighbouring pages land far apart, and the top bits of
  // the product are the slot.
  std::uint64_t x = reinterpret_cast<std::uintptr_t>(fb);
  x ^= static_cast<std::uint64_t>(static_cast<std::uint32_t>(key)) << 32 | static_cast<std::uint32_t>(pageNo);
  return static_cast<size_t>((x * 0x9E3779B97F4A7C15ull) >> shift_);
}

size_t PageIndex::Probe(IsamFileBlock* fb, Integer key, Integer pageNo) const {
  size_t i = Home(fb, key, pageNo);
  while (slots_[i].fb && !(slots_[i].fb == fb && slots_[i].key == key && slots_[i].pageNo == pageNo))
    i = (i + 1) & mask_;
  return i;
}

PageBuffer* PageIndex::Find(IsamFileBlock* fb, Integer key, Integer pageNo) const {
  if (slots_.empty()) return nullptr;
  return slots_[Probe(fb, key, pageNo)].buffer;
}

void PageIndex::Insert(IsamFileBlock* fb, Integer key, Integer pageNo, PageBuffer* buffer) {
  assert(fb && buffer && !Find(fb, key, pageNo));
  slots_[Probe(fb, key, pageNo)] = {fb, key, pageNo, buffer};
}

void PageIndex::Erase(IsamFileBlock* fb, Integer key, Integer pageNo) {
  if (slots_.empty()) return;
  size_t hole = Probe(fb, key, pageNo);
  if (!slots_[hole].fb) return;
  // Backward shift: an entry after the hole moves into it unless its home lies cyclically after
  // the hole (then its probe never passed the hole).
  for (size_t i = (hole + 1) & mask_; slots_[i].fb; i = (i + 1) & mask_) {
    const size_t home = Home(slots_[i].fb, slots_[i].key, slots_[i].pageNo);
    if (((i - home) & mask_) >= ((i - hole) & mask_)) {
      slots_[hole] = slots_[i];
      hole = i;
    }
  }
  slots_[hole] = Slot();
}
