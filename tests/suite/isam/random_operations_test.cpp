// 100,000 random adds, finds, steps, deletes and rewrites against an in-memory model, with the file
// closed, checked and reopened between batches; once with a large page pool and once with the
// smallest, so that dirty pages are evicted all the time.  And every record of a 200,000-record
// file deleted in random order, every key tree checked after each 10,000 deletions.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "isam_test_support.h"
#include "platform/os/system/random.h"
#include "record_file_reader.h"
#include "suite/isam/check/isam_check.h"

namespace {
constexpr Integer kRecordLength = 64;
constexpr int kKeys = 3;   // 1 code (unique), 2 name (duplicates), 3 department (duplicates)

struct Rec {
  std::string key[kKeys];
};

// Key lengths 10, 12 and 6; the second and third allow duplicates.
const std::vector<KeyTableEntry> kKeyTable = {{10, 0}, {12, 1}, {6, 1}};

// The record with code `serial`, a name of 300 and a department of 10.
Rec NewRec(RandomSource& rnd, int serial) {
  Rec r;
  r.key[0] = "C" + std::to_string(1000000 + serial);
  r.key[1] = "N" + std::to_string(rnd.Random(300));
  r.key[2] = "D" + std::to_string(rnd.Random(10));
  return r;
}

std::string RecordOf(const Rec& r) {
  std::string text;
  for (const auto& k : r.key) text += static_cast<char>(k.size()) + k;
  return MakeRecord(kRecordLength, text);
}

class RandomRun {
 public:
  RandomRun(const std::string& base, UInt64 seed) : base_(base), rnd_(seed) {}

  void Batch(int ops) {
    fb_ = OpenFile(base_);
    ASSERT_NE(fb_, nullptr) << IsamErrorCode;
    for (int i = 0; i < ops && !::testing::Test::HasFailure(); ++i) Step();
    IsamCloseFileBlock(fb_);
    ASSERT_TRUE(IsamLastOK);
    Verify();
  }

 private:
  using Index = std::set<std::pair<std::string, Integer>>;

  void Step() {
    const int pick = rnd_.Random(100);
    if (pick < 30 || model_.empty()) return Add();
    const Integer ref = AnyRef();
    if (pick < 50) return Find(ref);
    if (pick < 65) return Walk(ref);
    if (pick < 80) return Delete(ref);
    return Rewrite(ref);
  }

  Integer AnyRef() {
    auto it = model_.lower_bound(1 + rnd_.Random(maxRef_));
    return it == model_.end() ? model_.begin()->first : it->first;
  }

  Rec NewRec() { return ::NewRec(rnd_, next_++); }

  void Add() {
    const Rec r = NewRec();
    Integer ref = 0;
    IsamAddRecord(fb_, ref, RecordOf(r).data());
    ASSERT_TRUE(IsamLastOK) << IsamErrorCode;
    ASSERT_EQ(model_.count(ref), 0u);
    for (int k = 0; k < kKeys; ++k) {
      IsamInsertKey(fb_, k + 1, ref, r.key[k]);
      ASSERT_TRUE(IsamLastOK) << IsamErrorCode;
      index_[k].insert({r.key[k], ref});
    }
    model_[ref] = r;
    maxRef_ = std::max(maxRef_, ref);
  }

  void Find(Integer ref) {
    const int k = rnd_.Random(kKeys);
    const std::string& text = model_[ref].key[k];
    Integer found = 0;
    IsamFindKey(fb_, k + 1, found, text);
    ASSERT_TRUE(IsamLastOK) << IsamErrorCode;
    EXPECT_EQ(found, index_[k].lower_bound({text, 0})->second);
    IsamFindKey(fb_, 1, found, "C" + std::to_string(next_ + 5));
    EXPECT_EQ(IsamErrorCode, 10200);
    std::string stored(kRecordLength, '\0');
    IsamReadRecord(fb_, ref, stored.data(), false);
    EXPECT_EQ(stored, RecordOf(model_[ref]));
  }

  // Finds an entry and steps from it, comparing every step with the model's order.
  void Walk(Integer ref) {
    const int k = rnd_.Random(kKeys);
    const Index& index = index_[k];
    Integer found = 0;
    IsamFindKey(fb_, k + 1, found, model_[ref].key[k]);
    auto it = index.lower_bound({model_[ref].key[k], 0});
    ASSERT_EQ(found, it->second);
    std::string text = it->first;
    for (int s = rnd_.Random(20); s >= 0; --s) {
      IsamNextKey(fb_, k + 1, found, text);
      if (++it == index.end()) {
        EXPECT_EQ(IsamErrorCode, 10250);
        return;
      }
      ASSERT_TRUE(IsamLastOK) << IsamErrorCode;
      EXPECT_EQ(std::make_pair(text, found), *it);
    }
  }

  void Delete(Integer ref) {
    for (int k = 0; k < kKeys; ++k) {
      IsamRemoveKey(fb_, k + 1, ref, model_[ref].key[k]);
      ASSERT_TRUE(IsamLastOK) << IsamErrorCode;
      index_[k].erase({model_[ref].key[k], ref});
    }
    IsamFreeRecord(fb_, ref);
    ASSERT_TRUE(IsamLastOK) << IsamErrorCode;
    model_.erase(ref);
  }

  void Rewrite(Integer ref) {
    Rec& r = model_[ref];
    const int k = 1 + rnd_.Random(kKeys - 1);
    IsamRemoveKey(fb_, k + 1, ref, r.key[k]);
    ASSERT_TRUE(IsamLastOK) << IsamErrorCode;
    index_[k].erase({r.key[k], ref});
    r.key[k] = NewRec().key[k];
    IsamInsertKey(fb_, k + 1, ref, r.key[k]);
    ASSERT_TRUE(IsamLastOK) << IsamErrorCode;
    index_[k].insert({r.key[k], ref});
    IsamWriteRecord(fb_, ref, RecordOf(r).data(), false);
    ASSERT_TRUE(IsamLastOK) << IsamErrorCode;
  }

  void Verify() {
    const IsamCheckReport report = IsamCheckFile(base_);
    EXPECT_TRUE(report.Ok()) << report.problems.front();
    const RecordFileImage img = ReadRecordFile(base_);
    ASSERT_TRUE(img.faults.empty()) << img.faults.front();
    ASSERT_EQ(img.records.size(), model_.size());
    for (const auto& [ref, rec] : model_) EXPECT_EQ(img.records.at(ref), RecordOf(rec)) << ref;
    for (int k = 0; k < kKeys; ++k) {
      const std::vector<std::pair<std::string, Integer>> expected(index_[k].begin(), index_[k].end());
      if (k == 0) {
        // Without duplicates the order is by text alone, which the unique codes make total.
        EXPECT_EQ(img.keys[0].ordered, expected);
      } else {
        EXPECT_EQ(img.keys[static_cast<size_t>(k)].ordered, expected) << "key " << k + 1;
      }
    }
  }

  std::string base_;
  RandomSource rnd_;
  IsamFileBlock* fb_ = nullptr;
  std::map<Integer, Rec> model_;
  Index index_[kKeys];
  Integer maxRef_ = 1;
  int next_ = 0;
};

class RandomOperations : public ::testing::TestWithParam<Integer> {};

TEST_P(RandomOperations, MatchTheModel) {
  TempFolder dir;
  EngineScope engine(0, GetParam());
  ASSERT_TRUE(CreateFile(dir / "R", kRecordLength, kKeyTable));
  RandomRun run(dir / "R", 20261210 + static_cast<UInt64>(GetParam()));
  for (int batch = 0; batch < 10 && !HasFailure(); ++batch) run.Batch(10000);
}

INSTANTIATE_TEST_SUITE_P(PagePools, RandomOperations, ::testing::Values(500, 8));

// Deleting every record of a 200,000-record file in random order keeps every key tree sound: after
// each 10,000 deletions the file is closed, the offline check passes (tree shape, fill, order,
// counts, references to records in use) and the independent reader finds each key holding exactly
// the entries of the records left, in key order, with every page in the tree or on the free chain.
// At the end every tree is empty.  The import's 500 page buffers, so that dirty pages are evicted;
// records of the shortest length and keys no longer than their texts, so that each check reads
// little more than it checks.
TEST(RandomDeletes, EveryRecordOfALargeFileInRandomOrder) {
  constexpr int kRecords = 200000;
  constexpr int kPerCheck = 10000;
  TempFolder dir;
  EngineScope engine(0, 500);
  const std::string base = dir / "D";
  const std::string record = MakeRecord(21, "");
  // The keys of kKeyTable no longer than NewRec's texts (8, 4 and 2), for a smaller index file.
  ASSERT_TRUE(CreateFile(base, 21, {{8, 0}, {4, 1}, {2, 1}}));
  IsamFileBlock* fb = OpenFile(base);
  ASSERT_NE(fb, nullptr);
  RandomSource rnd(20261212);
  std::vector<std::pair<Integer, Rec>> live;
  std::vector<std::pair<std::string, Integer>> entries[kKeys];   // of every record, in key order
  for (int i = 0; i < kRecords; ++i) {
    Rec r = NewRec(rnd, i);
    Integer ref = 0;
    IsamAddRecord(fb, ref, record.data());
    for (int k = 0; k < kKeys; ++k) IsamInsertKey(fb, k + 1, ref, r.key[k]);
    ASSERT_TRUE(IsamLastOK) << IsamErrorCode;
    for (int k = 0; k < kKeys; ++k) entries[k].emplace_back(r.key[k], ref);
    live.emplace_back(ref, std::move(r));
  }
  for (auto& e : entries) std::sort(e.begin(), e.end());
  std::vector<bool> deleted(kRecords + 1);
  for (size_t i = live.size() - 1; i > 0; --i)
    std::swap(live[i], live[static_cast<size_t>(rnd.Random(static_cast<Integer>(i) + 1))]);
  while (!live.empty()) {
    for (int i = 0; i < kPerCheck && !live.empty(); ++i, live.pop_back()) {
      const auto& [ref, r] = live.back();
      for (int k = 0; k < kKeys; ++k) IsamRemoveKey(fb, k + 1, ref, r.key[k]);
      IsamFreeRecord(fb, ref);
      ASSERT_TRUE(IsamLastOK) << IsamErrorCode;
      deleted[static_cast<size_t>(ref)] = true;
    }
    IsamCloseFileBlock(fb);   // the check and the reader read the files themselves
    ASSERT_TRUE(IsamLastOK) << IsamErrorCode;
    const IsamCheckReport report = IsamCheckFile(base);
    ASSERT_TRUE(report.Ok()) << live.size() << " left: " << report.problems.front();
    const RecordFileImage img = ReadRecordFile(base);
    ASSERT_TRUE(img.faults.empty()) << live.size() << " left: " << img.faults.front();
    ASSERT_EQ(img.records.size(), live.size());
    for (int k = 0; k < kKeys; ++k) {
      // The entries of the records left, still in key order.
      std::erase_if(entries[k], [&](const auto& e) { return deleted[static_cast<size_t>(e.second)]; });
      const auto& ordered = img.keys[static_cast<size_t>(k)].ordered;
      ASSERT_EQ(ordered.size(), entries[k].size()) << "key " << k + 1;
      const auto [stored, expected] = std::mismatch(ordered.begin(), ordered.end(), entries[k].begin());
      ASSERT_TRUE(stored == ordered.end()) << live.size() << " left, key " << k + 1 << ": " << stored->first << "/"
                                            << stored->second << " stored where " << expected->first << "/"
                                            << expected->second << " belongs";
    }
    fb = OpenFile(base);
    ASSERT_NE(fb, nullptr);
  }
  IsamCloseFileBlock(fb);
  for (const ReaderKey& key : ReadRecordFile(base).keys) {
    EXPECT_EQ(key.root, 0);
    EXPECT_EQ(key.freeCount, key.pages);
  }
}
}  // namespace
