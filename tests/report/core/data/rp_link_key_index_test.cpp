#include "report/core/data/rp_link_key_index.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// An index over one text key a record, compared by their bytes; record i's bookmark is 100 + i.
TrpLinkKeyIndex IndexOf(const std::vector<std::string>& Keys) {
  TrpLinkKeyIndex index(1, [](const Variant* A, const Variant* B) {
    const std::string a = A->AsString(), b = B->AsString();
    return a < b ? -1 : (a > b ? 1 : 0);
  });
  for (std::size_t i = 0; i < Keys.size(); ++i) index.Add(static_cast<Integer>(100 + i), {Variant(Keys[i])});
  index.Sort();
  return index;
}

// The first (or last) place of Key in Sorted counted from its start; -1 when absent.
Integer PlaceOf(const std::vector<std::string>& Sorted, const std::string& Key, bool First) {
  Integer found = -1;
  for (std::size_t i = 0; i < Sorted.size(); ++i)
    if (Sorted[i] == Key && (found < 0 || !First)) found = static_cast<Integer>(i);
  return found;
}

// Where the detail stands (Near) is only a hint: wherever it stands, before the first record,
// inside another key's rows, on any row of the key or past the end, the first and the last record
// of the key are found.  A row before (after) Near with the same key moves the answer there.
TEST(LinkKeyIndexTest, TheFirstAndLastRowOfAKeyAreFoundWhereverTheDetailStands) {
  struct TCase {
    const char* what;
    std::vector<std::string> sorted;   // keys in key order
  };
  const std::vector<TCase> cases = {
      {"a key's rows in the middle", {"A", "B", "B", "B", "C"}},
      {"the first key's rows", {"B", "B", "C"}},
      {"the last key's rows", {"A", "B", "B"}},
      {"one row a key", {"A", "B", "C"}},
      {"every row one key", {"B", "B", "B"}},
      {"the key absent between others", {"A", "A", "C", "C"}},
  };
  for (const TCase& c : cases) {
    const TrpLinkKeyIndex index = IndexOf(c.sorted);
    for (const char* key : {"A", "B", "C", "0", "Z"}) {
      const Variant keys[] = {Variant(std::string(key))};
      for (Integer near = -1; near <= index.Count(); ++near) {
        EXPECT_EQ(index.FirstOf(keys, near), PlaceOf(c.sorted, key, true)) << c.what << ", key " << key << ", near " << near;
        EXPECT_EQ(index.LastOf(keys, near), PlaceOf(c.sorted, key, false)) << c.what << ", key " << key << ", near " << near;
      }
    }
  }
}

// Sorting keeps the data's order among the rows of one key, and the bookmarks follow their keys.
TEST(LinkKeyIndexTest, SortingKeepsEachKeysRowsInTheDatasOrder) {
  TrpLinkKeyIndex index = IndexOf({"C", "A", "B", "A", "C", "A"});
  const std::vector<Integer> expected = {101, 103, 105, 102, 100, 104};
  std::vector<Integer> bookmarks;
  for (Integer place = 0; place < index.Count(); ++place) bookmarks.push_back(index.BookmarkAt(place));
  EXPECT_EQ(bookmarks, expected);
}

// A key is asked for when any of its rows was found; the rows of the keys never asked for are
// the ones no master printed.  A row printed under one master record and then under another
// answers the first; under the same one again, nothing.
TEST(LinkKeyIndexTest, KeysNeverAskedForAndRowsUnderASecondMasterAreKnown) {
  TrpLinkKeyIndex index = IndexOf({"A", "B", "B", "C"});
  index.MarkAsked(2);
  EXPECT_EQ(index.Unasked(), (std::vector<Integer>{0, 3}));
  EXPECT_EQ(index.MarkPrinted(1, 7), -1);
  EXPECT_EQ(index.MarkPrinted(1, 7), -1);
  EXPECT_EQ(index.MarkPrinted(1, 9), 7);
  EXPECT_EQ(index.MarkPrinted(2, 9), -1);
}

}  // namespace
