// Scrolling of the string grid: the thumb hint and synchronous scrolling, proportional thumbs (and
// the normal columns without any extent), the stretched column and scrolling while dragging.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "grid/string_grid/settings/column_size.h"
#include "grid/string_grid/settings/drag_scroll_options.h"
#include "platform/core/runtime/exceptions.h"
#include "platform/user/messages/message_ids.h"
#include "platform/user/non_client/scroll_bar.h"
#include "tests/grid/string_grid/string_grid_fixture.h"

namespace gridtest {
namespace {

class TDragScrollGrid : public TTestStringGrid {
 public:
  using TTestStringGrid::DragOver;
  using TTestStringGrid::TTestStringGrid;
};

class ScrollTest : public StringGridTest {
 protected:
  static SCROLLINFO Info(TProStringGrid* Grid, int Bar) {
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_ALL;
    GetScrollInfo(Grid->Handle(), Bar, &info);
    return info;
  }
  // nTrackPos is left out, although SIF_ALL fetches it too: it matters only while a thumb is being
  // dragged.
  static void ExpectSameBar(const SCROLLINFO& A, const SCROLLINFO& B) {
    EXPECT_EQ(A.nMax, B.nMax);
    EXPECT_EQ(A.nPage, B.nPage);
    EXPECT_EQ(A.nPos, B.nPos);
  }
};

TEST_F(ScrollTest, ThumbTrackingNamesTheTargetAndWithScrollSynchScrollsThere) {
  TTestStringGrid* grid = NewGrid(true);
  grid->SetRowCount(100);
  grid->SetColCount(40);
  grid->SetScrollHints(shBoth);
  grid->SetScrollSynch(true);
  std::vector<std::string> hints;
  grid->OnScrollHint = [&](TObject*, Integer, std::string& Text) { hints.push_back(Text); };
  struct Case {
    UINT message;
    WORD position;
    std::string hint;
    Integer first;
  };
  // The highest top row is the one with which the final rows just fill the view: with 10 visible
  // of 100 it is 90. Taking it from the grid keeps the table independent of the window's size.
  const Integer lastTop = grid->RowCount() - grid->VisibleRowCount();
  const Integer lastLeft = grid->ColCount() - grid->VisibleColCount();
  const Case cases[] = {
      {WM_VSCROLL, 127, "Row : " + std::to_string(lastTop), lastTop},
      {WM_VSCROLL, 0, "Row : 1", 1},
      {WM_HSCROLL, 127, "Col : " + std::to_string(lastLeft), lastLeft},
      {WM_HSCROLL, 0, "Col : 1", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hint);
    hints.clear();
    // SB_THUMBTRACK is sent while the thumb is still held, so the grid has to move before any
    // release. Position 127 must lead to the far end and 0 to the first normal row or column.
    grid->Perform(c.message, MAKEWPARAM(SB_THUMBTRACK, c.position), 0);
    EXPECT_EQ(hints, std::vector<std::string>{c.hint});
    EXPECT_EQ(c.message == WM_VSCROLL ? grid->TopRow() : grid->LeftCol(), c.first);
  }
}

// The horizontal bar shows, with a thumb, only while not every column fits; with ScrollBarAlways
// it stays, disabled, while they all fit.
TEST_F(ScrollTest, TheHorizontalBarShowsOnlyWhileColumnsAreHidden) {
  TTestStringGrid* grid = NewGrid(true);
  grid->SetRowCount(3);
  // The first state entry describes the bar as a whole; a thumb counts as present when its bottom
  // lies beyond its top.
  const auto bar = [grid] {
    SCROLLBARINFO info{};
    info.cbSize = sizeof info;
    GetScrollBarInfo(grid->Handle(), OBJID_HSCROLL, &info);
    return std::pair{info.rgstate[0], info.xyThumbBottom > info.xyThumbTop};
  };
  struct Case {
    Integer cols;
    TScrollBarAlways always;
    DWORD state;
    bool thumb;
  } cases[] = {{3, saNone, STATE_SYSTEM_INVISIBLE, false},
               {40, saNone, 0, true},
               {3, saNone, STATE_SYSTEM_INVISIBLE, false},
               {3, saHorz, STATE_SYSTEM_UNAVAILABLE, false},
               {40, saHorz, 0, true}};
  // One grid runs through the cases in order, so the third shows the bar going away again after 40
  // columns and the fourth shows it staying, disabled, for the same three columns.
  for (const Case& c : cases) {
    grid->SetScrollBarAlways(c.always);
    grid->SetColCount(c.cols);
    EXPECT_EQ(bar(), std::pair(c.state, c.thumb)) << c.cols << " columns, always " << int(c.always);
  }
}

TEST_F(ScrollTest, ProportionalThumbShowsTheShareInViewAndKeepsTheBarWhenNothingCanBeMeasured) {
  TTestStringGrid* grid = NewGrid(true);
  grid->SetRowCount(3);
  grid->SetFixedCols(0);
  grid->SetGridLineWidth(0);
  grid->SetScrollProportional(true);
  // An even width makes client / 2 exact, so four such columns measure precisely twice the client.
  const Integer client = grid->ClientWidth() - grid->ClientWidth() % 2;
  grid->SetClientWidth(client);

  grid->SetColCount(2);
  grid->SetDefaultColWidth(client / 4);   // everything fits: the class library's thumb stays
  const SCROLLINFO fitting = Info(grid, SB_HORZ);
  grid->UpdateProportionalHorz();
  ExpectSameBar(Info(grid, SB_HORZ), fitting);

  grid->SetColCount(4);
  grid->SetDefaultColWidth(client / 2);   // half the normal width fits
  grid->UpdateProportionalHorz();
  // The range 0 to 255 has 256 positions; half of them is 128, and the expected page is one more.
  const SCROLLINFO half = Info(grid, SB_HORZ);
  EXPECT_EQ(half.nMax, 255);
  EXPECT_EQ(half.nPage, 129u);

  // Fixed columns wider than the client and normal columns without width: no share to show.
  grid->SetFixedCols(1);
  grid->SetColWidths(0, client + 40);
  for (Integer col = 1; col < grid->ColCount(); ++col) grid->SetColWidths(col, 0);
  // Taken after the widths are set, since those changes may alter the bar themselves; the
  // comparison is about the update alone.
  const SCROLLINFO before = Info(grid, SB_HORZ);
  grid->UpdateProportionalHorz();
  ExpectSameBar(Info(grid, SB_HORZ), before);
}

TEST_F(ScrollTest, StretchColumnFillsTheClientAndRefusesAColumnPastTheLast) {
  TTestStringGrid* grid = NewGrid(true);
  grid->SetColCount(4);
  grid->SetDefaultColWidth(40);
  grid->ColumnSize()->SetStretch(true);
  // Here -1 picks the last column. With a client 320 pixels wide it gets 320 - 120 - 1 = 199, and
  // 179 once column 0 grows from 40 to 60.
  grid->StretchColumn(-1);
  EXPECT_EQ(grid->ColWidths(3), grid->ClientWidth() - 3 * 40 - 1);
  grid->SetColWidths(0, 60);   // once stretched, every width change stretches again
  EXPECT_EQ(grid->ColWidths(3), grid->ClientWidth() - 60 - 2 * 40 - 1);
  try {
    // With four columns, index 4 is the first one past the end.
    grid->StretchColumn(4);
    FAIL() << "no exception";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), "Stretch column index out of range");
  }
}

TEST_F(ScrollTest, DragNearTheTopScrollsOneRowPerRepeatAfterTheFirstDelayDownToTheFixedRows) {
  TForm* form = NewForm("DragScrollForm", false);
  form->SetBounds(0, 0, 400, 300);
  auto* grid = new TDragScrollGrid(form);
  grid->SetParent(form);
  form->Show();
  grid->SetRowCount(50);
  grid->SetTopRow(4);
  grid->DragScrollOptions()->SetActive(true);
  grid->DragScrollOptions()->Delays()->SetInitialDelay(1000);
  grid->DragScrollOptions()->Delays()->SetRepeatDelay(250);
  bool accept = false;
  // One drag event is enough: the pointer rests 5 pixels from the top, and the scrolling then goes
  // on by itself as the test's clock advances.
  grid->DragOver(nullptr, 100, 5, dsDragMove, accept);
  std::vector<Integer> tops;
  // The top row is still 4 at 999 ms, becomes 3 at 1000, is still 3 at 1249, then becomes 2 at
  // 1250 and 1 at 1500. The two further repeats meet the fixed row and change nothing.
  for (const UInt64 step : {999, 1, 249, 1, 250, 250, 250}) {
    clock_.Advance(step);
    driver_->Settle();
    tops.push_back(grid->TopRow());
  }
  EXPECT_EQ(tops, (std::vector<Integer>{4, 3, 3, 2, 1, 1, 1}));
}

}   // namespace
}   // namespace gridtest
