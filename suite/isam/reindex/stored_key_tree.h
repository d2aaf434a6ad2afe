// Walking one key's tree as an old index file stores it, for a mend that cannot trust the file:
// every page read from the file's bytes, each once, and nothing taken from a page or an entry that
// is out of range.
#pragma once

#include <set>
#include <vector>

#include "suite/isam/pages/isam_format.h"
#include "suite/isam/pages/isam_page.h"

// Calls visit(page, i) for each entry i (from 1) of the key's tree in the index bytes `ix`, walking
// from the header's root, each page once.  A page outside the file or beyond the key's count, or
// whose count passes `entriesPerPage`, is passed over with the pages below it; an entry whose stored
// text length (the byte after its reference and right child, before any clamping) passes
// `maxKeyLength` is passed over.  `areaOffset` is where the key's pages start in a slot of
// `slotSize` bytes.
template <typename Visit>
void VisitStoredEntries(const std::vector<Byte>& ix, Integer slotSize, const KeyHeader& h, Integer areaOffset,
                        Integer maxKeyLength, Integer entriesPerPage, Visit&& visit) {
  std::set<Integer> seen;
  std::vector<Integer> pending{h.root};
  IsamPage page;
  while (!pending.empty()) {
    const Integer p = pending.back();
    pending.pop_back();
    const Int64 at = isam_format::PageOffset(p, slotSize, areaOffset);
    if (p < 1 || p > h.allocated || at + h.pageSize > static_cast<Int64>(ix.size()) || !seen.insert(p).second) continue;
    const Byte* stored = ix.data() + at;
    if (IsamPage::StoredCount(stored) > entriesPerPage) continue;
    page.Load(stored, maxKeyLength, entriesPerPage);
    for (int i = 0; i <= page.Count(); ++i) {
      if (const Integer child = page.Child(i); child != 0) pending.push_back(child);
      if (i == 0) continue;
      const Integer textLength = stored[isam_format::PageHeadSize + (i - 1) * isam_format::EntrySize(maxKeyLength) + 8];
      if (textLength <= maxKeyLength) visit(static_cast<const IsamPage&>(page), i);
    }
  }
}
