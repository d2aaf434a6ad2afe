// The platform's tree view window class "SysTreeView32": a tree of items, each with a text (code
// page 874), an image and a selected image from the window's image list, a state (selected, cut,
// drop-highlighted, bold, expanded, overlay number), a child count and a pointer-sized value.
//
// Items are inserted under a parent (TVI_ROOT for the top level) after a sibling, first or last;
// HTREEITEM handles stay valid until the item is deleted, and a handle the window does not hold is
// refused (FALSE / nullptr) instead of being followed.  cChildren 1 (or I_CHILDRENCALLBACK,
// answered through TVN_GETDISPINFOA) shows an expand button before the item has children, so a
// parent can insert them when TVN_ITEMEXPANDINGA arrives ("children on demand").
//
// Messages: TVM_INSERTITEMA, TVM_DELETEITEM (TVI_ROOT or nullptr: every item; TVN_DELETEITEMA for
// each, children before their parent), TVM_EXPAND (TVE_COLLAPSE, TVE_EXPAND, TVE_TOGGLE, with
// TVE_COLLAPSERESET the children go too), TVM_GETITEMRECT, TVM_GETCOUNT, TVM_GETINDENT,
// TVM_SETINDENT, TVM_GETIMAGELIST, TVM_SETIMAGELIST (TVSIL_NORMAL), TVM_GETNEXTITEM (TVGN_ROOT,
// NEXT, PREVIOUS, PARENT, CHILD, FIRSTVISIBLE, NEXTVISIBLE, PREVIOUSVISIBLE, DROPHILITE, CARET,
// LASTVISIBLE), TVM_SELECTITEM (TVGN_CARET, TVGN_DROPHILITE, TVGN_FIRSTVISIBLE), TVM_GETITEMA,
// TVM_SETITEMA, TVM_GETITEMSTATE, TVM_EDITLABELA, TVM_GETEDITCONTROL, TVM_ENDEDITLABELNOW,
// TVM_GETVISIBLECOUNT, TVM_HITTEST, TVM_ENSUREVISIBLE, TVM_SETITEMHEIGHT, TVM_GETITEMHEIGHT,
// TVM_SETTOOLTIPS, TVM_GETTOOLTIPS; WM_SETFONT / WM_GETFONT.  WM_SETREDRAW is the window layer's.
//
// Notifications, WM_NOTIFY to the parent: TVN_SELCHANGINGA (non-zero refuses) and
// TVN_SELCHANGEDA around every change of the caret (action TVC_BYMOUSE, TVC_BYKEYBOARD or
// TVC_UNKNOWN); TVN_ITEMEXPANDINGA (non-zero refuses) and TVN_ITEMEXPANDEDA around an expansion or
// collapse by the user, and around the first expansion by TVM_EXPAND (TVIS_EXPANDEDONCE then
// quietens it, as TVE_COLLAPSERESET clears it); TVN_BEGINDRAGA / TVN_BEGINRDRAGA when an item is
// dragged farther than SM_CXDRAG / SM_CYDRAG with the button held (not with TVS_DISABLEDRAGDROP);
// TVN_BEGINLABELEDITA (non-zero refuses) and TVN_ENDLABELEDITA (pszText nullptr when cancelled; a
// non-zero answer keeps the new text); TVN_KEYDOWN (for every key, before the tree acts);
// TVN_GETDISPINFOA for callback children;
// NM_CLICK, NM_DBLCLK (zero: the item toggles), NM_RCLICK (zero: WM_CONTEXTMENU follows),
// NM_SETFOCUS, NM_KILLFOCUS.
//
// The user: a click on a button toggles its item, on an item's image or text selects it; a double
// click toggles.  Keys: Up, Down, Page Up, Page Down, Home, End move the caret over the shown
// rows; Left collapses, or goes to the parent; Right expands, or goes to the first child; numpad
// + and - expand and collapse.  The wheel and WM_VSCROLL scroll by rows; the vertical scroll bar
// (range 0 .. rows - 1, page = whole rows shown, position = top row) shows when the rows do not
// fit.  TVS_TRACKSELECT underlines the item under the pointer (hot tracking).  Label editing
// (TVS_EDITLABELS or TVM_EDITLABELA) puts an EDIT window over the text: Enter ends it, Escape
// cancels it, and losing the focus ends it.  Unless TVS_NOTOOLTIPS, the pointer resting on an
// item's image or text for the tooltip's initial delay shows its tip (item_tips.h): the text
// when the window cuts it, and with TVS_INFOTIP what the parent answers to TVN_GETINFOTIPA, whose
// buffer starts with that text.  TVM_GETTOOLTIPS answers the tooltip window (made on the first
// mouse message); TVM_SETTOOLTIPS puts another in its place and hands the old one over.
//
// Look (classic): the window colour; per row, dotted lines (TVS_HASLINES) joining items to their
// parents, a 9 x 9 button with + or - (TVS_HASBUTTONS; top-level items only with
// TVS_LINESATROOT), the image (its overlay from the state's overlay number, ghosted when cut),
// then the text: highlighted when selected with the focus or drop-highlighted, button face when
// selected without the focus and TVS_SHOWSELALWAYS, with a focus frame around the caret while the
// tree has the focus.  No horizontal scrolling: a text wider than the window is cut.
#pragma once

#include <cstring>
#include <type_traits>

#include "platform/gdi/objects/geometry.h"
#include "platform/user/messages/message_ids.h"
#include "platform/user/windows/user_types.h"
#include "platform/window_classes/common_controls/notification_header.h"

inline constexpr const char* kTreeViewClassName = "SysTreeView32";

struct TreeViewItem;   // the window's own record; handles are never dereferenced by callers
using HTREEITEM = TreeViewItem*;

inline constexpr DWORD TVS_HASBUTTONS = 0x0001, TVS_HASLINES = 0x0002, TVS_LINESATROOT = 0x0004,
                       TVS_EDITLABELS = 0x0008, TVS_DISABLEDRAGDROP = 0x0010, TVS_SHOWSELALWAYS = 0x0020,
                       TVS_RTLREADING = 0x0040, TVS_NOTOOLTIPS = 0x0080, TVS_CHECKBOXES = 0x0100,
                       TVS_TRACKSELECT = 0x0200, TVS_SINGLEEXPAND = 0x0400, TVS_INFOTIP = 0x0800,
                       TVS_FULLROWSELECT = 0x1000, TVS_NOSCROLL = 0x2000, TVS_NONEVENHEIGHT = 0x4000,
                       TVS_NOHSCROLL = 0x8000;

inline constexpr UINT TV_FIRST = 0x1100, TVM_INSERTITEMA = TV_FIRST + 0, TVM_DELETEITEM = TV_FIRST + 1,
                      TVM_EXPAND = TV_FIRST + 2, TVM_GETITEMRECT = TV_FIRST + 4, TVM_GETCOUNT = TV_FIRST + 5,
                      TVM_GETINDENT = TV_FIRST + 6, TVM_SETINDENT = TV_FIRST + 7, TVM_GETIMAGELIST = TV_FIRST + 8,
                      TVM_SETIMAGELIST = TV_FIRST + 9, TVM_GETNEXTITEM = TV_FIRST + 10,
                      TVM_SELECTITEM = TV_FIRST + 11, TVM_GETITEMA = TV_FIRST + 12, TVM_SETITEMA = TV_FIRST + 13,
                      TVM_EDITLABELA = TV_FIRST + 14, TVM_GETEDITCONTROL = TV_FIRST + 15,
                      TVM_GETVISIBLECOUNT = TV_FIRST + 16, TVM_HITTEST = TV_FIRST + 17,
                      TVM_ENSUREVISIBLE = TV_FIRST + 20, TVM_ENDEDITLABELNOW = TV_FIRST + 22,
                      TVM_SETTOOLTIPS = TV_FIRST + 24, TVM_GETTOOLTIPS = TV_FIRST + 25,
                      TVM_SETITEMHEIGHT = TV_FIRST + 27, TVM_GETITEMHEIGHT = TV_FIRST + 28,
                      TVM_GETITEMSTATE = TV_FIRST + 39;

// TVM_GETITEMRECT's lParam points to a rectangle whose first bytes carry the item asked for and
// whose whole is the answer.  The handle goes in and out byte for byte: a handle is no rectangle,
// and reading either through the other's type breaks the aliasing rules the optimiser relies on.
static_assert(sizeof(HTREEITEM) <= sizeof(TRect) && std::is_trivially_copyable_v<TRect>);
inline void PutItemRectItem(TRect& Rect, HTREEITEM Item) {
  std::memcpy(static_cast<void*>(&Rect), &Item, sizeof Item);
}
inline HTREEITEM ItemRectItem(const TRect& Rect) {
  HTREEITEM item = nullptr;
  std::memcpy(&item, static_cast<const void*>(&Rect), sizeof item);
  return item;
}

inline constexpr UINT TVN_FIRST = UINT(-400), TVN_SELCHANGINGA = TVN_FIRST - 1, TVN_SELCHANGEDA = TVN_FIRST - 2,
                      TVN_GETDISPINFOA = TVN_FIRST - 3, TVN_ITEMEXPANDINGA = TVN_FIRST - 5,
                      TVN_ITEMEXPANDEDA = TVN_FIRST - 6, TVN_BEGINDRAGA = TVN_FIRST - 7,
                      TVN_BEGINRDRAGA = TVN_FIRST - 8, TVN_DELETEITEMA = TVN_FIRST - 9,
                      TVN_BEGINLABELEDITA = TVN_FIRST - 10, TVN_ENDLABELEDITA = TVN_FIRST - 11,
                      TVN_KEYDOWN = TVN_FIRST - 12, TVN_GETINFOTIPA = TVN_FIRST - 13;

inline constexpr UINT TVIF_TEXT = 0x0001, TVIF_IMAGE = 0x0002, TVIF_PARAM = 0x0004, TVIF_STATE = 0x0008,
                      TVIF_HANDLE = 0x0010, TVIF_SELECTEDIMAGE = 0x0020, TVIF_CHILDREN = 0x0040;
inline constexpr UINT TVIS_SELECTED = 0x0002, TVIS_CUT = 0x0004, TVIS_DROPHILITED = 0x0008, TVIS_BOLD = 0x0010,
                      TVIS_EXPANDED = 0x0020, TVIS_EXPANDEDONCE = 0x0040, TVIS_OVERLAYMASK = 0x0F00,
                      TVIS_STATEIMAGEMASK = 0xF000;
inline constexpr UINT TVE_COLLAPSE = 0x0001, TVE_EXPAND = 0x0002, TVE_TOGGLE = 0x0003, TVE_COLLAPSERESET = 0x8000;
inline constexpr UINT TVGN_ROOT = 0x0, TVGN_NEXT = 0x1, TVGN_PREVIOUS = 0x2, TVGN_PARENT = 0x3, TVGN_CHILD = 0x4,
                      TVGN_FIRSTVISIBLE = 0x5, TVGN_NEXTVISIBLE = 0x6, TVGN_PREVIOUSVISIBLE = 0x7,
                      TVGN_DROPHILITE = 0x8, TVGN_CARET = 0x9, TVGN_LASTVISIBLE = 0xA;
inline constexpr UINT TVC_UNKNOWN = 0, TVC_BYMOUSE = 1, TVC_BYKEYBOARD = 2;
inline constexpr UINT TVHT_NOWHERE = 0x0001, TVHT_ONITEMICON = 0x0002, TVHT_ONITEMLABEL = 0x0004,
                      TVHT_ONITEMINDENT = 0x0008, TVHT_ONITEMBUTTON = 0x0010, TVHT_ONITEMRIGHT = 0x0020,
                      TVHT_ONITEM = TVHT_ONITEMICON | TVHT_ONITEMLABEL, TVHT_ABOVE = 0x0100,
                      TVHT_BELOW = 0x0200, TVHT_TORIGHT = 0x0400, TVHT_TOLEFT = 0x0800;
inline constexpr WPARAM TVSIL_NORMAL = 0, TVSIL_STATE = 2;
inline constexpr int I_CHILDRENCALLBACK = -1;
inline const HTREEITEM TVI_ROOT = reinterpret_cast<HTREEITEM>(-0x10000);
inline const HTREEITEM TVI_FIRST = reinterpret_cast<HTREEITEM>(-0xFFFF);
inline const HTREEITEM TVI_LAST = reinterpret_cast<HTREEITEM>(-0xFFFE);

inline constexpr int kTreeViewDefaultIndent = 19;   // pixels a level
inline constexpr int kTreeViewButtonSize = 9;       // the expand button's square, pixels

struct TVITEMA {
  UINT mask;
  HTREEITEM hItem;
  UINT state;
  UINT stateMask;
  char* pszText;
  int cchTextMax;
  int iImage;
  int iSelectedImage;
  int cChildren;
  LPARAM lParam;
};

struct TVINSERTSTRUCTA {
  HTREEITEM hParent;
  HTREEITEM hInsertAfter;
  TVITEMA item;
};

struct TVHITTESTINFO {
  TPoint pt;
  UINT flags;
  HTREEITEM hItem;
};

struct NMTREEVIEWA {
  NMHDR hdr;
  UINT action;
  TVITEMA itemOld;
  TVITEMA itemNew;
  TPoint ptDrag;
};

struct NMTVDISPINFOA {
  NMHDR hdr;
  TVITEMA item;
};

struct NMTVKEYDOWN {
  NMHDR hdr;
  WORD wVKey;
  UINT flags;
};

struct NMTVGETINFOTIPA {
  NMHDR hdr;
  char* pszText;
  int cchTextMax;
  HTREEITEM hItem;
  LPARAM lParam;
};

void RegisterTreeViewClass();
LRESULT TreeViewWindowProc(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam);
