// The owner-data list view window class alone, driven by messages, clicks and keys: texts, images
// and states asked of the parent, the states the window keeps within its count, selection by
// clicks and keys (multi and single), the report header and its clicks, scrolling in the report
// and list views, drags, right clicks, label editing over an EDIT, and the info tip of the item
// the pointer rests on.
#include <string>
#include <vector>

#include "platform/shims/libraries/tooltip_window.h"
#include "platform/user/messages/def_window_proc.h"
#include "platform/user/painting/painting.h"
#include "platform/user/input/focus.h"
#include "platform/user/input/input_events.h"
#include "platform/user/non_client/scroll_bar.h"
#include "platform/user/messages/send_message.h"
#include "platform/user/system/system_metrics.h"
#include "platform/user/input/virtual_keys.h"
#include "platform/user/windows/window_class.h"
#include "platform/user/windows/window_data.h"
#include "platform/user/input/window_input.h"
#include "platform/user/windows/window_pos.h"
#include "platform/user/windows/window_styles.h"
#include "platform/user/windows/window_tree.h"
#include "platform/window_classes/common_controls/header_window.h"
#include "platform/window_classes/common_controls/list_view_window.h"
#include "window_class_fixture.h"

namespace wctest {
namespace {

// What the parent hears, as "code item" lines ("changed 3 sel", "dblclk", ...).
std::vector<std::string> listHeard;
// Counts display requests apart from listHeard, so painting does not disturb the tests that
// compare listHeard exactly.
int listDisplayAsks = 0;

// Plays the owner of the data: it computes each text, image and state from the item's number and
// stores nothing. WM_CONTEXTMENU is recorded and still goes on to DefWindowProcA. Handled
// notifications return 0, which for LVN_BEGINLABELEDITA lets the editing start.
LRESULT ListParent(HWND w, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CONTEXTMENU) listHeard.push_back("contextmenu");
  if (message != WM_NOTIFY) return DefWindowProcA(w, message, wParam, lParam);
  const auto* header = reinterpret_cast<const NMHDR*>(lParam);
  // Both pointers view the same lParam, since a notification's structure begins with its NMHDR.
  // This view holds for the item and column codes; the display, label and info tip cases cast to
  // their own structures.
  const auto* list = reinterpret_cast<const NMLISTVIEW*>(lParam);
  switch (header->code) {
    case LVN_GETDISPINFOA: {
      // Item i: "item i" (sub item s: "i.s"), image i % 4, every third cut with overlay 2.
      auto& item = reinterpret_cast<NMLVDISPINFOA*>(lParam)->item;
      ++listDisplayAsks;
      const std::string text =
          item.iSubItem == 0 ? "item " + std::to_string(item.iItem) : std::to_string(item.iItem) + "." + std::to_string(item.iSubItem);
      // The mask says which fields the list wants; pszText is a buffer to write to only when
      // LVIF_TEXT is set. snprintf cuts the text to cchTextMax and ends it with a null.
      if ((item.mask & LVIF_TEXT) != 0) snprintf(item.pszText, size_t(item.cchTextMax), "%s", text.c_str());
      if ((item.mask & LVIF_IMAGE) != 0) item.iImage = item.iItem % 4;
      // The overlay's index sits in bits 8 to 11 of the state, hence the shift. Item 42 divides by
      // 3, so it is cut with overlay 2; item 7 gets state 0.
      if ((item.mask & LVIF_STATE) != 0) item.state = item.iItem % 3 == 0 ? LVIS_CUT | (2u << 8) : 0;
      return 0;
    }
    case LVN_ITEMCHANGED:
      // Records the states the item has after the change: an item that loses its selection but
      // keeps the focus reads "changed 5 focus", and one left with neither reads "changed 5".
      listHeard.push_back("changed " + std::to_string(list->iItem) +
                          ((list->uNewState & LVIS_SELECTED) != 0 ? " sel" : "") +
                          ((list->uNewState & LVIS_FOCUSED) != 0 ? " focus" : ""));
      return 0;
    case LVN_BEGINDRAG: listHeard.push_back("begindrag " + std::to_string(list->iItem)); return 0;
    case LVN_COLUMNCLICK: listHeard.push_back("columnclick " + std::to_string(list->iSubItem)); return 0;
    case LVN_BEGINLABELEDITA: listHeard.push_back("beginedit"); return 0;
    case LVN_ENDLABELEDITA: {
      const auto* info = reinterpret_cast<const NMLVDISPINFOA*>(lParam);
      // A null pszText is how the list reports a cancelled edit. The new text is recorded but not
      // kept, so later display requests still answer "item i".
      listHeard.push_back(std::string("endedit ") + (info->item.pszText ? info->item.pszText : "(cancelled)"));
      return 0;
    }
    case NM_DBLCLK: listHeard.push_back("dblclk"); return 0;
    case NM_RETURN: listHeard.push_back("return"); return 0;
    case NM_RCLICK: listHeard.push_back("rclick"); return 0;
    case LVN_GETINFOTIPA: {
      // Items below 5 have the tip "tip i"; the others none.
      auto* tip = reinterpret_cast<NMLVGETINFOTIPA*>(lParam);
      listHeard.push_back("infotip " + std::to_string(tip->iItem));
      if (tip->iItem < 5) snprintf(tip->pszText, size_t(tip->cchTextMax), "tip %d", tip->iItem);
      return 0;
    }
  }
  return 0;
}

// Each test gets a fresh parent from the constructor and creates its list with Make. Send and the
// helpers built on it work on list_, so Make has to come first; a test wanting a second list
// destroys the first and calls Make again.
class ListViewWindowTest : public WindowClassTest {
 protected:
  ListViewWindowTest() {
    // The records are globals that outlive a test's fixture, so each test starts by emptying them.
    listHeard.clear();
    listDisplayAsks = 0;
    RegisterListViewClass();
    user::EnsureClassRegistered(user::ClassRecord("ListViewTestParent", &ListParent));
    parent_ = CreateWindowExA(0, "ListViewTestParent", "", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr,
                              nullptr, nullptr);
  }
  // With LVS_OWNERDATA the list is given a count instead of items. The 300 by 200 size matters to
  // the tests: they click at fixed points in it and divide its width into list columns.
  HWND Make(DWORD style, int count) {
    list_ = CreateWindowExA(0, kListViewClassName, "", WS_CHILD | WS_VISIBLE | LVS_OWNERDATA | style, 0, 0, 300, 200,
                            parent_, nullptr, nullptr, nullptr);
    Send(LVM_SETITEMCOUNT, WPARAM(count));
    return list_;
  }
  LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) { return SendMessageA(list_, message, wParam, lParam); }
  void AddColumns(int count) {
    for (int i = 0; i < count; ++i) {
      std::string text = "Col" + std::to_string(i);
      // Column 1 is right aligned so that the header test can tell that the format was carried
      // over. The text is a local string, which is enough because SendMessageA returns before it
      // goes out of scope.
      LVCOLUMNA column{LVCF_TEXT | LVCF_WIDTH | LVCF_FMT, i == 1 ? LVCFMT_RIGHT : LVCFMT_LEFT, 80, text.data(), 0, 0, 0, 0};
      Send(LVM_INSERTCOLUMNA, WPARAM(i), LPARAM(&column));
    }
  }
  std::vector<int> Selected() {
    std::vector<int> items;
    // LVM_GETNEXTITEM searches after the item given, so -1 starts at item 0, and its result of -1
    // ends the loop. The items come out in ascending order.
    for (int i = int(Send(LVM_GETNEXTITEM, WPARAM(-1), LVNI_SELECTED)); i >= 0;
         i = int(Send(LVM_GETNEXTITEM, WPARAM(i), LVNI_SELECTED)))
      items.push_back(i);
    return items;
  }
  TPoint Middle(int item, int code = LVIR_LABEL) {
    // LVM_GETITEMRECT reads the wanted part of the item from the rectangle's left field, then
    // overwrites the whole rectangle with client coordinates.
    TRect rect{code, 0, 0, 0};
    EXPECT_TRUE(Send(LVM_GETITEMRECT, WPARAM(item), LPARAM(&rect)));
    return TPoint{(rect.Left + rect.Right) / 2, (rect.Top + rect.Bottom) / 2};
  }
  void ClickItem(int item, std::initializer_list<int> modifiers = {}) {
    clock_.Advance(1000);   // never a double click with the click before
    const TPoint p = Middle(item);
    for (int key : modifiers) user::InjectKey(key, true);
    // The modifiers must be down before the click is handled, and are released after it so that
    // they do not leak into the next key or click.
    Settle();
    user::Click(list_, p.X, p.Y);
    for (int key : modifiers) user::InjectKey(key, false);
    Settle();
  }

  HWND parent_ = nullptr, list_ = nullptr;
};

TEST_F(ListViewWindowTest, TheParentAnswersEveryTextAndTheWindowKeepsStatesWithinItsCount) {
  Make(LVS_REPORT, 100);
  AddColumns(3);
  char text[32] = {};
  // The state mask asks for bits from two sources: cut and overlay belong to the parent, selection
  // to the window itself. The answer has to merge them.
  LVITEMA item{LVIF_TEXT | LVIF_IMAGE | LVIF_STATE, 42, 0, 0, LVIS_CUT | LVIS_OVERLAYMASK | LVIS_SELECTED, text, 32, 0, 0, 0};
  ASSERT_TRUE(Send(LVM_GETITEMA, 0, LPARAM(&item)));
  EXPECT_EQ(std::string(text), "item 42");
  EXPECT_EQ(item.iImage, 2);
  EXPECT_EQ(item.state, LVIS_CUT | (2u << 8)) << "cut and overlay from the parent, not selected";
  item.iSubItem = 2;
  // The item comes from wParam, so the 42 still in the structure does not count; the sub item does
  // come from the structure. The result is the text's length, 3 for "7.2".
  EXPECT_EQ(Send(LVM_GETITEMTEXTA, 7, LPARAM(&item)), 3);
  EXPECT_EQ(std::string(text), "7.2");
  item.iItem = 100;
  EXPECT_FALSE(Send(LVM_GETITEMA, 0, LPARAM(&item))) << "past the count";

  const struct {
    int item;
    UINT state;
  } sets[] = {{5, LVIS_SELECTED | LVIS_FOCUSED}, {90, LVIS_SELECTED}, {70, LVIS_DROPHILITED}};
  for (const auto& s : sets) {
    LVITEMA state{};
    // Using the same bits as value and mask turns those states on and leaves the item's others
    // alone.
    state.state = state.stateMask = s.state;
    Send(LVM_SETITEMSTATE, WPARAM(s.item), LPARAM(&state));
  }
  EXPECT_EQ(Selected(), (std::vector<int>{5, 90}));
  EXPECT_EQ(Send(LVM_GETNEXTITEM, WPARAM(-1), LVNI_FOCUSED), 5);
  EXPECT_EQ(Send(LVM_GETNEXTITEM, WPARAM(-1), LVNI_DROPHILITED), 70);
  EXPECT_EQ(Send(LVM_GETSELECTEDCOUNT), 2);
  // With 60 items the last is 59, so the selection of 90 and the drop highlight of 70 go while
  // item 5 keeps its states.
  Send(LVM_SETITEMCOUNT, 60);
  EXPECT_EQ(Selected(), (std::vector<int>{5})) << "states past the new count go";
  EXPECT_EQ(Send(LVM_GETNEXTITEM, WPARAM(-1), LVNI_DROPHILITED), -1);
  LVITEMA none{};
  none.stateMask = LVIS_SELECTED;
  listHeard.clear();
  // Item -1 means all items. The mask names selection alone, so item 5 loses that and keeps the
  // focus, and it is the one item reported because no other was selected.
  Send(LVM_SETITEMSTATE, WPARAM(-1), LPARAM(&none));
  EXPECT_TRUE(Selected().empty());
  EXPECT_EQ(listHeard, (std::vector<std::string>{"changed 5 focus"}));

  // Painting asks only for the rows shown (and their columns), not for all of them.
  listDisplayAsks = 0;
  UpdateWindow(list_);
  InvalidateRect(list_, nullptr, TRUE);
  UpdateWindow(list_);
  EXPECT_GT(listDisplayAsks, 0);
  // With 3 columns and up to two paints, the bound of 120 leaves room for 20 rows a paint. Asking
  // for all 60 items would take 180 cells in a single paint.
  EXPECT_LT(listDisplayAsks, 3 * 2 * 20);
}

TEST_F(ListViewWindowTest, ClicksAndKeysSelectWithCtrlAndShiftOnlyInMultiSelect) {
  Make(LVS_REPORT, 20);
  AddColumns(1);
  ClickItem(2);
  EXPECT_EQ(Selected(), (std::vector<int>{2}));
  EXPECT_EQ(Send(LVM_GETNEXTITEM, WPARAM(-1), LVNI_FOCUSED), 2);
  ClickItem(4, {VK_CONTROL});
  EXPECT_EQ(Selected(), (std::vector<int>{2, 4}));
  // Ctrl+click on 4 also moved the anchor there, so Shift selects 4 to 6 and drops item 2, which
  // lies outside the range.
  ClickItem(6, {VK_SHIFT});
  EXPECT_EQ(Selected(), (std::vector<int>{4, 5, 6})) << "from the last clicked item";
  PressKey(VK_DOWN);
  EXPECT_EQ(Selected(), (std::vector<int>{7}));
  PressKey(VK_HOME);
  EXPECT_EQ(Selected(), (std::vector<int>{0}));
  listHeard.clear();
  PressKey(VK_RETURN);
  EXPECT_EQ(listHeard, (std::vector<std::string>{"return"}));
  clock_.Advance(1000);
  // The single column is 80 wide, so x 250 lies to the right of every row's cells, whatever row is
  // at that height.
  const TPoint empty{250, 190};
  user::Click(list_, empty.X, empty.Y);
  Settle();
  EXPECT_TRUE(Selected().empty()) << "a click on no item deselects";

  const TPoint p = Middle(3);
  listHeard.clear();
  clock_.Advance(1000);
  user::DoubleClick(list_, p.X, p.Y);
  Settle();
  EXPECT_EQ(listHeard.back(), "dblclk");

  listHeard.clear();
  clock_.Advance(1000);
  user::MoveMouseTo(list_, p.X, p.Y);
  user::InjectMouseButton(user::MouseButton::Left, true);
  Settle();
  // Moving 20 pixels both ways with the button held goes past the small distance that separates a
  // drag from a click. The drag is reported for item 3, where the button went down.
  user::MoveMouseTo(list_, p.X + 20, p.Y + 20);
  Settle();
  user::InjectMouseButton(user::MouseButton::Left, false);
  Settle();
  EXPECT_EQ(listHeard.back(), "begindrag 3");

  listHeard.clear();
  clock_.Advance(1000);
  const TPoint other = Middle(8);
  user::Click(list_, other.X, other.Y, user::MouseButton::Right);
  Settle();
  EXPECT_EQ(Selected(), (std::vector<int>{8})) << "a right click selects the item first";
  EXPECT_EQ(listHeard.back(), "contextmenu");
  EXPECT_EQ(listHeard[listHeard.size() - 2], "rclick");

  DestroyWindow(list_);
  Make(LVS_LIST | LVS_SINGLESEL, 20);
  ClickItem(1);
  ClickItem(3, {VK_CONTROL});
  EXPECT_EQ(Selected(), (std::vector<int>{3})) << "one selection at a time";
  // In the list view a page covers all the columns that fit, so dividing by their number, at least
  // one, gives the rows in a column. That is also how far apart neighbours in a row are numbered.
  const int perColumn = int(Send(LVM_GETCOUNTPERPAGE)) / std::max(300 / kListViewListColumnWidth, 1);
  PressKey(VK_RIGHT);
  EXPECT_EQ(Selected(), (std::vector<int>{3 + perColumn})) << "Right moves one list column";
}

TEST_F(ListViewWindowTest, TheReportHeaderHoldsTheColumnsAndItsClicksReachTheParent) {
  Make(LVS_ICON, 5);
  EXPECT_EQ(Send(LVM_GETHEADER), 0) << "no header before the report view";
  // LVS_ICON is zero, so adding LVS_REPORT is enough to change the view. The header is expected as
  // soon as the style changes, before there are any columns.
  SetWindowLongPtrA(list_, GWL_STYLE, GetWindowLongPtrA(list_, GWL_STYLE) | LVS_REPORT);
  const HWND header = HWND(Send(LVM_GETHEADER));
  ASSERT_NE(header, nullptr);
  char className[32] = {};
  GetClassNameA(header, className, sizeof className);
  EXPECT_EQ(std::string(className), kHeaderClassName);
  AddColumns(3);
  EXPECT_EQ(SendMessageA(header, HDM_GETITEMCOUNT, 0, 0), 3);
  char text[16] = {};
  HDITEMA item{HDI_TEXT | HDI_FORMAT | HDI_WIDTH, 0, text, nullptr, 16, 0, 0, 0, 0};
  SendMessageA(header, HDM_GETITEMA, 1, LPARAM(&item));
  EXPECT_EQ(std::string(text), "Col1");
  EXPECT_EQ(item.fmt & HDF_JUSTIFYMASK, HDF_RIGHT);
  EXPECT_EQ(item.cxy, 80);
  EXPECT_TRUE(IsWindowVisible(header));

  TRect second{};
  SendMessageA(header, HDM_GETITEMRECT, 1, LPARAM(&second));
  listHeard.clear();
  // The rectangle is in the header's own coordinates, so the click goes to the header. Its
  // notification goes to the list, its parent, which has to tell ListParent in turn as a column
  // click.
  user::Click(header, (second.Left + second.Right) / 2, (second.Top + second.Bottom) / 2);
  Settle();
  EXPECT_EQ(listHeard, (std::vector<std::string>{"columnclick 1"}));

  Send(LVM_SETCOLUMNWIDTH, 0, MAKELPARAM(120, 0));
  EXPECT_EQ(Send(LVM_GETCOLUMNWIDTH, 0), 120);
  SendMessageA(header, HDM_GETITEMA, 0, LPARAM(&item));
  EXPECT_EQ(item.cxy, 120) << "the header follows the list's columns";
  Send(LVM_DELETECOLUMN, 0);
  EXPECT_EQ(SendMessageA(header, HDM_GETITEMCOUNT, 0, 0), 2);
  SetWindowLongPtrA(list_, GWL_STYLE, GetWindowLongPtrA(list_, GWL_STYLE) | LVS_NOCOLUMNHEADER);
  EXPECT_FALSE(IsWindowVisible(header));
}

TEST_F(ListViewWindowTest, ScrollingMovesReportRowsAndListColumnsByWholeSteps) {
  Make(LVS_REPORT, 100);
  AddColumns(2);
  TRect row{LVIR_BOUNDS, 0, 0, 0};
  Send(LVM_GETITEMRECT, 0, LPARAM(&row));
  const int height = row.Bottom - row.Top;
  // The distance is in pixels, while the top index and the scroll bar below count rows: three row
  // heights move the top from 0 to 3, and one more pixel moves it to 4.
  Send(LVM_SCROLL, 0, LPARAM(3 * height));
  EXPECT_EQ(Send(LVM_GETTOPINDEX), 3);
  Send(LVM_SCROLL, 0, 1);
  EXPECT_EQ(Send(LVM_GETTOPINDEX), 4) << "part of a row scrolls a whole one";
  SCROLLINFO info{sizeof info, SIF_ALL, 0, 0, 0, 0, 0};
  GetScrollInfo(list_, SB_VERT, &info);
  EXPECT_EQ(info.nMax, 99);
  EXPECT_EQ(info.nPos, 4);
  Send(LVM_ENSUREVISIBLE, 90, 0);
  // Scrolling down stops once item 90 is the last full row. With 10 rows a page, the top would be
  // 81.
  EXPECT_EQ(Send(LVM_GETTOPINDEX), 90 - int(Send(LVM_GETCOUNTPERPAGE)) + 1);
  SendMessageA(list_, WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, 10), 0);
  EXPECT_EQ(Send(LVM_GETTOPINDEX), 10);
  // Row 10 is now at the top, so item 12 is in view and Middle gives a point on its label. The
  // item starts as -1 so that a stale value cannot pass for a hit.
  LVHITTESTINFO hit{Middle(12), 0, -1, 0};
  EXPECT_EQ(Send(LVM_HITTEST, 0, LPARAM(&hit)), 12);
  EXPECT_EQ(hit.flags, LVHT_ONITEMLABEL);

  DestroyWindow(list_);
  Make(LVS_LIST, 100);
  const int rows = int(Send(LVM_GETCOUNTPERPAGE)) / std::max(300 / kListViewListColumnWidth, 1);
  // The list view scrolls sideways, so the pixels go in wParam. Two column widths put the first
  // item of the third column at the top, and the horizontal bar counts columns, hence 2.
  Send(LVM_SCROLL, WPARAM(2 * kListViewListColumnWidth), 0);
  EXPECT_EQ(Send(LVM_GETTOPINDEX), 2 * rows) << "two list columns";
  GetScrollInfo(list_, SB_HORZ, &info);
  EXPECT_EQ(info.nPos, 2);
}

TEST_F(ListViewWindowTest, LabelEditingEndsWithEnterAndIsCancelledByEscape) {
  Make(LVS_REPORT | LVS_EDITLABELS, 5);
  AddColumns(1);
  // LVM_EDITLABELA needs the list to have the focus.
  SetFocus(list_);
  const struct {
    int key;
    const char* heard;
  } cases[] = {{VK_RETURN, "endedit renamed"}, {VK_ESCAPE, "endedit (cancelled)"}};
  for (const auto& c : cases) {
    listHeard.clear();
    const HWND edit = HWND(Send(LVM_EDITLABELA, 1));
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(HWND(Send(LVM_GETEDITCONTROL)), edit);
    char text[32] = {};
    GetWindowTextA(edit, text, sizeof text);
    EXPECT_EQ(std::string(text), "item 1") << "the editor starts with the parent's text";
    // Both cases type the same text, so the key alone decides between the new name and a cancelled
    // edit. The second round starts from "item 1" again because the parent did not keep the first
    // one's name.
    SetWindowTextA(edit, "renamed");
    PressKey(c.key);
    EXPECT_EQ(listHeard, (std::vector<std::string>{"beginedit", c.heard}));
    EXPECT_EQ(Send(LVM_GETEDITCONTROL), 0);
    EXPECT_FALSE(IsWindow(edit));
  }
}

// The pointer resting on an item for the tooltip's initial delay asks the parent for its tip and
// shows it; an empty answer shows none, and the empty area asks nothing.
TEST_F(ListViewWindowTest, APointerRestingOnAnItemAsksForItsTip) {
  Make(LVS_REPORT, 8);
  AddColumns(2);
  // Moves the pointer, checks that nothing is asked one millisecond before the delay ends, then
  // lets it end and returns the visible tip's text, or an empty string if none shows. The delay
  // equals the double-click time. The parent is at the screen's origin and the list at the
  // parent's, so client points serve as screen points.
  const auto rest = [&](TPoint p) {
    listHeard.clear();
    user::InjectMouseMove(p.X, p.Y);
    Settle();
    clock_.Advance(GetDoubleClickTime() - 1);
    Settle();
    EXPECT_TRUE(listHeard.empty()) << "asked before the delay";
    clock_.Advance(1);
    Settle();
    const auto tooltip = reinterpret_cast<HWND>(Send(LVM_GETTOOLTIPS));
    char shown[64] = {};
    if (tooltip != nullptr && IsWindowVisible(tooltip)) GetWindowTextA(tooltip, shown, sizeof shown);
    return std::string(shown);
  };
  const struct {
    int item;   // -1: the empty area under the rows
    std::vector<std::string> heard;
    std::string tip;
  } cases[] = {{2, {"infotip 2"}, "tip 2"}, {7, {"infotip 7"}, ""}, {4, {"infotip 4"}, "tip 4"}, {-1, {}, ""}};
  for (const auto& c : cases) {
    const TPoint p = c.item >= 0 ? Middle(c.item) : TPoint{20, 195};
    EXPECT_EQ(rest(p), c.tip) << c.item;
    EXPECT_EQ(listHeard, c.heard) << c.item;
  }
  // The last case left no tip showing, so one is brought up again to see it go with its item.
  rest(Middle(1));
  const auto tooltip = reinterpret_cast<HWND>(Send(LVM_GETTOOLTIPS));
  ASSERT_NE(tooltip, nullptr);
  EXPECT_TRUE(IsWindowVisible(tooltip));
  Send(LVM_SETITEMCOUNT, 0);
  EXPECT_FALSE(IsWindowVisible(tooltip)) << "the tip goes with its item";
  DestroyWindow(list_);
  EXPECT_FALSE(IsWindow(tooltip)) << "the tooltip goes with the list";
}

}  // namespace
}  // namespace wctest
