// The state of one tree view window (kept in its first extra slot from WM_NCCREATE to
// WM_NCDESTROY) and the geometry its procedure and its painting share.
#pragma once

#include "platform/gdi/icons/image_list.h"
#include "platform/window_classes/common_controls/item_tips.h"
#include "platform/window_classes/common_controls/tree_view_items.h"

struct TreeViewState {
  explicit TreeViewState(HWND w) : window(w) {}

  HWND window;
  TreeViewItems items;
  HIMAGELIST images = nullptr;
  HGDIOBJ font = nullptr;
  int indent = kTreeViewDefaultIndent;
  int fixedItemHeight = 0;   // TVM_SETITEMHEIGHT; 0: from the font and the images
  HTREEITEM caret = nullptr;
  HTREEITEM dropHilite = nullptr;
  HTREEITEM hot = nullptr;   // under the pointer, with TVS_TRACKSELECT
  bool focused = false;

  // A button held on an item, until it is released or the item is dragged.
  HTREEITEM pressed = nullptr;
  bool pressedRight = false;
  TPoint pressPoint{};

  // In-place label editing.
  HWND edit = nullptr;
  HTREEITEM editing = nullptr;
  LONG_PTR editProc = 0;   // the EDIT window's own procedure, called by the tree's subclass

  ItemTips tips;   // the label and info tips of the item under the pointer

  static TreeViewState* Of(HWND w);
  DWORD Style() const;
  // Pixels a row: TVM_SETITEMHEIGHT's, else the font's height plus 3 or the image height plus 1,
  // whichever is more, rounded up to even unless TVS_NONEVENHEIGHT.
  int RowHeight() const;
  // Whole rows the client area shows (at least 1).
  int PageRows() const;
  // Left edge of an item's image (or text, without images) in client coordinates.
  int ItemLeft(HTREEITEM item) const;
  int ImageWidth() const;
  // The rectangle of an item's row, or of its text (with 2 pixels each side) when `textOnly`;
  // false when the item is not shown.
  bool ItemRect(HTREEITEM item, bool textOnly, TRect& rect) const;
  // The item the keyboard is on: the caret, else the first row shown (which Up and Down select
  // first); nil without rows.
  HTREEITEM FocusedItem() const;
  // Whether the item shows an expand button (children, or cChildren not 0).
  bool HasButton(HTREEITEM item) const;
  // Whether the button column is drawn for the item's level.
  bool ButtonsAt(HTREEITEM item) const;
};

// Paints the client area in the classic look.
void PaintTreeView(HDC dc, const TreeViewState& state);
