// The items of one tree view window and the rows they show as: the tree itself (parents, children
// in order), the handles it holds, and the shown rows (every item whose ancestors are all
// expanded, in tree order) with the top row.  No window calls here: the window procedure
// (tree_view_window.cpp) sends the notifications and repaints.
#pragma once

#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/window_classes/common_controls/tree_view_window.h"

struct TreeViewItem {
  std::string text;   // code page 874
  int image = 0;
  int selectedImage = 0;
  int children = 0;   // cChildren: 0, 1 or I_CHILDRENCALLBACK
  UINT state = 0;     // TVIS_ bits
  LPARAM lParam = 0;
  TreeViewItem* parent = nullptr;                    // nullptr for a top-level item
  std::vector<std::unique_ptr<TreeViewItem>> kids;   // in order
  int index = 0;          // the place among its siblings, kept as they come and go
  mutable int row = -1;   // the row it had when the rows were last made (stale unless rows[row] is it)
};

class TreeViewItems {
 public:
  // Whether the handle names an item of this tree.
  bool Holds(HTREEITEM item) const { return item != nullptr && live_.count(item) != 0; }
  int Count() const { return int(live_.size()); }

  // A new item under `parent` (nullptr or TVI_ROOT: the top level) after `after` (TVI_FIRST,
  // TVI_LAST, or a child of `parent`); nullptr for a parent or sibling this tree lacks.
  HTREEITEM Insert(HTREEITEM parent, HTREEITEM after);
  // Every item from `item` down, children first, in the order they are to be announced.
  std::vector<HTREEITEM> Subtree(HTREEITEM item) const;
  // Removes `item` and everything below it (the handles die).
  void Remove(HTREEITEM item);
  void RemoveAll();

  const std::vector<std::unique_ptr<TreeViewItem>>& Siblings(HTREEITEM item) const;
  const std::vector<std::unique_ptr<TreeViewItem>>& TopLevel() const { return top_; }
  HTREEITEM Next(HTREEITEM item) const;
  HTREEITEM Previous(HTREEITEM item) const;
  int Depth(HTREEITEM item) const;
  bool IsAncestor(HTREEITEM ancestor, HTREEITEM item) const;

  // The shown rows, rebuilt after any change of the tree or of an expanded state.  Siblings,
  // counts and rows are kept or looked up without searching, so that a tree of 100,000 items
  // answers as fast as one of 100.
  const std::vector<HTREEITEM>& Rows() const;
  void RowsChanged() { rowsValid_ = false; }
  int RowOf(HTREEITEM item) const;   // -1 when not shown; no search once the rows are made

  // The top row, kept within 0 .. max(rows - page, 0) by Clamp.
  int top = 0;
  void Clamp(int page);

 private:
  std::vector<std::unique_ptr<TreeViewItem>>& KidsOf(HTREEITEM parent) { return parent ? parent->kids : top_; }
  // Gives the siblings from `from` on their places again (after an insertion or a removal there).
  static void Renumber(std::vector<std::unique_ptr<TreeViewItem>>& kids, std::size_t from);
  void AddRows(const std::vector<std::unique_ptr<TreeViewItem>>& items) const;

  std::vector<std::unique_ptr<TreeViewItem>> top_;
  std::unordered_set<const TreeViewItem*> live_;
  mutable std::vector<HTREEITEM> rows_;
  mutable bool rowsValid_ = false;
};
