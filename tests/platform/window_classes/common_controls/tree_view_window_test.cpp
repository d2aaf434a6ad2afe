// The tree view window class alone, driven by messages, clicks and keys: insertion order and
// navigation, stale handles refused, children inserted on demand when an item first expands,
// the caret's notifications and where it goes when its item is collapsed or deleted, buttons,
// labels, drags and right clicks, hit tests and the scroll bar, label editing over an EDIT, and
// the label and info tips of the item the pointer rests on, and the focus frame.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/shims/libraries/tooltip_window.h"
#include "platform/user/messages/def_window_proc.h"
#include "platform/user/input/focus.h"
#include "platform/user/input/input_events.h"
#include "platform/user/non_client/scroll_bar.h"
#include "platform/user/painting/window_capture.h"
#include "platform/user/messages/send_message.h"
#include "platform/user/system/system_metrics.h"
#include "platform/user/input/virtual_keys.h"
#include "platform/user/windows/window_class.h"
#include "platform/user/input/window_input.h"
#include "platform/user/windows/window_data.h"
#include "platform/user/windows/window_pos.h"
#include "platform/user/windows/window_styles.h"
#include "platform/user/windows/window_tree.h"
#include "platform/window_classes/common_controls/tree_view_window.h"
#include "window_class_fixture.h"

namespace wctest {
namespace {

// What the parent hears, as "code item" lines ("expanding A", "selchanged B by-mouse", ...).
std::vector<std::string> treeHeard;
// Filled in when TVN_ITEMEXPANDINGA arrives for an item without children: its children's texts.
std::vector<std::string> onDemand;
// These are the parent's two answers: a nonzero refuseSelection rejects a caret change at
// TVN_SELCHANGING, and a nonzero acceptEdit lets the edited label stand at TVN_ENDLABELEDIT. They
// are globals because the window procedure cannot reach the fixture, whose constructor puts the
// defaults back for each test.
LRESULT refuseSelection = 0, acceptEdit = 1;

// The empty list is tested first because back() on an empty vector is undefined; the placeholder
// also makes a failed comparison readable.
std::string LastHeard() { return treeHeard.empty() ? "(nothing)" : treeHeard.back(); }

// A notification can carry no item or no text; both give "-", so pszText is read only when there
// is something to read.
std::string TextOf(const TVITEMA& item) { return item.hItem != nullptr && item.pszText ? item.pszText : "-"; }

// Writes each notification down and gives the answer the current test has chosen. WM_CONTEXTMENU
// is recorded and still goes on to DefWindowProcA, and codes the switch does not know are answered
// with 0 without leaving a line.
LRESULT TreeParent(HWND w, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CONTEXTMENU) treeHeard.push_back("contextmenu");
  if (message != WM_NOTIFY) return DefWindowProcA(w, message, wParam, lParam);
  // Each notification structure begins with an NMHDR, so one lParam is viewed both ways. Only the
  // header can be read before the code is known; the fields of tree are valid only in the cases
  // that really carry an NMTREEVIEWA.
  const auto* header = reinterpret_cast<const NMHDR*>(lParam);
  const auto* tree = reinterpret_cast<const NMTREEVIEWA*>(lParam);
  // Indexed by the action of TVN_SELCHANGEDA, whose values run from 0 to 2 in this order. In the
  // expand notifications the same field holds a TVE_ value, so it must not be looked up here.
  static const char* const actions[] = {"unknown", "by-mouse", "by-keyboard"};
  switch (header->code) {
    case TVN_ITEMEXPANDINGA: {
      treeHeard.push_back("expanding " + TextOf(tree->itemNew));
      // The children go in while the tree is still waiting for the answer to this notification, so
      // they exist before it goes on to expand the item. Asking for a first child keeps a later
      // expansion from inserting them a second time, and a collapse inserts nothing.
      if (tree->action == TVE_EXPAND && SendMessageA(header->hwndFrom, TVM_GETNEXTITEM, TVGN_CHILD,
                                                     LPARAM(tree->itemNew.hItem)) == 0) {
        for (const std::string& text : onDemand) {
          TVINSERTSTRUCTA insert{tree->itemNew.hItem, TVI_LAST, {}};
          insert.item.mask = TVIF_TEXT;
          insert.item.pszText = const_cast<char*>(text.c_str());
          SendMessageA(header->hwndFrom, TVM_INSERTITEMA, 0, LPARAM(&insert));
        }
      }
      return 0;
    }
    case TVN_ITEMEXPANDEDA: treeHeard.push_back("expanded " + TextOf(tree->itemNew)); return 0;
    case TVN_SELCHANGINGA: treeHeard.push_back("selchanging " + TextOf(tree->itemNew)); return refuseSelection;
    case TVN_SELCHANGEDA:
      treeHeard.push_back("selchanged " + TextOf(tree->itemNew) + " " + actions[tree->action]);
      return 0;
    case TVN_DELETEITEMA: treeHeard.push_back("delete " + TextOf(tree->itemOld)); return 0;
    case TVN_BEGINDRAGA: treeHeard.push_back("begindrag " + TextOf(tree->itemNew)); return 0;
    case TVN_BEGINLABELEDITA: treeHeard.push_back("beginedit"); return 0;
    case TVN_ENDLABELEDITA: {
      const auto* info = reinterpret_cast<const NMTVDISPINFOA*>(lParam);
      // A null pszText is how the tree reports a cancelled edit, so it must be tested before a
      // string is built from it.
      treeHeard.push_back(std::string("endedit ") + (info->item.pszText ? info->item.pszText : "(cancelled)"));
      return acceptEdit;
    }
    case NM_RCLICK: treeHeard.push_back("rclick"); return 0;
    case TVN_GETINFOTIPA: {
      // The tip is "Tip of" and what the window put in the buffer (the text when it is cut).
      auto* tip = reinterpret_cast<NMTVGETINFOTIPA*>(lParam);
      char text[64] = {};
      // The fields are given by position: mask, item, state, state mask, text buffer and its size,
      // then two images, children and lParam. The 64 bytes hold the longest label used here, 60
      // letters and the terminator.
      TVITEMA record{TVIF_TEXT, tip->hItem, 0, 0, text, int(sizeof text), 0, 0, 0, 0};
      SendMessageA(header->hwndFrom, TVM_GETITEMA, 0, LPARAM(&record));
      treeHeard.push_back(std::string("infotip ") + text);
      // The text already in the buffer has to be copied first, because the next line writes the
      // answer over the same buffer.
      const std::string given = tip->pszText;
      snprintf(tip->pszText, size_t(tip->cchTextMax), "Tip of %s%s", text, given.empty() ? "" : " (cut)");
      return 0;
    }
  }
  return 0;
}

// Gives each test a parent that records and a tree 200 by 100 pixels inside it, with helpers that
// turn the TVM_ messages into handles and strings. Tests may replace tree_, since the helpers look
// it up at each call.
class TreeViewWindowTest : public WindowClassTest {
 protected:
  TreeViewWindowTest() {
    // The recorded lines and the answers outlive a test, so they are reset before the windows
    // exist; whatever the new tree sends is then heard from a known state.
    treeHeard.clear();
    onDemand.clear();
    refuseSelection = 0;
    acceptEdit = 1;
    RegisterTreeViewClass();
    user::EnsureClassRegistered(user::ClassRecord("TreeViewTestParent", &TreeParent));
    parent_ = CreateWindowExA(0, "TreeViewTestParent", "", WS_POPUP | WS_VISIBLE, 0, 0, 300, 300, nullptr, nullptr,
                              nullptr, nullptr);
    tree_ = CreateWindowExA(0, kTreeViewClassName, "",
                            WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_EDITLABELS,
                            0, 0, 200, 100, parent_, nullptr, nullptr, nullptr);
  }
  LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) { return SendMessageA(tree_, message, wParam, lParam); }
  // Answers the new item's handle, or null when the tree refuses the place. With children set to 1
  // the item promises children that are not there yet, which makes it expandable. Some callers
  // pass the c_str() of a temporary, so the text is only good until the message returns.
  HTREEITEM Add(HTREEITEM parent, const char* text, HTREEITEM after = TVI_LAST, int children = 0) {
    TVINSERTSTRUCTA insert{parent, after, {}};
    insert.item.mask = TVIF_TEXT | TVIF_CHILDREN;
    insert.item.pszText = const_cast<char*>(text);
    insert.item.cChildren = children;
    return reinterpret_cast<HTREEITEM>(Send(TVM_INSERTITEMA, 0, LPARAM(&insert)));
  }
  HTREEITEM Next(UINT relation, HTREEITEM item = nullptr) {
    return reinterpret_cast<HTREEITEM>(Send(TVM_GETNEXTITEM, relation, LPARAM(item)));
  }
  // Tells two failures apart: "-" stands for no item at all, "?" for a handle the tree does not
  // accept, such as that of a deleted item. Texts longer than 63 characters would come back cut.
  std::string Text(HTREEITEM item) {
    if (item == nullptr) return "-";
    char text[64] = {};
    TVITEMA record{};
    record.mask = TVIF_TEXT;
    record.hItem = item;
    record.pszText = text;
    record.cchTextMax = sizeof text;
    return Send(TVM_GETITEMA, 0, LPARAM(&record)) ? text : "?";
  }
  // The middle of an item's text, in client coordinates.
  TPoint LabelPoint(HTREEITEM item) {
    TRect rect{};
    // TVM_GETITEMRECT takes the item's handle from the start of the very rectangle it then fills,
    // so the handle must be put in before every call. TRUE asks for the text alone, FALSE for the
    // whole row.
    PutItemRectItem(rect, item);
    EXPECT_TRUE(Send(TVM_GETITEMRECT, TRUE, LPARAM(&rect)));
    return TPoint{(rect.Left + rect.Right) / 2, (rect.Top + rect.Bottom) / 2};
  }

  HWND parent_ = nullptr, tree_ = nullptr;
};

TEST_F(TreeViewWindowTest, ItemsKeepTheirOrderAndStaleHandlesAreRefused) {
  // The items are inserted in the order B, A, C but must stand as A, B, C: A is put first, and C
  // goes after B by handle.
  HTREEITEM b = Add(TVI_ROOT, "B"), a = Add(TVI_ROOT, "A", TVI_FIRST), c = Add(TVI_ROOT, "C", b);
  HTREEITEM b1 = Add(b, "B1"), b2 = Add(b, "B2");
  EXPECT_EQ(Add(a, "x", b1), nullptr) << "a sibling under another parent";
  EXPECT_EQ(Send(TVM_GETCOUNT), 5);
  // B is still collapsed here, so the visible relations pass over B1 and B2: the row after B is C,
  // though B has children.
  const struct {
    UINT relation;
    HTREEITEM from;
    HTREEITEM expected;
  } cases[] = {{TVGN_ROOT, nullptr, a},       {TVGN_NEXT, a, b},          {TVGN_NEXT, b, c},
               {TVGN_NEXT, c, nullptr},       {TVGN_PREVIOUS, b, a},      {TVGN_CHILD, b, b1},
               {TVGN_CHILD, TVI_ROOT, a},     {TVGN_PARENT, b2, b},       {TVGN_PARENT, a, nullptr},
               {TVGN_NEXTVISIBLE, b, c},      {TVGN_LASTVISIBLE, nullptr, c}, {TVGN_FIRSTVISIBLE, nullptr, a}};
  // Inside this loop c is the table row and hides the item C; the table itself was filled while c
  // still meant the item.
  for (const auto& c : cases) EXPECT_EQ(Next(c.relation, c.from), c.expected) << c.relation << " " << Text(c.from);

  Send(TVM_EXPAND, TVE_EXPAND, LPARAM(b));
  EXPECT_EQ(Next(TVGN_NEXTVISIBLE, b), b1);
  EXPECT_EQ(Next(TVGN_PREVIOUSVISIBLE, c), b2);
  // The expansion above may have been heard as well, so the list is emptied to leave only the
  // deletions.
  treeHeard.clear();
  EXPECT_TRUE(Send(TVM_DELETEITEM, 0, LPARAM(b)));
  // Children are announced before their parent, in their own order. Three items go with one
  // message, which leaves 2 of the 5.
  EXPECT_EQ(treeHeard, (std::vector<std::string>{"delete B1", "delete B2", "delete B"}));
  EXPECT_EQ(Send(TVM_GETCOUNT), 2);
  // B1 was not deleted by name but went with B, so its handle must be stale all the same.
  EXPECT_FALSE(Send(TVM_DELETEITEM, 0, LPARAM(b1))) << "a deleted item's handle";
  EXPECT_EQ(Text(b), "?");
  EXPECT_EQ(Next(TVGN_NEXT, a), c);
  EXPECT_TRUE(Send(TVM_DELETEITEM, 0, LPARAM(TVI_ROOT)));
  EXPECT_EQ(Send(TVM_GETCOUNT), 0);
}

TEST_F(TreeViewWindowTest, ChildrenAreInsertedWhenAnItemFirstExpands) {
  HTREEITEM folder = Add(TVI_ROOT, "Folder", TVI_LAST, 1);
  onDemand = {"one", "two"};
  EXPECT_TRUE(Send(TVM_EXPAND, TVE_EXPAND, LPARAM(folder)));
  // The two lines frame the insertion: "one" and "two" are put in during "expanding", and
  // "expanded" comes when they are already there.
  EXPECT_EQ(treeHeard, (std::vector<std::string>{"expanding Folder", "expanded Folder"}));
  EXPECT_EQ(Text(Next(TVGN_CHILD, folder)), "one");
  EXPECT_EQ(Send(TVM_GETITEMSTATE, WPARAM(folder), TVIS_EXPANDED | TVIS_EXPANDEDONCE),
            LRESULT(TVIS_EXPANDED | TVIS_EXPANDEDONCE));
  treeHeard.clear();
  Send(TVM_EXPAND, TVE_COLLAPSE, LPARAM(folder));
  Send(TVM_EXPAND, TVE_EXPAND, LPARAM(folder));
  EXPECT_TRUE(treeHeard.empty()) << "expanded once: the messages stay quiet";
  // The reset removes the children and with them the memory of having been expanded. The next
  // expansion therefore asks the parent again, and the new onDemand list supplies the child. A
  // plain collapse, as above, keeps both.
  Send(TVM_EXPAND, TVE_COLLAPSE | TVE_COLLAPSERESET, LPARAM(folder));
  EXPECT_EQ(Next(TVGN_CHILD, folder), nullptr);
  onDemand = {"three"};
  Send(TVM_EXPAND, TVE_EXPAND, LPARAM(folder));
  EXPECT_EQ(Text(Next(TVGN_CHILD, folder)), "three");
  EXPECT_EQ(LastHeard(), "expanded Folder");

  HTREEITEM file = Add(TVI_ROOT, "file");
  treeHeard.clear();
  Send(TVM_EXPAND, TVE_EXPAND, LPARAM(file));
  EXPECT_TRUE(treeHeard.empty()) << "no children and none promised: nothing to expand";
}

TEST_F(TreeViewWindowTest, TheCaretIsAnnouncedAndMovesOffCollapsedAndDeletedItems) {
  HTREEITEM a = Add(TVI_ROOT, "A"), b = Add(TVI_ROOT, "B"), c = Add(TVI_ROOT, "C");
  HTREEITEM b1 = Add(b, "B1"), b11 = Add(b1, "B11");
  // B11 lies under two collapsed items, and selecting it must open B and B1 on the way. The reason
  // heard is "unknown" because a message moved the caret, not the mouse or a key.
  EXPECT_TRUE(Send(TVM_SELECTITEM, TVGN_CARET, LPARAM(b11)));
  EXPECT_EQ(Next(TVGN_CARET), b11);
  EXPECT_EQ(Next(TVGN_NEXTVISIBLE, b1), b11) << "the way to the caret is expanded";
  EXPECT_EQ(LastHeard(), "selchanged B11 unknown");
  refuseSelection = 1;
  Send(TVM_SELECTITEM, TVGN_CARET, LPARAM(a));
  EXPECT_EQ(Next(TVGN_CARET), b11) << "refused";
  // The answer must go back to 0 before the steps below, which all need the caret to move.
  refuseSelection = 0;

  Send(TVM_EXPAND, TVE_COLLAPSE, LPARAM(b));
  EXPECT_EQ(Next(TVGN_CARET), b) << "the caret comes out of a collapsed item";
  // The rows build on each other. Deleting B from A, B, C hands the caret to the next sibling C;
  // then C is the last one, so it falls back to the previous sibling A.
  const struct {
    HTREEITEM deleted;
    HTREEITEM caret;
  } deletions[] = {{b, c}, {c, a}};
  for (const auto& d : deletions) {
    Send(TVM_SELECTITEM, TVGN_CARET, LPARAM(d.deleted));
    Send(TVM_DELETEITEM, 0, LPARAM(d.deleted));
    EXPECT_EQ(Next(TVGN_CARET), d.caret);
  }
  HTREEITEM a1 = Add(a, "A1");
  Send(TVM_SELECTITEM, TVGN_CARET, LPARAM(a1));
  Send(TVM_DELETEITEM, 0, LPARAM(a1));
  EXPECT_EQ(Next(TVGN_CARET), a) << "no sibling left: the parent";

  // The drop highlight is a mark of its own, set through the same message as the caret but read
  // with another relation; a null item takes it away.
  Send(TVM_SELECTITEM, TVGN_DROPHILITE, LPARAM(a));
  EXPECT_EQ(Next(TVGN_DROPHILITE), a);
  EXPECT_EQ(Send(TVM_GETITEMSTATE, WPARAM(a), TVIS_DROPHILITED), LRESULT(TVIS_DROPHILITED));
  Send(TVM_SELECTITEM, TVGN_DROPHILITE, 0);
  EXPECT_EQ(Send(TVM_GETITEMSTATE, WPARAM(a), TVIS_DROPHILITED), 0);
}

TEST_F(TreeViewWindowTest, ClicksKeysDragsAndRightClicks) {
  HTREEITEM a = Add(TVI_ROOT, "Alpha", TVI_LAST, 1), b = Add(TVI_ROOT, "Beta");
  onDemand = {"a1"};
  TRect row{};
  PutItemRectItem(row, a);
  ASSERT_TRUE(Send(TVM_GETITEMRECT, FALSE, LPARAM(&row)));
  const int indent = int(Send(TVM_GETINDENT));
  // TVS_LINESATROOT gives the top level a button column one indent wide, so half an indent across
  // and half a row down is the middle of Alpha's button.
  TVHITTESTINFO hit{TPoint{indent / 2, (row.Top + row.Bottom) / 2}, 0, nullptr};
  EXPECT_EQ(HTREEITEM(Send(TVM_HITTEST, 0, LPARAM(&hit))), a);
  EXPECT_EQ(hit.flags, TVHT_ONITEMBUTTON);
  user::Click(tree_, hit.pt.X, hit.pt.Y);
  Settle();
  EXPECT_EQ(Text(Next(TVGN_CHILD, a)), "a1") << "the button expands";
  EXPECT_EQ(Next(TVGN_CARET), nullptr) << "a button click selects nothing";

  // Measured only now, because expanding Alpha has put a1 above Beta and moved Beta down a row.
  const TPoint label = LabelPoint(b);
  hit = TVHITTESTINFO{label, 0, nullptr};
  Send(TVM_HITTEST, 0, LPARAM(&hit));
  EXPECT_EQ(hit.flags, TVHT_ONITEMLABEL);
  user::Click(tree_, label.X, label.Y);
  Settle();
  EXPECT_EQ(Next(TVGN_CARET), b);
  EXPECT_EQ(LastHeard(), "selchanged Beta by-mouse");

  PressKey(VK_UP);
  EXPECT_EQ(Text(Next(TVGN_CARET)), "a1");
  // From a1 the first Left goes up to Alpha, the second closes Alpha. Right then undoes this in
  // two steps: the first opens Alpha, the second goes to its first child.
  PressKey(VK_LEFT);
  EXPECT_EQ(Next(TVGN_CARET), a) << "Left on a leaf goes to the parent";
  PressKey(VK_LEFT);
  EXPECT_EQ(Next(TVGN_NEXTVISIBLE, a), b) << "then collapses it";
  PressKey(VK_RIGHT);
  PressKey(VK_RIGHT);
  EXPECT_EQ(Text(Next(TVGN_CARET)), "a1");
  EXPECT_EQ(LastHeard(), "selchanged a1 by-keyboard");

  treeHeard.clear();
  clock_.Advance(1000);   // not a double click with the click before
  const TPoint from = LabelPoint(b);
  user::MoveMouseTo(tree_, from.X, from.Y);
  user::InjectMouseButton(user::MouseButton::Left, true);
  Settle();
  // The button is held while the pointer goes 20 pixels each way, far enough to count as a drag
  // and not as a shaky click. The release must add no line after "begindrag".
  user::MoveMouseTo(tree_, from.X + 20, from.Y + 20);
  Settle();
  user::InjectMouseButton(user::MouseButton::Left, false);
  Settle();
  EXPECT_EQ(LastHeard(), "begindrag Beta");

  treeHeard.clear();
  clock_.Advance(1000);
  // The parent answers 0 to NM_RCLICK, which lets the usual handling go on, so WM_CONTEXTMENU has
  // to follow it and not come before.
  user::Click(tree_, from.X, from.Y, user::MouseButton::Right);
  Settle();
  EXPECT_EQ(treeHeard, (std::vector<std::string>{"rclick", "contextmenu"}));
}

// Without a caret the keys are on the first row shown: Up and Down select it, Page Up and Page
// Down count a page from it (not from the first row), Home and End go to the ends.
TEST_F(TreeViewWindowTest, WithoutACaretTheKeysCountFromTheFirstShownRow) {
  std::vector<HTREEITEM> items;
  for (int i = 0; i < 40; ++i) items.push_back(Add(TVI_ROOT, ("Item " + std::to_string(i)).c_str()));
  // Row 20 leaves room both ways. A page moves page - 1 rows: with a page of 6, Page Up lands on
  // 15 and Page Down on 25. With the largest page allowed, 20, they land on 1 and 39, still inside
  // the 40 rows.
  const int page = int(Send(TVM_GETVISIBLECOUNT)), top = 20;
  ASSERT_GT(page, 2);
  ASSERT_LE(page, top) << "a page up from the top row stays inside the tree";
  const struct {
    WPARAM key;
    int row;
  } cases[] = {{VK_UP, top}, {VK_DOWN, top}, {VK_PRIOR, top - page + 1}, {VK_NEXT, top + page - 1},
               {VK_HOME, 0}, {VK_END, 39}};
  SetFocus(tree_);
  for (const auto& c : cases) {
    // Every key starts anew. The caret the last key set is taken away first, and the tree is then
    // scrolled back, as that key may have moved the rows.
    Send(TVM_SELECTITEM, TVGN_CARET, 0);
    Send(TVM_SELECTITEM, TVGN_FIRSTVISIBLE, LPARAM(items[top]));
    ASSERT_EQ(Next(TVGN_CARET), nullptr);
    ASSERT_EQ(Next(TVGN_FIRSTVISIBLE), items[top]);
    PressKey(WORD(c.key));
    EXPECT_EQ(Text(Next(TVGN_CARET)), "Item " + std::to_string(c.row)) << "key " << c.key;
  }
}

// Where the keys are shows: a focused tree draws the dotted focus frame on its caret or, without
// one, on the first row it shows, which Down then selects; unfocused, it draws none.
TEST_F(TreeViewWindowTest, AFocusedTreeFramesItsCaretOrItsFirstShownRow) {
  std::vector<HTREEITEM> items;
  for (const char* text : {"One", "Two", "Three", "Four", "Five", "Six", "Seven", "Eight", "Nine"})
    items.push_back(Add(TVI_ROOT, text));
  Send(WM_VSCROLL, SB_LINEDOWN);   // "Two" is the first row shown
  // A frame's dots: neighbouring pixels of the text's top edge that differ.
  const auto framed = [&](HTREEITEM item) {
    TRect rect{};
    PutItemRectItem(rect, item);
    EXPECT_TRUE(Send(TVM_GETITEMRECT, TRUE, LPARAM(&rect)));
    int changes = 0;
    for (int x = rect.Left + 1; x < rect.Right; ++x)
      changes += user::ClientPixel(tree_, x, rect.Top) != user::ClientPixel(tree_, x - 1, rect.Top) ? 1 : 0;
    return changes > (rect.Right - rect.Left) / 2;
  };
  Settle();
  EXPECT_FALSE(framed(items[1]));
  SetFocus(tree_);
  Settle();
  EXPECT_TRUE(framed(items[1]));
  EXPECT_FALSE(framed(items[2]));
  // The first Down selects the framed row instead of leaving it; only the second, which starts
  // from a real caret, moves on to "Three".
  PressKey(VK_DOWN);
  EXPECT_EQ(Next(TVGN_CARET), items[1]);
  PressKey(VK_DOWN);
  EXPECT_EQ(Next(TVGN_CARET), items[2]);
  EXPECT_TRUE(framed(items[2]));
  EXPECT_FALSE(framed(items[1]));
  SetFocus(parent_);
  Settle();
  EXPECT_FALSE(framed(items[2]));
}

TEST_F(TreeViewWindowTest, TheScrollBarFollowsTheRowsAndEnsureVisibleScrolls) {
  const int height = int(Send(TVM_GETITEMHEIGHT));
  const int page = int(Send(TVM_GETVISIBLECOUNT));
  // The division drops a row that is only partly shown, so a page counts whole rows.
  EXPECT_EQ(page, 100 / height);
  HTREEITEM parent = Add(TVI_ROOT, "parent");
  HTREEITEM last = nullptr;
  for (int i = 0; i < 20; ++i) last = Add(parent, ("child " + std::to_string(i)).c_str());
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SIF_ALL;
  GetScrollInfo(tree_, SB_VERT, &info);
  EXPECT_EQ(info.nMax, 0) << "collapsed: one row";
  // The last child is hidden under a collapsed parent, so making it visible must first expand the
  // parent and then scroll. There are now 21 rows, numbered 0 to 20; with a page of 6 the bar
  // stands at 15, which shows rows 15 to 20.
  Send(TVM_ENSUREVISIBLE, 0, LPARAM(last));
  GetScrollInfo(tree_, SB_VERT, &info);
  EXPECT_EQ(info.nMax, 20);
  EXPECT_EQ(int(info.nPage), page);
  EXPECT_EQ(info.nPos, 21 - page);
  HTREEITEM top = Next(TVGN_CHILD, parent);   // row 21 - page is child 20 - page
  for (int i = 0; i < 20 - page; ++i) top = Next(TVGN_NEXT, top);
  EXPECT_EQ(Next(TVGN_FIRSTVISIBLE), top);
  Send(WM_VSCROLL, SB_TOP);
  EXPECT_EQ(Next(TVGN_FIRSTVISIBLE), parent);
}

TEST_F(TreeViewWindowTest, LabelsAreEditedOverAnEditWindow) {
  HTREEITEM item = Add(TVI_ROOT, "Old");
  const struct {
    int key;
    LRESULT accept;
    const char* heard;
    const char* text;
  } cases[] = {{VK_RETURN, 1, "endedit New", "New"}, {VK_RETURN, 0, "endedit Newer", "New"},
               {VK_ESCAPE, 1, "endedit (cancelled)", "New"}};
  const char* typed[] = {"New", "Newer", "Never"};
  for (int i = 0; i < 3; ++i) {
    // Set before the keys, as the parent gives this answer while the closing key is being handled.
    acceptEdit = cases[i].accept;
    HWND edit = HWND(Send(TVM_EDITLABELA, 0, LPARAM(item)));
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(HWND(Send(TVM_GETEDITCONTROL)), edit);
    Type(typed[i]);   // replaces the text, which starts selected
    PressKey(cases[i].key);
    EXPECT_EQ(LastHeard(), cases[i].heard);
    EXPECT_EQ(Text(item), cases[i].text);
    EXPECT_EQ(HWND(Send(TVM_GETEDITCONTROL)), nullptr);
    EXPECT_FALSE(IsWindow(edit));
  }
}


// The pointer resting on an item for the tooltip's initial delay shows its tip: with TVS_INFOTIP
// what the parent answers, else the item's text only when the window cuts it; TVS_NOTOOLTIPS shows
// none.  Moving onto another item hides the tip and asks again after the delay.
TEST_F(TreeViewWindowTest, APointerRestingOnAnItemShowsItsTip) {
  // Sixty wide letters do not fit a tree 200 pixels across, so the window cuts this label. The
  // longest tip made from it has 73 characters, which the 128 bytes read back below can hold.
  const std::string longText(60, 'W');
  const struct {
    DWORD style;
    std::string text;
    bool asked;
    std::string tip;   // empty: none shown
  } cases[] = {
      {TVS_INFOTIP, "Alpha", true, "Tip of Alpha"},
      {TVS_INFOTIP, longText, true, "Tip of " + longText + " (cut)"},
      {0, "Alpha", false, ""},
      {0, longText, false, longText},
      {TVS_INFOTIP | TVS_NOTOOLTIPS, longText, false, ""},
  };
  for (const auto& c : cases) {
    DestroyWindow(tree_);
    tree_ = CreateWindowExA(0, kTreeViewClassName, "", WS_CHILD | WS_VISIBLE | c.style, 0, 0, 200, 100, parent_,
                            nullptr, nullptr, nullptr);
    const TPoint at = LabelPoint(Add(TVI_ROOT, c.text.c_str()));
    treeHeard.clear();
    // The middle of the long label can lie outside the window, so the pointer is held at 150 at
    // most, which is still on the text.
    user::InjectMouseMove(std::min(int(at.X), 150), at.Y);
    Settle();
    // The initial delay equals the double-click time. One millisecond short of it nothing may be
    // asked, and the single step afterwards makes the tip due.
    clock_.Advance(GetDoubleClickTime() - 1);
    Settle();
    EXPECT_TRUE(treeHeard.empty()) << c.style << " " << c.text << ": asked before the delay";
    clock_.Advance(1);
    Settle();
    // Finding the prefix with rfind at position 0 means the line starts with it; the list is
    // checked first because it stays empty when nobody is asked.
    EXPECT_EQ(!treeHeard.empty() && treeHeard.back().rfind("infotip ", 0) == 0, c.asked) << c.style << " " << c.text;
    const auto tooltip = reinterpret_cast<HWND>(Send(TVM_GETTOOLTIPS));
    EXPECT_EQ(tooltip == nullptr, (c.style & TVS_NOTOOLTIPS) != 0);
    char shown[128] = {};
    // The text is read only from a tooltip that shows, since a hidden one could still hold text.
    // Otherwise shown stays empty, which is how the table writes "none shown".
    if (tooltip != nullptr && IsWindowVisible(tooltip)) GetWindowTextA(tooltip, shown, sizeof shown);
    EXPECT_EQ(shown, c.tip) << c.style << " " << c.text;
  }

  DestroyWindow(tree_);
  tree_ = CreateWindowExA(0, kTreeViewClassName, "", WS_CHILD | WS_VISIBLE | TVS_INFOTIP, 0, 0, 200, 100, parent_,
                          nullptr, nullptr, nullptr);
  const TPoint a = LabelPoint(Add(TVI_ROOT, "A")), b = LabelPoint(Add(TVI_ROOT, "B"));
  user::InjectMouseMove(a.X, a.Y);
  Settle();
  clock_.Advance(GetDoubleClickTime());
  Settle();
  const auto tooltip = reinterpret_cast<HWND>(Send(TVM_GETTOOLTIPS));
  ASSERT_NE(tooltip, nullptr);
  ASSERT_TRUE(IsWindowVisible(tooltip));
  treeHeard.clear();
  user::InjectMouseMove(b.X, b.Y);
  // No time has passed on the clock yet, so the tip of A must go at the move itself and not when
  // the new delay ends.
  Settle();
  EXPECT_FALSE(IsWindowVisible(tooltip)) << "the tip of A hides on B";
  clock_.Advance(GetDoubleClickTime());
  Settle();
  EXPECT_EQ(treeHeard, (std::vector<std::string>{"infotip B"}));
  char shown[64] = {};
  GetWindowTextA(tooltip, shown, sizeof shown);
  EXPECT_TRUE(IsWindowVisible(tooltip));
  EXPECT_STREQ(shown, "Tip of B");
  // The null handle names no single item, yet the message answers TRUE and B goes, taking along
  // the tip that is showing for it.
  EXPECT_TRUE(Send(TVM_DELETEITEM, 0, 0));
  EXPECT_FALSE(IsWindowVisible(tooltip)) << "the tip goes with its item";
  DestroyWindow(tree_);
  // The tooltip's handle was kept in a local because the tree can no longer be asked for it; tree_
  // is emptied so that it does not name a destroyed window.
  tree_ = nullptr;
  EXPECT_FALSE(IsWindow(tooltip)) << "the tooltip goes with the tree";
}

}  // namespace
}  // namespace wctest
