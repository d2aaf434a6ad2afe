// TrpLookAheadList: the texts a total reached under each look-ahead key in the first pass, so that
// a total printed before its final value is known (a group total in the group header, a page total
// in the page header) can be printed final in the second pass, or updated on the cached page.
//
// Each item is a TrpDrawVariable holding a key, the traversal count it was last set at and the
// text.  Items stay in the order their keys first came; an index by key sits beside them, so that
// SetValue and Find never walk the list.  The owner (a calculation or variable) is the sender of
// event 67: an item's listener is registered with it until the list passes it.
//
// Invariants: keys are unique; every item before the cursor is unregistered from the owner, the
// item at the cursor is the first that may still listen.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/runtime/types.h"

class TrpCommunicator;
class TrpDrawVariable;

class TrpLookAheadList {
 public:
  explicit TrpLookAheadList(TrpCommunicator* Owner);
  ~TrpLookAheadList();
  TrpLookAheadList(const TrpLookAheadList&) = delete;
  TrpLookAheadList& operator=(const TrpLookAheadList&) = delete;

  TrpCommunicator* Owner() const { return owner_; }
  Integer Count() const { return static_cast<Integer>(items_.size()); }
  TrpDrawVariable* Items(Integer Index) const { return items_.at(static_cast<std::size_t>(Index)).get(); }

  // An existing key: the owner sends event 67 ("aLookAheadKey", "aTraversalCount", "aText") to
  // its listeners, the waiting draw variables of that key take the text.  A new key: a new item
  // listening to the owner is appended.
  void SetValue(const std::string& Key, Integer TraversalCount, const std::string& Text);
  // The item of Key, nil when none; the items before it stop listening to the owner.
  TrpDrawVariable* Find(const std::string& Key);
  // The text of Key's item, else Default.
  std::string GetValue(const std::string& Key, const std::string& Default);
  // A total printed under Key: it shows the text recorded for Key (its own when none); in the first
  // pass it also waits, as a listener of the owner, for the texts Key reaches later.
  void PrintUnder(TrpDrawVariable* Command, const std::string& Key, Integer TraversalCount, bool FirstPass);
  // Every item stops listening to the owner (the items stay).
  void RemoveListeners();
  // Frees every item.
  void Clear();

 private:
  // Unregisters the items from the cursor up to (not including) Index and moves the cursor there.
  void PassTo(std::size_t Index);

  TrpCommunicator* owner_;
  std::vector<std::unique_ptr<TrpDrawVariable, void (*)(TrpDrawVariable*)>> items_;
  std::unordered_map<std::string, std::size_t> indexByKey_;
  std::size_t cursor_ = 0;
};
