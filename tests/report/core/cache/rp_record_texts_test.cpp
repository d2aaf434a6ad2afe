// The texts beside a cache stream's records: stored, stored again, cut back.
#include "report/core/cache/rp_record_texts.h"

#include <gtest/gtest.h>

namespace {

TEST(RecordTexts, KeepTheLastTextOfEachRecordUntilCutBack) {
  TrpRecordTexts texts;
  texts.Store(0, "North");
  texts.Store(2, "Name 1 Srisuk");
  texts.Store(1, "");
  EXPECT_EQ(texts.Find(0), "North");
  EXPECT_EQ(texts.Find(1), "");
  EXPECT_EQ(texts.Find(2), "Name 1 Srisuk");
  EXPECT_EQ(texts.Find(3), "");    // never stored
  EXPECT_TRUE(texts.Holds(1));
  EXPECT_FALSE(texts.Holds(3));
  EXPECT_EQ(texts.Find(-1), "");
  texts.Store(0, "Central");       // a page generated again
  EXPECT_EQ(texts.Find(0), "Central");
  EXPECT_EQ(texts.Find(2), "Name 1 Srisuk");
  texts.Truncate(1);               // records 1 and later go
  EXPECT_EQ(texts.Find(0), "Central");
  EXPECT_EQ(texts.Find(2), "");
  EXPECT_FALSE(texts.Holds(2));
  texts.Store(1, "South");
  EXPECT_EQ(texts.Find(1), "South");
  texts.Clear();
  EXPECT_EQ(texts.Find(0), "");
}

}  // namespace
