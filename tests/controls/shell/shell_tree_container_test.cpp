// The shell tree view's container: its size and defaults, the input the inner tree hands on (keys
// filtered, the container's KeyDown first, the wheel, the dialog codes, mouse points shifted by the
// tree's place), events called with the container as Sender, scroll bars that follow expansion,
// and the tip styles of the tree's window.
#include "controls/shell/tree/kx_shell_tree_container.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/foundation/classes/kd_theme_manager.h"
#include "controls/foundation/classes/kd_ux_theme.h"
#include "controls/foundation/controls/kx_control_scroll_bar.h"
#include "controls/foundation/controls/kx_controls_unit.h"
#include "controls/foundation/graphics/kd_office11.h"
#include "controls/foundation/looks/kx_look_and_feel.h"
#include "controls/foundation/looks/kx_painter_resources.h"
#include "platform/core/cp874.h"
#include "platform/ui/application.h"
#include "platform/user/message_ids.h"
#include "platform/user/send_message.h"
#include "platform/user/virtual_keys.h"
#include "platform/user/window_data.h"
#include "platform/user/window_pos.h"
#include "platform/user/window_styles.h"
#include "platform/window_classes/tree_view_window.h"
#include "tests/controls/shell/shell_test_support.h"
#include "tests/support/shims/shell_test_tree.h"
#include "tests/support/user/message_log.h"
#include "tests/support/user/user_test_fixture.h"

namespace {

using Lines = std::vector<std::string>;

// Starts the units a container stands on, in order, and ends them in reverse.
class ContainerUnits {
 public:
  ContainerUnits() {
    for (const Unit* unit : kUnits)
      if (unit->initialize) unit->initialize();
  }
  ~ContainerUnits() {
    for (auto it = std::rbegin(kUnits); it != std::rend(kUnits); ++it)
      if ((*it)->finalize) (*it)->finalize();
  }

 private:
  static constexpr const Unit* kUnits[] = {&FormsUnit,          &kdUxTheme::kdUxThemeUnit, &kdThemeManagerUnit,
                                           &kdOffice11Unit,     &kxLookAndFeelsUnit,       &kxLookAndFeelPaintersUnit,
                                           &kxControlsUnit,     &kxContainerUnit};
};

class ShellTreeContainerTest : public usertest::UserTest {
 protected:
  ShellTreeContainerTest() {
    host_ = new TWinControl(nullptr);
    host_->SetParentWindow(usertest::CreateLogWindow("host", WS_OVERLAPPEDWINDOW, 0, 0, 400, 400, nullptr));
    host_->SetBounds(0, 0, 400, 400);
    // A hidden window's scroll bars count as off screen: the container would show none.
    ShowWindow(host_->ParentWindow(), SW_SHOW);
    view_ = new TkxShellTreeView(nullptr);
    view_->Options()->SetShowNonFolders(false);
    view_->Root()->SetBrowseFolder(bfCustomPath);
    view_->Root()->SetCustomPath(Utf8ToUtf16(tree_fs_.Root()));
    view_->SetParent(host_);
    view_->HandleNeeded();
    Pump();
  }
  ~ShellTreeContainerTest() override {
    delete view_;
    delete host_;
  }

  TkxInnerShellTreeView* Inner() const { return view_->InnerTreeView(); }
  TTreeNode* Root() const { return Inner()->Items()->GetFirstNode(); }
  LRESULT Send(UINT msg, WPARAM w, LPARAM l) { return SendMessageA(Inner()->Handle(), msg, w, l); }
  DWORD TreeStyle() const { return DWORD(GetWindowLongPtrA(Inner()->Handle(), GWL_STYLE)); }

  ContainerUnits units_;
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
  EXPECT_EQ(log_, (Lines{"press 13", "press 97"}));

  // KeyDown: the container's first; a key it clears gets no handling of the tree (F5 rebuilds).
  int changes = 0;
  view_->OnShellChange = [&](TObject* sender, LONG, LPCITEMIDLIST, LPCITEMIDLIST) {
    EXPECT_EQ(sender, view_);
    ++changes;
  };
  view_->OnKeyDown = [&](TObject*, Word& key, TShiftState) { key = 0; };
  Send(WM_KEYDOWN, VK_F5, 0);
  EXPECT_EQ(changes, 0);
  view_->OnKeyDown = nullptr;
  Send(WM_KEYDOWN, VK_F5, 0);
  EXPECT_EQ(changes, 1);

  const LRESULT code = Send(WM_GETDLGCODE, 0, 0);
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
  EXPECT_EQ(points[0].X, 5 + Inner()->Left());
  EXPECT_EQ(points[0].Y, 7 + Inner()->Top());
  EXPECT_GT(Inner()->Left() + Inner()->Top(), 0) << "the border places the tree inside";

  int wheels = 0;
  view_->OnMouseWheel = [&](TObject*, TShiftState, Integer, TPoint, bool& handled) {
    ++wheels;
    handled = true;
  };
  const int top = Inner()->TopItem() != nullptr ? Inner()->TopItem()->AbsoluteIndex() : -1;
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
  EXPECT_EQ(senders, (std::vector<TObject*>{view_, view_, view_}));
  // The container's bar scrolls the tree and reads its position back.
  Integer position = 2;
  view_->VScrollBar()->OnScroll(view_->VScrollBar(), scPosition, position);
  EXPECT_EQ(position, 2);
  EXPECT_EQ(Inner()->TopItem()->AbsoluteIndex(), 2);
  EXPECT_EQ(view_->VScrollBar()->Position(), 2);
}

TEST_F(ShellTreeContainerTest, TipStylesFollowShowInfoTipsAndShowToolTip) {
  const struct {
    bool infoTips, toolTip;
    DWORD set, clear;
  } cases[] = {{false, false, TVS_NOTOOLTIPS, TVS_INFOTIP},
               {false, true, 0, TVS_NOTOOLTIPS | TVS_INFOTIP},
               {true, false, TVS_INFOTIP, TVS_NOTOOLTIPS},
               {true, true, TVS_INFOTIP, TVS_NOTOOLTIPS}};
  for (const auto& c : cases) {
    view_->Options()->SetShowToolTip(c.toolTip);
    view_->SetShowInfoTips(c.infoTips);
    view_->Options()->SetShowToolTip(c.toolTip);
    EXPECT_EQ(TreeStyle() & (c.set | c.clear), c.set) << c.infoTips << c.toolTip;
  }
  // A window made anew takes the info-tip style from the start.
  Inner()->RecreateWnd();
  Inner()->HandleNeeded();
  EXPECT_EQ(TreeStyle() & (TVS_INFOTIP | TVS_NOTOOLTIPS), DWORD(TVS_INFOTIP));
}

TEST_F(ShellTreeContainerTest, DragSettingsAssignedDriveTheTreesDragMode) {
  TkxDragDropSettings settings;
  settings.SetAllowDragObjects(false);
  settings.DefaultDropEffect = deCopy;
  view_->SetDragDropSettings(&settings);
  EXPECT_EQ(view_->DragDropSettings()->DefaultDropEffect, deCopy);
  EXPECT_EQ(Inner()->DragMode(), dmManual);
  settings.SetAllowDragObjects(true);
  view_->SetDragDropSettings(&settings);
  EXPECT_EQ(Inner()->DragMode(), dmAutomatic);
}

}  // namespace
