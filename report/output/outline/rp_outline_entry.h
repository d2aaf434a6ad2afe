// TrpOutlineEntry: a frozen copy of an outline entry and the entries below it, as a page carries
// it.  Entries never change once made, so pages share them: the copy a page gets at its end reuses
// every entry of the previous page's copy whose part of the tree did not change since, and a page
// costs the entries that changed, not the whole tree (rp_outline_node.h keeps the reuse).
//
// An outline draw command turns its entries into TrpOutlineNode components only when someone asks
// for nodes (the outline viewer, a stream writing the page into an archive), so what viewers and
// archives see is the tree of nodes as before.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "report/core/types/rp_types.h"
#include "report/output/outline/rp_outline_node.h"

struct TrpOutlineEntry;
using TrpOutlineEntryPtr = std::shared_ptr<const TrpOutlineEntry>;
// A node's settled entries (its finished children of any kind, rp_outline_node.h), only ever
// appended to by the node.
using TrpSettledOutlineEntries = std::vector<TrpOutlineEntryPtr>;

// The children of an entry: the first SharedCount of a node's settled entries, shared with
// every other copy of that node (the node appends to them; a copy sees only the ones it counted),
// then entries of its own.  So a copy of a node of N settled entries costs the entries after
// them, not N.  Pages are generated and read on one thread, the one that appends.
class TrpOutlineEntryList {
 public:
  class const_iterator {
   public:
    const_iterator(const TrpOutlineEntryList* List, std::size_t Index) : list_(List), index_(Index) {}
    const TrpOutlineEntryPtr& operator*() const { return (*list_)[index_]; }
    const_iterator& operator++() {
      ++index_;
      return *this;
    }
    bool operator==(const const_iterator& Other) const { return index_ == Other.index_; }

   private:
    const TrpOutlineEntryList* list_;
    std::size_t index_;
  };

  std::size_t size() const { return sharedCount_ + own_.size(); }
  bool empty() const { return size() == 0; }
  const TrpOutlineEntryPtr& operator[](std::size_t Index) const {
    return Index < sharedCount_ ? (*shared_)[Index] : own_[Index - sharedCount_];
  }
  const_iterator begin() const { return {this, 0}; }
  const_iterator end() const { return {this, size()}; }
  void reserve(std::size_t Count) { own_.reserve(Count > sharedCount_ ? Count - sharedCount_ : 0); }
  void push_back(TrpOutlineEntryPtr Entry) { own_.push_back(std::move(Entry)); }
  // The list begins with Entries as they stand (nil: none); only on a list without entries yet.
  void ShareSettled(std::shared_ptr<const TrpSettledOutlineEntries> Entries) {
    sharedCount_ = Entries != nullptr ? Entries->size() : 0;
    shared_ = std::move(Entries);
  }
  std::size_t SharedCount() const { return sharedCount_; }

 private:
  std::shared_ptr<const TrpSettledOutlineEntries> shared_;
  std::size_t sharedCount_ = 0;
  std::vector<TrpOutlineEntryPtr> own_;
};

struct TrpOutlineEntry {
  std::string Caption;
  TrpOutlineNodeType NodeType = ntOther;
  Integer PageReference = 0;
  TrpOutlineEntryList Children;
};

// The nodes of Entry's tree, Entry's node the root (nil for nil).
TrpOutlineNodePtr OutlineNodesOf(const TrpOutlineEntry* Entry);
// The entries of Node's tree as it stands, every node kept (active or not); nil for nil.
TrpOutlineEntryPtr OutlineEntriesOf(const TrpOutlineNode* Node);
// Same caption, page, kind and number of children, and the children equal pairwise in order; two
// nils are equal, and shared entries are equal at once.
bool OutlineEntriesEqual(const TrpOutlineEntry* A, const TrpOutlineEntry* B);
