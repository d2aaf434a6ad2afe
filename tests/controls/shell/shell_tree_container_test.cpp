// The shell tree view's container: its size and defaults, the input the inner tree hands on (keys
// filtered, the container's KeyDown first, the wheel, the dialog codes, mouse points shifted by the
// tree's place), events called with the container as Sender, scroll bars that follow expansion,
// and the tip styles of the tree's window.
#include "controls/shell/tree/kx_shell_tree_container.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/foundation/controls/kx_control_scroll_bar.h"
#include "platform/core/strings/cp874.h"
#include "platform/user/messages/message_ids.h"
#include "platform/user/messages/send_message.h"
#include "platform/user/input/virtual_keys.h"
#include "platform/user/windows/window_data.h"
#include "platform/user/windows/window_pos.h"
#include "platform/user/windows/window_styles.h"
#include "platform/window_classes/common_controls/tree_view_window.h"
#include "tests/controls/shell/shell_test_support.h"
#include "tests/support/shims/shell_test_tree.h"
#include "tests/support/user/message_log.h"
#include "tests/support/user/user_test_fixture.h"

namespace {

using Lines = std::vector<std::string>;

// Sets up a shell tree view container rooted at a temporary folder and checks that it and the tree
// window inside it act as one control. Tests reach it from two sides: messages sent straight to
// the inner window must come out as events of the container, and properties set on the container
// must show in the inner tree's nodes and window style. Host, view and folder are made afresh for
// each test, and messages are pumped before the test body runs, so the root node already has its
// children.
class ShellTreeContainerTest : public usertest::UserTest {
 protected:
  ShellTreeContainerTest() {
    host_ = NewHostControl(400, 400);
    // A hidden window's scroll bars count as off screen: the container would show none.
    ShowWindow(host_->ParentWindow(), SW_SHOW);
    view_ = new TkxShellTreeView(nullptr);
    // Folders only: the root then has seven children and "Data" just one, numbers that later
    // checks rely on.
    view_->Options()->SetShowNonFolders(false);
    view_->Root()->SetBrowseFolder(bfCustomPath);
    view_->Root()->SetCustomPath(Utf8ToUtf16(tree_fs_.Root()));
    view_->SetParent(host_);
    view_->HandleNeeded();
    Pump();
  }
  ~ShellTreeContainerTest() override {
    // The view has no owner, so it is deleted here, ahead of the host that is its parent.
    delete view_;
    delete host_;
  }

  TkxInnerShellTreeView* Inner() const { return view_->InnerTreeView(); }
  TTreeNode* Root() const { return Inner()->Items()->GetFirstNode(); }
  LRESULT Send(UINT msg, WPARAM w, LPARAM l) { return SendMessageA(Inner()->Handle(), msg, w, l); }
  // Parses a full path from the desktop folder, which makes the list absolute. The caller owns the
  // result and frees it with PidlFree.
  PItemIdList ListOf(const std::string& path) {
    ULONG eaten = 0;
    PItemIdList list = nullptr;
    const std::u16string wide = Utf8ToUtf16(path);
    ShellDesktopFolder()->ParseDisplayName(nullptr, nullptr, wide.c_str(), &eaten, &list, nullptr);
    return list;
  }
  // Whether a list the view answered names the path; frees it.
  bool Names(PItemIdList list, const std::string& path) {
    PItemIdList expected = ListOf(path);
    // A null on either side counts as a mismatch, so two failed lookups do not pass as equal.
    const bool same = list != nullptr && expected != nullptr && PidlSame(list, expected);
    PidlFree(list);
    PidlFree(expected);
    return same;
  }
  DWORD TreeStyle() const { return DWORD(GetWindowLongPtrA(Inner()->Handle(), GWL_STYLE)); }

  // Members are destroyed after the destructor's body and in reverse order, so the units and the
  // folder on disk outlive the view that uses them.
  ScopedContainerUnits units_;
  ScopedShellUnit unit_;
  ShellTestTree tree_fs_;
  TWinControl* host_ = nullptr;
  TkxShellTreeView* view_ = nullptr;
  Lines log_;
};

TEST_F(ShellTreeContainerTest, StartsAtItsDefaultSizeWithTheTreeInsideAndFilled) {
  EXPECT_EQ(view_->Width(), 121);
  EXPECT_EQ(view_->Height(), 97);
  EXPECT_TRUE(view_->RightClickSelect());
  EXPECT_FALSE(view_->TreeHotTrack());
  view_->SetTreeHotTrack(true);
  EXPECT_NE(TreeStyle() & TVS_TRACKSELECT, 0u);
  EXPECT_EQ(view_->InnerControl(), Inner());
  EXPECT_EQ(Inner()->Parent(), view_);
  EXPECT_EQ(Inner()->GetInnerControlContainer(), view_);
  EXPECT_EQ(GetWindowLongPtrA(Inner()->Handle(), GWL_EXSTYLE) & WS_EX_CLIENTEDGE, 0) << "the container draws the border";
  // Stops the test here, since the next line dereferences the node.
  ASSERT_NE(Root(), nullptr);
  EXPECT_GT(Root()->Count(), 0);
}

TEST_F(ShellTreeContainerTest, KeysReachTheContainerFilteredAndFirst) {
  view_->OnKeyPress = [&](TObject* sender, char& key) {
    EXPECT_EQ(sender, view_);
    log_.push_back("press " + std::to_string(int(key)));
  };
  // A character: Tab never reaches the container, Enter does but goes no further.
  for (char key : {'\t', '\r', 'a'}) Send(WM_CHAR, WPARAM(key), 0);
  // The log holds character codes: 13 is Enter and 97 is 'a'. The handler leaves the key as it is,
  // so a missing 9 (Tab) is not its doing.
  EXPECT_EQ(log_, (Lines{"press 13", "press 97"}));

  // KeyDown: the container's first; a key it clears gets no handling of the tree (F5 rebuilds).
  int changes = 0;
  view_->OnShellChange = [&](TObject* sender, LONG, LPCITEMIDLIST, LPCITEMIDLIST) {
    EXPECT_EQ(sender, view_);
    ++changes;
  };
  // The key is passed by reference; setting it to 0 is how the handler swallows it.
  view_->OnKeyDown = [&](TObject*, Word& key, TShiftState) { key = 0; };
  Send(WM_KEYDOWN, VK_F5, 0);
  EXPECT_EQ(changes, 0);
  // With the handler gone the same key gets through, which shows that the zero count above came
  // from the cleared key.
  view_->OnKeyDown = nullptr;
  Send(WM_KEYDOWN, VK_F5, 0);
  EXPECT_EQ(changes, 1);

  const LRESULT code = Send(WM_GETDLGCODE, 0, 0);
  // Comparing the masked value with both flags requires both to be set, while other bits of the
  // answer are left open.
  EXPECT_EQ(code & (DLGC_WANTCHARS | DLGC_WANTTAB), DLGC_WANTCHARS | DLGC_WANTTAB);
}

TEST_F(ShellTreeContainerTest, MousePointsAreShiftedByTheTreesPlaceAndTheWheelGoesToTheContainer) {
  std::vector<TPoint> points;
  view_->OnMouseMove = [&](TObject* sender, TShiftState, Integer x, Integer y) {
    EXPECT_EQ(sender, view_);
    points.push_back(TPoint{x, y});
  };
  Send(WM_MOUSEMOVE, 0, MAKELPARAM(5, 7));
  ASSERT_EQ(points.size(), 1u);
  // The message carries tree coordinates and the event container coordinates: with the tree at
  // Left 2, an x of 5 would arrive as 7.
  EXPECT_EQ(points[0].X, 5 + Inner()->Left());
  EXPECT_EQ(points[0].Y, 7 + Inner()->Top());
  // If both offsets were 0, the two checks above would pass without any shift.
  EXPECT_GT(Inner()->Left() + Inner()->Top(), 0) << "the border places the tree inside";

  int wheels = 0;
  view_->OnMouseWheel = [&](TObject*, TShiftState, Integer, TPoint, bool& handled) {
    ++wheels;
    handled = true;
  };
  // -1 stands for a tree without a top item, so the comparison after the wheel message needs no
  // null check.
  const int top = Inner()->TopItem() != nullptr ? Inner()->TopItem()->AbsoluteIndex() : -1;
  // The wheel distance is the signed high word of WPARAM; a negative one turns downwards, the only
  // way a tree at its top can move.
  Send(WM_MOUSEWHEEL, MAKEWPARAM(0, WORD(-WHEEL_DELTA)), 0);
  EXPECT_EQ(wheels, 1);
  EXPECT_EQ(Inner()->TopItem() != nullptr ? Inner()->TopItem()->AbsoluteIndex() : -1, top)
      << "a wheel the container handled does not scroll the tree";
}

TEST_F(ShellTreeContainerTest, EventsNameTheContainerAndTheScrollBarsFollowExpansion) {
  std::vector<TObject*> senders;
  view_->OnExpanded = [&](TObject* sender, TTreeNode*) { senders.push_back(sender); };
  view_->OnCollapsed = [&](TObject* sender, TTreeNode*) { senders.push_back(sender); };
  ASSERT_NE(view_->VScrollBar(), nullptr);
  Root()->Expand(false);
  EXPECT_TRUE(view_->VScrollBar()->Visible()) << "seven folders do not fit in 97 pixels";
  Root()->Collapse(false);
  EXPECT_FALSE(view_->VScrollBar()->Visible()) << "one node fits";
  Root()->Expand(false);
  EXPECT_TRUE(view_->VScrollBar()->Visible()) << "seven folders do not fit in 97 pixels";
  // Expand, collapse and expand make three events, so each call must have changed the node's state
  // and fired once.
  EXPECT_EQ(senders, (std::vector<TObject*>{view_, view_, view_}));
  // The container's bar scrolls the tree and reads its position back.
  Integer position = 2;
  // The position is passed by reference and may be changed by the handler. It counts nodes from
  // the root at 0, so 2 puts the root's second child on top; this needs the root left expanded by
  // the last step.
  view_->VScrollBar()->OnScroll(view_->VScrollBar(), scPosition, position);
  EXPECT_EQ(position, 2);
  EXPECT_EQ(Inner()->TopItem()->AbsoluteIndex(), 2);
  EXPECT_EQ(view_->VScrollBar()->Position(), 2);
}

TEST_F(ShellTreeContainerTest, TipStylesFollowShowInfoTipsAndShowToolTip) {
  const struct {
    bool infoTips, toolTip;
    // Bits that must be on, and bits that must be off.
    DWORD set, clear;
  } cases[] = {{false, false, TVS_NOTOOLTIPS, TVS_INFOTIP},
               {false, true, 0, TVS_NOTOOLTIPS | TVS_INFOTIP},
               {true, false, TVS_INFOTIP, TVS_NOTOOLTIPS},
               {true, true, TVS_INFOTIP, TVS_NOTOOLTIPS}};
  for (const auto& c : cases) {
    view_->Options()->SetShowToolTip(c.toolTip);
    view_->SetShowInfoTips(c.infoTips);
    // Set again after the info tips, so the style read next has been through both setters in
    // either order.
    view_->Options()->SetShowToolTip(c.toolTip);
    // In the first row the mask holds both bits and the result must be TVS_NOTOOLTIPS alone; in
    // the second, set is 0, so neither bit may remain.
    EXPECT_EQ(TreeStyle() & (c.set | c.clear), c.set) << c.infoTips << c.toolTip;
  }
  // A window made anew takes the info-tip style from the start.
  Inner()->RecreateWnd();
  Inner()->HandleNeeded();
  // The last row left both options on, hence info tips without TVS_NOTOOLTIPS.
  EXPECT_EQ(TreeStyle() & (TVS_INFOTIP | TVS_NOTOOLTIPS), DWORD(TVS_INFOTIP));
}

TEST_F(ShellTreeContainerTest, NodesAnswerTheirAbsoluteListsFilledOrNot) {
  EXPECT_EQ(view_->SelectedPidl(), nullptr);
  TTreeNode* thai = nullptr;
  for (int i = 0; i < Root()->Count(); ++i)
    if (Root()->Item(i)->Text() == Utf16ToCp874(u"เอกสาร")) thai = Root()->Item(i);
  ASSERT_NE(thai, nullptr);
  // Not yet expanded: the list is found by the node's text.
  ASSERT_EQ(view_->InnerTreeView()->NodeFolderPidl(thai), nullptr);
  EXPECT_TRUE(Names(view_->AbsolutePidlOfNode(thai), tree_fs_ / "เอกสาร"));
  EXPECT_TRUE(Names(view_->AbsolutePidlOfNode(Root()), tree_fs_.Root()));
  // Expanded two levels: the producer's list, and a node below found through its parent.
  TTreeNode* data = nullptr;
  for (int i = 0; i < Root()->Count(); ++i)
    if (Root()->Item(i)->Text() == "Data") data = Root()->Item(i);
  ASSERT_NE(data, nullptr);
  data->Expand(false);
  // Only "Sub" appears, because files are not shown.
  ASSERT_EQ(data->Count(), 1);
  EXPECT_TRUE(Names(view_->AbsolutePidlOfNode(data), tree_fs_ / "Data"));
  // "Sub" itself has not been expanded, so its list has to come from the one its parent holds.
  EXPECT_TRUE(Names(view_->AbsolutePidlOfNode(data->Item(0)), tree_fs_ / "Data/Sub"));
  Inner()->SetSelected(data->Item(0));
  EXPECT_TRUE(Names(view_->SelectedPidl(), tree_fs_ / "Data/Sub"));

  const struct {
    // The last field asks for hidden items whatever ShowHidden says: the fourth row has hidden off
    // and still expects svfHidden.
    bool folders, nonFolders, hidden, force;
    ShellViewFilter filter;
  } cases[] = {{true, false, false, false, svfFolders},
               {true, true, false, false, svfFolders | svfNonFolders},
               {false, true, true, false, svfNonFolders | svfHidden},
               {true, false, false, true, svfFolders | svfHidden}};
  for (const auto& c : cases) {
    // Changing these options can rebuild the tree, so the node pointers found above are not used
    // from here on.
    view_->Options()->SetShowFolders(c.folders);
    view_->Options()->SetShowNonFolders(c.nonFolders);
    view_->Options()->SetShowHidden(c.hidden);
    EXPECT_EQ(view_->ViewFilter(c.force), c.filter);
  }
}

TEST_F(ShellTreeContainerTest, DragSettingsAssignedDriveTheTreesDragMode) {
  TkxDragDropSettings settings;
  settings.SetAllowDragObjects(false);
  settings.DefaultDropEffect = deCopy;
  view_->SetDragDropSettings(&settings);
  EXPECT_EQ(view_->DragDropSettings()->DefaultDropEffect, deCopy);
  EXPECT_EQ(Inner()->DragMode(), dmManual);
  settings.SetAllowDragObjects(true);
  // The changed settings are assigned anew, and the drag mode is read only after that call.
  view_->SetDragDropSettings(&settings);
  EXPECT_EQ(Inner()->DragMode(), dmAutomatic);
}

}  // namespace
