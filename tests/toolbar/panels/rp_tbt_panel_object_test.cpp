// Panel objects and text objects: hover on the shared timer, the timer's life, margins, heights
// measured from the caption, alignment under right-to-left, and the see-through background.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/core/runtime/scope_exit.h"
#include "platform/gdi/device_contexts/dc.h"
#include "platform/gdi/objects/gdi_objects.h"
#include "platform/gdi/raster/bitmap.h"
#include "platform/gdi/shapes/draw.h"
#include "platform/gdi/text/draw_text.h"
#include "platform/gdi/text/text_constants.h"
#include "platform/ui/controls/bidi.h"
#include "platform/ui/forms/timer.h"
#include "platform/user/painting/window_dc.h"
#include "platform/ui/graphics/canvas.h"
#include "platform/user/input/cursor.h"
#include "platform/user/input/virtual_keys.h"
#include "platform/user/messages/message_ids.h"
#include "tests/toolbar/panels/panel_test_fixture.h"
#include "toolbar/support/rp_tb_gdi_colors.h"
#include "toolbar/support/rp_tb_scratch.h"

namespace {

using paneltest::PanelTest;

// The height DrawText gives Text in the control's font on the scratch context.
Integer TextHeightOf(TControl* control, const std::string& text, Integer width, UINT flags) {
  TCanvas canvas;
  canvas.SetHandle(ScratchDC());
  canvas.SetFont(control->Font());
  TRect r{0, 0, width, 0};
  // DT_CALCRECT makes DrawText measure without painting. The width matters only together with
  // DT_WORDBREAK; otherwise lines end just where the text holds a newline.
  return DrawTextA(canvas.Handle(), text.c_str(), int(text.size()), &r, flags | DT_CALCRECT);
}

class PanelObjectTest : public PanelTest {};

TEST_F(PanelObjectTest, HoverEndsAtTheNextTimerTickWhenTheCursorLeavesWithoutAMessage) {
  auto* a = NewPanel("A", {10, 10, 90, 40}, "A");
  auto* b = NewPanel("B", {10, 60, 90, 90}, "B");
  int entered = 0, left = 0;
  a->OnMouseEnter = uitest::NotifyEvent([&](TObject*) { ++entered; });
  a->OnMouseLeave = uitest::NotifyEvent([&](TObject*) { ++left; });

  driver_->MoveMouseTo(a, {5, 5});
  EXPECT_TRUE(a->MouseInControl());
  // One timer serves the panel objects, so its target tells which of them it watches. It is
  // enabled while there is something to watch.
  EXPECT_EQ(MouseTimerTarget(), a);
  EXPECT_TRUE(MouseTimer()->Enabled());
  EXPECT_EQ(entered, 1);

  // The cursor jumps away: the form hears of it, the button does not.
  const TPoint away = form_->ClientToScreen(TPoint{300, 200});
  SetCursorPos(away.X, away.Y);
  // The timer's interval is 125, so 120 stops short of the tick and the hover must still stand.
  // Another 10 makes 130, and the tick in between finds the cursor gone.
  Advance(120);
  EXPECT_TRUE(a->MouseInControl());
  Advance(10);
  EXPECT_FALSE(a->MouseInControl());
  EXPECT_EQ(left, 1);
  EXPECT_EQ(MouseTimerTarget(), nullptr);
  EXPECT_FALSE(MouseTimer()->Enabled());

  // Entering the next object ends the hover of the one before at once.
  driver_->MoveMouseTo(a, {5, 5});
  // No Advance between the two moves: the entry into b must itself send the leave to a, without
  // waiting for a tick.
  driver_->MoveMouseTo(b, {5, 5});
  EXPECT_FALSE(a->MouseInControl());
  EXPECT_TRUE(b->MouseInControl());
  EXPECT_EQ(MouseTimerTarget(), b);
  // One leave came from the tick above and one from the move to b.
  EXPECT_EQ(left, 2);
}

TEST_F(PanelObjectTest, TheSharedTimerLivesFromTheFirstObjectToTheLast) {
  const Integer before = PanelObjectCount();
  // An object left over from elsewhere would keep the timer alive and make the null check below
  // meaningless, so the test stops here in that case.
  ASSERT_EQ(before, 0);
  EXPECT_EQ(MouseTimer(), nullptr);
  auto* a = NewPanel("A", {0, 0, 50, 20});
  TTimer* timer = MouseTimer();
  ASSERT_NE(timer, nullptr);
  // Creating an object makes the timer but does not start it; only a hover does.
  EXPECT_FALSE(timer->Enabled());
  EXPECT_EQ(timer->Interval(), 125u);
  auto* b = NewPanel("B", {0, 30, 50, 50});
  EXPECT_EQ(PanelObjectCount(), 2);
  // The second object must share the first one's timer, so the pointer stays the same.
  EXPECT_EQ(MouseTimer(), timer);
  driver_->MoveMouseTo(b, {2, 2});
  FreeObject(b);   // the hovered one goes: nothing watches it any more
  // A target still set here would point at the freed object, and the next tick would use it. The
  // timer itself has to stay, because a still counts.
  EXPECT_EQ(MouseTimerTarget(), nullptr);
  FreeObject(a);
  EXPECT_EQ(PanelObjectCount(), 0);
  EXPECT_EQ(MouseTimer(), nullptr);
}

TEST_F(PanelObjectTest, DisablingAHoveredObjectEndsItsHover) {
  auto* a = NewPanel("A", {10, 10, 90, 40}, "A");
  int left = 0;
  a->OnMouseLeave = uitest::NotifyEvent([&](TObject*) { ++left; });
  driver_->MoveMouseTo(a, {5, 5});
  a->SetEnabled(false);
  // The leave event and the clearing of the target happen inside SetEnabled, since no time is
  // advanced before these checks.
  EXPECT_FALSE(a->MouseInControl());
  EXPECT_EQ(MouseTimerTarget(), nullptr);
  EXPECT_EQ(left, 1);
}

TEST(PanelMargins, WritersTellOnlyChangesAndAssignCopiesAllFour) {
  TrpTBTControlMargins m;
  int changes = 0;
  m.OnChange = uitest::NotifyEvent([&](TObject*) { ++changes; });
  // Running the four setters through one table gives each side the same two checks: writing the
  // value already held is silent, writing a new one tells exactly once.
  const std::function<void(Integer)> writers[] = {[&](Integer v) { m.SetLeft(v); }, [&](Integer v) { m.SetTop(v); },
                                                  [&](Integer v) { m.SetRight(v); },
                                                  [&](Integer v) { m.SetBottom(v); }};
  for (const auto& write : writers) {
    const int before = changes;
    write(0);   // the default: no change
    EXPECT_EQ(changes, before);
    write(3);
    EXPECT_EQ(changes, before + 1);
  }
  TrpTBTControlMargins source;
  source.SetLeft(1);
  source.SetTop(2);
  source.SetRight(5);
  source.SetBottom(7);
  // The loop left four changes counted and every side of m at 3. The source has no handler, so its
  // own writes were not counted.
  changes = 0;
  m.Assign(&source);
  // All four sides differ from the source, yet the copy gives one notice rather than four.
  EXPECT_EQ(changes, 1);
  EXPECT_EQ((TRect{m.Left(), m.Top(), m.Right(), m.Bottom()}), (TRect{1, 2, 5, 7}));
  TRect r{10, 10, 100, 50};
  ApplyControlMargins(r, m);
  // Margins move each edge inward: 10 + 1 and 10 + 2 on the left and top, 100 - 5 and 50 - 7 on
  // the right and bottom.
  EXPECT_EQ(r, (TRect{11, 12, 95, 43}));
}

TEST_F(PanelObjectTest, TextObjectsTakeTheHeightOfTheirCaptionPlusMargins) {
  struct Case {
    std::string caption;
    TTextWrapping wrapping;
    Integer top, bottom;
    std::string measuredAs;
    UINT flags;
  };
  // The column measuredAs is the text whose height the caption must take. It differs from the
  // caption where DrawText would otherwise have no character to measure: nothing at all, or a lone
  // ampersand, which it reads as a prefix to the next character.
  const Case cases[] = {
      {"", twNone, 0, 0, " ", 0},   // an empty caption measures one line
      {"&", twNone, 0, 0, "& ", 0},
      {"Pay", twNone, 3, 5, "Pay", 0},
      {"one\ntwo", twNone, 0, 0, "one\ntwo", 0},
      {"several words that wrap", twWrap, 1, 1, "several words that wrap", DT_WORDBREAK},
  };
  // One object runs through all cases, so each case sets caption, margins and wrapping anew. Its
  // width of 60 is also the width passed to the measurement.
  auto* text = NewPanel<TrpTBTTextObject>("T", {0, 0, 60, 10});
  for (const Case& c : cases) {
    text->SetCaption(c.caption);
    text->Margins()->SetTop(c.top);
    text->Margins()->SetBottom(c.bottom);
    text->SetWrapping(c.wrapping);
    const Integer line = TextHeightOf(text, c.measuredAs, 60, c.flags | DT_EXPANDTABS);
    // For "Pay" with margins 3 and 5 the object must be 8 pixels higher than the measured line.
    EXPECT_EQ(text->Height(), line + c.top + c.bottom) << c.caption;
  }
  // Shows that the newline really adds height; without that the two-line case would prove nothing.
  EXPECT_GT(TextHeightOf(text, "one\ntwo", 60, 0), TextHeightOf(text, "one", 60, 0));
  // A caption set before the window exists is measured when the window is made.
  auto* early = NewObject<TrpTBTTextObject>(form_);
  early->SetCaption("one\ntwo");
  // The caption comes before the parent on purpose: until then there is no window, so the height
  // has to be worked out later.
  early->SetParent(form_);
  driver_->Settle();
  // Without DT_WORDBREAK the width of 100 has no influence on the height.
  EXPECT_EQ(early->Height(), TextHeightOf(early, "one\ntwo", 100, DT_EXPANDTABS));
  // Likewise makes sure that the long caption truly wraps at a width of 60.
  EXPECT_GT(TextHeightOf(text, "several words that wrap", 60, DT_WORDBREAK), TextHeightOf(text, "one", 60, 0));
}

TEST_F(PanelObjectTest, RightToLeftExchangesLeftAndRightAlignment) {
  struct Case {
    TAlignment alignment;
    TBiDiMode mode;
    TAlignment real;
  };
  const bool middleEast = SysLocaleMiddleEast();
  // The test sets the flag itself so that the result does not depend on the machine's locale. The
  // scope exit puts the old value back however the test ends, as later tests read the same
  // setting.
  SetSysLocaleMiddleEast(true);
  ScopeExit restore([middleEast] { SetSysLocaleMiddleEast(middleEast); });
  auto* b = NewPanel("B", {0, 0, 80, 20}, "B");
  // Left and right trade places only under right-to-left; the left-to-right case and the centred
  // one must come back unchanged.
  for (const Case& c : {Case{taLeftJustify, bdLeftToRight, taLeftJustify}, {taLeftJustify, bdRightToLeft, taRightJustify},
                        {taRightJustify, bdRightToLeft, taLeftJustify}, {taCenter, bdRightToLeft, taCenter}}) {
    b->SetAlignment(c.alignment);
    b->SetBiDiMode(c.mode);
    EXPECT_EQ(GetRealAlignment(b), c.real) << int(c.alignment) << " " << int(c.mode);
  }
}

TEST_F(PanelObjectTest, BackgroundIsTheParentsColourOrItsOwnAndBufferedObjectsEraseOnlyTheirBuffer) {
  form_->SetColor(clRed);
  auto* b = NewPanel("B", {0, 0, 20, 20}, "B");
  HDC dc = CreateCompatibleDC(nullptr);
  HDC screen = GetDC(nullptr);
  // The bitmap is made for the screen's context, because one made for a fresh memory context would
  // be monochrome and could not hold red or lime.
  HBITMAP bitmap = CreateCompatibleBitmap(screen, 20, 20);
  ReleaseDC(nullptr, screen);
  HGDIOBJ old = SelectObject(dc, bitmap);
  auto erase = [&](LPARAM lParam) {
    // Black first, so that a pixel the erase did not touch can be told from a painted one.
    FillRectColor(dc, TRect{0, 0, 20, 20}, clBlack);
    return b->Perform(WM_ERASEBKGND, WPARAM(dc), lParam);
  };
  ASSERT_TRUE(b->DoubleBuffered());
  // An lParam equal to the context marks the object's own erase of its buffer. With no colour of
  // its own, b fills it with the form's red.
  EXPECT_EQ(erase(LPARAM(dc)), 1);
  EXPECT_EQ(GetPixel(dc, 5, 5), ColorToRGB(clRed));
  EXPECT_EQ(erase(0), 1);   // the system's erase of a double-buffered object draws nothing
  EXPECT_EQ(GetPixel(dc, 5, 5), ColorToRGB(clBlack));
  b->SetColor(clLime);
  erase(LPARAM(dc));
  EXPECT_EQ(GetPixel(dc, 5, 5), ColorToRGB(clLime));
  // The old bitmap goes back in first, since a bitmap cannot be deleted properly while it is
  // selected into a context.
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
}

TEST_F(PanelObjectTest, SpaceAsClickPressesOnTheKeyAndClicksOnItsRelease) {
  auto* b = NewPanel("B", {0, 0, 80, 20}, "B");
  int clicks = 0;
  b->OnClick = uitest::NotifyEvent([&](TObject*) { ++clicks; });
  // Focus comes first, as the keys are meant for the focused button; Perform then hands them over
  // directly, without the message queue.
  b->SetFocus();
  driver_->Settle();
  b->Perform(WM_KEYDOWN, VK_SPACE, 0);
  EXPECT_TRUE(b->Pushed());
  EXPECT_EQ(clicks, 0);
  b->Perform(WM_KEYUP, VK_SPACE, 0);
  EXPECT_FALSE(b->Pushed());
  EXPECT_EQ(clicks, 1);
}

}  // namespace
