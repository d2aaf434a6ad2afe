/*
 * Shows a hint window with markup text above a form and checks its size, place, window styles and
 * painting. CalcHintRect measures the text; ActivateHint adds the margins, keeps the window on the
 * monitor, shows it and stores the text as its caption. Changing the caption later repaints the
 * window but does not resize it. The tests that read pixels call Settle on the driver first.
 */
#include "grid/foundation/markup/html_hint_window.h"

#include <gtest/gtest.h>

#include "platform/ui/forms/application.h"
#include "platform/ui/graphics/colors.h"
#include "platform/ui/forms/screen.h"
#include "platform/user/input/focus.h"
#include "platform/user/windows/window_data.h"
#include "platform/user/windows/window_pos.h"
#include "platform/user/windows/window_styles.h"
#include "tests/support/ui/ui_test_fixture.h"

namespace {

const std::string kHint = "cw=<b>80</b>";

class HTMLHintWindowTest : public uitest::UiTest {
 protected:
  // The form is passed as the owner, and the fixture itself deletes neither object.
  HTMLHintWindowTest() : form(NewForm("Main")), hint(new THTMLHintWindow(form)) { hint->SetColor(clYellow); }

  TRect Monitor() const { return Screen->MonitorFromPoint({0, 0})->BoundsRect(); }
  // Asks the window system for the rectangle, in screen coordinates, and does not rely on the size
  // the control reports.
  TRect Bounds() {
    TRect r{};
    GetWindowRect(hint->Handle(), &r);
    return r;
  }

  TForm* form;
  THTMLHintWindow* hint;
};

TEST_F(HTMLHintWindowTest, TakesTheMeasuredSizeWithItsMarginsTopmostAndNotActivated) {
  const TRect measured = hint->CalcHintRect(1008, kHint);
  EXPECT_GT(measured.Right, 0);
  EXPECT_EQ(measured.Left, 0);
  // Only the left and top of this rectangle matter: it is empty, and the size comes from the text,
  // plus 16 pixels across and 4 down.
  hint->ActivateHint({100, 120, 100, 120}, kHint);
  driver_->Settle();
  EXPECT_EQ(Bounds(), (TRect{100, 120, 100 + measured.Right + 16, 120 + measured.Bottom + 4}));
  EXPECT_TRUE(IsWindowVisible(hint->Handle()));
  EXPECT_TRUE(GetWindowLongA(hint->Handle(), GWL_EXSTYLE) & WS_EX_TOPMOST);
  EXPECT_EQ(GetActiveWindow(), form->Handle());
  EXPECT_FALSE(GetWindowLongA(hint->Handle(), GWL_STYLE) & WS_BORDER);
  EXPECT_EQ(hint->Caption(), kHint);
}

TEST_F(HTMLHintWindowTest, StaysTwoPixelsInsideTheMonitor) {
  const TRect monitor = Monitor();
  const TRect measured = hint->CalcHintRect(1008, kHint);
  // Starting 5 pixels from the right edge and 3 from the bottom, the hint cannot fit. It is moved
  // back, not shrunk, as the unchanged width and height below show.
  hint->ActivateHint({monitor.Right - 5, monitor.Bottom - 3, 0, 0}, kHint);
  const TRect r = Bounds();
  EXPECT_EQ(r.Right, monitor.Right - 2);
  EXPECT_EQ(r.Bottom, monitor.Bottom - 2);
  EXPECT_EQ(r.Width(), measured.Right + 16);
  EXPECT_EQ(r.Height(), measured.Bottom + 4);
}

TEST_F(HTMLHintWindowTest, PaintsItsColourInARaisedFrame) {
  hint->ActivateHint({100, 120, 0, 0}, kHint);
  driver_->Settle();
  const Integer w = hint->Width(), h = hint->Height();
  EXPECT_EQ(driver_->Pixel(hint, w / 2, 1), ColorToRGB(clYellow));
  EXPECT_EQ(driver_->Pixel(hint, 1, h / 2), ColorToRGB(clYellow));
  // The light edge has the top left corner but stops one pixel short of the far ends: (0, h - 1)
  // and (w - 1, 0) already belong to the dark edge.
  EXPECT_EQ(driver_->Pixel(hint, 0, 0), ColorToRGB(cl3DLight));
  EXPECT_EQ(driver_->Pixel(hint, w - 1, h - 1), ColorToRGB(cl3DDkShadow));
  EXPECT_EQ(driver_->Pixel(hint, 0, h - 2), ColorToRGB(cl3DLight));
  EXPECT_EQ(driver_->Pixel(hint, 0, h - 1), ColorToRGB(cl3DDkShadow));
  EXPECT_EQ(driver_->Pixel(hint, w - 2, 0), ColorToRGB(cl3DLight));
  EXPECT_EQ(driver_->Pixel(hint, w - 1, 0), ColorToRGB(cl3DDkShadow));
}

TEST_F(HTMLHintWindowTest, ANewTextRepaintsAtTheOldSize) {
  hint->ActivateHint({100, 120, 0, 0}, kHint);
  driver_->Settle();
  const TRect before = Bounds();
  // Counts pure black pixels. Two columns at either side are left out; the frame's top and bottom
  // rows are included, but they add the same to both counts while the size stays the same.
  auto ink = [&] {
    Integer dark = 0;
    for (Integer y = 0; y < hint->Height(); ++y)
      for (Integer x = 2; x < hint->Width() - 2; ++x) dark += driver_->Pixel(hint, x, y) == 0;
    return dark;
  };
  const Integer first = ink();
  hint->SetCaption("<b>WWWWWWWWWWWWWWWWWWWW</b>");
  driver_->Settle();
  EXPECT_EQ(Bounds(), before);
  EXPECT_GT(ink(), first);
}

}  // namespace
