#include "platform/window_classes/common_controls/tree_view_items.h"

#include <algorithm>

namespace {

const std::vector<std::unique_ptr<TreeViewItem>>::const_iterator FindKid(
    const std::vector<std::unique_ptr<TreeViewItem>>& kids, const TreeViewItem* item) {
  return std::find_if(kids.begin(), kids.end(), [&](const auto& kid) { return kid.get() == item; });
}

}  // namespace

HTREEITEM TreeViewItems::Insert(HTREEITEM parent, HTREEITEM after) {
  if (parent == TVI_ROOT) parent = nullptr;
  if (parent != nullptr && !Holds(parent)) return nullptr;
  auto& kids = KidsOf(parent);
  std::size_t at = kids.size();
  if (after == TVI_FIRST) {
    at = 0;
  } else if (after != TVI_LAST && after != nullptr) {
    if (!Holds(after) || after->parent != parent) return nullptr;
    at = std::size_t(FindKid(kids, after) - kids.begin()) + 1;
  }
  auto item = std::make_unique<TreeViewItem>();
  item->parent = parent;
  HTREEITEM handle = item.get();
  kids.insert(kids.begin() + std::ptrdiff_t(at), std::move(item));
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
  for (HTREEITEM gone : Subtree(item)) live_.erase(gone);
  auto& kids = KidsOf(item->parent);
  kids.erase(FindKid(kids, item));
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
  const auto at = FindKid(kids, item);
  return at + 1 == kids.end() ? nullptr : (at + 1)->get();
}

HTREEITEM TreeViewItems::Previous(HTREEITEM item) const {
  const auto& kids = Siblings(item);
  const auto at = FindKid(kids, item);
  return at == kids.begin() ? nullptr : (at - 1)->get();
}

int TreeViewItems::Depth(HTREEITEM item) const {
  int depth = 0;
  for (HTREEITEM up = item->parent; up != nullptr; up = up->parent) ++depth;
  return depth;
}

bool TreeViewItems::IsAncestor(HTREEITEM ancestor, HTREEITEM item) const {
  for (HTREEITEM up = item; up != nullptr; up = up->parent)
    if (up == ancestor) return true;
  return false;
}

void TreeViewItems::AddRows(const std::vector<std::unique_ptr<TreeViewItem>>& items) const {
  for (const auto& item : items) {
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
  const auto& rows = Rows();
  const auto at = std::find(rows.begin(), rows.end(), item);
  return at == rows.end() ? -1 : int(at - rows.begin());
}

void TreeViewItems::Clamp(int page) {
  top = std::clamp(top, 0, std::max(int(Rows().size()) - std::max(page, 1), 0));
}
