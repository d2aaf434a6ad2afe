// Bottom-up building of a key's B-tree.
#include "suite/isam/reindex/key_tree_builder.h"

#include <cassert>
#include <cstring>

#include "suite/isam/pages/isam_page.h"

bool KeyOrderBefore(const ReindexEntry& a, const ReindexEntry& b) {
  // std::string compares its characters as unsigned bytes, a prefix first: the key order.
  if (const int c = a.text.compare(b.text); c != 0) return c < 0;
  return a.ref < b.ref;
}

namespace {
IsamEntry ToEntry(const ReindexEntry& e, Integer child) {
  IsamEntry out;
  out.ref = e.ref;
  out.child = child;
  out.text[0] = static_cast<Byte>(e.text.size());
  std::memcpy(out.text + 1, e.text.data(), e.text.size());
  return out;
}

// One level of the tree: its entries in order, each with the page right of it, and the page left
// of the first (all 0 on the leaf level).
struct Level {
  std::vector<IsamEntry> entries;
  Integer leftmost = 0;
};

class TreeBuilder {
 public:
  TreeBuilder(Integer maxKeyLength, Integer entriesPerPage) : l_(maxKeyLength), e_(entriesPerPage) {}

  BuiltKeyTree Build(Level level) {
    if (level.entries.empty()) return std::move(tree_);
    while (static_cast<Integer>(level.entries.size()) > e_) level = Spread(level);
    tree_.root = AddPage(level.leftmost, level.entries, 0, static_cast<Integer>(level.entries.size()));
    return std::move(tree_);
  }

 private:
  // Spreads a level over the fewest pages that hold it: m pages take N - (m - 1) entries, the
  // other m - 1 go up, one between each two pages.  m = ceil((N + 1) / (E + 1)) gives each page at
  // least (m - 1) x E / m >= E / 2 entries and at most E.
  Level Spread(const Level& level) {
    const auto n = static_cast<Integer>(level.entries.size());
    const Integer m = (n + 1 + e_) / (e_ + 1);
    const Integer kept = n - (m - 1), base = kept / m, extra = kept % m;
    Level up;
    Integer left = level.leftmost, at = 0;
    for (Integer j = 0; j < m; ++j) {
      const Integer count = base + (j < extra ? 1 : 0);
      assert(count >= e_ / 2 && count <= e_);
      const Integer page = AddPage(left, level.entries, at, count);
      if (j == 0) up.leftmost = page;
      at += count;
      if (j + 1 == m) break;
      IsamEntry separator = level.entries[static_cast<size_t>(at++)];
      left = separator.child;
      separator.child = page + 1;   // the next page, added next
      up.entries.push_back(separator);
    }
    return up;
  }

  Integer AddPage(Integer leftmost, const std::vector<IsamEntry>& entries, Integer first, Integer count) {
    IsamPage page;
    page.Reset(l_);
    page.SetLeftChild(leftmost);
    page.SetCount(count);
    for (Integer i = 0; i < count; ++i) page.SetEntry(i + 1, entries[static_cast<size_t>(first + i)]);
    tree_.pages.emplace_back(page.Bytes(), page.Bytes() + page.DiskSize());
    return static_cast<Integer>(tree_.pages.size());
  }

  Integer l_, e_;
  BuiltKeyTree tree_;
};
}  // namespace

BuiltKeyTree BuildKeyTree(const std::vector<ReindexEntry>& entries, Integer maxKeyLength, Integer entriesPerPage) {
  assert(entriesPerPage >= 2);
  Level leaves;
  leaves.entries.reserve(entries.size());
  for (const ReindexEntry& e : entries) leaves.entries.push_back(ToEntry(e, 0));
  return TreeBuilder(maxKeyLength, entriesPerPage).Build(std::move(leaves));
}
