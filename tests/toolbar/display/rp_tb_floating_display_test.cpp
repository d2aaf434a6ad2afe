// A floating toolbar on a real X display (an Xvfb server, the SDL backend, clicks and keys made
// with xdotool): it is a window of its own on the display, a click on it runs its item, and the
// form keeps the activation and the keyboard while the display's focus changes arrive (watched
// for half a second of real time); the outline a drag in outline mode draws shows over the form
// on the display and goes when it is drawn away.  Skips only when Xvfb cannot start.
#include <string>
#include <vector>

#include "platform/ui/edit/edit.h"
#include "platform/user/input/focus.h"
#include "platform/user/painting/desktop_overlay.h"
#include "platform/user/painting/window_capture.h"
#include "platform/user/painting/window_dc.h"
#include "platform/user/system/backend.h"
#include "platform/user/windows/window_styles.h"
#include "platform/user/windows/window_tree.h"
#include "tests/support/ui/x_display_test.h"
#include "toolbar/docking/rp_tb_floating_window.h"
#include "toolbar/docking/rp_tb_toolbar.h"
#include "toolbar/themed_bars/rp_tbt_item.h"

namespace uitest {
namespace {

class FloatingDisplayTest : public XDisplayTest {
 protected:
  void SetUp() override {
    StartDisplay();
    if (IsSkipped() || HasFatalFailure()) return;
    form_ = NewForm("FloatForm", false);
    form_->SetBounds(50, 40, 360, 240);
    edit_ = new TEdit(form_);
    edit_->SetParent(form_);
    edit_->SetBounds(20, 60, 150, 21);
    dock_ = new TrpTBDock(form_);
    dock_->SetParent(form_);
    bar_ = new TrpTBCustomToolbar(form_);
    bar_->SetCaption("Floating tools");
    TrpTBTItem* item = NewObject<TrpTBTItem>(bar_);
    item->SetCaption("Run");
    item->OnClick = [this](TObject*) { ++clicks_; };
    bar_->Items()->Add(item);
    bar_->SetCurrentDock(dock_);
    form_->Show();
    edit_->SetFocus();
    ASSERT_TRUE(RunUntil([&] { return GetActiveWindow() == form_->Handle(); }));
  }
  void TearDown() override {
    if (form_ != nullptr) form_->Hide();
    EndDisplay();
  }

  TForm* form_ = nullptr;
  TEdit* edit_ = nullptr;
  TrpTBDock* dock_ = nullptr;
  TrpTBCustomToolbar* bar_ = nullptr;
  int clicks_ = 0;
};

TEST_F(FloatingDisplayTest, AFloatingToolbarIsAWindowOfItsOwnThatLeavesTheFocusWithTheForm) {
  bar_->SetFloating(true);
  bar_->FloatingParent()->SetBounds(200, 320, bar_->FloatingParent()->Width(), bar_->FloatingParent()->Height());
  ASSERT_TRUE(RunUntil([&] { return XWindowRect(xvfb_.Display(), "Floating tools").Width() > 0; }))
      << "the floating window is not on the display";
  const TRect onDisplay = XWindowRect(xvfb_.Display(), "Floating tools");
  EXPECT_EQ(onDisplay.Left, 200);
  EXPECT_EQ(onDisplay.Top, 320);
  const auto formKeepsFocus = [&] { return GetActiveWindow() == form_->Handle() && edit_->Focused(); };
  EXPECT_TRUE(HoldsFor(formKeepsFocus)) << "showing the floating window took the focus";

  ClickAt(bar_, TPoint{10, 10});
  ASSERT_TRUE(RunUntil([&] { return clicks_ == 1; })) << "the click did not reach the item";
  EXPECT_TRUE(HoldsFor(formKeepsFocus)) << "the click took the focus";
  Xdotool("type x");
  EXPECT_TRUE(RunUntil([&] { return edit_->Text() == "x"; })) << "the key did not reach the form";
}

TEST_F(FloatingDisplayTest, TheOutlineOfADragInOutlineModeShowsOverTheFormOnTheDisplay) {
  const TRect outline{100, 100, 250, 160};   // a floating target's outline across the form
  const TRect formArea{form_->Left(), form_->Top(), form_->Left() + form_->Width(), form_->Top() + form_->Height()};
  HDC screen = GetDCEx(GetDesktopWindow(), nullptr, DCX_WINDOW | DCX_CACHE | DCX_LOCKWINDOWUPDATE);
  ASSERT_NE(screen, nullptr);
  bar_->DrawDraggingOutline(screen, &outline, false, false, nullptr);
  // Along the top edge the halftone outline inverts every other pixel; inside it nothing.
  std::vector<TPoint> probes{{outline.Left + 40, outline.Top + 30}};
  for (LONG x = outline.Left; x < outline.Left + 4; ++x) probes.push_back(TPoint{x, outline.Top});
  const auto painted = [&](TPoint p) {
    return user::WindowPixel(form_->Handle(), p.X - formArea.Left, p.Y - formArea.Top);
  };
  int inverted = 0;
  for (const TPoint p : probes) inverted += user::DesktopOverlayPixel(p) != 0 ? 1 : 0;
  ASSERT_GT(inverted, 0) << "the outline crosses the probes";
  user::CurrentBackend().PumpEvents(0);
  gdi::DecodedImage shot = Shot(formArea, testing::TempDir() + "outline_over_form.png");
  for (const TPoint p : probes)
    EXPECT_EQ(At(shot, p.X - formArea.Left, p.Y - formArea.Top), painted(p) ^ user::DesktopOverlayPixel(p))
        << p.X << "," << p.Y;

  bar_->DrawDraggingOutline(screen, nullptr, false, false, &outline);
  ReleaseDC(GetDesktopWindow(), screen);
  user::CurrentBackend().PumpEvents(0);
  shot = Shot(formArea, testing::TempDir() + "outline_gone.png");
  for (const TPoint p : probes)
    EXPECT_EQ(At(shot, p.X - formArea.Left, p.Y - formArea.Top), painted(p)) << p.X << "," << p.Y << " drawn away";
}

}  // namespace
}  // namespace uitest
