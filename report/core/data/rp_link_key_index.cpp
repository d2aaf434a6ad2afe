/*
 * Gathers rows of key values and their bookmarks in two parallel vectors, sorts both alike, and
 * then finds the run of records for a key by binary search. Every Add has to come before Sort,
 * since Sort establishes the order the searches rely on and sizes the marks that MarkAsked,
 * MarkPrinted and Unasked use. A place is a position in that sorted order, not a bookmark.
 */
#include "report/core/data/rp_link_key_index.h"

#include <algorithm>
#include <cassert>
#include <numeric>
#include <utility>

TrpLinkKeyIndex::TrpLinkKeyIndex(std::size_t KeyCount, TKeyCompare Compare)
    : keyCount_(KeyCount), compare_(std::move(Compare)) {}

void TrpLinkKeyIndex::Add(Integer Bookmark, const std::vector<Variant>& Keys) {
  assert(Keys.size() == keyCount_);
  // Rows lie end to end, so with two keys place 3 starts at index 6; a row of another length would
  // shift all rows after it.
  keys_.insert(keys_.end(), Keys.begin(), Keys.end());
  bookmarks_.push_back(Bookmark);
}

std::vector<Integer> TrpLinkKeyIndex::Sort() {
  const auto before = [this](Integer A, Integer B) { return compare_(KeysAt(A), KeysAt(B)) < 0; };
  std::vector<Integer> places(bookmarks_.size());
  std::iota(places.begin(), places.end(), 0);
  // A detail written in its master's order (the common case) costs one comparison a record.
  if (!std::is_sorted(places.begin(), places.end(), before)) {
    // Only places are sorted, because the comparison reads keys_, which must not move meanwhile.
    // Keys B, A, B give places 1, 0, 2.
    std::stable_sort(places.begin(), places.end(), before);
    std::vector<Variant> keys;
    std::vector<Integer> bookmarks;
    keys.reserve(keys_.size());
    bookmarks.reserve(bookmarks_.size());
    for (const Integer place : places) {
      keys.insert(keys.end(), KeysAt(place), KeysAt(place) + keyCount_);
      bookmarks.push_back(bookmarks_[static_cast<std::size_t>(place)]);
    }
    keys_ = std::move(keys);
    bookmarks_ = std::move(bookmarks);
  }
  // The marks belong to places, so sorting again discards them.
  asked_.assign(bookmarks_.size(), false);
  printedUnder_.assign(bookmarks_.size(), -1);
  return bookmarks_;
}

// Places below low are known to lie before the bound and those from high on at or after it. For
// keys 10, 20, 20, 30 and a search for 20, the answer is 1, or 3 with After.
Integer TrpLinkKeyIndex::Bound(const Variant* Keys, bool After) const {
  Integer low = 0, high = Count();
  while (low < high) {
    const Integer middle = low + (high - low) / 2;
    const Integer order = compare_(KeysAt(middle), Keys);
    if (order < 0 || (After && order == 0)) low = middle + 1;
    else high = middle;
  }
  return low;
}

Integer TrpLinkKeyIndex::FirstOf(const Variant* Keys, Integer Near) const {
  // Equality alone is not enough: the row before must sort lower, or Near may stand in the middle
  // of its run.
  if (Near >= 0 && Near < Count() && compare_(KeysAt(Near), Keys) == 0 &&
      (Near == 0 || compare_(KeysAt(Near - 1), Keys) < 0))
    return Near;
  // Bound answers where the key would stand even when it is absent, so the row there is compared
  // again.
  const Integer first = Bound(Keys, false);
  return first < Count() && compare_(KeysAt(first), Keys) == 0 ? first : -1;
}

Integer TrpLinkKeyIndex::LastOf(const Variant* Keys, Integer Near) const {
  if (Near >= 0 && Near < Count() && compare_(KeysAt(Near), Keys) == 0 &&
      (Near == Count() - 1 || compare_(KeysAt(Near + 1), Keys) > 0))
    return Near;
  // One step back from the first greater row; this is -1 when all rows sort after Keys or there
  // are none.
  const Integer last = Bound(Keys, true) - 1;
  return last >= 0 && compare_(KeysAt(last), Keys) == 0 ? last : -1;
}

Integer TrpLinkKeyIndex::MarkPrinted(Integer Place, Integer Under) {
  Integer& first = printedUnder_[static_cast<std::size_t>(Place)];
  // The first master stays recorded: under 4 answers -1, then under 7 answers 4 each time. Under
  // must not be negative, or the record still counts as not printed.
  if (first < 0) first = Under;
  return first == Under ? -1 : first;
}

std::vector<Integer> TrpLinkKeyIndex::Unasked() const {
  // A key is asked for when any record of it was found: the records of a key stand together.
  std::vector<Integer> places;
  // Each turn takes one run of equal keys and continues at its end. With keys A, A, B and only
  // place 1 marked, the answer is place 2 alone.
  for (Integer first = 0, last = 0; first < Count(); first = last) {
    bool asked = false;
    for (last = first; last < Count() && compare_(KeysAt(first), KeysAt(last)) == 0; ++last)
      asked = asked || asked_[static_cast<std::size_t>(last)];
    if (asked) continue;
    for (Integer place = first; place < last; ++place) places.push_back(place);
  }
  return places;
}
