/*
 * Keeps one tree's items as nested owning vectors and derives the flat list of shown rows from
 * them on demand. Insert and Remove edit one sibling vector, put the index of the later siblings
 * right and keep the set of live handles in step, so a handle can be judged without reading
 * through it. Both only mark the rows as out of date; the next Rows call rebuilds them and writes
 * each shown item's row number back into it. Code that flips TVIS_EXPANDED has to call RowsChanged
 * itself, since nothing here watches the state bits.
 */
#include "platform/window_classes/common_controls/tree_view_items.h"

#include <algorithm>
#include <cassert>

void TreeViewItems::Renumber(std::vector<std::unique_ptr<TreeViewItem>>& kids, std::size_t from) {
  for (std::size_t i = from; i < kids.size(); ++i) kids[i]->index = int(i);
}

HTREEITEM TreeViewItems::Insert(HTREEITEM parent, HTREEITEM after) {
  if (parent == TVI_ROOT) parent = nullptr;
  if (parent != nullptr && !Holds(parent)) return nullptr;
  auto& kids = KidsOf(parent);
  std::size_t at = kids.size();
  if (after == TVI_FIRST) {
    at = 0;
  } else if (after != TVI_LAST && after != nullptr) {
    // `index` is a place in the parent's own vector, so a sibling from another branch would give a
    // meaningless slot.
    if (!Holds(after) || after->parent != parent) return nullptr;
    at = std::size_t(after->index) + 1;
  }
  auto item = std::make_unique<TreeViewItem>();
  item->parent = parent;
  HTREEITEM handle = item.get();
  kids.insert(kids.begin() + std::ptrdiff_t(at), std::move(item));
  Renumber(kids, at);
  live_.insert(handle);
  rowsValid_ = false;
  return handle;
}

std::vector<HTREEITEM> TreeViewItems::Subtree(HTREEITEM item) const {
  std::vector<HTREEITEM> all;
  for (const auto& kid : item->kids) {
    const std::vector<HTREEITEM> below = Subtree(kid.get());
    all.insert(all.end(), below.begin(), below.end());
  }
  all.push_back(item);
  return all;
}

void TreeViewItems::Remove(HTREEITEM item) {
  // The handles leave the live set while the items still exist; the erase below destroys the whole
  // branch with its owner.
  for (HTREEITEM gone : Subtree(item)) live_.erase(gone);
  auto& kids = KidsOf(item->parent);
  const auto at = std::size_t(item->index);
  assert(kids[at].get() == item);
  kids.erase(kids.begin() + std::ptrdiff_t(at));
  Renumber(kids, at);
  rowsValid_ = false;
}

void TreeViewItems::RemoveAll() {
  top_.clear();
  live_.clear();
  top = 0;
  rowsValid_ = false;
}

const std::vector<std::unique_ptr<TreeViewItem>>& TreeViewItems::Siblings(HTREEITEM item) const {
  return item->parent != nullptr ? item->parent->kids : top_;
}

HTREEITEM TreeViewItems::Next(HTREEITEM item) const {
  const auto& kids = Siblings(item);
  const auto at = std::size_t(item->index) + 1;
  return at < kids.size() ? kids[at].get() : nullptr;
}

HTREEITEM TreeViewItems::Previous(HTREEITEM item) const {
  return item->index > 0 ? Siblings(item)[std::size_t(item->index - 1)].get() : nullptr;
}

int TreeViewItems::Depth(HTREEITEM item) const {
  int depth = 0;
  for (HTREEITEM up = item->parent; up != nullptr; up = up->parent) ++depth;
  return depth;
}

bool TreeViewItems::IsAncestor(HTREEITEM ancestor, HTREEITEM item) const {
  // Starts at the item itself, so an item counts as its own ancestor; deletion relies on that.
  for (HTREEITEM up = item; up != nullptr; up = up->parent)
    if (up == ancestor) return true;
  return false;
}

void TreeViewItems::AddRows(const std::vector<std::unique_ptr<TreeViewItem>>& items) const {
  for (const auto& item : items) {
    item->row = int(rows_.size());
    rows_.push_back(item.get());
    if ((item->state & TVIS_EXPANDED) != 0) AddRows(item->kids);
  }
}

const std::vector<HTREEITEM>& TreeViewItems::Rows() const {
  if (!rowsValid_) {
    rows_.clear();
    AddRows(top_);
    rowsValid_ = true;
  }
  return rows_;
}

int TreeViewItems::RowOf(HTREEITEM item) const {
  if (!Holds(item)) return -1;
  const auto& rows = Rows();
  const int row = item->row;
  // An item under a collapsed ancestor keeps its number from an earlier build, so the slot must
  // still hold this very item.
  return row >= 0 && std::size_t(row) < rows.size() && rows[std::size_t(row)] == item ? row : -1;
}

void TreeViewItems::Clamp(int page) {
  // With 30 rows and a page of 8 the largest top row is 22; fewer rows than a page give 0.
  top = std::clamp(top, 0, std::max(int(Rows().size()) - std::max(page, 1), 0));
}
