// Least-recently-used page buffers with a hash index from (Fileblock, key, page) to buffer.
#include "suite/isam/pages/page_pool.h"

#include <algorithm>
#include <cassert>
#include <new>
#include <type_traits>

#include "platform/core/runtime/large_blocks.h"
#include "suite/isam/engine/isam_errors.h"
#include "suite/isam/engine/isam_status.h"

PagePool& IsamPagePool() {
  static PagePool pool;
  return pool;
}

// A block is freed without destroying its buffers one by one.
static_assert(std::is_trivially_destructible_v<PageBuffer>);

void PagePool::FreeBlock::operator()(PageBuffer* block) const { FreeLargeBlock(block); }

bool PagePool::AddBlock(Integer count) {
  Block block;
  try {
    block.reset(static_cast<PageBuffer*>(AllocateLargeBlock(static_cast<size_t>(count) * sizeof(PageBuffer))));
  } catch (const std::bad_alloc&) {
    return false;
  }
  PageBuffer* buffers = blocks_.emplace_back(std::move(block)).get();
  for (Integer i = 0; i < count; ++i) lru_.push_back(new (buffers + i) PageBuffer());
  return true;
}

Integer PagePool::Allocate(Integer count) {
  Release();
  // The buffers still wanted in one block, the block halved while memory is short: as many buffers
  // as memory allows, up to count.
  for (Integer block = count; Size() < count && block > 0;) {
    block = std::min(block, count - Size());
    if (!AddBlock(block)) block /= 2;
  }
  index_.Reset(static_cast<size_t>(Size()));
  return Size();
}

void PagePool::Release() {
  index_.Reset(0);
  dirtyList_.clear();
  lru_.clear();
  blocks_.clear();
}

void PagePool::MarkDirty(PageBuffer& buffer) {
  buffer.dirty = true;
  if (buffer.listed) return;
  buffer.listed = true;
  dirtyList_.push_back(&buffer);
}

void PagePool::Forget(Ring::iterator it) {
  PageBuffer& b = **it;
  assert(b.pins == 0);
  if (b.owner) index_.Erase(b.owner, b.key, b.pageNo);
  b.owner = nullptr;
  b.dirty = false;
  lru_.splice(lru_.begin(), lru_, it);
}

PageBuffer* PagePool::Victim() {
  // Pinned buffers were used lately, so the search ends at once or after a few steps.
  auto it = lru_.begin();
  while (it != lru_.end() && (*it)->pins > 0) ++it;
  if (it == lru_.end()) {
    IsamFail(isam_error::TooFewBuffers);
    return nullptr;
  }
  PageBuffer& b = **it;
  if (b.owner && b.dirty && !IsamWriteBackPage(b)) return nullptr;
  Forget(it);
  return &b;
}

PageRef PagePool::Assign(PageBuffer* victim, IsamFileBlock* fb, Integer key, Integer pageNo) {
  victim->owner = fb;
  victim->key = key;
  victim->pageNo = pageNo;
  lru_.splice(lru_.end(), lru_, lru_.begin());
  index_.Insert(fb, key, pageNo, std::prev(lru_.end()));
  return PageRef(victim);
}

PageRef PagePool::Take(IsamFileBlock* fb, Integer key, Integer pageNo) {
  assert(!Holds(fb, key, pageNo));
  PageBuffer* b = Victim();
  if (!b) return PageRef();
  return Assign(b, fb, key, pageNo);
}

PageRef PagePool::Fetch(IsamFileBlock* fb, Integer key, Integer pageNo) {
  if (const PageIndex::Place* found = index_.Find(fb, key, pageNo)) {
    lru_.splice(lru_.end(), lru_, *found);
    return PageRef(**found);
  }
  PageBuffer* b = Victim();
  if (!b || !IsamReadPage(fb, key, pageNo, b->page)) return PageRef();
  return Assign(b, fb, key, pageNo);
}

void PagePool::Drop(IsamFileBlock* fb, Integer key, Integer pageNo) {
  if (const PageIndex::Place* found = index_.Find(fb, key, pageNo)) Forget(*found);
}

void PagePool::DropAll(IsamFileBlock* fb, Integer key) {
  for (auto it = lru_.begin(); it != lru_.end();) {
    auto next = std::next(it);
    if ((*it)->owner == fb && (key == 0 || (*it)->key == key)) Forget(it);
    it = next;
  }
}

bool PagePool::WriteListed(IsamFileBlock* fb) {
  bool ok = true;
  size_t kept = 0;
  for (PageBuffer* b : dirtyList_) {
    if (ok && b->dirty && b->owner == fb) ok = IsamWriteBackPage(*b);
    if (b->dirty) dirtyList_[kept++] = b;
    else b->listed = false;
  }
  dirtyList_.resize(kept);
  return ok;
}

bool PagePool::WriteAll(IsamFileBlock* fb, bool release) {
  if (!release) return WriteListed(fb);
  for (auto it = lru_.begin(); it != lru_.end();) {
    auto next = std::next(it);
    PageBuffer& b = **it;
    if (b.owner == fb) {
      if (b.dirty && !IsamWriteBackPage(b)) return false;
      Forget(it);
    }
    it = next;
  }
  return true;
}
