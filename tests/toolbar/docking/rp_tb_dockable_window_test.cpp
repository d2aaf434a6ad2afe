// Dockable windows changing place (events, the kept window handle, double clicks back to a dock,
// roll-back of a failed change), the floating tool window (hit codes, activation, closing,
// following its form) and pixels of docked bars.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/runtime/scope_exit.h"
#include "platform/gdi/classic_look/sys_colors.h"
#include "platform/ui/forms/application.h"
#include "platform/user/input/focus.h"
#include "platform/user/input/virtual_keys.h"
#include "platform/user/messages/message_ids.h"
#include "platform/user/messages/send_message.h"
#include "platform/user/system/system_metrics.h"
#include "platform/user/windows/window_data.h"
#include "platform/user/windows/window_pos.h"
#include "platform/user/windows/window_styles.h"
#include "platform/user/windows/window_tree.h"
#include "tests/toolbar/docking/docking_test_bar.h"
#include "toolbar/docking/rp_tb_floating_window.h"
#include "toolbar/docking/rp_tb_toolbar.h"

namespace dockingtest {
namespace {

// Puts real bars on a test form, moves them between docks, floating windows and the form, and
// checks what the change left behind. Watch makes a bar append its change events to events_;
// TakeEvents empties that list, so each comparison covers just the change made since the last one,
// against the sequence Change builds. The remaining tests look at the windows themselves, through
// hit codes, messages sent by hand, simulated input and single pixels. Expected sizes are put
// together from the system metrics or from the bar's client, frame and handle widths.
class DockableWindowTest : public DockingTest {
 protected:
  // Records the four change events with their arguments.
  void Watch(TrpTBCustomDockableWindow* Bar) {
    Bar->OnDockChanging = [this](TObject*, bool Floating, TrpTBDock* To) {
      // The bool is promoted to int, so the flag prints as 0 or 1, and a null dock prints as "-".
      // Floating therefore reads "DockChanging 1 -" and a move onto the form "DockChanging 0 -".
      events_.push_back("DockChanging " + std::to_string(Floating) + " " + (To != nullptr ? To->Name() : "-"));
    };
    Bar->OnRecreating = uitest::NotifyEvent([this](TObject*) { events_.push_back("Recreating"); });
    Bar->OnRecreated = uitest::NotifyEvent([this](TObject*) { events_.push_back("Recreated"); });
    Bar->OnDockChanged = uitest::NotifyEvent([this](TObject*) { events_.push_back("DockChanged"); });
  }
  std::vector<std::string> TakeEvents() { return std::exchange(events_, {}); }
  // Just the first entry depends on the change; the other three must follow in this order whatever
  // the bar's new place is.
  static std::vector<std::string> Change(const std::string& Changing) {
    return {Changing, "Recreating", "Recreated", "DockChanged"};
  }

  std::vector<std::string> events_;
};

TEST_F(DockableWindowTest, ChangesOfPlaceAnnounceThemselvesInOrderAndKeepTheWindow) {
  TestBar* bar = NewBar("Bar", nullptr, 0, 0);
  Watch(bar);
  const HWND handle = bar->Handle();
  // The property belongs to the window and not to the handle's number. Had the window been
  // destroyed and a new one given the same handle value, the property would be missing at the end.
  SetPropA(handle, "Kept", HANDLE(0x1234));

  bar->SetCurrentDock(dock_);
  EXPECT_EQ(TakeEvents(), Change("DockChanging 0 TopDock"));
  EXPECT_TRUE(bar->Docked());
  EXPECT_EQ(GetParent(handle), dock_->Handle());

  bar->SetFloating(true);
  EXPECT_EQ(TakeEvents(), Change("DockChanging 1 -"));
  TrpTBFloatingWindowParent* floating = bar->FloatingParent();
  ASSERT_NE(floating, nullptr);
  EXPECT_TRUE(bar->Floating());
  EXPECT_FALSE(bar->Docked());
  EXPECT_EQ(floating->ParentForm, form_);
  EXPECT_EQ(FloatingWindows(), std::vector<TrpTBCustomDockableWindow*>{bar});
  EXPECT_EQ(GetParent(handle), floating->Handle());
  EXPECT_EQ(bar->ClientWidth(), 50);
  // The dock remembers the bar for its return but no longer shows it.
  EXPECT_EQ(bar->LastDock(), dock_);
  EXPECT_EQ(dock_->DockList(), std::vector<TrpTBCustomDockableWindow*>{bar});
  EXPECT_EQ(dock_->ToolbarCount(), 0);
  EXPECT_EQ(dock_->Height(), 0);

  // A double click on the caption brings it back; its tool window goes.
  const TRect caption = floating->CaptionRect(true, false);
  // A non-client mouse message carries the hit code in wParam and screen coordinates in lParam, so
  // the caption's place within the window is shifted by the window's own position. The extra 4
  // pixels put the point inside the caption.
  SendMessageA(floating->Handle(), WM_NCLBUTTONDBLCLK, WPARAM(HT_TB2k_Caption),
               MAKELPARAM(floating->Left() + caption.Left + 4, floating->Top() + caption.Top + 4));
  EXPECT_EQ(TakeEvents(), Change("DockChanging 0 TopDock"));
  EXPECT_EQ(bar->Parent(), dock_);
  EXPECT_TRUE(FloatingWindows().empty());
  EXPECT_EQ(bar->Handle(), handle);
  EXPECT_EQ(GetPropA(handle, "Kept"), HANDLE(0x1234));
  EXPECT_EQ(dock_->Height(), 24);

  // A null dock without floating puts the bar straight on the form, which is why the event reports
  // 0 and no dock, and the parent becomes the form.
  bar->SetCurrentDock(nullptr);
  EXPECT_EQ(TakeEvents(), Change("DockChanging 0 -"));
  EXPECT_EQ(bar->Parent(), form_);
  EXPECT_EQ(bar->Handle(), handle);
}

TEST_F(DockableWindowTest, ADoubleClickReturnsAFloatingBarToItsLastDockElseAheadInItsDefaultDock) {
  TestBar* first = NewBar("First", dock_, 0, 0);
  TrpTBDock* bottom = NewDock("BottomDock", dpBottom);
  TestBar* remembered = NewBar("Remembered", bottom, 0, 30);
  remembered->SetFloating(true);
  remembered->DoubleClick();
  EXPECT_EQ(remembered->Parent(), bottom);
  EXPECT_EQ(remembered->Left(), 30);

  // Row 3 and position 100 differ from the place expected below, so the test shows that a bar sent
  // to its default dock does not keep its old row and position.
  TestBar* loose = NewBar("Loose", nullptr, 3, 100);
  loose->SetDefaultDock(dock_);
  loose->SetFloating(true);
  ASSERT_EQ(loose->LastDock(), nullptr);
  loose->DoubleClick();
  EXPECT_EQ(loose->Parent(), dock_);
  EXPECT_EQ(loose->DockRow(), 0);
  // First stands at position 0, so -8 sorts Loose in front of it. The layout still begins at the
  // dock's edge, giving Loose a Left of 0 and pushing First right by Loose's width.
  EXPECT_EQ(loose->DockPos(), -8);
  EXPECT_EQ(loose->Left(), 0);
  EXPECT_EQ(first->Left(), loose->Width());
  // A docked bar floats on a double click unless it may not.
  first->SetDockMode(dmCannotFloat);
  first->DoubleClick();
  EXPECT_TRUE(first->Docked());
  loose->DoubleClick();
  EXPECT_TRUE(loose->Floating());
}

TEST_F(DockableWindowTest, AChangeThatFailsLeavesTheBarWhereItWasAndItsDocksWorking) {
  TestBar* bar = NewBar("Bar", dock_, 0, 0);
  TrpTBDock* bottom = NewDock("BottomDock", dpBottom);
  // The exception is thrown from inside SetCurrentDock and reaches its caller, so the checks that
  // follow see what the unwinding restored.
  bar->OnDockChangingHidden = [](TObject*, bool, TrpTBDock*) { throw std::runtime_error("refused"); };
  EXPECT_THROW(bar->SetCurrentDock(bottom), std::runtime_error);
  EXPECT_EQ(bar->Parent(), dock_);
  EXPECT_TRUE(bar->Docked());
  EXPECT_TRUE(bar->ShouldBeVisible());
  EXPECT_TRUE(IsWindowVisible(bar->Handle()));
  // If the failed change had left arranging switched off in the old dock, the position would be
  // stored but Left would not move to 40.
  bar->SetDockPos(40);   // the dock arranges again
  EXPECT_EQ(bar->Left(), 40);
  bar->OnDockChangingHidden = {};
  bar->SetCurrentDock(bottom);
  EXPECT_EQ(bottom->Height(), 24);
  EXPECT_EQ(dock_->Height(), 0);
}

TEST_F(DockableWindowTest, TheFloatingFrameAnswersItsOwnHitCodes) {
  TestBar* bar = NewBar("Bar", nullptr, 0, 0, 100, 40);
  bar->SetFloating(true);
  TrpTBFloatingWindowParent* w = bar->FloatingParent();
  const Integer bx = GetSystemMetrics(SM_CXSIZEFRAME), by = GetSystemMetrics(SM_CYSIZEFRAME);
  const Integer width = w->Width(), height = w->Height(), middle = height / 2;
  // The bar's 100 by 40 is the client area; borders and the small caption come on top. With
  // metrics of 4, 4 and 15 the window would be 108 by 63.
  ASSERT_EQ(width, 100 + 2 * bx);
  ASSERT_EQ(height, 40 + 2 * by + GetSystemMetrics(SM_CYSMCAPTION));
  struct HitCase {
    const char* Name;
    TPoint At;
    LRESULT Code;
  };
  // Points are relative to the window's corner and mostly come in pairs across a boundary. The
  // right and bottom zones reach one pixel further in than the border: at 108 wide with a border
  // of 4, x = 103 answers HTRIGHT and 102 nothing, while on the left 3 answers HTLEFT and 4
  // nothing.
  const std::vector<HitCase> resizable = {
      {"caption", {width / 2, by + 2}, HT_TB2k_Caption},     {"close button", {bx + 100 - 3, by + 2}, HT_TB2k_Close},
      {"top", {width / 2, by - 1}, HTTOP},                   {"bottom's extra row", {width / 2, height - by - 1}, HTBOTTOM},
      {"above the bottom", {width / 2, height - by - 2}, HTNOWHERE}, {"left", {bx - 1, middle}, HTLEFT},
      {"right of the left", {bx, middle}, HTNOWHERE},        {"right's extra column", {width - bx - 1, middle}, HTRIGHT},
      {"left of the right", {width - bx - 2, middle}, HTNOWHERE},
  };
  for (const HitCase& c : resizable) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(w->NCHitTestAt(c.At), c.Code);
  }
  // Through the message: the client area stays the client's.
  const TPoint inside = bar->ClientToScreen(TPoint{50, 20});
  EXPECT_EQ(SendMessageA(w->Handle(), WM_NCHITTEST, 0, MAKELPARAM(inside.X, inside.Y)), LRESULT(HTCLIENT));
  const TPoint close{w->Left() + bx + 100 - 3, w->Top() + by + 2};
  EXPECT_EQ(SendMessageA(w->Handle(), WM_NCHITTEST, 0, MAKELPARAM(close.X, close.Y)), HT_TB2k_Close);

  // A click on the close button closes the bar, and its floating window hides with it.
  int closes = 0;
  bar->OnClose = uitest::NotifyEvent([&](TObject*) { ++closes; });
  const TPoint origin = w->ClientOrigin();
  driver_->SetQueuedInput(true);
  // The screen point is turned into client coordinates. The caption lies above the client area, so
  // y comes out negative.
  driver_->PressMouse(w, TPoint{close.X - origin.X, close.Y - origin.Y});
  driver_->ReleaseMouse();
  driver_->Settle();
  driver_->SetQueuedInput(false);
  EXPECT_EQ(closes, 1);
  EXPECT_FALSE(IsWindowVisible(w->Handle()));
  // Closing hid the floating window without destroying it, so the same window must reappear with
  // the bar.
  bar->Show();
  EXPECT_TRUE(IsWindowVisible(w->Handle()));

  // Neither caption nor sizing zones when switched off.
  bar->SetShowCaption(false);
  bar->SetResizable(false);
  // The pointer is fetched again because the test does not assume that the floating window
  // survives a change of its frame.
  w = bar->FloatingParent();
  const Integer fx = GetSystemMetrics(SM_CXFIXEDFRAME);
  EXPECT_EQ(w->Width(), 100 + 2 * fx);
  // These points lie where the caption, the left border and the right border answered before.
  for (const TPoint at : {TPoint{w->Width() / 2, 1}, TPoint{0, 10}, TPoint{w->Width() - 1, 10}})
    EXPECT_EQ(w->NCHitTestAt(at), LRESULT(HTNOWHERE)) << at.X << "," << at.Y;
}

// A dockable window sizes from the corners too: along each side the first and last
// SM_CYSMCAPTION + BX - 1 pixels are the corners'.  A toolbar sizes from its sides only.
TEST_F(DockableWindowTest, TheFloatingFrameOfADockableWindowHasCornerZonesAToolbarsHasNone) {
  TestBar* bar = NewBar("Bar", nullptr, 0, 0, 100, 40);
  bar->SetFloating(true);
  TrpTBFloatingWindowParent* w = bar->FloatingParent();
  const Integer bx = GetSystemMetrics(SM_CXSIZEFRAME), by = GetSystemMetrics(SM_CYSIZEFRAME);
  // With a caption of 15 and a border of 4 this is 18: pixels 0 to 17 of a side belong to the
  // corner and 18 is the first plain one. At the far end, height - 18 is still the corner's and
  // height - 19 is not.
  const Integer c = GetSystemMetrics(SM_CYSMCAPTION) + bx - 1;
  const Integer width = w->Width(), height = w->Height();
  ASSERT_GT(height, 2 * c);   // room for a plain side between the corners
  struct HitCase {
    const char* Name;
    TPoint At;
    LRESULT Corner, Side;   // with corner sizing, without
  };
  const HitCase cases[] = {
      {"left, top end", {0, c - 1}, HTTOPLEFT, HTLEFT},
      {"left, below the top end", {0, c}, HTLEFT, HTLEFT},
      {"left, bottom end", {bx - 1, height - c}, HTBOTTOMLEFT, HTLEFT},
      {"left, above the bottom end", {bx - 1, height - c - 1}, HTLEFT, HTLEFT},
      {"right, top end", {width - 1, by}, HTTOPRIGHT, HTRIGHT},
      {"right's extra column, bottom end", {width - bx - 1, height - 1 - by - 1}, HTBOTTOMRIGHT, HTRIGHT},
      {"right, middle", {width - 1, height / 2}, HTRIGHT, HTRIGHT},
      {"top, left end", {c - 1, 0}, HTTOPLEFT, HTTOP},
      {"top, past the left end", {c, 0}, HTTOP, HTTOP},
      {"top, right end", {width - c, by - 1}, HTTOPRIGHT, HTTOP},
      {"bottom's extra row, left end", {bx + 1, height - by - 1}, HTBOTTOMLEFT, HTBOTTOM},
      {"bottom, right end", {width - bx - 2, height - 1}, HTBOTTOMRIGHT, HTBOTTOM},
      {"bottom, middle", {width / 2, height - 1}, HTBOTTOM, HTBOTTOM},
      {"inside the frame", {bx, height / 2}, HTNOWHERE, HTNOWHERE},
  };
  for (const HitCase& hc : cases) EXPECT_EQ(w->NCHitTestAt(hc.At), hc.Corner) << hc.Name;

  auto* toolbar = new TrpTBCustomToolbar(form_);
  toolbar->SetName("Tools");
  toolbar->SetParent(form_);
  toolbar->SetFloating(true);
  EXPECT_TRUE(toolbar->DockableWindowStyles().Empty());
  TrpTBFloatingWindowParent* tw = toolbar->FloatingParent();
  // Given the first window's size, the toolbar's window can be tested with the same points,
  // whatever its own content would measure.
  tw->SetBounds(tw->Left(), tw->Top(), width, height);
  for (const HitCase& hc : cases) EXPECT_EQ(tw->NCHitTestAt(hc.At), hc.Side) << "toolbar, " << hc.Name;
}

// A floating bar of an MDI child hides while the child is minimised or hidden, and shows again.
TEST_F(DockableWindowTest, AFloatingBarOfAnMDIChildHidesWhileTheChildIsMinimisedOrHidden) {
  TForm* frame = NewForm("Frame", false);
  frame->SetFormStyle(fsMDIForm);
  frame->SetBounds(0, 0, 500, 400);
  TCustomForm* savedMain = Application->MainForm();
  Application->SetMainForm(frame);
  // Application outlives the test, so the main form is put back on every way out, including the
  // early return of a failed ASSERT.
  const ScopeExit restoreMain([savedMain] { Application->SetMainForm(savedMain); });
  frame->Show();
  TForm* child = NewForm("Child", false);
  child->SetFormStyle(fsMDIChild);
  child->SetBounds(10, 10, 200, 150);
  child->Show();
  // The child owns the bar, so freeing the child at the end takes the bar with it.
  auto* bar = new TestBar(child);
  bar->SetParent(child);
  bar->SetFloating(true);
  driver_->Settle();
  TrpTBFloatingWindowParent* w = bar->FloatingParent();
  ASSERT_TRUE(IsWindowVisible(w->Handle()));
  struct Step {
    const char* name;
    std::function<void()> act;
    bool shown;
  };
  // The order matters: each hiding step is followed by the one that undoes it, so every step
  // starts from the state the previous one left. Minimising the frame must hide the bar although
  // the child's own state was not touched.
  const Step steps[] = {
      {"child minimised", [&] { ShowWindow(child->Handle(), SW_MINIMIZE); }, false},
      {"child restored", [&] { ShowWindow(child->Handle(), SW_RESTORE); }, true},
      {"child hidden", [&] { ShowWindow(child->Handle(), SW_HIDE); }, false},
      {"child shown", [&] { ShowWindow(child->Handle(), SW_SHOW); }, true},
      {"frame minimised", [&] { ShowWindow(frame->Handle(), SW_MINIMIZE); }, false},
      {"frame restored", [&] { ShowWindow(frame->Handle(), SW_RESTORE); }, true},
  };
  for (const Step& step : steps) {
    step.act();
    driver_->Settle();
    EXPECT_EQ(bar->ShouldBeVisible(), step.shown) << step.name;
    EXPECT_EQ(bool(IsWindowVisible(w->Handle())), step.shown) << step.name;
  }
  FreeObject(child);   // before its frame, whose MDI client holds its window
}

TEST_F(DockableWindowTest, TheFloatingWindowLeavesTheFormActiveFollowsItAndClosesIt) {
  TestBar* bar = NewBar("Bar", nullptr, 0, 0);
  bar->SetFloating(true);
  driver_->Settle();
  TrpTBFloatingWindowParent* w = bar->FloatingParent();
  ASSERT_TRUE(IsWindowVisible(w->Handle()));
  ASSERT_EQ(GetActiveWindow(), form_->Handle());
  // The form is the owner and not the parent: an owned top-level window stays above its owner
  // without being clipped to it.
  EXPECT_EQ(GetWindow(w->Handle(), GW_OWNER), form_->Handle());

  driver_->ClickAt(bar, TPoint{5, 5});
  EXPECT_EQ(GetActiveWindow(), form_->Handle());
  // Sent by hand, the message tells the floating window that it has become active; handling it
  // must leave the form as the active window.
  SendMessageA(w->Handle(), WM_ACTIVATE, WA_ACTIVE, 0);
  EXPECT_EQ(GetActiveWindow(), form_->Handle());

  // Minimising the form hides the floating window; restoring shows it again.
  ShowWindow(form_->Handle(), SW_MINIMIZE);
  // There is no Settle here, so the bar must already be hidden when ShowWindow returns.
  EXPECT_FALSE(bar->ShouldBeVisible());
  EXPECT_FALSE(IsWindowVisible(w->Handle()));
  ShowWindow(form_->Handle(), SW_RESTORE);
  EXPECT_TRUE(IsWindowVisible(w->Handle()));

  // Another program active: hidden, or with HideWhenInactive off, shown with an inactive caption.
  user::SetApplicationActive(false);
  driver_->Settle();
  EXPECT_FALSE(IsWindowVisible(w->Handle()));
  bar->SetHideWhenInactive(false);
  bar->UpdateVisibility();
  EXPECT_TRUE(IsWindowVisible(w->Handle()));
  EXPECT_TRUE(bar->InactiveCaption());
  SetActiveWindow(form_->Handle());
  driver_->Settle();
  EXPECT_FALSE(bar->InactiveCaption());

  // Alt+F4 on the floating window closes the form, not the floating window.
  int closes = 0;
  form_->OnClose = [&](TObject*, TCloseAction&) { ++closes; };
  // KF_ALTDOWN is a flag of the high word, so 0x2000 shifted by 16 sets bit 29 of lParam, which
  // says that Alt is held down.
  SendMessageA(w->Handle(), WM_SYSKEYDOWN, VK_F4, LPARAM(KF_ALTDOWN) << 16);
  EXPECT_EQ(closes, 1);
  EXPECT_FALSE(form_->Visible());
  EXPECT_EQ(bar->FloatingParent(), w);
}

TEST_F(DockableWindowTest, ADockedCloseButtonWidensTheHandleAndClosesTheBar) {
  TestBar* bar = NewBar("Bar", dock_, 0, 0);
  bar->SetCloseButtonWhenDocked(true);
  // The client is 50 wide, the frame takes 2 on each side and the handle with its button 14,
  // against 6 for a plain handle. The client therefore starts at x = 16.
  EXPECT_EQ(bar->Width(), 50 + 4 + 14);
  dock_->SetAllowDrag(false);   // no handle: the frame alone
  EXPECT_EQ(bar->Width(), 50 + 4);
  EXPECT_FALSE(bar->IsMovable());
  dock_->SetAllowDrag(true);
  int closes = 0;
  bar->OnClose = uitest::NotifyEvent([&](TObject*) { ++closes; });
  struct HitCase {
    const char* Name;
    TPoint At;   // window coordinates
    LRESULT Code;
  };
  // The frame covers x 0 and 1 and the handle 2 to 15. The button takes only the handle's upper
  // part, so at x = 8 the answer changes between y = 7 and y = 18.
  const std::vector<HitCase> hits = {
      {"frame", {1, 10}, HT_TB2k_Border}, {"close button", {8, 7}, HT_TB2k_Close},
      {"handle below the button", {8, 18}, HT_TB2k_Border}, {"client", {20, 10}, HTCLIENT}};
  TRect window{};
  GetWindowRect(bar->Handle(), &window);
  for (const HitCase& c : hits) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(SendMessageA(bar->Handle(), WM_NCHITTEST, 0, MAKELPARAM(window.Left + c.At.X, window.Top + c.At.Y)),
              c.Code);
  }
  // Pressed and released on the button (client coordinates: the client starts at (16, 2)).
  driver_->SetQueuedInput(true);
  // This gives (-8, 5): the negative x lies left of the client area, on the handle.
  driver_->PressMouse(bar, TPoint{8 - 16, 7 - 2});
  driver_->ReleaseMouse();
  driver_->Settle();
  driver_->SetQueuedInput(false);
  EXPECT_EQ(closes, 1);
  EXPECT_FALSE(bar->Visible());
  EXPECT_EQ(dock_->Height(), 0);
}

TEST_F(DockableWindowTest, ADockRelaysSystemCommandsToItsFloatingMenuBarsOnly) {
  TestBar* menu = NewBar("Menu", dock_, 0, 0);
  TestBar* plain = NewBar("Plain", dock_, 0, 100);
  TControlStyle style = menu->ControlStyle();
  style.Include(csMenuEvents);
  menu->SetControlStyle(style);
  std::vector<std::string> seen;
  for (TestBar* bar : {menu, plain}) {
    // The previous procedure is copied into the lambda before the assignment replaces it. Looking
    // up bar->WindowProc at call time would make the lambda call itself without end.
    bar->WindowProc = [&seen, bar, original = bar->WindowProc](TMessage& Message) {
      if (Message.Msg != WM_SYSCOMMAND) return original(Message);
      seen.push_back(bar->Name());
      // Any non-zero value would do: seeing 7 come back from the dock's Perform proves that the
      // bar's answer is passed on.
      Message.Result = 7;
    };
  }
  EXPECT_EQ(dock_->Perform(WM_SYSCOMMAND, SC_KEYMENU, 0), 0);   // docked: nobody
  menu->SetFloating(true);
  plain->SetFloating(true);
  EXPECT_EQ(dock_->Perform(WM_SYSCOMMAND, SC_KEYMENU, 0), 7);
  // The list is not cleared between the two calls, so a single entry also confirms that no bar was
  // asked while both were docked.
  EXPECT_EQ(seen, std::vector<std::string>{"Menu"});
}

TEST_F(DockableWindowTest, DockedBarsDrawTheirFrameAndGrip) {
  dock_->SetAllowDrag(true);
  NewBar("Left", dock_, 0, 0);
  // A bar is 50 + 4 + 6 = 60 pixels wide here, so position 60 sets the second directly against the
  // first, and its probes are the first bar's moved by 60.
  NewBar("Right", dock_, 0, 60);
  driver_->Settle();
  const COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT), dark = GetSysColor(COLOR_BTNSHADOW),
                 face = GetSysColor(COLOR_BTNFACE);
  struct Probe {
    const char* Name;
    Integer X, Y;
    COLORREF Color;
  };
  // Each bar: a raised frame, then a 6-pixel handle whose grip runs from (3, 3) to (6, 21).
  const std::vector<Probe> probes = {
      {"frame's top left", 0, 0, light},   {"frame's bottom right", 59, 23, dark}, {"grip's left", 3, 10, light},
      {"grip's middle", 4, 10, face},      {"grip's right", 5, 10, dark},          {"grip's lit corner", 3, 20, light},
      {"grip's bottom", 4, 20, dark},      {"handle", 7, 10, face},                {"second frame", 60, 0, light},
      {"second grip", 63, 10, light},      {"second grip's right", 65, 10, dark},
  };
  for (const Probe& p : probes) {
    SCOPED_TRACE(p.Name);
    EXPECT_EQ(driver_->Pixel(form_, p.X, p.Y), p.Color);
  }
}

}  // namespace
}  // namespace dockingtest
