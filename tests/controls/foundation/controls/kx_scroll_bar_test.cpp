// The painter-drawn scroll bar: its geometry (arrows, thumb, page areas) for ordinary values, a
// thumb that fills its track and values at the Integer limits; its values and events; the mouse on
// the virtual clock (auto-repeat, thumb drags, part states) and a theme change.
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "controls/foundation/classes/kd_theme_manager.h"
#include "controls/foundation/classes/kd_ux_theme.h"
#include "controls/foundation/controls/kx_controls_unit.h"
#include "controls/foundation/controls/kx_scroll_bar.h"
#include "controls/foundation/graphics/kd_office11.h"
#include "controls/foundation/looks/kx_look_and_feel.h"
#include "controls/foundation/looks/kx_painter_resources.h"
#include "platform/core/runtime/exceptions.h"
#include "platform/user/messages/message_ids.h"
#include "platform/user/messages/send_message.h"
#include "platform/user/system/system_metrics.h"
#include "platform/user/windows/window_styles.h"
#include "tests/controls/foundation/foundation_test_support.h"
#include "tests/support/shims/fake_theme_provider.h"
#include "tests/support/ui/ui_test_fixture.h"

namespace {

using foundationtest::ScopedUnits;

// Writes down every part it paints as "part:state".
class RecordingScrollBar : public TkxScrollBar {
 public:
  using TkxScrollBar::TkxScrollBar;
  std::vector<std::string> painted;

 protected:
  // Logs the call before handing it to the real painter, so the entries stand in paint order and
  // the bar is still drawn as usual.
  void PaintBarPart(TkxCanvas& ACanvas, const TRect& R, TkxScrollBarElement Part, TkxButtonState State) override {
    painted.push_back(std::to_string(Part) + ":" + std::to_string(State));
    TkxScrollBar::PaintBarPart(ACanvas, R, Part, State);
  }
};

// The bar, its form and its event recorders are built in the constructor body, after the members
// below have installed the fake theme provider and started the units. The counters keep running
// from one step to the next, so a test resets them just before the step it measures.
class ScrollBarTest : public uitest::UiTest {
 protected:
  ScrollBarTest() {
    form_ = NewForm("Form1");
    form_->SetBounds(0, 0, 400, 400);
    bar_ = new RecordingScrollBar(form_);
    bar_->SetParent(form_);
    bar_->SetLeft(20);
    bar_->SetTop(20);
    bar_->OnChange = uitest::NotifyEvent([this](TObject*) { ++changes_; });
    bar_->OnScroll = [this](TObject*, TScrollCode code, Integer&) { codes_.push_back(code); };
    driver_->Settle();
  }
  // Settling after the advance lets the timers that have come due run before the test looks at the
  // bar.
  void Elapse(UInt64 milliseconds) {
    clock_.Advance(milliseconds);
    driver_->Settle();
  }
  // A vertical bar whose track (between the arrows) is `track` pixels long.
  void MakeVertical(Integer track) {
    // The kind comes first because changing it swaps width and height; a height set earlier would
    // end up as the width. With 17-pixel arrows a track of 200 gives a height of 234.
    bar_->SetKind(sbVertical);
    bar_->SetHeight(track + 2 * GetSystemMetrics(SM_CXVSCROLL));
  }
  Integer ArrowLength() const { return GetSystemMetrics(SM_CXVSCROLL); }
  const TRect& Thumb() const { return bar_->ViewInfo()->ThumbRect(); }
  TPoint Centre(const TRect& r) const { return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2}; }

  // These three members depend on their order. The fake exists before it is installed, and it is
  // installed before the units start; destruction runs backwards, so the units stop while the
  // provider is still there.
  fakes::TFakeThemeProvider fake_;
  fakes::ScopedThemeProvider provider_{&fake_};
  ScopedUnits units_{kdUxTheme::kdUxThemeUnit, kdThemeManagerUnit, kdOffice11Unit, kxLookAndFeelsUnit,
                     kxLookAndFeelPaintersUnit, kxControlsUnit};
  TForm* form_ = nullptr;
  RecordingScrollBar* bar_ = nullptr;
  int changes_ = 0;
  std::vector<TScrollCode> codes_;
};

TEST_F(ScrollBarTest, ANewBarAndItsKind) {
  TkxScrollBar fresh(nullptr);
  EXPECT_EQ(fresh.Width(), 121);
  EXPECT_EQ(fresh.Height(), GetSystemMetrics(SM_CYHSCROLL));
  EXPECT_EQ(fresh.Min(), 0);
  EXPECT_EQ(fresh.Max(), 100);
  EXPECT_EQ(fresh.PageSize(), 0);
  EXPECT_EQ(fresh.Position(), 0);
  fresh.SetHeight(17);
  // The swap turns 121 x 17 into 17 x 121, and the arrows then lie at the top and bottom ends
  // instead of left and right.
  fresh.SetKind(sbVertical);
  EXPECT_EQ(fresh.Width(), 17);
  EXPECT_EQ(fresh.Height(), 121);
  EXPECT_EQ(fresh.ViewInfo()->StartArrowRect(), (TRect{0, 0, 17, ArrowLength()}));
  EXPECT_EQ(fresh.ViewInfo()->EndArrowRect(), (TRect{0, 121 - ArrowLength(), 17, 121}));
}

TEST_F(ScrollBarTest, ABarShorterThanTwoArrowsSplitsEvenlyWithoutThumb) {
  // Twenty pixels cannot hold two full arrows, so each gets 10 and no track is left. The point at
  // x = 15 below therefore belongs to the end arrow.
  bar_->SetWidth(20);
  EXPECT_EQ(bar_->ViewInfo()->StartArrowRect(), (TRect{0, 0, 10, bar_->Height()}));
  EXPECT_EQ(bar_->ViewInfo()->EndArrowRect(), (TRect{10, 0, 20, bar_->Height()}));
  EXPECT_FALSE(bar_->ViewInfo()->HasThumb());
  EXPECT_EQ(bar_->HitTestPart({15, 5}), sbeEndArrow);
}

// Thumb start and length along a vertical bar with a 200-pixel track, from the track's start.
TEST_F(ScrollBarTest, ThumbTable) {
  struct Case {
    const char* name;
    Integer min, max, page, position;
    Integer offset, length;   // -1: no thumb
  };
  // Without a page the thumb has this fixed length and travels over the remaining 200 - vthumb
  // pixels. The middle offset is written with 201 so that a half pixel rounds up: for a length of
  // 17, half of 183 is 91.5 and (201 - 17) / 2 is 92.
  const Integer vthumb = GetSystemMetrics(SM_CYVTHUMB);
  const Case cases[] = {
      {"page at the start", 0, 99, 10, 0, 0, 20},
      {"page touching the end arrow", 0, 99, 10, 90, 180, 20},
      {"page past the last page", 0, 99, 10, 99, 180, 20},
      {"no page, middle", 0, 100, 0, 50, (201 - vthumb) / 2, vthumb},
      {"no page, end", 0, 100, 0, 100, 200 - vthumb, vthumb},
      // A page covering the whole range: the thumb fills the track and stays on it.
      {"page covers the range", 1, 10, 10, 5, 0, 200},
      {"Max = Min with a page", 5, 5, 1, 5, -1, -1},
      {"Max = Min without a page", 5, 5, 0, 5, 0, vthumb},
      // The full Integer range: offsets computed without wrapping.
      {"full range, middle", INT_MIN, INT_MAX, 0, 0, (201 - vthumb) / 2, vthumb},
      {"full range, end", INT_MIN, INT_MAX, 0, INT_MAX, 200 - vthumb, vthumb},
      {"full range with a page, end", INT_MIN, INT_MAX, INT_MAX, INT_MAX, 100, 100},
  };
  MakeVertical(200);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The call takes the position before the page, while the table lists the page first.
    bar_->SetScrollParams(c.min, c.max, c.position, c.page, true);
    if (c.length < 0) {
      EXPECT_FALSE(bar_->ViewInfo()->HasThumb());
      continue;
    }
    EXPECT_EQ(Thumb().Top - ArrowLength(), c.offset);
    EXPECT_EQ(Thumb().Height(), c.length);
    // The page areas must meet the thumb exactly, since a gap or an overlap would make a click
    // there hit the wrong part.
    EXPECT_EQ(bar_->ViewInfo()->PageBeforeRect().Bottom, Thumb().Top);
    EXPECT_EQ(bar_->ViewInfo()->PageAfterRect().Top, Thumb().Bottom);
    EXPECT_LE(Thumb().Bottom, bar_->ViewInfo()->EndArrowRect().Top);
  }
}

TEST_F(ScrollBarTest, ADisabledBarIsOnePageAreaAndTwoDisabledArrows) {
  // An enabled bar with these values would have a thumb, so its absence below comes from disabling
  // the bar.
  bar_->SetPageSize(10);
  bar_->SetEnabled(false);
  EXPECT_FALSE(bar_->ViewInfo()->HasThumb());
  // Drops what earlier changes painted, leaving just the parts of the one repaint. The comparison
  // is exact, so a thumb or a second page area would fail it as an extra entry.
  bar_->painted.clear();
  bar_->Repaint();
  EXPECT_EQ(bar_->painted, (std::vector<std::string>{"4:1", "1:4", "2:4"}));
}

TEST_F(ScrollBarTest, ValuesOutOfRangeAreRefusedAndPositionsClamped) {
  bar_->SetPosition(30);
  // Moving to 30 has already counted as a change; from here the counter must stay at 0 through the
  // refused calls.
  changes_ = 0;
  EXPECT_THROW(bar_->SetMax(-1), EInvalidOperation);
  // The number of values is not the limit: 0 to 100 holds 101 values and a page of 101 is refused,
  // yet ThumbTable sets a page of 10 on the ten values 1 to 10.
  EXPECT_THROW(bar_->SetPageSize(101), EInvalidOperation);
  EXPECT_THROW(bar_->SetMin(101), EInvalidOperation);
  EXPECT_EQ(bar_->Min(), 0);
  EXPECT_EQ(bar_->Max(), 100);
  EXPECT_EQ(bar_->PageSize(), 0);
  EXPECT_EQ(bar_->Position(), 30);
  EXPECT_EQ(changes_, 0);
  try {
    bar_->SetMax(-1);
  } catch (const EInvalidOperation& e) {
    EXPECT_EQ(e.Message(), "Scrollbar property out of range");
  }
  // Unlike the other properties, a position out of range is not an error: 150 becomes 100 and
  // counts as one change. Setting 100 again is no change and fires nothing.
  bar_->SetPosition(150);
  EXPECT_EQ(bar_->Position(), 100);
  EXPECT_EQ(changes_, 1);
  bar_->SetPosition(100);
  EXPECT_EQ(changes_, 1);
}

TEST_F(ScrollBarTest, APositionChangedByOnScrollIsClamped) {
  // The handler gets the new position by reference and may replace it. The bar limits the value
  // after the handler returns, so 1000 ends as 100 and -5 as 0, each with one OnChange.
  bar_->OnScroll = [](TObject*, TScrollCode, Integer& position) { position = 1000; };
  bar_->ApplyScrollCode(scLineDown);
  EXPECT_EQ(bar_->Position(), 100);
  bar_->OnScroll = [](TObject*, TScrollCode, Integer& position) { position = -5; };
  bar_->ApplyScrollCode(scPageDown);
  EXPECT_EQ(bar_->Position(), 0);
  EXPECT_EQ(changes_, 2);
}

// Steps near the Integer limits stay at the limit instead of wrapping to the other end.
TEST_F(ScrollBarTest, StepsAtTheIntegerLimitsStayThere) {
  struct Case {
    Integer min, max, position;
    TScrollCode code;
    Integer expected;
  };
  const Case cases[] = {
      {0, INT_MAX, INT_MAX, scLineDown, INT_MAX},
      {0, INT_MAX, INT_MAX - 1, scPageDown, INT_MAX},
      {INT_MIN, 0, INT_MIN, scLineUp, INT_MIN},
      {INT_MIN, 0, INT_MIN + 1, scPageUp, INT_MIN},
      {INT_MIN, INT_MAX, 0, scBottom, INT_MAX},
  };
  // A page step of 5 from INT_MAX - 1 would pass the largest Integer by 4, so the sum has to be
  // limited before it can wrap to a negative position.
  bar_->SetLargeChange(5);
  for (const Case& c : cases) {
    bar_->SetScrollParams(c.min, c.max, c.position, 0, true);
    bar_->ApplyScrollCode(c.code);
    EXPECT_EQ(bar_->Position(), c.expected) << c.code;
  }
}

// A thumb that fills its track: a click on it changes nothing and fires no OnChange.
TEST_F(ScrollBarTest, AClickOnAThumbThatFillsItsTrackChangesNothing) {
  struct Case {
    Integer min, max, page, position, track;
  };
  // Two ways to leave the thumb no room to move: a page that covers all ten values, and a track
  // exactly as long as the fixed thumb. With 0 pixels of travel, a pixel offset cannot be turned
  // into a position, so 37 has to survive the click unchanged.
  const Case cases[] = {{1, 10, 10, 1, 200}, {0, 100, 0, 37, GetSystemMetrics(SM_CYVTHUMB)}};
  for (const Case& c : cases) {
    MakeVertical(c.track);
    bar_->SetScrollParams(c.min, c.max, c.position, c.page, true);
    EXPECT_EQ(Thumb().Top, ArrowLength());
    changes_ = 0;
    driver_->ClickAt(bar_, Centre(Thumb()));
    EXPECT_EQ(bar_->Position(), c.position);
    EXPECT_EQ(changes_, 0);
    EXPECT_EQ(Thumb().Top, ArrowLength());
  }
}

// The press steps once at once, the first repeat comes after 400 ms and later ones every 60 ms.
// The waits of 399 and 1 ms pin the first delay to the millisecond.
TEST_F(ScrollBarTest, AnArrowHeldDownRepeatsAndPausesOffTheArrow) {
  const TRect end = bar_->ViewInfo()->EndArrowRect();
  driver_->PressMouse(bar_, Centre(end));
  EXPECT_EQ(bar_->Position(), 1);   // at once
  EXPECT_EQ(bar_->GetPartState(sbeEndArrow), kxbsPressed);
  Elapse(399);
  EXPECT_EQ(bar_->Position(), 1);
  Elapse(1);
  EXPECT_EQ(bar_->Position(), 2);   // 400 ms
  Elapse(60);
  EXPECT_EQ(bar_->Position(), 3);   // 460 ms
  Elapse(60);
  EXPECT_EQ(bar_->Position(), 4);   // 520 ms
  // Still inside the bar but off the arrow, with the button held. The following 300 ms would hold
  // five repeats, and none may move the position.
  driver_->MoveMouseTo(bar_, {60, 5});
  EXPECT_EQ(bar_->GetPartState(sbeEndArrow), kxbsNormal);
  Elapse(300);
  EXPECT_EQ(bar_->Position(), 4);
  driver_->MoveMouseTo(bar_, Centre(end));
  // Back on the arrow, one 60 ms interval is enough for the next step; the 400 ms delay does not
  // start over.
  Elapse(60);
  EXPECT_EQ(bar_->Position(), 5);
  driver_->ReleaseMouse();
  Elapse(300);
  EXPECT_EQ(bar_->Position(), 5);
  EXPECT_EQ(bar_->PressedPart(), sbeNone);
  EXPECT_EQ(codes_.back(), scEndScroll);
}

TEST_F(ScrollBarTest, AThumbDraggedFarAcrossSnapsBackUnlessTrackingIsUnlimited) {
  for (bool unlimited : {false, true}) {
    SCOPED_TRACE(unlimited);
    // Puts the thumb back at the start, because the unlimited pass needs the same starting point
    // as the limited one.
    bar_->SetScrollParams(0, 100, 0, 0, true);
    bar_->SetUnlimitedTracking(unlimited);
    const TPoint down = Centre(Thumb());
    driver_->PressMouse(bar_, down);
    driver_->MoveMouseTo(bar_, {down.X + 40, down.Y});
    const Integer dragged = bar_->Position();
    EXPECT_GT(dragged, 0);
    // X stays the same, so only the distance across the bar can make a difference. The limited
    // drag returns to position 0, where it began, and the unlimited one keeps its position.
    driver_->MoveMouseTo(bar_, {down.X + 40, down.Y + 200});
    EXPECT_EQ(bar_->Position(), unlimited ? dragged : 0);
    driver_->ReleaseMouse();
  }
}

TEST_F(ScrollBarTest, ADragAlongEndsWithPositionThenEndScroll) {
  const TPoint down = Centre(Thumb());
  driver_->PressMouse(bar_, down);
  driver_->MoveMouseTo(bar_, {down.X + 30, down.Y});
  EXPECT_EQ(changes_, 0);   // tracking stores Position without OnChange
  const Integer tracked = bar_->Position();
  EXPECT_GT(tracked, 0);
  // Forgets the codes sent by the press and the drag, so the comparison sees just the two that the
  // release sends.
  codes_.clear();
  driver_->ReleaseMouse();
  EXPECT_EQ(codes_, (std::vector<TScrollCode>{scPosition, scEndScroll}));
  EXPECT_EQ(bar_->Position(), tracked);
}

// Pointer over the end arrow, then the thumb, with nothing pressed: which parts look hot.
TEST_F(ScrollBarTest, PartStatesOfTheStandardAndUltraFlatPainters) {
  struct Case {
    TkxLookAndFeelKind kind;
    TkxButtonState arrowHot, thumbHot;
  };
  // Both painters show a hot arrow, but only the ultra flat one shows a hot thumb.
  const Case cases[] = {{lfStandard, kxbsHot, kxbsNormal}, {lfUltraFlat, kxbsHot, kxbsHot}};
  for (const Case& c : cases) {
    bar_->LookAndFeel()->SetKind(c.kind);
    driver_->MoveMouseTo(bar_, Centre(bar_->ViewInfo()->EndArrowRect()));
    EXPECT_EQ(bar_->GetPartState(sbeEndArrow), c.arrowHot);
    EXPECT_EQ(bar_->GetPartState(sbeStartArrow), kxbsNormal);
    driver_->MoveMouseTo(bar_, Centre(Thumb()));
    EXPECT_EQ(bar_->GetPartState(sbeThumb), c.thumbHot);
    // Leaves the bar before the next kind is set, so no hot part carries over. After the last pass
    // it also gives the check that leaving clears the hot part.
    driver_->MoveMouseTo(form_, {300, 300});
  }
  EXPECT_EQ(bar_->HotPart(), sbeNone);
}

TEST_F(ScrollBarTest, AThemeChangeReadsTheShortestThumbAgain) {
  bar_->LookAndFeel()->SetNativeStyle(true);
  EXPECT_EQ(bar_->ViewInfo()->MinThumbLength(), 8);
  // Changing the fake's answers is not enough on its own; the bar takes the new sizes when the
  // theme change message reaches it.
  fake_.partSizes["ScrollBar 8 1 min"] = {5, 20};
  fake_.partSizes["ScrollBar 9 1 min"] = {30, 5};
  SendMessageA(HWND_BROADCAST, WM_THEMECHANGED, 0, 0);
  EXPECT_EQ(bar_->ViewInfo()->MinThumbLength(), 30);   // horizontal: the gripper's width
  // One value out of 101 would earn a thumb of about a pixel or less on this short track, so the
  // width seen is the minimum of 30.
  bar_->SetPageSize(1);
  EXPECT_EQ(Thumb().Width(), 30);
}

}  // namespace
