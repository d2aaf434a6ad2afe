// Pinned pages: a pinned page keeps its buffer however many other pages pass through the pool, and
// a pool whose every buffer is pinned refuses the next page with an error instead of reusing one.
// Replacement follows the order of use.  The pool's index finds exactly the pages entered and not
// removed, through long runs of entries that share home slots.
#include <gtest/gtest.h>

#include <map>
#include <tuple>
#include <vector>

#include "isam_test_support.h"
#include "platform/os/system/random.h"
#include "suite/isam/io/file_block.h"
#include "suite/isam/pages/page_index.h"
#include "suite/isam/pages/page_pool.h"

namespace {
TEST(PagePool, PinnedPagesStayAndAFullyPinnedPoolRefuses) {
  TempFolder dir;
  EngineScope engine(0, 8);
  ASSERT_TRUE(CreateFile(dir / "P", 30, {{9, 0}}));
  IsamFileBlock* fb = OpenFile(dir / "P");
  ASSERT_NE(fb, nullptr);
  for (int i = 0; i < 1000; ++i) IsamInsertKey(fb, 1, i + 1, std::to_string(10000 + i));
  IsamFlushFileBlock(fb);
  const Integer pages = fb->Key(1).allocated;
  ASSERT_GE(pages, 10);
  PagePool& pool = IsamPagePool();

  PageRef first = pool.Fetch(fb, 1, 1);
  ASSERT_TRUE(first);
  const IsamPage* held = &*first;
  const Word count = first->Count();
  for (int round = 0; round < 3; ++round)
    for (Integer p = 2; p <= pages; ++p) ASSERT_TRUE(pool.Fetch(fb, 1, p)) << p;
  EXPECT_EQ(&*first, held);
  EXPECT_EQ(first.Number(), 1);
  EXPECT_EQ(first->Count(), count);

  std::vector<PageRef> pinned;
  for (Integer p = 2; p <= 8; ++p) pinned.push_back(pool.Fetch(fb, 1, p));
  for (const PageRef& page : pinned) ASSERT_TRUE(page);
  EXPECT_FALSE(pool.Fetch(fb, 1, 9));
  EXPECT_EQ(IsamErrorCode, 10000);
  EXPECT_TRUE(pool.Fetch(fb, 1, 5)) << "a page already in a buffer is still found";
  pinned.pop_back();
  EXPECT_TRUE(pool.Fetch(fb, 1, 9));

  first = PageRef();
  pinned.clear();
  IsamCloseFileBlock(fb);
  EXPECT_TRUE(IsamLastOK) << IsamErrorCode;
}

// Replacement takes the least recently used buffer: a hit makes its page the most recently used
// (changing nothing when it already is), a new page takes the buffer used longest ago, and a
// forgotten page's buffer is the next one taken.
TEST(PagePool, ReplacementTakesTheLeastRecentlyUsedBuffer) {
  TempFolder dir;
  EngineScope engine(0, 8);
  ASSERT_TRUE(CreateFile(dir / "P", 30, {{9, 0}}));
  IsamFileBlock* fb = OpenFile(dir / "P");
  ASSERT_NE(fb, nullptr);
  for (int i = 0; i < 1000; ++i) IsamInsertKey(fb, 1, i + 1, std::to_string(10000 + i));
  IsamFlushFileBlock(fb);
  ASSERT_GE(fb->Key(1).allocated, 12);
  PagePool& pool = IsamPagePool();
  auto fetch = [&](Integer page) { ASSERT_TRUE(pool.Fetch(fb, 1, page)) << page; };
  auto held = [&] {
    std::vector<Integer> pages;
    for (Integer p = 1; p <= 12; ++p)
      if (pool.Holds(fb, 1, p)) pages.push_back(p);
    return pages;
  };
  for (Integer p = 1; p <= 8; ++p) fetch(p);   // oldest to newest: 1..8, whatever was held before
  fetch(1);
  fetch(8);
  fetch(8);
  fetch(9);
  EXPECT_EQ(held(), (std::vector<Integer>{1, 3, 4, 5, 6, 7, 8, 9}));
  fetch(10);
  EXPECT_EQ(held(), (std::vector<Integer>{1, 4, 5, 6, 7, 8, 9, 10}));
  pool.Drop(fb, 1, 6);
  fetch(11);
  EXPECT_EQ(held(), (std::vector<Integer>{1, 4, 5, 7, 8, 9, 10, 11}));
  fetch(12);
  EXPECT_EQ(held(), (std::vector<Integer>{1, 5, 7, 8, 9, 10, 11, 12}));
  IsamCloseFileBlock(fb);
  EXPECT_TRUE(IsamLastOK) << IsamErrorCode;
}

// Random entries and removals in a table filled to the size it was made for (as a pool whose every
// buffer holds a page), two Fileblocks and three keys over a few pages, so that entries share home
// slots and removals shift runs back, also across the table's end; after every step each key of the
// space is found, at its place, exactly when the model holds it.
TEST(PagePool, IndexFindsWhatItHoldsThroughInsertsAndErases) {
  constexpr int kEntries = 24;
  PageIndex index;
  index.Reset(kEntries);
  std::vector<PageBuffer> buffers(kEntries * 4);
  std::vector<PageBuffer*> places;
  for (PageBuffer& b : buffers) places.push_back(&b);
  IsamFileBlock* const blocks[2] = {reinterpret_cast<IsamFileBlock*>(0x1000), reinterpret_cast<IsamFileBlock*>(0x2040)};
  using Key = std::tuple<IsamFileBlock*, Integer, Integer>;
  std::map<Key, size_t> model;
  RandomSource rnd(67);
  for (int step = 0; step < 20000; ++step) {
    const Key k{blocks[rnd.Random(2)], 1 + rnd.Random(3), 1 + rnd.Random(20)};
    const auto [fb, key, page] = k;
    if (model.count(k)) {
      index.Erase(fb, key, page);
      model.erase(k);
    } else if (model.size() < kEntries) {
      const size_t place = static_cast<size_t>(rnd.Random(static_cast<Integer>(places.size())));
      index.Insert(fb, key, page, places[place]);
      model[k] = place;
    }
    for (IsamFileBlock* b : blocks)
      for (Integer kk = 1; kk <= 3; ++kk)
        for (Integer p = 1; p <= 20; ++p) {
          const PageBuffer* found = index.Find(b, kk, p);
          const auto m = model.find({b, kk, p});
          ASSERT_EQ(found != nullptr, m != model.end()) << step;
          ASSERT_TRUE(!found || found == places[m->second]) << step;
        }
  }
}
}  // namespace
