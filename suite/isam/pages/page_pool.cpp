// Least-recently-used page buffers with a hash index from (Fileblock, key, page) to buffer.
#include "suite/isam/pages/page_pool.h"

#include <algorithm>
#include <cassert>
#include <new>
#include <type_traits>

#include "platform/core/runtime/large_blocks.h"
#include "suite/isam/status/isam_errors.h"
#include "suite/isam/status/isam_status.h"

// Constant-initialized: no guard to test on every call, and in place before any other static.
constinit PagePool isam_page_pool::pool;

// A block is freed without destroying its buffers one by one.
static_assert(std::is_trivially_destructible_v<PageBuffer>);

void PagePool::FreeBlock::operator()(PageBuffer* block) const { FreeLargeBlock(block); }

// The catch covers a failed allocation, which leaves the ring and size_ as they were, so Allocate
// can try again with a smaller block.
bool PagePool::AddBlock(Integer count) {
  Block block;
  try {
    block.reset(static_cast<PageBuffer*>(AllocateLargeBlock(static_cast<size_t>(count) * sizeof(PageBuffer))));
  } catch (const std::bad_alloc&) {
    return false;
  }
  PageBuffer* buffers = blocks_.emplace_back(std::move(block)).get();
  // The block is raw memory, so each buffer is constructed in place. Linking each as newest leaves
  // the lowest address oldest, and a fresh pool therefore fills in address order.
  for (Integer i = 0; i < count; ++i) LinkNewest(*new (buffers + i) PageBuffer());
  size_ += count;
  return true;
}

Integer PagePool::Allocate(Integer count) {
  Release();
  // The buffers still wanted in one block, the block halved while memory is short: as many buffers
  // as memory allows, up to count.
  for (Integer block = count; Size() < count && block > 0;) {
    // With count 100 and room for 80, 100 fails, 50 succeeds, another 50 fails, 25 succeeds, and
    // the last 25 shrinks through 12, 6, 3 and 1 as memory allows.
    block = std::min(block, count - Size());
    if (!AddBlock(block)) block /= 2;
  }
  index_.Reset(static_cast<size_t>(Size()));
  return Size();
}

// Writes nothing back: changes still dirty are lost, and no PageRef may outlive the call because
// the buffers' memory goes with blocks_.
void PagePool::Release() {
  index_.Reset(0);
  dirtyList_.clear();
  oldest_ = newest_ = nullptr;
  size_ = 0;
  blocks_.clear();
}

void PagePool::MarkDirty(PageBuffer& buffer) {
  buffer.dirty = true;
  // A buffer cleaned or reused since its last change may still be on the list; pushing it again
  // would list it twice.
  if (buffer.listed) return;
  buffer.listed = true;
  dirtyList_.push_back(&buffer);
}

void PagePool::Unlink(PageBuffer& b) {
  (b.older ? b.older->newer : oldest_) = b.newer;
  (b.newer ? b.newer->older : newest_) = b.older;
  // Both links must be null here, since LinkNewest and LinkOldest each set just one of them.
  b.older = b.newer = nullptr;
}

void PagePool::LinkNewest(PageBuffer& b) {
  b.older = newest_;
  (newest_ ? newest_->newer : oldest_) = &b;
  newest_ = &b;
}

void PagePool::LinkOldest(PageBuffer& b) {
  b.newer = oldest_;
  (oldest_ ? oldest_->older : newest_) = &b;
  oldest_ = &b;
}

void PagePool::Forget(PageBuffer& b) {
  assert(b.pins == 0);
  // Erase looks the entry up by owner, key and page, so it must run before the owner is cleared.
  // The listed flag stays set because the dirty list still points here.
  if (b.owner) index_.Erase(b.owner, b.key, b.pageNo);
  b.owner = nullptr;
  b.dirty = false;
  if (&b == oldest_) return;
  Unlink(b);
  LinkOldest(b);
}

PageBuffer* PagePool::Victim() {
  // Pinned buffers were used lately, so the search ends at once or after a few steps.
  PageBuffer* b = oldest_;
  while (b && b->pins > 0) b = b->newer;
  if (!b) {
    IsamFail(isam_error::TooFewBuffers);
    return nullptr;
  }
  // When the write fails the buffer keeps its owner and its changes, so nothing is lost and a
  // later call can try again.
  if (b->owner && b->dirty && !IsamWriteBackPage(*b)) return nullptr;
  Forget(*b);
  return b;
}

PageRef PagePool::Assign(PageBuffer* victim, IsamFileBlock* fb, Integer key, Integer pageNo) {
  victim->owner = fb;
  victim->key = key;
  victim->pageNo = pageNo;
  Touch(*victim);
  index_.Insert(fb, key, pageNo, victim);
  return PageRef(victim);
}

PageRef PagePool::Take(IsamFileBlock* fb, Integer key, Integer pageNo) {
  assert(!Holds(fb, key, pageNo));
  PageBuffer* b = Victim();
  if (!b) return PageRef();
  return Assign(b, fb, key, pageNo);
}

PageRef PagePool::Fetch(IsamFileBlock* fb, Integer key, Integer pageNo) {
  if (PageBuffer* found = index_.Find(fb, key, pageNo)) {
    Touch(*found);
    return PageRef(found);
  }
  PageBuffer* b = Victim();
  // The read comes before Assign, so a failed one leaves the buffer without an owner and out of
  // the index, and no later Find can return its partial contents.
  if (!b || !IsamReadPage(fb, key, pageNo, b->page)) return PageRef();
  return Assign(b, fb, key, pageNo);
}

void PagePool::Drop(IsamFileBlock* fb, Integer key, Integer pageNo) {
  if (PageBuffer* found = index_.Find(fb, key, pageNo)) Forget(*found);
}

void PagePool::DropAll(IsamFileBlock* fb, Integer key) {
  for (PageBuffer* b = oldest_; b;) {
    // Forget moves b to the oldest end, so its newer link would then lead back to the start of the
    // ring.
    PageBuffer* next = b->newer;
    if (b->owner == fb && (key == 0 || b->key == key)) Forget(*b);
    b = next;
  }
}

bool PagePool::WriteListed(IsamFileBlock* fb) {
  bool ok = true;
  size_t kept = 0;
  for (PageBuffer* b : dirtyList_) {
    if (ok && b->dirty && b->owner == fb) ok = IsamWriteBackPage(*b);
    // Compacts the list in place, also after a failed write, so pages still dirty stay listed.
    // From A (written now), B (dirty, another Fileblock) and C (already clean), only B remains.
    if (b->dirty) dirtyList_[kept++] = b;
    else b->listed = false;
  }
  dirtyList_.resize(kept);
  return ok;
}

bool PagePool::WriteAll(IsamFileBlock* fb, bool release) {
  if (!release) return WriteListed(fb);
  // Clean buffers must be forgotten too, so this walks the ring instead of the dirty list. A
  // failed write stops it: buffers already passed stay forgotten, the rest stay cached.
  for (PageBuffer* b = oldest_; b;) {
    PageBuffer* next = b->newer;
    if (b->owner == fb) {
      if (b->dirty && !IsamWriteBackPage(*b)) return false;
      Forget(*b);
    }
    b = next;
  }
  return true;
}
