// The pool of index-page buffers shared by every open Fileblock, with least-recently-used
// replacement.  Pages are handed out pinned (page_ref.h).
//
// Invariants: a buffer with an owner caches exactly one (Fileblock, key, page) and at most one
// buffer caches a given page; a dirty buffer holds changes not yet on disk and is on the dirty list
// (which may also hold buffers cleaned or reused since, each at most once).  In save mode a dirty
// page reaches the disk only after the journal covering it is durable (the write-back passes the
// write-ahead barrier).  Buffers without an owner sit at the least recently used end.  The ring is
// linked through the buffers themselves (PageBuffer::older and newer): a hit on the most recently
// used buffer changes nothing, any other hit relinks one buffer, with no node of its own.  A pinned
// buffer is never reused nor forgotten: replacement takes the least recently used unpinned buffer,
// and when every buffer is pinned a fetch fails with 10000 instead of taking one.
//
// The buffers are built side by side in large blocks (platform/core/runtime/large_blocks.h), so filling the
// pool takes a few page faults instead of one or two per buffer.
#pragma once

#include <memory>
#include <vector>

#include "suite/isam/pages/page_index.h"
#include "suite/isam/pages/page_ref.h"

class PagePool {
 public:
  // Allocates up to `count` buffers, stopping early when memory runs out; returns how many.
  Integer Allocate(Integer count);
  void Release();
  Integer Size() const { return size_; }

  // The buffer of a page, pinned, read from disk on a miss; empty with the status set on failure
  // (10010 when the stored page does not fit its key: more than E entries or a text above L).
  PageRef Fetch(IsamFileBlock* fb, Integer key, Integer pageNo);
  // A pinned buffer for a page that is not read (a new page); the caller fills it.
  PageRef Take(IsamFileBlock* fb, Integer key, Integer pageNo);
  // Whether a buffer holds the page (a page in use: a damaged free-page chain may name one).
  bool Holds(IsamFileBlock* fb, Integer key, Integer pageNo) const {
    return index_.Find(fb, key, pageNo) != nullptr;
  }
  // Forgets the buffer of a page without writing it.  The page must not be pinned.
  void Drop(IsamFileBlock* fb, Integer key, Integer pageNo);
  // Forgets every buffer of a Fileblock (key 0: every key) without writing; none may be pinned.
  void DropAll(IsamFileBlock* fb, Integer key = 0);
  // Records that an owned buffer holds a change not yet on disk.
  void MarkDirty(PageBuffer& buffer);
  // Writes every dirty buffer of a Fileblock; `release` also forgets every buffer of it.
  bool WriteAll(IsamFileBlock* fb, bool release);

 private:
  struct FreeBlock {
    void operator()(PageBuffer* block) const;
  };
  using Block = std::unique_ptr<PageBuffer[], FreeBlock>;
  // Adds a block of `count` buffers; false when memory is short.
  bool AddBlock(Integer count);
  // The least recently used unpinned buffer, written back when dirty, now without an owner and
  // first in the ring; nullptr with the status set when it cannot be written or all are pinned.
  PageBuffer* Victim();
  // Gives the victim (first in the ring) to a page and makes it the most recently used.
  PageRef Assign(PageBuffer* victim, IsamFileBlock* fb, Integer key, Integer pageNo);
  // Takes a buffer without an owner, clean, to the least recently used end.
  void Forget(PageBuffer& b);
  void Unlink(PageBuffer& b);
  void LinkNewest(PageBuffer& b);
  void LinkOldest(PageBuffer& b);
  // Makes a buffer the most recently used.
  void Touch(PageBuffer& b) {
    if (&b == newest_) return;
    Unlink(b);
    LinkNewest(b);
  }
  // Writes the dirty buffers of `fb` found on the dirty list, dropping from it what is then clean.
  bool WriteListed(IsamFileBlock* fb);

  std::vector<Block> blocks_;   // the memory of the buffers in the ring
  PageBuffer* oldest_ = nullptr;   // the ring's ends: least and most recently used
  PageBuffer* newest_ = nullptr;
  Integer size_ = 0;               // buffers in the ring
  std::vector<PageBuffer*> dirtyList_;   // so that publishing a change need not walk the whole ring
  PageIndex index_;   // every buffer with an owner, sized for all buffers (a miss allocates nothing)
};

namespace isam_page_pool {
extern constinit PagePool pool;
}
// The engine's one pool (a find fetches through it several times).
inline PagePool& IsamPagePool() { return isam_page_pool::pool; }

// Provided by the engine (section_io.cpp): the disk side of the pool.  A read fails with 10010 when
// the stored page does not fit its key.
bool IsamReadPage(IsamFileBlock* fb, Integer key, Integer pageNo, IsamPage& page);
bool IsamWriteBackPage(PageBuffer& buffer);
