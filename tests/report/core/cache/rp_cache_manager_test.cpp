// The page cache, in memory and in files: one record per object and page at its own offset,
// objects of one record size sharing a stream, records never saved, truncation, the move to files
// after a failed write and the failures that end a run.
#include "report/core/cache/rp_cache_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/classes/type_info/publisher.h"
#include "report/core/cache/rp_cache_stream.h"
#include "report/core/cache/rp_cacheable_rtti.h"
#include "report/core/cache/rp_cacheable.h"
#include "report/core/reports/rp_custom_engine.h"
#include "report/core/types/rp_exceptions.h"
#include "report/core/types/rp_messages.h"
#include "report_test_classes.h"
#include "tests/support/os/temp_folder.h"

namespace reporttest {
namespace {

// Keeps a record of its own size; a saved record of page P is filled with the byte Id + P, and its
// text is Text.
class TTestCacheable : public TrpCacheable {
  PR_CLASS(TTestCacheable, TrpCacheable)

 public:
  TTestCacheable(Integer RecordSize, Byte Id) : TrpCacheable(nullptr), id(Id), record(RecordSize, 0) {
    SetCacheRecordSize(RecordSize);
  }
  void SaveToCache(Integer Page) override {
    std::fill(record.begin(), record.end(), static_cast<Byte>(id + Page));
    WriteCacheRecord(Page, record.data());
    WriteCacheText(Page, text);
  }
  void RestoreFromCache(Integer Page) override {
    ReadCacheRecord(Page, record.data());
    ReadCacheText(Page, text);
  }
  // Whether the record holds page Page's bytes.
  bool Holds(Integer Page) const {
    return std::all_of(record.begin(), record.end(), [&](Byte b) { return b == static_cast<Byte>(id + Page); });
  }
  void Scribble() { std::fill(record.begin(), record.end(), Byte{0xEE}); }
  bool Scribbled() const { return std::all_of(record.begin(), record.end(), [](Byte b) { return b == 0xEE; }); }

  Byte id;
  std::vector<Byte> record;
  std::string text;
};

PR_IMPLEMENT_CLASS(TTestCacheable)

std::vector<std::string> CacheFilesIn(const std::string& Folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(Folder)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind("cch", 0) == 0) names.push_back(name);
  }
  return names;
}

class CacheKindTest : public ::testing::TestWithParam<TrpCacheKind> {
 protected:
  CacheKindTest() : cache_(nullptr) {
    cache_.SetCacheFolder(folder_.Path() + "/");
    cache_.SetCacheKind(GetParam());
  }
  TempFolder folder_;
  TrpCacheManager cache_;
  TTestCacheable a_{40, 10}, b_{40, 50}, c_{12, 100};
};

TEST_P(CacheKindTest, RecordsKeepTheirSlotsWhateverOrderPagesAreSavedIn) {
  cache_.InitFromList({&a_, &b_, &c_});
  ASSERT_EQ(cache_.CacheStreamCount(), 2);
  EXPECT_EQ((std::vector<Integer>{a_.CachePosition(), b_.CachePosition(), c_.CachePosition()}),
            (std::vector<Integer>{0, 1, 0}));
  EXPECT_EQ((std::vector<Integer>{a_.CacheCount(), b_.CacheCount(), c_.CacheCount()}), (std::vector<Integer>{2, 2, 1}));
  EXPECT_EQ(CacheFilesIn(folder_.Path()).size(), GetParam() == ckFile ? 2u : 0u);

  a_.Scribble();
  cache_.RestorePage(5);  // before anything was saved
  EXPECT_TRUE(a_.Scribbled());

  // Out of order, and page 4 of a and c never saved while b's lies beyond it.
  for (Integer page : {3, 0, 5, 1, 2}) cache_.SavePage(page);
  b_.SaveToCache(4);
  EXPECT_EQ(cache_.CachePageCount(), 5);
  for (Integer page : {2, 5, 0, 3, 1}) {
    a_.Scribble();
    cache_.RestorePage(page);
    EXPECT_TRUE(a_.Holds(page) && b_.Holds(page) && c_.Holds(page)) << page;
  }
  a_.Scribble();
  c_.Scribble();
  cache_.RestorePage(4);
  EXPECT_TRUE(a_.Scribbled());
  EXPECT_TRUE(c_.Scribbled());
  EXPECT_TRUE(b_.Holds(4));
}

TEST_P(CacheKindTest, TruncateLeavesEachStreamExactlyThePagesKept) {
  cache_.InitFromList({&a_, &b_, &c_});
  for (Integer page = 0; page < 10; ++page) cache_.SavePage(page);
  cache_.Truncate(3);
  EXPECT_EQ(cache_.CachePageCount(), 2);
  EXPECT_EQ(a_.CachePageCount(), 2);
  EXPECT_EQ(cache_.CacheStreams(0)->Size(), 40 * 2 * 3);
  EXPECT_EQ(cache_.CacheStreams(1)->Size(), 12 * 1 * 3);
  c_.Scribble();
  cache_.RestorePage(3);  // cut off: reads nothing, also once saved again by another object
  EXPECT_TRUE(c_.Scribbled());
  b_.SaveToCache(3);
  a_.Scribble();
  cache_.RestorePage(3);
  EXPECT_TRUE(a_.Scribbled());
  cache_.RestorePage(2);
  EXPECT_TRUE(a_.Holds(2) && c_.Holds(2));
}

// A page cache and a keep-together cache over some of the same objects (a child report's group kept
// together saves the child's objects alone): each keeps its own slots and its own texts beside its
// records, and clearing one (as a group kept together does as it starts) leaves the other's, in
// memory and in files alike; a truncation cuts the texts with the records.
TEST_P(CacheKindTest, EachCacheKeepsItsOwnSlotsAndTexts) {
  cache_.InitFromList({&a_, &b_, &c_});
  for (Integer page = 0; page < 3; ++page) {
    a_.text = "a" + std::to_string(page);
    c_.text = std::string(page * 40, 'c');
    cache_.SavePage(page);
  }
  TrpCacheManager kept(nullptr);
  kept.SetCacheFolder(folder_.Path() + "/");
  kept.SetCacheKind(GetParam());
  kept.InitFromList({&b_, &c_});   // b first of its size here, second in the page cache
  c_.text = "kept";
  kept.SavePage(0);
  kept.InitFromList({&b_, &c_});   // cleared and saved again
  kept.SavePage(0);
  cache_.SavePage(3);
  for (Integer page : {2, 0, 3, 1}) {
    a_.Scribble();
    cache_.RestorePage(page);
    EXPECT_TRUE(a_.Holds(page) && b_.Holds(page) && c_.Holds(page)) << page;
    EXPECT_EQ(a_.text, "a" + std::to_string(std::min(page, 2)));
    EXPECT_EQ(c_.text, page == 3 ? "kept" : std::string(page * 40, 'c'));
  }
  kept.RestorePage(0);
  EXPECT_TRUE(b_.Holds(0));
  EXPECT_EQ(c_.text, "kept");
  cache_.Truncate(1);
  c_.text = "untouched";
  cache_.RestorePage(1);
  EXPECT_EQ(c_.text, "untouched") << "the text went with its record";
  cache_.RestorePage(0);
  EXPECT_EQ(c_.text, "");
}

TEST_P(CacheKindTest, AnObjectFreedDuringARunLeavesTheManager) {
  auto* d = new TTestCacheable(40, 90);
  cache_.InitFromList({&a_, d, &b_});
  cache_.SavePage(0);
  delete d;
  EXPECT_EQ(cache_.CachedObjectCount(), 2);
  cache_.SavePage(1);
  cache_.RestorePage(0);
  EXPECT_TRUE(a_.Holds(0) && b_.Holds(0));
}

TEST_P(CacheKindTest, ClearAndTheDestructorDeleteTheCacheFiles) {
  auto cache = std::make_unique<TrpCacheManager>(nullptr);
  cache->SetCacheFolder(folder_.Path() + "/");
  cache->SetCacheKind(GetParam());
  cache->InitFromList({&a_, &c_});
  cache->SavePage(0);
  a_.CacheStream()->FailNextWrites(1);  // a memory cache moves to files; a file cache fails
  if (GetParam() == ckFile) {
    EXPECT_THROW(cache->SavePage(1), EPrintError);
  } else {
    cache->SavePage(1);
  }
  EXPECT_EQ(cache->CacheKind(), ckFile);
  EXPECT_EQ(CacheFilesIn(folder_.Path()).size(), 2u);
  EXPECT_EQ(cache->CacheFiles().size(), 2u);
  cache->Clear();
  EXPECT_TRUE(CacheFilesIn(folder_.Path()).empty());
  EXPECT_EQ(cache->CacheKind(), ckFile);  // a report that moved to files goes on with files
  cache->InitFromList({&a_, &c_});
  cache->SavePage(0);
  EXPECT_EQ(CacheFilesIn(folder_.Path()).size(), 2u);
  cache.reset();
  EXPECT_TRUE(CacheFilesIn(folder_.Path()).empty());
}

INSTANTIATE_TEST_SUITE_P(MemoryAndFiles, CacheKindTest, ::testing::Values(ckMemory, ckFile),
                         [](const auto& info) { return info.param == ckMemory ? "Memory" : "Files"; });

TEST(CacheManager, AFailedWriteInMemoryMovesEveryStreamToItsOwnFile) {
  TempFolder folder;
  TrpCacheManager cache(nullptr);
  cache.SetCacheFolder(folder.Path() + "/");
  TTestCacheable a(40, 10), b(40, 50), c(12, 100);
  cache.InitFromList({&a, &b, &c});
  for (Integer page : {0, 1, 2}) cache.SavePage(page);
  b.CacheStream()->FailNextWrites(1);
  cache.SavePage(3);
  EXPECT_EQ(cache.CacheKind(), ckFile);
  const std::vector<std::string> files = CacheFilesIn(folder.Path());
  ASSERT_EQ(files.size(), 2u);
  for (const std::string& name : files) EXPECT_TRUE(name.size() > 4 && name.ends_with(".TMP")) << name;
  EXPECT_EQ(std::filesystem::file_size(cache.CacheFiles()[0]), 40u * 2 * 4);
  EXPECT_EQ(std::filesystem::file_size(cache.CacheFiles()[1]), 12u * 1 * 4);
  for (Integer page : {3, 1, 0, 2}) {
    a.Scribble();
    cache.RestorePage(page);
    EXPECT_TRUE(a.Holds(page) && b.Holds(page) && c.Holds(page)) << page;
  }
}

TEST(CacheManager, TheScriptingDescriptionReadsTheCachePlaceReadOnly) {
  TrpCacheManager cache(nullptr);
  TTestCacheable a(40, 10), b(40, 50);
  cache.InitFromList({&a, &b});
  cache.SavePage(3);
  cache.SavePage(4);  // the objects learn the highest page saved before it
  const TscRTTI& description = TscTrpCacheableRTTI::Class();
  struct Case {
    const char* name;
    TscScriptDataType type;
    Integer value;
  };
  for (const Case& c : {Case{"cachecount", sdtInteger, 2}, Case{"CachePageCount", sdtInteger, 3},
                        Case{"CachePosition", sdtInteger, 1}, Case{"CacheRecordSize", sdtInteger, 40},
                        Case{"CacheStream", sdtClass, 0}}) {
    TscPropRec rec;
    ASSERT_TRUE(description.GetPropRec(TTestCacheable::StaticClass(), c.name, rec)) << c.name;
    EXPECT_EQ(rec.DataType, c.type) << c.name;
    EXPECT_TRUE(rec.ReadOnly) << c.name;
    TscValue value;
    ASSERT_TRUE(description.GetPropValue(&b, c.name, value)) << c.name;
    if (c.type == sdtInteger) EXPECT_EQ(value.IntegerValue, c.value) << c.name;
    else EXPECT_EQ(value.ObjectValue, b.CacheStream());
  }
  TscPropRec rec;
  EXPECT_TRUE(description.GetPropRec(TTestCacheable::StaticClass(), "Parent", rec));  // the relative's
  EXPECT_FALSE(rec.ReadOnly);
}

class CacheFailureTest : public ReportTest {
 protected:
  CacheFailureTest() : cache_(report_) {
    cache_.InitFromList({&a_, &c_});
    cache_.SavePage(0);
    report_->Engine()->SetPrinting(true);
  }
  ~CacheFailureTest() override { report_->Engine()->SetPrinting(false); }
  void ExpectCacheFailure(Integer Page) {
    try {
      cache_.SavePage(Page);
      ADD_FAILURE() << "no failure";
    } catch (const EPrintError& e) {
      EXPECT_EQ(e.Message(), LoadMessageText(284));
    }
    EXPECT_TRUE(report_->Engine()->StopFlag());
  }
  TrpCacheManager cache_;
  TTestCacheable a_{40, 10}, c_{12, 100};
};

TEST_F(CacheFailureTest, ASecondFailedWriteCancelsTheRunAndRaises) {
  TempFolder folder;
  cache_.SetCacheFolder(folder.Path() + "/");
  a_.CacheStream()->FailNextWrites(2);
  ExpectCacheFailure(1);
  EXPECT_EQ(cache_.CacheKind(), ckFile);
}

TEST_F(CacheFailureTest, AFolderThatTakesNoFileCancelsTheRunAndLeavesNoFile) {
  TempFolder folder;
  WriteRawFile(folder / "plain", "not a folder");
  cache_.SetCacheFolder(folder / "plain/");
  a_.CacheStream()->FailNextWrites(1);
  ExpectCacheFailure(1);
  EXPECT_EQ(cache_.CacheKind(), ckMemory);
  EXPECT_TRUE(cache_.CacheFiles().empty());
  a_.Scribble();
  cache_.RestorePage(0);
  EXPECT_TRUE(a_.Holds(0) && c_.Holds(0));
}

TEST_F(CacheFailureTest, ResetCollectsTheReportTree) {
  auto* text = NewComponent(band_, "T");
  cache_.Reset();
  std::vector<TrpCacheable*> registered;
  for (Integer i = 0; i < cache_.CachedObjectCount(); ++i) registered.push_back(cache_.CachedObjects(i));
  EXPECT_EQ(registered, (std::vector<TrpCacheable*>{report_->Engine(), band_, text}));
  EXPECT_EQ(a_.CacheStream(), nullptr);
}

}  // namespace
}  // namespace reporttest
