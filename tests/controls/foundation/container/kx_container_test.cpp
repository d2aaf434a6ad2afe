// TkxContainer with an inner control that follows the protocol: focus passing both ways, keys
// relayed, Tab, clicks into the inner control, what a refresh invalidates, the inner control's
// place and look, the state table, hot tracking on the fake clock, colours, the shadow's region,
// the cursor over the border, the first refresh, and the clipping of windowed children.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/foundation/classes/kd_theme_manager.h"
#include "controls/foundation/classes/kd_ux_theme.h"
#include "controls/foundation/container/kx_container.h"
#include "controls/foundation/controls/kx_control_scroll_bar.h"
#include "controls/foundation/controls/kx_controls_unit.h"
#include "controls/foundation/graphics/kd_office11.h"
#include "controls/foundation/looks/kx_look_and_feel.h"
#include "controls/foundation/looks/kx_painter_resources.h"
#include "platform/gdi/objects/gdi_constants.h"
#include "platform/gdi/objects/gdi_objects.h"
#include "platform/gdi/device_contexts/region.h"
#include "platform/ui/graphics/cursors.h"
#include "platform/ui/edit/edit.h"
#include "platform/ui/standard_controls/panel.h"
#include "platform/ui/forms/screen.h"
#include "platform/user/input/cursor.h"
#include "platform/user/input/focus.h"
#include "platform/user/messages/message_ids.h"
#include "platform/user/messages/message_loop.h"
#include "platform/user/non_client/non_client.h"
#include "platform/user/painting/painting.h"
#include "platform/user/non_client/scroll_bar.h"
#include "platform/user/messages/send_message.h"
#include "platform/user/input/virtual_keys.h"
#include "platform/user/windows/window_region.h"
#include "platform/user/windows/window_styles.h"
#include "tests/controls/foundation/foundation_test_support.h"
#include "tests/support/shims/fake_theme_provider.h"
#include "tests/support/ui/ui_test_fixture.h"

namespace {

using foundationtest::ScopedUnits;
using Lines = std::vector<std::string>;

// An inner control: it offers its messages to its container first and logs the keys it gets,
// answering each with 40 + its kind.
class InnerControl : public TCustomControl, public IkxContainerInnerControl {
 public:
  // The container owns the control. The log is held by reference and must outlive it; it is the
  // fixture's member, and the fixture's destructor deletes the form, and with it the containers,
  // before the members go.
  InnerControl(TkxContainer* container, Lines& log) : TCustomControl(container), container_(container), log_(log) {
    SetTabStop(true);
  }
  TWinControl* GetInnerControlOwnControl() override { return this; }
  TkxContainer* GetInnerControlContainer() override { return container_; }
  void WndProc(TMessage& Message) override {
    // The container comes first. What it handles ends here and is not logged, so the log shows
    // only the keys that really reached this control.
    if (container_->HandleInnerControlKeyMessage(Message)) return;
    static const struct {
      UINT msg;
      const char* name;
    } kKeys[] = {{WM_KEYDOWN, "WM_KEYDOWN"}, {WM_CHAR, "WM_CHAR"}, {CN_KEYDOWN, "CN_KEYDOWN"}};
    for (const auto& k : kKeys)
      if (Message.Msg == k.msg) {
        log_.push_back(std::string(k.name) + " " + std::to_string(Message.WParam));
        // The pointer difference is the index in the table: WM_CHAR is entry 1 and answers 41. The
        // distinct answers let a test tell which message's result came back through the container.
        Message.Result = 40 + LRESULT(&k - kKeys);
        return;
      }
    TCustomControl::WndProc(Message);
  }

 private:
  TkxContainer* container_;
  Lines& log_;
};

class TestContainer : public TkxContainer {
 public:
  using TkxContainer::TkxContainer;
  bool TabKeyMovesFocus() override { return tabMovesFocus; }
  // Counts the calls, so a test can tell one style change from a change that sets off another.
  void ContainerStyleChanged(TObject* Sender) override {
    ++styleChanges;
    TkxContainer::ContainerStyleChanged(Sender);
  }
  // Makes the protected handler callable. Key goes by reference because the container sets it to 0
  // when it has used the key.
  void PressKey(Word& Key, TShiftState Shift) { KeyDown(Key, Shift); }
  void Align(TControl* Control, TRect R) { AlignControls(Control, R); }

  bool tabMovesFocus = true;
  int styleChanges = 0;
};

class ContainerTest : public uitest::UiTest {
 protected:
  ContainerTest() {
    form_ = NewForm("Host");
    form_->SetClientWidth(300);
    form_->SetClientHeight(200);
    // The order in which the three controls join the form gives the tab order: Before, the
    // container, After. The Tab test relies on it.
    before_ = AddEdit("Before", 10);
    container_ = new TestContainer(form_);
    container_->SetName("Box");
    container_->SetBounds(10, 40, 120, 40);
    container_->SetParent(form_);
    after_ = AddEdit("After", 100);
    driver_->Settle();
  }
  // The form goes before the units stop: a hot container is still tracking the mouse.
  ~ContainerTest() override { delete form_; }
  // The edits stand at x = 150, clear of the container, which ends at x = 130.
  TEdit* AddEdit(const char* name, Integer top) {
    auto* edit = new TEdit(form_);
    edit->SetName(name);
    edit->SetBounds(150, top, 80, 20);
    edit->SetParent(form_);
    return edit;
  }
  // Not part of the constructor, because several tests first check the container without an inner
  // control or set its style beforehand.
  InnerControl* AddInner() {
    inner_ = new InnerControl(container_, log_);
    inner_->SetParent(container_);
    container_->SetInnerControl(inner_);
    driver_->Settle();
    container_->RefreshStateFromCursor(false);
    return inner_;
  }
  HWND Focus() const { return GetFocus(); }
  // The container's pending update region, tested at a point.
  bool NeedsPaintAt(TPoint p) {
    // GetUpdateRgn fills an existing region and, unlike BeginPaint, leaves the pending update in
    // place, so several points can be tested one after another.
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    GetUpdateRgn(container_->Handle(), region, FALSE);
    const bool inside = PtInRegion(region, p.X, p.Y) != FALSE;
    DeleteObject(region);
    return inside;
  }

  // Built before the constructor's body, so all these units are running by the time the form and
  // its controls are made.
  ScopedUnits units_{kdUxTheme::kdUxThemeUnit, kdThemeManagerUnit,        kdOffice11Unit, kxLookAndFeelsUnit,
                     kxLookAndFeelPaintersUnit, kxControlsUnit, kxContainerUnit};
  TForm* form_ = nullptr;
  TEdit* before_ = nullptr;
  TEdit* after_ = nullptr;
  TestContainer* container_ = nullptr;
  // Null until AddInner is called.
  InnerControl* inner_ = nullptr;
  Lines log_;
};

TEST_F(ContainerTest, FocusPassesToTheInnerControlAndBackWithoutLoops) {
  AddInner();
  // The container's window does not keep the focus; it ends up on the inner control, and the
  // container still answers that it is focused.
  container_->SetFocus();
  EXPECT_EQ(Focus(), inner_->Handle());
  EXPECT_TRUE(container_->Focused());
  EXPECT_FALSE(container_->MayFocus());

  // Takes the focus outside first, so that the next call counts as coming from elsewhere. The one
  // after it comes while the inner control has the focus and must not be passed on again, or the
  // two would hand the focus back and forth.
  before_->SetFocus();
  EXPECT_FALSE(container_->Focused());
  ::SetFocus(container_->Handle());   // from elsewhere: passed on to the inner control
  EXPECT_EQ(Focus(), inner_->Handle());
  ::SetFocus(container_->Handle());   // handed back by the inner control: swallowed, no bounce
  EXPECT_EQ(Focus(), container_->Handle());
  EXPECT_TRUE(container_->Focused());
  driver_->Settle();
}

TEST_F(ContainerTest, KeysReachTheInnerControlAndItsAnswerComesBack) {
  AddInner();
  const struct {
    UINT msg;
    LRESULT result;
    const char* line;
  } cases[] = {{WM_KEYDOWN, 40, "WM_KEYDOWN 65"}, {WM_CHAR, 41, "WM_CHAR 65"}, {CN_KEYDOWN, 42, "CN_KEYDOWN 65"}};
  for (const auto& c : cases) {
    EXPECT_EQ(container_->Perform(c.msg, 'A', 0), c.result) << c.line;
    // Comparing the whole log also shows that the key arrived exactly once.
    EXPECT_EQ(log_, Lines{c.line});
    log_.clear();
  }
  container_->SetInnerControl(nullptr);
  container_->Perform(WM_KEYDOWN, 'A', 0);
  EXPECT_TRUE(log_.empty()) << "without an inner control the container keeps its keys";
}

TEST_F(ContainerTest, TabMovesTheFocusOnlyWhenItShould) {
  AddInner();
  const struct {
    const char* what;
    TShiftState shift;
    bool movesFocus;
    int target;   // 0 stays, 1 After, -1 Before
  } cases[] = {
      {"Tab", {}, true, 1},         {"Shift+Tab", {ssShift}, true, -1},
      {"Tab kept", {}, false, 0},   {"Ctrl+Tab", {ssCtrl}, true, 0},
      {"Alt+Tab", {ssAlt}, true, 0},
  };
  for (const auto& c : cases) {
    // The row before may have moved the focus to one of the edits, so each row starts again from
    // the container.
    container_->SetFocus();
    ASSERT_EQ(Focus(), inner_->Handle()) << c.what;
    container_->tabMovesFocus = c.movesFocus;
    Word key = VK_TAB;
    container_->PressKey(key, c.shift);
    const HWND expected = c.target == 0 ? inner_->Handle() : c.target > 0 ? after_->Handle() : before_->Handle();
    EXPECT_EQ(Focus(), expected) << c.what;
    // A Tab that moved the focus is used up and set to 0; one that did not keeps its code, so that
    // the key can still be handled elsewhere.
    EXPECT_EQ(key, c.target == 0 ? VK_TAB : 0) << c.what;
  }
}

TEST_F(ContainerTest, AClickIntoTheInnerControlDoesNotFocusTheContainer) {
  AddInner();
  // The starting point: with neither condition met a click may focus the container. Each condition
  // is then tried alone.
  EXPECT_TRUE(container_->CanFocusOnClick());
  container_->SetInnerMouseDown(true);
  EXPECT_FALSE(container_->CanFocusOnClick()) << "while the inner control passes its press on";
  container_->SetInnerMouseDown(false);
  inner_->SetFocus();
  EXPECT_FALSE(container_->CanFocusOnClick()) << "while the inner control has the focus";
}

TEST_F(ContainerTest, ARefreshInvalidatesTheBorderStripsOrTheWholeControl) {
  // The case without an inner control has to run first, because AddInner is not undone.
  for (bool withInner : {false, true}) {
    if (withInner) AddInner();
    driver_->Settle();
    // The centre must be clean before the refresh, or an older pending paint would be taken for
    // its work.
    ASSERT_FALSE(NeedsPaintAt(TPoint{60, 20}));
    container_->RefreshContainer(TPoint{-1, -1}, 0, {}, false);
    const TRect border = container_->ViewInfo()->BorderRect;
    EXPECT_TRUE(NeedsPaintAt(TPoint{0, 0}));
    // Right is exclusive, so the pixel at x = BorderRect.Right is the first one of the right
    // border strip.
    EXPECT_TRUE(NeedsPaintAt(TPoint{border.Right, 20}));
    // The inner control covers the middle, so with one only the border is repainted; without one
    // the container paints the middle itself and invalidates all of it.
    EXPECT_EQ(NeedsPaintAt(TPoint{60, 20}), !withInner) << (withInner ? "with" : "without") << " an inner control";
  }
}

TEST_F(ContainerTest, TheInnerControlSitsOnTheClientRectangleInTheStylesLook) {
  container_->GetStyle()->SetBorderStyle(cbsThick);
  container_->GetStyle()->SetTransparentBorder(false);
  container_->GetStyle()->SetColor(clYellow);
  container_->GetStyle()->SetTextColor(clRed);
  AddInner();
  // The thick border takes 2 pixels on each side of the 120 by 40 container, which gives right =
  // 118 and bottom = 38.
  EXPECT_EQ(container_->ViewInfo()->ClientRect, (TRect{2, 2, 118, 38}));
  EXPECT_EQ(inner_->BoundsRect(), container_->ViewInfo()->ClientRect);
  EXPECT_EQ(inner_->Color(), clYellow);
  EXPECT_EQ(inner_->Font()->Color(), clRed);
  EXPECT_EQ(container_->GetContentBounds(), container_->ViewInfo()->ClientRect);
}

TEST_F(ContainerTest, StateTable) {
  // The rows show the order of precedence. Disabled comes before everything, designing hides both
  // focus and hot, and a focused container keeps the focused style even while the cursor makes it
  // hot as well. A held key or switched-off hot tracking suppresses the hot state.
  const struct {
    const char* what;
    bool enabled, designing, focused, hotTrack;
    TPoint p;
    TShiftState shift;
    TkxContainerStateFlags state;
    Byte style;
  } cases[] = {
      {"disabled", false, false, false, true, {5, 5}, {}, {cstDisabled}, kxStyleDisabled},
      {"designing", true, true, true, true, {5, 5}, {}, {cstNormal}, kxStyleNormal},
      {"focused", true, false, true, true, {-1, -1}, {}, {cstFocused}, kxStyleFocused},
      {"focused and hot", true, false, true, true, {5, 5}, {}, {cstFocused, cstHot}, kxStyleFocused},
      {"hot", true, false, false, true, {5, 5}, {}, {cstNormal, cstHot}, kxStyleHot},
      {"hot with a key held", true, false, false, true, {5, 5}, {ssShift}, {cstNormal}, kxStyleNormal},
      {"no hot tracking", true, false, false, false, {5, 5}, {}, {cstNormal}, kxStyleNormal},
      {"outside", true, false, false, true, {-1, -1}, {}, {cstNormal}, kxStyleNormal},
  };
  for (const auto& c : cases) {
    container_->SetEnabled(c.enabled);
    container_->SetDesigning(c.designing, false);
    container_->GetStyle()->SetHotTrack(c.hotTrack);
    (c.focused ? static_cast<TWinControl*>(container_) : static_cast<TWinControl*>(before_))->SetFocus();
    // The point and the shift state are passed in, so the result does not depend on where the
    // test's mouse is; (-1, -1) stands for a cursor outside.
    container_->RefreshContainer(c.p, 0, c.shift, true);
    EXPECT_EQ(container_->ViewInfo()->ContainerState, c.state) << c.what;
    EXPECT_EQ(container_->GetActiveStyle(), container_->Styles()->GetStyleOfState(c.style)) << c.what;
    container_->SetDesigning(false, false);
    container_->SetEnabled(true);
  }
}

TEST_F(ContainerTest, TheHotStateEndsWhenTheCursorLeaves) {
  driver_->MoveMouseTo(container_, TPoint{20, 20});
  driver_->Settle();
  EXPECT_TRUE(container_->ViewInfo()->ContainerState.Contains(cstHot));
  EXPECT_EQ(container_->GetActiveStyle(), container_->GetStyleHot());
  // The container learns that the cursor has left from a timed poll, so moving the mouse is not
  // enough and the clock must go past the next poll.
  driver_->MoveMouseTo(form_, TPoint{250, 180});
  clock_.Advance(20);   // the tracker polls every 10 ms
  driver_->Settle();
  EXPECT_FALSE(container_->ViewInfo()->ContainerState.Contains(cstHot));
  EXPECT_EQ(container_->GetActiveStyle(), container_->GetStyle());
}

TEST_F(ContainerTest, ColorFromOutsideLandsInTheNormalStyleOnce) {
  // Building the container may already have reported changes; only those from here on count.
  container_->styleChanges = 0;
  container_->SetColor(clRed);
  // The colour goes from the control into the style, and the style's change sets the control's
  // colour. A count of 1 shows that this way back does not report a second change.
  EXPECT_EQ(container_->styleChanges, 1);
  EXPECT_EQ(container_->GetStyle()->GetColor(), clRed);
  EXPECT_TRUE(container_->GetStyle()->IsValueAssigned(csvColor));
  EXPECT_EQ(container_->Color(), clRed);
  EXPECT_EQ(container_->ViewInfo()->BackgroundColor, clRed);
}

TEST_F(ContainerTest, ParentColorWithoutAnAssignedColorGivesTheParentsColour) {
  form_->SetColor(clYellow);
  container_->SetParentColor(true);
  // The parent's colour is used but not marked as assigned, so the style goes on treating it as a
  // default and not as its own value.
  EXPECT_FALSE(container_->GetStyle()->IsValueAssigned(csvColor));
  EXPECT_EQ(container_->GetStyle()->GetColor(), clYellow);
  EXPECT_EQ(container_->Color(), clYellow);
}

TEST_F(ContainerTest, AShadowWidensTheExtentAndTheWindowRegion) {
  container_->GetStyle()->SetBorderStyle(cbsSingle);
  container_->GetStyle()->SetTransparentBorder(false);
  container_->GetStyle()->SetShadow(true);
  driver_->Settle();
  // Left and top have the border's 1 pixel; right and bottom add the shadow's 3 to it and give 4.
  // The visible box loses only the shadow: 120 - 3 = 117 and 40 - 3 = 37.
  EXPECT_EQ(container_->GetBorderExtent(), (TRect{1, 1, 4, 4}));
  EXPECT_EQ(container_->GetVisibleBounds(), (TRect{0, 0, 117, 37}));
  HRGN region = CreateRectRgn(0, 0, 0, 0);
  ASSERT_NE(GetWindowRgn(container_->Handle(), region), ERROR);
  // The shadow starts 3 pixels in on both axes. So the last pixel (119, 39) belongs to the window,
  // while (119, 1) lies above the right strip and (1, 39) to the left of the bottom one.
  EXPECT_TRUE(PtInRegion(region, 119, 39)) << "the shadow's corner";
  EXPECT_FALSE(PtInRegion(region, 119, 1)) << "beside the shadow";
  EXPECT_FALSE(PtInRegion(region, 1, 39));
  DeleteObject(region);
}

TEST_F(ContainerTest, TheArrowCursorShowsOverTheBorderOfAContainerWithAnInnerControl) {
  container_->SetCursor(crIBeam);
  for (bool withInner : {false, true}) {
    if (withInner) AddInner();
    // The point (0, 0) lies on the border, which the inner control does not cover.
    driver_->MoveMouseTo(container_, TPoint{0, 0});
    const LRESULT result =
        SendMessageA(container_->Handle(), WM_SETCURSOR, WPARAM(container_->Handle()), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    // A result of 1 tells Windows that the cursor has been set and stops further handling, which
    // could replace it.
    EXPECT_EQ(result, 1);
    EXPECT_EQ(GetCursor(), Screen->Cursors(withInner ? crArrow : crIBeam)) << withInner;
  }
  container_->SetCursor(crCross);
  EXPECT_EQ(inner_->Cursor(), crCross) << "the inner control takes the cursor";
}

TEST_F(ContainerTest, TheFirstRefreshIsPostedOnceTheWindowExists) {
  auto* fresh = new TestContainer(form_);
  fresh->SetBounds(10, 100, 50, 20);
  fresh->SetParent(form_);
  // Creates the window now, without waiting for the form to show it; a message can only be posted
  // to a window that exists.
  fresh->HandleNeeded();
  MSG msg{};
  // PM_NOREMOVE leaves the message in the queue, so that the Settle below delivers it and the
  // refresh really happens.
  EXPECT_TRUE(PeekMessageA(&msg, fresh->Handle(), KXM_CONTAINERREFRESH, KXM_CONTAINERREFRESH, PM_NOREMOVE));
  driver_->Settle();
  EXPECT_EQ(fresh->ViewInfo()->Bounds, (TRect{0, 0, 50, 20}));
}

TEST_F(ContainerTest, InnerClipTable) {
  AddInner();
  const TRect r{10, 10, 50, 30};
  // The clip is in the inner control's own coordinates. For bounds starting at x = 5 the visible
  // part begins at 10 - 5 = 5 and ends at 50 - 5 = 45. The first two rows lie wholly inside r and
  // need no clip, which Empty says.
  const struct {
    TRect bounds;
    TkxInnerControlClip clip;
  } cases[] = {
      {{10, 10, 50, 30}, {}},
      {{20, 15, 40, 25}, {}},
      {{5, 10, 50, 30}, {false, {5, 0, 45, 20}}},
      {{10, 5, 50, 30}, {false, {0, 5, 40, 25}}},
      {{10, 10, 60, 35}, {false, {0, 0, 40, 20}}},
      {{0, 0, 60, 40}, {false, {10, 10, 50, 30}}},
  };
  for (const auto& c : cases) {
    inner_->SetBounds(c.bounds.Left, c.bounds.Top, c.bounds.Width(), c.bounds.Height());
    const TkxInnerControlClip clip = container_->CalcInnerControlBounds(r, inner_);
    EXPECT_EQ(clip.Empty, c.clip.Empty);
    EXPECT_EQ(clip.Rect, c.clip.Rect);
  }
}

TEST_F(ContainerTest, AnotherWindowedChildsClipDoesNotStandForTheInnerControls) {
  AddInner();
  auto* bar = new TPanel(container_);
  bar->SetBounds(20, 20, 10, 10);
  bar->SetParent(container_);
  driver_->Settle();
  // Without the lock, setting the bounds would align the children at once and could clip the inner
  // control before the test does.
  container_->LockChildAlignment(true);   // only the calls below align
  inner_->SetBounds(0, 0, 100, 30);
  container_->LockChildAlignment(false);
  HRGN region = CreateRectRgn(0, 0, 0, 0);

  // The control is 100 wide and the space only 50, so it gets a region.
  container_->Align(inner_, TRect{0, 0, 50, 30});   // clipped
  EXPECT_NE(GetWindowRgn(inner_->Handle(), region), ERROR);
  // The bar needs no clip. If that result were remembered as the inner control's, the next call
  // would see "unclipped" twice, take it for no change and leave the old region in place.
  container_->Align(bar, TRect{0, 0, 50, 30});      // the bar lies inside: unclipped
  EXPECT_EQ(GetWindowRgn(bar->Handle(), region), ERROR);
  container_->Align(inner_, TRect{0, 0, 100, 30});  // the inner control unclipped again
  EXPECT_EQ(GetWindowRgn(inner_->Handle(), region), ERROR) << "no stale region left on the inner control";
  EXPECT_TRUE(container_->LastInnerClip().Empty);
  DeleteObject(region);
}


// An inner control with both standard bars; it counts the WM_NCPAINT it is sent.
class ScrollingInner : public InnerControl {
 public:
  using InnerControl::InnerControl;
  // Counts the message and still passes it on, so the bars are painted as usual.
  void WndProc(TMessage& Message) override {
    if (Message.Msg == WM_NCPAINT) ++ncPaints;
    InnerControl::WndProc(Message);
  }
  // Without `extra` SIF_DISABLENOSCROLL, values that leave nothing to scroll hide the bar.
  void SetBar(int bar, int min, int max, UINT page, int pos, UINT extra = 0) {
    SCROLLINFO si{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS | extra, min, max, page, pos, 0};
    SetScrollInfo(Handle(), bar, &si, TRUE);
  }
  int ncPaints = 0;

 protected:
  void CreateParams(TCreateParams& Params) override {
    InnerControl::CreateParams(Params);
    // The bars belong to the window itself, which is what lets SetScrollInfo and GetScrollBarInfo
    // address them through its handle.
    Params.Style |= WS_HSCROLL | WS_VSCROLL;
  }
};

class ScrollingContainer : public TestContainer {
 public:
  using TestContainer::TestContainer;
  // Asks the container for its own scroll bars, which the tests then compare with the inner
  // control's native ones.
  bool NeedsScrollBars() override { return true; }
};

class ContainerScrollBarTest : public ContainerTest {
 protected:
  ContainerScrollBarTest() {
    // A second container beside the one of the base fixture, placed at y = 90, below the first,
    // which ends at y = 80.
    scrolling_ = new ScrollingContainer(form_);
    scrolling_->SetBounds(10, 90, 120, 80);
    scrolling_->SetParent(form_);
    inner_ = new ScrollingInner(scrolling_, log_);
    inner_->SetParent(scrolling_);
    scrolling_->SetInnerControl(inner_);
    driver_->Settle();
    // The bars can only be set once the control has its window. The explicit update at the end
    // makes the container's bars take these values before a test starts.
    inner_->SetBar(SB_HORZ, 0, 199, 50, 30);
    inner_->SetBar(SB_VERT, 10, 15, 3, 10);
    scrolling_->UpdateScrollBars(false);
  }
  TRect NativeBar(LONG object) {
    SCROLLBARINFO info{};
    // GetScrollBarInfo fails unless the structure's size is filled in first.
    info.cbSize = sizeof(info);
    GetScrollBarInfo(inner_->Handle(), object, &info);
    // The native rectangle is in screen coordinates; converted to the container's client area it
    // can be compared with the bounds of the container's own bars.
    const TPoint topLeft = scrolling_->ScreenToClient(TPoint{info.rcScrollBar.Left, info.rcScrollBar.Top});
    return Bounds(topLeft.X, topLeft.Y, info.rcScrollBar.Width(), info.rcScrollBar.Height());
  }
  // Lists the values in the order SetBar takes them: minimum, maximum, page, position.
  static std::vector<Integer> Values(TkxScrollBar* bar) {
    return {bar->Min(), bar->Max(), bar->PageSize(), bar->Position()};
  }

  ScrollingContainer* scrolling_ = nullptr;
  // Hides the base fixture's member of the same name to give the tests the scrolling type. The
  // base's pointer stays null, since AddInner is not called here.
  ScrollingInner* inner_ = nullptr;
};

TEST_F(ContainerScrollBarTest, OwnBarsStandOverTheNativeOnesWithTheirValues) {
  // An assertion, because bounds and values of a hidden bar would say nothing.
  ASSERT_TRUE(scrolling_->HScrollBar()->Visible());
  ASSERT_TRUE(scrolling_->VScrollBar()->Visible());
  EXPECT_EQ(scrolling_->HScrollBar()->BoundsRect(), NativeBar(OBJID_HSCROLL));
  EXPECT_EQ(scrolling_->VScrollBar()->BoundsRect(), NativeBar(OBJID_VSCROLL));
  EXPECT_EQ(Values(scrolling_->HScrollBar()), (std::vector<Integer>{0, 199, 50, 30}));
  EXPECT_EQ(Values(scrolling_->VScrollBar()), (std::vector<Integer>{10, 15, 3, 10}));
}

TEST_F(ContainerScrollBarTest, APageAboveTheMaximumIsClampedNeverRefused) {
  // The range 0 to 5 has six positions, so Windows accepts a page of 6. The container's bar allows
  // no page above its maximum and takes 5. The flag keeps the native bar shown although nothing is
  // left to scroll.
  inner_->SetBar(SB_VERT, 0, 5, 6, 0, SIF_DISABLENOSCROLL);   // shown, disabled
  scrolling_->UpdateScrollBars(false);
  EXPECT_EQ(Values(scrolling_->VScrollBar()), (std::vector<Integer>{0, 5, 5, 0}));
}

TEST_F(ContainerScrollBarTest, TheSizeGripCornerIsPaintedWhenItShowsOrMoves) {
  // The WM_NCPAINT an update sends (the window layer sends its own when a bar changes).
  const auto paintsOfAnUpdate = [this] {
    // Lets the paints caused by the change just made arrive before counting starts, so the
    // difference holds only what the update itself sends.
    driver_->Settle();
    const int before = inner_->ncPaints;
    scrolling_->UpdateScrollBars(false);
    return inner_->ncPaints - before;
  };
  EXPECT_EQ(paintsOfAnUpdate(), 0) << "the same corner again";
  EXPECT_EQ(GetInnerSizeGripRect(inner_).Width(), scrolling_->VScrollBar()->Width());
  ShowScrollBar(inner_->Handle(), SB_HORZ, FALSE);
  // The corner exists only where both bars meet, so hiding one takes it away and leaves nothing to
  // paint.
  EXPECT_EQ(paintsOfAnUpdate(), 0) << "one bar: no corner";
  ShowScrollBar(inner_->Handle(), SB_HORZ, TRUE);
  EXPECT_EQ(paintsOfAnUpdate(), 1) << "the corner shows again";
  // A container 20 pixels wider moves the corner to the right, though its size stays the same.
  scrolling_->SetBounds(10, 90, 140, 80);
  EXPECT_EQ(paintsOfAnUpdate(), 1) << "the corner moved";
}

TEST_F(ContainerScrollBarTest, PostUpdateScrollBarsUpdatesLater) {
  inner_->SetBar(SB_HORZ, 0, 199, 50, 80);
  scrolling_->PostUpdateScrollBars();
  // The native bar is already at 80, but the container's own still shows 30, because the posted
  // update runs only when messages are handled.
  EXPECT_EQ(scrolling_->HScrollBar()->Position(), 30);
  driver_->Settle();
  EXPECT_EQ(scrolling_->HScrollBar()->Position(), 80);
  ShowScrollBar(inner_->Handle(), SB_HORZ, FALSE);
  scrolling_->UpdateScrollBars(false);
  EXPECT_FALSE(scrolling_->HScrollBar()->Visible()) << "the native bar went";
}


// The fake theme provider is installed before the theme units start.
struct FakeThemeFirst {
  // Declared before the provider that holds its address, so it is built first and destroyed last.
  fakes::TFakeThemeProvider fake;
  fakes::ScopedThemeProvider provider{&fake};
};

// Base classes are built in the order listed, so the provider is in place before ContainerTest
// starts its units, and it is removed only after they have stopped.
class NativeContainerTest : private FakeThemeFirst, public ContainerTest {};

TEST_F(NativeContainerTest, NativeStyleWithABorderSetsNoWindowRegion) {
  container_->GetStyle()->SetBorderStyle(cbsSingle);
  container_->GetStyle()->LookAndFeel()->SetNativeStyle(true);
  driver_->Settle();
  container_->RefreshStateFromCursor(false);
  // Must hold before the region is checked, or the test would examine the classic look without
  // saying so.
  ASSERT_TRUE(container_->IsNativeStyle());
  // The native look needs no clipping, so an earlier classic region has to be gone as well;
  // switching the look back below must set one again.
  EXPECT_FALSE(container_->NeedsWindowRegion());
  HRGN region = CreateRectRgn(0, 0, 0, 0);
  EXPECT_EQ(GetWindowRgn(container_->Handle(), region), ERROR);
  container_->GetStyle()->LookAndFeel()->SetNativeStyle(false);
  container_->RefreshStateFromCursor(false);
  EXPECT_NE(GetWindowRgn(container_->Handle(), region), ERROR) << "the classic look clips to its shape";
  DeleteObject(region);
}

// The ultra-flat and Office 2003 borders are single lines whose colour tells the state: the
// highlight colour, for Office 2003 its scheme's (the blue scheme's 0x800000 here), when focused;
// clBtnShadow otherwise.
TEST_F(NativeContainerTest, FlatBordersTakeTheirHighlightColourWhenFocused) {
  // The expected 0x800000 holds only for this scheme, so the table makes no sense without it.
  ASSERT_TRUE(IsOffice11ThemeScheme());
  const struct {
    TkxContainerBorderStyle style;
    bool focused;
    TColor color;
  } cases[] = {
      {cbsOffice11, true, TColor(0x800000)}, {cbsOffice11, false, clBtnShadow},
      {cbsUltraFlat, true, clHighlight},     {cbsUltraFlat, false, clBtnShadow},
  };
  for (const auto& c : cases) {
    container_->GetStyle()->SetBorderStyle(c.style);
    (c.focused ? static_cast<TWinControl*>(container_) : static_cast<TWinControl*>(before_))->SetFocus();
    // The point outside keeps the container from being hot, which leaves the focus as the only
    // difference between the rows.
    container_->RefreshContainer({-1, -1}, 0, {}, true);
    // Both styles are reduced to a single line for painting, so from here on only the colour shows
    // the state.
    EXPECT_EQ(container_->ViewInfo()->BorderStyle, cbsSingle);
    EXPECT_EQ(container_->ViewInfo()->BorderColor, c.color) << int(c.style) << " " << c.focused;
  }
}

}  // namespace
