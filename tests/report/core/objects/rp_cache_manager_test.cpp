// The memory page cache: one record per object and page at its own offset, objects of one record
// size sharing a stream, short streams, and truncation.
#include "report/core/objects/rp_cache_manager.h"

#include <gtest/gtest.h>

#include "platform/classes/publisher.h"
#include "platform/classes/stream.h"
#include "report/core/objects/rp_cacheable.h"

namespace {

// Keeps one Integer per page.
class TTestCacheable : public TrpCacheable {
  PR_CLASS(TTestCacheable, TrpCacheable)

 public:
  explicit TTestCacheable(TComponent* AOwner) : TrpCacheable(AOwner) { SetCacheRecordSize(sizeof(Integer)); }
  void SaveToCache(Integer Page) override { WriteCacheRecord(Page, &value); }
  void RestoreFromCache(Integer Page) override { ReadCacheRecord(Page, &value); }
  Integer value = 0;
};

PR_IMPLEMENT_CLASS(TTestCacheable)

TEST(CacheManager, EachObjectRestoresItsOwnRecordOfAPage) {
  TComponent report(nullptr);
  TrpCacheManager cache(&report);
  TTestCacheable a(nullptr), b(nullptr);
  cache.InitFromList({&a, &b});
  EXPECT_EQ(cache.CacheStreamCount(), 1);
  EXPECT_EQ(b.CacheCount(), 2);
  EXPECT_EQ(b.CachePosition(), 1);
  for (Integer page : {0, 1, 2}) {
    a.value = 10 + page;
    b.value = 20 + page;
    cache.SavePage(page);
  }
  EXPECT_EQ(cache.CachePageCount(), 2);
  EXPECT_EQ(a.CacheStream()->Size(), 6 * Integer{sizeof(Integer)});
  cache.RestorePage(1);
  EXPECT_EQ(a.value, 11);
  EXPECT_EQ(b.value, 21);

  // A page beyond the stream reads nothing; one saved later leaves zeros before it.
  a.value = b.value = -1;
  cache.RestorePage(5);
  EXPECT_EQ(a.value, -1);
  b.value = 99;
  b.SaveToCache(4);
  cache.RestorePage(3);
  EXPECT_EQ(a.value, 0);
  EXPECT_EQ(b.value, 0);

  // Keeping two pages drops everything after page 1.
  cache.Truncate(2);
  EXPECT_EQ(cache.CachePageCount(), 1);
  EXPECT_EQ(a.CacheStream()->Size(), 4 * Integer{sizeof(Integer)});
  a.value = -1;
  cache.RestorePage(2);
  EXPECT_EQ(a.value, -1);
  cache.RestorePage(1);
  EXPECT_EQ(a.value, 11);
}

}  // namespace
