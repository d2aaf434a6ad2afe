// TrpLinkKeyIndex: the records of a linked detail pipeline in the order of their link keys, made in
// one pass over the detail when it is first positioned after it opens.  Records of one key keep the
// data's own order, so a master's rows print as the file lists them.  The keys stay beside the
// records, so that the rows of a master are found by a binary search whatever order the masters
// come in; the detail reads its data in this order (its record order), so the rows of one key
// stand together and the link positioning steps through them one by one.  The keys a master asked
// for are marked, so that the records no master asked for can be named (Unasked), and so is the
// master record each record printed under first, so that one printed under a second is known
// (MarkPrinted).
//
// Invariant once sorted: Compare(KeysAt(i), KeysAt(i + 1)) <= 0 for every i.
#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "platform/core/runtime/types.h"
#include "platform/core/variant/variant.h"

class TrpLinkKeyIndex {
 public:
  // Compares two rows of key values (one per link) as the links compare a detail's keys with its
  // master's: negative, 0 or positive.
  using TKeyCompare = std::function<Integer(const Variant* A, const Variant* B)>;

  TrpLinkKeyIndex(std::size_t KeyCount, TKeyCompare Compare);

  // The record at Bookmark with its key values (KeyCount of them), in the data's own order.
  void Add(Integer Bookmark, const std::vector<Variant>& Keys);
  // Puts the records in key order (stably) and answers their bookmarks in that order.
  std::vector<Integer> Sort();
  Integer Count() const { return static_cast<Integer>(bookmarks_.size()); }
  // The place in key order of the first / last record whose keys equal Keys; -1 when none does.
  // Near is where the detail stands: masters in their detail's order find their rows there with two
  // comparisons, others by a binary search.
  Integer FirstOf(const Variant* Keys, Integer Near) const;
  Integer LastOf(const Variant* Keys, Integer Near) const;
  // Marks the key of the record at Place (in key order) as one a master asked for.
  void MarkAsked(Integer Place) { asked_[static_cast<std::size_t>(Place)] = true; }
  // Notes that the record at Place printed under the master record Under (its bookmark); answers
  // the master record it printed under first when that was another one, -1 otherwise.
  Integer MarkPrinted(Integer Place, Integer Under);
  // The places in key order of the records whose key no master asked for.
  std::vector<Integer> Unasked() const;
  // The key values of the record at Place (KeyCount of them) and its bookmark.
  const Variant* KeysAt(Integer Place) const { return &keys_[static_cast<std::size_t>(Place) * keyCount_]; }
  Integer BookmarkAt(Integer Place) const { return bookmarks_[static_cast<std::size_t>(Place)]; }

 private:
  // The first place whose keys do not sort before Keys (After: that sort after Keys); Count when none.
  Integer Bound(const Variant* Keys, bool After) const;

  std::size_t keyCount_;
  TKeyCompare compare_;
  std::vector<Variant> keys_;   // KeyCount values a record
  std::vector<Integer> bookmarks_;
  std::vector<bool> asked_;   // a record a place, set from Sort on
  std::vector<Integer> printedUnder_;   // a record a place: the first master record, -1 before any
};
