// The page pool's index: which buffer holds (Fileblock, key, page).  An
// open-addressing hash table with linear probing, sized once for the pool so that it never grows
// and a lookup is a multiplication, a shift and, mostly, one slot.
//
// Invariants: the table has a power-of-two number of slots, at least twice the entries it was sized
// for, so an empty slot always ends a probe; an entry lies between its home slot and the first empty
// slot after it (removal shifts the entries that follow back instead of leaving tombstones); a key
// occurs at most once; a slot without a Fileblock is empty.
#pragma once

#include <vector>

#include "platform/core/runtime/types.h"

struct IsamFileBlock;
struct PageBuffer;

class PageIndex {
 public:
  // Empties the table and sizes it for up to `entries` entries.
  void Reset(size_t entries);
  // The buffer of the page, or nullptr.
  PageBuffer* Find(IsamFileBlock* fb, Integer key, Integer pageNo) const;
  // Enters a page that is not in the table; there must be room (fewer entries than sized for).
  void Insert(IsamFileBlock* fb, Integer key, Integer pageNo, PageBuffer* buffer);
  // Removes the page when it is in the table.
  void Erase(IsamFileBlock* fb, Integer key, Integer pageNo);

 private:
  struct Slot {
    IsamFileBlock* fb = nullptr;
    Integer key = 0;
    Integer pageNo = 0;
    PageBuffer* buffer = nullptr;
  };
  size_t Home(IsamFileBlock* fb, Integer key, Integer pageNo) const;
  // The slot holding the page, or the empty slot where its probe ends.
  size_t Probe(IsamFileBlock* fb, Integer key, Integer pageNo) const;

  std::vector<Slot> slots_;
  size_t mask_ = 0;
  int shift_ = 64;
};
