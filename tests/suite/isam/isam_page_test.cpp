// IsamPage on its own: a page read with junk after its texts is cleared to the disk form the engine
// writes, whatever the key's maximum length and the texts' lengths.
#include <gtest/gtest.h>

#include <string>

#include "suite/isam/pages/isam_page.h"

namespace {
// A stored page of `count` entries of a key with maximum length l: entry i has reference 1000 + i,
// child 2000 + i, text length i mod (l + 1), its characters 'a' + i, and 0xA5 after them.
std::string JunkPage(Integer l, int count) {
  std::string page(static_cast<size_t>(IsamPage::DiskSize(count, l)), '\0');
  auto* b = reinterpret_cast<Byte*>(page.data());
  PutWordLE(b, static_cast<Word>(count));
  PutInt32LE(b + 2, 7);
  for (int i = 1; i <= count; ++i) {
    Byte* e = b + isam_format::PageHeadSize + (i - 1) * isam_format::EntrySize(l);
    PutInt32LE(e, 1000 + i);
    PutInt32LE(e + 4, 2000 + i);
    const int len = i % (l + 1);
    e[8] = static_cast<Byte>(len);
    for (int c = 0; c < l; ++c) e[9 + c] = c < len ? static_cast<Byte>('a' + i % 26) : 0xA5;
  }
  return page;
}
}  // namespace

// Tails shorter than a word, of one word and longer, up to the largest key: zeros after each text,
// and nothing else of the page changed (not the text's last byte nor the next entry's reference).
TEST(IsamPage, ClearTailsZerosExactlyTheBytesAfterEachText) {
  for (const Integer l : {1, 5, 7, 8, 9, 15, 16, 17, 26, 40, 100}) {
    const int count = 62;
    const std::string stored = JunkPage(l, count);
    IsamPage page;
    ASSERT_TRUE(page.Load(reinterpret_cast<const Byte*>(stored.data()), l, count)) << l;
    page.ClearTails();
    std::string want = stored;
    for (int i = 1; i <= count; ++i) {
      const size_t text = static_cast<size_t>(isam_format::PageHeadSize + (i - 1) * isam_format::EntrySize(l) + 9);
      for (size_t c = static_cast<size_t>(i % (l + 1)); c < static_cast<size_t>(l); ++c) want[text + c] = '\0';
    }
    ASSERT_EQ(page.DiskSize(), static_cast<Integer>(want.size())) << l;
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(page.Bytes()), want.size()), want) << "L = " << l;
  }
}
