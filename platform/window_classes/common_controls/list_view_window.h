// The platform's list view window class "SysListView32", in owner-data mode (LVS_OWNERDATA): the
// window holds a count of items and their selection, focus and drop-highlight states; every text,
// image and the cut and overlay states are asked of the parent, per item and column, through
// LVN_GETDISPINFOA each time they are drawn or read.  The window is owner-data whether or not the
// style says so (nothing here keeps items of its own).
//
// Views (LVS_TYPEMASK): icon (cells of kListViewIconSpacing pixels, large images, text below, left
// to right then down), small icon (cells of the list column width, small images, left to right
// then down), list (columns of the list column width, top to bottom then right) and report (one
// row per item, the columns side by side, a "SysHeader32" child above them; the header is made
// when the window first shows the report view, announced to the list view by WM_PARENTNOTIFY, and
// hidden by LVS_NOCOLUMNHEADER).  The arrangement is always automatic: LVS_AUTOARRANGE is kept
// and LVM_ARRANGE has nothing to do.
//
// Messages: LVM_GETITEMCOUNT, LVM_SETITEMCOUNT (selection, focus and drop highlight past the new
// count go), LVM_GETIMAGELIST / LVM_SETIMAGELIST (LVSIL_NORMAL, LVSIL_SMALL), LVM_GETNEXTITEM
// (LVNI_ALL, LVNI_SELECTED, LVNI_FOCUSED, LVNI_DROPHILITED, after a start index or -1),
// LVM_GETITEMSTATE, LVM_SETITEMSTATE (item -1: every item; LVIS_SELECTED, LVIS_FOCUSED,
// LVIS_DROPHILITED), LVM_GETSELECTEDCOUNT, LVM_GETITEMA / LVM_GETITEMTEXTA (asked of the parent),
// LVM_GETITEMRECT (LVIR_BOUNDS, LVIR_ICON, LVIR_LABEL), LVM_HITTEST, LVM_ENSUREVISIBLE,
// LVM_REDRAWITEMS, LVM_UPDATE, LVM_GETTOPINDEX, LVM_GETCOUNTPERPAGE, LVM_SCROLL (pixels; report
// rows and list columns move by whole steps), LVM_INSERTCOLUMNA, LVM_DELETECOLUMN, LVM_GETCOLUMNA,
// LVM_SETCOLUMNA, LVM_GETCOLUMNWIDTH, LVM_SETCOLUMNWIDTH (in the list and small-icon views: the
// list column width), LVM_GETHEADER, LVM_EDITLABELA, LVM_GETEDITCONTROL, LVM_CANCELEDITLABEL,
// LVM_ARRANGE, LVM_GETSTRINGWIDTHA, LVM_GETTOOLTIPS / LVM_SETTOOLTIPS; WM_SETFONT / WM_GETFONT.
//
// Notifications, WM_NOTIFY to the parent: LVN_GETDISPINFOA; LVN_ITEMCHANGED for each item whose
// selection, focus or drop highlight changed (iItem -1 when every item was deselected at once);
// LVN_BEGINDRAG / LVN_BEGINRDRAG when an item is dragged farther than SM_CXDRAG / SM_CYDRAG with
// the button held; LVN_BEGINLABELEDITA (non-zero refuses) and LVN_ENDLABELEDITA (pszText nullptr
// when cancelled); LVN_KEYDOWN (every key, before the list acts); LVN_COLUMNCLICK (a header item
// clicked); NM_CLICK, NM_DBLCLK, NM_RCLICK (zero: WM_CONTEXTMENU follows), NM_RETURN,
// NM_SETFOCUS, NM_KILLFOCUS; LVN_GETINFOTIPA when the pointer has rested on an item for the
// tooltip's initial delay (item_tips.h): the parent's text shows as the item's tip, none when it
// leaves the buffer empty.
//
// The user: a click selects the item under the pointer alone and focuses it (with LVS_SINGLESEL
// off, Ctrl toggles it and Shift selects the range from the last clicked item); a click on no
// item deselects all.  A right click selects an unselected item first.  Keys move the focus
// (arrows by the view's steps, Home, End, Page Up, Page Down) and select the item reached.  The
// wheel and the standard scroll bars scroll.  Label editing (LVM_EDITLABELA) puts an EDIT window
// over the label: Enter ends it, Escape cancels it, and losing the focus ends it.
//
// Look (classic): the window colour; each item's image (its overlay from the state's overlay
// number, ghosted when cut) and its text, highlighted while selected (button face without the
// focus unless LVS_SHOWSELALWAYS is off: then nothing) and when drop-highlighted, with a focus
// frame around the focused item while the list has the focus.
#pragma once

#include "platform/gdi/objects/geometry.h"
#include "platform/user/messages/message_ids.h"
#include "platform/user/windows/user_types.h"
#include "platform/window_classes/common_controls/notification_header.h"

inline constexpr const char* kListViewClassName = "SysListView32";

inline constexpr DWORD LVS_ICON = 0x0000, LVS_REPORT = 0x0001, LVS_SMALLICON = 0x0002, LVS_LIST = 0x0003,
                       LVS_TYPEMASK = 0x0003, LVS_SINGLESEL = 0x0004, LVS_SHOWSELALWAYS = 0x0008,
                       LVS_SORTASCENDING = 0x0010, LVS_SORTDESCENDING = 0x0020, LVS_SHAREIMAGELISTS = 0x0040,
                       LVS_NOLABELWRAP = 0x0080, LVS_AUTOARRANGE = 0x0100, LVS_EDITLABELS = 0x0200,
                       LVS_OWNERDATA = 0x1000, LVS_NOSCROLL = 0x2000, LVS_NOCOLUMNHEADER = 0x4000,
                       LVS_NOSORTHEADER = 0x8000;

inline constexpr UINT LVM_FIRST = 0x1000, LVM_GETIMAGELIST = LVM_FIRST + 2, LVM_SETIMAGELIST = LVM_FIRST + 3,
                      LVM_GETITEMCOUNT = LVM_FIRST + 4, LVM_GETITEMA = LVM_FIRST + 5,
                      LVM_GETNEXTITEM = LVM_FIRST + 12, LVM_GETITEMRECT = LVM_FIRST + 14,
                      LVM_GETSTRINGWIDTHA = LVM_FIRST + 17, LVM_HITTEST = LVM_FIRST + 18,
                      LVM_ENSUREVISIBLE = LVM_FIRST + 19, LVM_SCROLL = LVM_FIRST + 20,
                      LVM_REDRAWITEMS = LVM_FIRST + 21, LVM_ARRANGE = LVM_FIRST + 22,
                      LVM_EDITLABELA = LVM_FIRST + 23, LVM_GETEDITCONTROL = LVM_FIRST + 24,
                      LVM_GETCOLUMNA = LVM_FIRST + 25, LVM_SETCOLUMNA = LVM_FIRST + 26,
                      LVM_INSERTCOLUMNA = LVM_FIRST + 27, LVM_DELETECOLUMN = LVM_FIRST + 28,
                      LVM_GETCOLUMNWIDTH = LVM_FIRST + 29, LVM_SETCOLUMNWIDTH = LVM_FIRST + 30,
                      LVM_GETHEADER = LVM_FIRST + 31, LVM_GETTOPINDEX = LVM_FIRST + 39,
                      LVM_GETCOUNTPERPAGE = LVM_FIRST + 40, LVM_UPDATE = LVM_FIRST + 42,
                      LVM_SETITEMSTATE = LVM_FIRST + 43, LVM_GETITEMSTATE = LVM_FIRST + 44,
                      LVM_GETITEMTEXTA = LVM_FIRST + 45, LVM_SETITEMCOUNT = LVM_FIRST + 47,
                      LVM_GETSELECTEDCOUNT = LVM_FIRST + 50, LVM_SETTOOLTIPS = LVM_FIRST + 74,
                      LVM_GETTOOLTIPS = LVM_FIRST + 78, LVM_CANCELEDITLABEL = LVM_FIRST + 179;

inline constexpr UINT LVN_FIRST = UINT(-100), LVN_ITEMCHANGING = LVN_FIRST - 0, LVN_ITEMCHANGED = LVN_FIRST - 1,
                      LVN_COLUMNCLICK = LVN_FIRST - 8, LVN_BEGINDRAG = LVN_FIRST - 9, LVN_BEGINRDRAG = LVN_FIRST - 11,
                      LVN_GETDISPINFOA = LVN_FIRST - 50, LVN_BEGINLABELEDITA = LVN_FIRST - 5,
                      LVN_ENDLABELEDITA = LVN_FIRST - 6, LVN_KEYDOWN = LVN_FIRST - 55,
                      LVN_GETINFOTIPA = LVN_FIRST - 57;

inline constexpr UINT LVIF_TEXT = 0x0001, LVIF_IMAGE = 0x0002, LVIF_PARAM = 0x0004, LVIF_STATE = 0x0008;
inline constexpr UINT LVIS_FOCUSED = 0x0001, LVIS_SELECTED = 0x0002, LVIS_CUT = 0x0004, LVIS_DROPHILITED = 0x0008,
                      LVIS_OVERLAYMASK = 0x0F00, LVIS_STATEIMAGEMASK = 0xF000;
inline constexpr UINT LVNI_ALL = 0x0000, LVNI_FOCUSED = 0x0001, LVNI_SELECTED = 0x0002, LVNI_DROPHILITED = 0x0008;
inline constexpr int LVIR_BOUNDS = 0, LVIR_ICON = 1, LVIR_LABEL = 2;
inline constexpr UINT LVHT_NOWHERE = 0x0001, LVHT_ONITEMICON = 0x0002, LVHT_ONITEMLABEL = 0x0004,
                      LVHT_ONITEM = LVHT_ONITEMICON | LVHT_ONITEMLABEL, LVHT_ABOVE = 0x0008, LVHT_BELOW = 0x0010,
                      LVHT_TORIGHT = 0x0020, LVHT_TOLEFT = 0x0040;
inline constexpr WPARAM LVSIL_NORMAL = 0, LVSIL_SMALL = 1;
inline constexpr UINT LVCF_FMT = 0x0001, LVCF_WIDTH = 0x0002, LVCF_TEXT = 0x0004, LVCF_SUBITEM = 0x0008,
                      LVCF_IMAGE = 0x0010;
inline constexpr int LVCFMT_LEFT = 0x0000, LVCFMT_RIGHT = 0x0001, LVCFMT_CENTER = 0x0002,
                     LVCFMT_JUSTIFYMASK = 0x0003, LVCFMT_IMAGE = 0x0800;
inline constexpr UINT LVKF_ALT = 0x0001, LVKF_CONTROL = 0x0002, LVKF_SHIFT = 0x0004;

inline constexpr int kListViewIconSpacing = 75;      // icon view cell width, pixels
inline constexpr int kListViewListColumnWidth = 120;  // list and small-icon cell width until set
inline constexpr int kListViewEditMinWidth = 48;      // the label editor's least width, pixels

struct LVITEMA {
  UINT mask;
  int iItem;
  int iSubItem;
  UINT state;
  UINT stateMask;
  char* pszText;
  int cchTextMax;
  int iImage;
  LPARAM lParam;
  int iIndent;
};

struct LVCOLUMNA {
  UINT mask;
  int fmt;
  int cx;
  char* pszText;
  int cchTextMax;
  int iSubItem;
  int iImage;
  int iOrder;
};

struct LVHITTESTINFO {
  TPoint pt;
  UINT flags;
  int iItem;
  int iSubItem;
};

struct NMLISTVIEW {
  NMHDR hdr;
  int iItem;
  int iSubItem;
  UINT uNewState;
  UINT uOldState;
  UINT uChanged;
  TPoint ptAction;
  LPARAM lParam;
};

struct NMLVDISPINFOA {
  NMHDR hdr;
  LVITEMA item;
};

struct NMLVKEYDOWN {
  NMHDR hdr;
  WORD wVKey;
  UINT flags;
};

struct NMLVGETINFOTIPA {
  NMHDR hdr;
  DWORD dwFlags;
  char* pszText;
  int cchTextMax;
  int iItem;
  int iSubItem;
  LPARAM lParam;
};

void RegisterListViewClass();
LRESULT ListViewWindowProc(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam);
