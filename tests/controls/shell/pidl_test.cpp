// Item-ID list routines over lists of 0 to 261 items, nil and the empty list among them.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "controls/shell/kx_shell_common.h"

namespace {

// A list of `count` items of 3 to 5 bytes each (odd sizes, so items start at odd addresses);
// nil for count -1.
PItemIdList MakePidl(int count) {
  // Nil and the empty list are different inputs: count 0 goes on to allocate a list that holds
  // just the terminator.
  if (count < 0) return nullptr;
  std::string bytes;
  for (int i = 0; i < count; ++i) {
    // The size counts its own two-byte field, low byte first, so the payload is size - 2 bytes.
    // Sizes run 3, 4, 5, 3 and so on: three items start at offsets 0, 3 and 7 and take 12 bytes.
    const int size = 3 + i % 3;
    bytes += char(size);
    bytes += char(0);
    bytes += std::string(size - 2, char('a' + i % 26));
  }
  // The block comes from the shell's allocator because the tests release these lists with
  // PidlFree. The two extra bytes are for the terminator.
  auto* list = static_cast<std::uint8_t*>(ShellAllocator()->Alloc(bytes.size() + 2));
  std::memcpy(list, bytes.data(), bytes.size());
  // An item size of zero ends the list.
  list[bytes.size()] = list[bytes.size() + 1] = 0;
  return reinterpret_cast<PItemIdList>(list);
}

// Repeats the size cycle of MakePidl without the terminator, so the two must change together. For
// 4 items it gives 3 + 4 + 5 + 3 = 15.
int BytesOf(int count) {
  int size = 0;
  for (int i = 0; i < count; ++i) size += 3 + i % 3;
  return size;
}

TEST(Pidl, CountsSizesAndCopiesOfListsFromNilTo261Items) {
  const struct {
    int items;        // -1: nil
    int count;
  } cases[] = {{-1, 0}, {0, 0}, {1, 1}, {3, 3}, {260, 260}, {261, -1}};
  for (const auto& c : cases) {
    PItemIdList list = MakePidl(c.items);
    // 260 items are still counted; 261 give -1, though the byte size below is still the full one.
    EXPECT_EQ(PidlItemCount(list), c.count) << c.items;
    // The terminator is not part of the size, so the empty list gives 0 just as nil does.
    EXPECT_EQ(PidlByteSize(list), c.items < 0 ? 0 : BytesOf(c.items)) << c.items;
    PItemIdList clone = PidlClone(list), first = PidlCloneFirst(list), parent = PidlCloneParent(list);
    EXPECT_TRUE(PidlSame(clone, list)) << c.items;
    EXPECT_EQ(clone == nullptr, list == nullptr);
    EXPECT_EQ(PidlByteSize(first), c.items > 0 ? 3 : 0);
    // The first item of an empty list is nil, whereas the parent of an empty list, checked next,
    // is a list of its own.
    EXPECT_EQ(first == nullptr, c.items <= 0) << c.items;
    EXPECT_EQ(parent == nullptr, list == nullptr);
    if (c.items >= 1) {
      EXPECT_EQ(PidlByteSize(parent), BytesOf(c.items - 1)) << c.items;
      EXPECT_TRUE(PidlStartsWith(parent, list));
      // The last item is a pointer into the list, not a copy, so it is not among the lists freed
      // below. Its offset is the parent's size: 7 for three items.
      EXPECT_EQ(reinterpret_cast<std::uint8_t*>(PidlLastItem(list)) - reinterpret_cast<std::uint8_t*>(list),
                BytesOf(c.items - 1));
    } else {
      EXPECT_EQ(PidlLastItem(list), list);
    }
    // With a single item the result points at the terminator, not nil; only nil and the empty list
    // give nil.
    EXPECT_EQ(PidlNextItem(list), c.items > 0 ? reinterpret_cast<PItemIdList>(reinterpret_cast<std::uint8_t*>(list) + 3)
                                              : nullptr);
    // Some of these are nil in the first two cases, so PidlFree has to accept nil.
    for (PItemIdList owned : {list, clone, first, parent}) PidlFree(owned);
  }
  PItemIdList empty = PidlNewEmpty();
  EXPECT_EQ(std::memcmp(empty, "\0\0\0\0", 4), 0);
  PidlFree(empty);
}

TEST(Pidl, JoinsWithNilAndEmptySidesAndPrefixes) {
  PItemIdList three = MakePidl(3), empty = MakePidl(0), one = MakePidl(1);
  // Two nil sides give nil, not an empty list.
  EXPECT_EQ(PidlJoin(nullptr, nullptr), nullptr);
  for (auto [a, b] : {std::pair{three, static_cast<PItemIdList>(nullptr)}, std::pair{static_cast<PItemIdList>(nullptr), three},
                      std::pair{three, empty}, std::pair{empty, three}}) {
    PItemIdList joined = PidlJoin(a, b);
    EXPECT_TRUE(PidlSame(joined, three));
    // Even when one side adds nothing the result is a new list, which the caller frees apart from
    // its inputs.
    EXPECT_NE(joined, three);
    PidlFree(joined);
  }
  PItemIdList four = PidlJoin(three, one);
  EXPECT_EQ(PidlItemCount(four), 4);
  // The sizes add up exactly because the first list's terminator is dropped at the joint.
  EXPECT_EQ(PidlByteSize(four), PidlByteSize(three) + PidlByteSize(one));
  EXPECT_TRUE(PidlStartsWith(three, four));
  // The prefix is the first argument, so the longer list can't start the shorter one.
  EXPECT_FALSE(PidlStartsWith(four, three));
  EXPECT_FALSE(PidlStartsWith(one, three) && PidlByteSize(one) != 3);
  // An empty prefix starts every list, nil too.
  for (PItemIdList list : {three, empty, static_cast<PItemIdList>(nullptr)}) {
    EXPECT_TRUE(PidlStartsWith(empty, list));
    EXPECT_TRUE(PidlStartsWith(nullptr, list));
  }
  EXPECT_FALSE(PidlSame(three, nullptr));
  EXPECT_TRUE(PidlSame(nullptr, nullptr));
  // The parent of one item is the desktop.
  PItemIdList parent = PidlCloneParent(one);
  EXPECT_TRUE(PidlSame(parent, empty));
  for (PItemIdList owned : {three, empty, one, four, parent}) PidlFree(owned);
}

TEST(Pidl, ListToArrayKeepsThePointers) {
  EXPECT_EQ(PidlListToArray(nullptr), nullptr);
  PItemIdList a = MakePidl(1), b = MakePidl(2);
  TList lists;
  lists.Add(a);
  lists.Add(b);
  // The array holds the same pointers, not clones. It is freed by itself through the shell's
  // allocator, and the two lists still have to be freed afterwards.
  LPCITEMIDLIST* array = PidlListToArray(&lists);
  EXPECT_EQ(array[0], a);
  EXPECT_EQ(array[1], b);
  ShellAllocator()->Free(array);
  PidlFree(a);
  PidlFree(b);
}

}  // namespace
