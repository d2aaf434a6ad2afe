// Right-to-left modes: what each BiDiMode turns on (only on a right-to-left system), the window
// styles of windowed controls, inheritance through ParentBiDiMode, and a label's mirrored
// alignment on screen.
#include "platform/gdi/text/text_constants.h"
#include "platform/ui/controls/bidi.h"
#include "platform/ui/standard_controls/label.h"
#include "platform/ui/standard_controls/panel.h"
#include "platform/user/windows/window_data.h"
#include "platform/user/windows/window_styles.h"
#include "tests/support/ui/ui_test_fixture.h"

namespace uitest {
namespace {

// Drives the right-to-left support at three depths: the answers and draw flags of a panel that has
// no parent, the extended styles of real windows under a form, and the pixels of a drawn label.
// All of it depends on one global switch, which the fixture turns on before each test and off
// afterwards, so that it does not leak into other tests. A test that flips the switch itself has
// to turn it back on before it goes on.
class BiDiTest : public UiTest {
 protected:
  BiDiTest() { SetSysLocaleMiddleEast(true); }
  ~BiDiTest() override { SetSysLocaleMiddleEast(false); }
};

TEST_F(BiDiTest, EachModeTurnsOnItsPartsOnlyOnARightToLeftSystem) {
  const struct {
    TBiDiMode mode;
    bool alignment, reading, scrollBar;
    Integer leftFlags;   // what DrawTextBiDiModeFlags makes of DT_LEFT
  } cases[] = {
      {bdLeftToRight, false, false, false, Integer(DT_LEFT)},
      {bdRightToLeft, true, true, true, Integer(DT_RIGHT | DT_RTLREADING)},
      {bdRightToLeftNoAlign, false, true, true, Integer(DT_LEFT | DT_RTLREADING)},
      {bdRightToLeftReadingOnly, false, true, false, Integer(DT_LEFT | DT_RTLREADING)},
  };
  TPanel panel(nullptr);
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.mode));
    panel.SetBiDiMode(c.mode);
    EXPECT_EQ(panel.UseRightToLeftAlignment(), c.alignment);
    EXPECT_EQ(panel.UseRightToLeftReading(), c.reading);
    EXPECT_EQ(panel.UseRightToLeftScrollBar(), c.scrollBar);
    EXPECT_EQ(panel.DrawTextBiDiModeFlags(DT_LEFT), c.leftFlags);
    // The mask keeps just the alignment bits, so a DT_RTLREADING added by the mode does not matter
    // here.
    EXPECT_EQ(panel.DrawTextBiDiModeFlags(DT_CENTER) & (DT_LEFT | DT_CENTER | DT_RIGHT), Integer(DT_CENTER))
        << "centred text stays centred";
    // The panel keeps its mode while the switch goes off, so the answers must follow the switch as
    // it stands at each call. It goes on again below because the next case's expectations need it.
    SetSysLocaleMiddleEast(false);
    EXPECT_FALSE(panel.UseRightToLeftAlignment() || panel.UseRightToLeftReading() || panel.UseRightToLeftScrollBar());
    EXPECT_EQ(panel.DrawTextBiDiModeFlags(DT_LEFT), Integer(DT_LEFT));
    SetSysLocaleMiddleEast(true);
  }
}

TEST_F(BiDiTest, WindowsTakeTheStylesAndChildrenFollowTheirParent) {
  TForm* form = NewForm("Host");
  auto* inherits = new TPanel(form);
  inherits->SetParent(form);
  auto* own = new TPanel(form);
  own->SetParent(form);
  own->SetParentBiDiMode(false);   // setting the mode it has already would not say so
  // Asks for the handle at each call, since a mode change may recreate the window and a stored
  // handle would then be stale.
  auto exStyle = [](TWinControl* c) { return GetWindowLongPtrA(c->Handle(), GWL_EXSTYLE); };
  EXPECT_EQ(exStyle(inherits) & (WS_EX_RTLREADING | WS_EX_LEFTSCROLLBAR), 0);

  form->SetBiDiMode(bdRightToLeft);
  EXPECT_EQ(inherits->BiDiMode(), bdRightToLeft);
  EXPECT_TRUE(inherits->ParentBiDiMode());
  EXPECT_EQ(exStyle(inherits) & (WS_EX_RTLREADING | WS_EX_LEFTSCROLLBAR), WS_EX_RTLREADING | WS_EX_LEFTSCROLLBAR)
      << "the window was made again with the right-to-left styles";
  EXPECT_EQ(own->BiDiMode(), bdLeftToRight) << "a control with its own mode keeps it";
  EXPECT_EQ(exStyle(own) & WS_EX_RTLREADING, 0);

  // Both bits are compared, so a left-hand scroll bar style left over from the mode before would
  // fail: 0x6000 must become 0x2000.
  form->SetBiDiMode(bdRightToLeftReadingOnly);
  EXPECT_EQ(exStyle(inherits) & (WS_EX_RTLREADING | WS_EX_LEFTSCROLLBAR), WS_EX_RTLREADING);
}

TEST_F(BiDiTest, ALeftAlignedLabelIsDrawnOnTheRightWhenRightToLeft) {
  TForm* form = NewForm("Host");
  auto* label = new TLabel(form);
  // Keeps the label 120 pixels wide whatever its text needs, so there are two halves to compare.
  label->SetAutoSize(false);
  label->SetBounds(10, 10, 120, 20);
  label->SetCaption("Wages");
  label->SetParent(form);
  // The columns of the label's area that hold text pixels, as the first and the last.
  auto inked = [&] {
    driver_->Settle();
    // The point (5, 5) lies outside the label, which starts at (10, 10), so it gives the bare
    // background.
    const COLORREF face = driver_->Pixel(form, 5, 5);
    int first = -1, last = -1;
    // Going column by column makes the first hit the leftmost inked column and the last hit the
    // rightmost.
    for (int x = 0; x < label->Width(); ++x)
      for (int y = 0; y < label->Height(); ++y)
        if (driver_->Pixel(form, label->Left() + x, label->Top() + y) != face) {
          if (first < 0) first = x;
          last = x;
        }
    return std::pair{first, last};
  };
  const auto [ltrFirst, ltrLast] = inked();
  // Without ink both values are -1, and the check against column 60 below would pass for an empty
  // label.
  ASSERT_GE(ltrFirst, 0);
  EXPECT_LT(ltrLast, label->Width() / 2);
  label->SetBiDiMode(bdRightToLeft);
  const auto [rtlFirst, rtlLast] = inked();
  EXPECT_GT(rtlFirst, label->Width() / 2);
  EXPECT_EQ(rtlLast - rtlFirst, ltrLast - ltrFirst) << "the same text, mirrored to the other side";
  label->SetBiDiMode(bdRightToLeftNoAlign);
  EXPECT_EQ(inked().first, ltrFirst) << "no alignment mirroring";
}

}  // namespace
}  // namespace uitest
