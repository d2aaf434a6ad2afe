// Least-recently-used page buffers with a hash index from (Fileblock, key, page) to buffer.
#include "suite/isam/page_pool.h"

#include <algorithm>
#include <cassert>
#include <new>
#include <type_traits>

#include "platform/os/large_blocks.h"
#include "suite/isam/isam_errors.h"
#include "suite/isam/isam_status.h"

// Caches index pages in a fixed set of buffers kept in order of use. A hit in Fetch moves the
// buffer to the recent end; a miss takes the oldest unpinned buffer through Victim, which writes
// it back if dirty, and Assign then enters it under its new page. The index holds list iterators,
// which stay valid because buffers change place only by splicing. MarkDirty also lists a buffer,
// so WriteListed can find changes without walking the ring.
PagePool& IsamPagePool() {
  static PagePool pool;
  return pool;
}

// The key number goes into the top 16 bits and the page number is spread by the multiplication, so
// equal page numbers of different keys hash apart.
size_t PagePool::KeyHash::operator()(const std::tuple<IsamFileBlock*, Integer, Integer>& k) const {
  const size_t a = std::hash<IsamFileBlock*>()(std::get<0>(k));
  const auto b = static_cast<size_t>(static_cast<std::uint32_t>(std::get<1>(k)));
  const auto c = static_cast<size_t>(static_cast<std::uint32_t>(std::get<2>(k)));
  return a ^ (c * 0x9E3779B97F4A7C15ull) ^ (b << 48);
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
  // The vector may move its owning pointers as it grows, but not the blocks, so the addresses put
  // in the ring stay good.
  PageBuffer* buffers = blocks_.emplace_back(std::move(block)).get();
  for (Integer i = 0; i < count; ++i) lru_.push_back(new (buffers + i) PageBuffer());
  return true;
}

Integer PagePool::Allocate(Integer count) {
  Release();
  // The buffers still wanted in one block, the block halved while memory is short: as many buffers
  // as memory allows, up to count.
  for (Integer block = count; Size() < count && block > 0;) {
    // If 1,000 buffers are wanted and that block fails, 500 are tried; once those succeed, the
    // next block is again at most the 500 still missing. The loop ends when even a single buffer
    // cannot be had.
    block = std::min(block, count - Size());
    if (!AddBlock(block)) block /= 2;
  }
  return Size();
}

void PagePool::Release() {
  // Nothing is written here, so changes still in dirty buffers are lost unless WriteAll ran
  // before.
  index_.clear();
  spare_ = Index::node_type();
  dirtyList_.clear();
  lru_.clear();
  blocks_.clear();
}

void PagePool::MarkDirty(PageBuffer& buffer) {
  buffer.dirty = true;
  // The list holds buffers, not pages: one reused for another page since it was listed needs no
  // second entry.
  if (buffer.listed) return;
  buffer.listed = true;
  dirtyList_.push_back(&buffer);
}

void PagePool::Forget(Ring::iterator it) {
  PageBuffer& b = **it;
  assert(b.pins == 0);
  if (b.owner) {
    auto node = index_.extract({b.owner, b.key, b.pageNo});
    if (spare_.empty()) spare_ = std::move(node);
  }
  b.owner = nullptr;
  b.dirty = false;
  // Ownerless buffers gather at the front, where Victim looks first.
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
  // The write comes before Forget, so that a failed one leaves the page cached with its change.
  if (b.owner && b.dirty && !IsamWriteBackPage(b)) return nullptr;
  Forget(it);
  return &b;
}

PageRef PagePool::Assign(PageBuffer* victim, IsamFileBlock* fb, Integer key, Integer pageNo) {
  victim->owner = fb;
  victim->key = key;
  victim->pageNo = pageNo;
  // Relies on Victim having just moved this buffer to the front; nothing may reorder the ring
  // between the two calls.
  lru_.splice(lru_.end(), lru_, lru_.begin());
  // The index entry the victim had is reused (no allocation on a miss once the pool is warm).
  if (spare_.empty()) {
    index_[{fb, key, pageNo}] = std::prev(lru_.end());
  } else {
    spare_.key() = {fb, key, pageNo};
    spare_.mapped() = std::prev(lru_.end());
    index_.insert(std::move(spare_));
    spare_ = Index::node_type();
  }
  return PageRef(victim);
}

PageRef PagePool::Take(IsamFileBlock* fb, Integer key, Integer pageNo) {
  assert(index_.find({fb, key, pageNo}) == index_.end());
  PageBuffer* b = Victim();
  if (!b) return PageRef();
  return Assign(b, fb, key, pageNo);
}

PageRef PagePool::Fetch(IsamFileBlock* fb, Integer key, Integer pageNo) {
  auto found = index_.find({fb, key, pageNo});
  if (found != index_.end()) {
    lru_.splice(lru_.end(), lru_, found->second);
    return PageRef(*found->second);
  }
  PageBuffer* b = Victim();
  // The buffer has no owner during the read, so a failed read leaves no index entry for a
  // half-filled page.
  if (!b || !IsamReadPage(fb, key, pageNo, b->page)) return PageRef();
  return Assign(b, fb, key, pageNo);
}

void PagePool::Drop(IsamFileBlock* fb, Integer key, Integer pageNo) {
  auto found = index_.find({fb, key, pageNo});
  if (found != index_.end()) Forget(found->second);
}

void PagePool::DropAll(IsamFileBlock* fb, Integer key) {
  for (auto it = lru_.begin(); it != lru_.end();) {
    // Taken before Forget, which moves the node to the front and would send the walk back over
    // buffers already passed.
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
    // Compacts the list in place. After a failed write no more are tried, but the loop runs on, so
    // that buffers still dirty, of this or another Fileblock, stay listed.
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
      // On failure the buffers already passed are forgotten, while this one and those after it
      // keep their pages.
      if (b.dirty && !IsamWriteBackPage(b)) return false;
      Forget(it);
    }
    it = next;
  }
  return true;
}
