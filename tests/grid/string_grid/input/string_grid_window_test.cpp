// The string grid's own timer on the fake clock (incremental lookup pause, blinking markup,
// hovering), the stretched column on resize, focus with AlwaysEdit, the balloon tooltip window and
// its text request.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "grid/string_grid/data/floating_footer.h"
#include "grid/string_grid/settings/balloon_settings.h"
#include "grid/string_grid/settings/column_size.h"
#include "grid/string_grid/settings/navigation.h"
#include "platform/shims/libraries/tooltip_window.h"
#include "platform/ui/edit/edit.h"
#include "platform/user/painting/layered_window.h"
#include "platform/user/messages/message_ids.h"
#include "platform/user/painting/painting.h"
#include "platform/user/messages/timers.h"
#include "platform/user/messages/send_message.h"
#include "platform/user/windows/window_class.h"
#include "platform/user/windows/window_data.h"
#include "platform/user/windows/window_pos.h"
#include "platform/user/windows/window_styles.h"
#include "platform/user/windows/window_tree.h"
#include "tests/grid/string_grid/string_grid_fixture.h"

namespace gridtest {
namespace {

// Logs every cell it draws.
class TCellLoggingGrid : public TTestStringGrid {
 public:
  using TTestStringGrid::TTestStringGrid;
  // A set takes a cell drawn twice as one entry and ignores the drawing order, so a test can
  // compare it with the exact cells it expects. It grows over the grid's whole life, so clear it
  // right before the step to be observed.
  std::set<std::pair<Integer, Integer>> drawn;

 protected:
  void DrawCellContent(TCanvas* ACanvas, Integer ACol, Integer ARow, const TRect& Rect, TGridDrawState State) override {
    drawn.insert({ACol, ARow});
    TTestStringGrid::DrawCellContent(ACanvas, ACol, ARow, Rect, State);
  }
};

// Grids here are owned by the form they are created with, so the tests never delete them. A loop
// that needs a fresh state asks for a new form and grid in each round.
class WindowMessagesTest : public StringGridTest {
 protected:
  // The parent and the bounds come before Show and the focus after it, because a window has to be
  // visible to take the focus. The final Settle works off the messages this causes, so a test
  // starts from a quiet grid. The counter gives each form a name of its own when a test calls this
  // in a loop.
  TCellLoggingGrid* ShownGrid() {
    TForm* form = NewForm("WindowForm" + std::to_string(++forms_), false);
    form->SetBounds(0, 0, 500, 400);
    auto* grid = new TCellLoggingGrid(form);
    grid->SetParent(form);
    grid->SetBounds(0, 0, 400, 300);
    form->Show();
    grid->SetFocus();
    driver_->Settle();
    return grid;
  }
  // Each step moves the clock by one period of the grid's timer and handles what came due before
  // going on. Ticks(3) is therefore three separate ticks, not one late tick after 1500 ms.
  void Ticks(Integer Count) {
    for (Integer i = 0; i < Count; ++i) {
      clock_.Advance(500);
      driver_->Settle();
    }
  }
  // The result is in the grid's client coordinates, as MoveMouseTo is given them here. The middle
  // keeps the pointer well away from the grid lines and the column borders.
  static TPoint CellCentre(TProStringGrid* Grid, Integer ACol, Integer ARow) {
    const TRect r = Grid->CellRect(ACol, ARow);
    return TPoint{(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
  }

 private:
  Integer forms_ = 0;
};

// The second key has to restart the count: at the last "br" check six ticks have passed since "b",
// but only three since "r". The next tick is the fourth in a row without a key and empties the
// text.
TEST_F(WindowMessagesTest, IncrementalLookupStartsAnewAfterTheFourthTickOfPause) {
  TCellLoggingGrid* grid = ShownGrid();
  // Each inner list is one row, so "bob" is in row 1 and "bret" in row 2. Had the pause already
  // cleared the "b", the second key would leave "r" as the lookup text instead of "br".
  Fill(grid, {{"", "name"}, {"", "bob"}, {"", "bret"}, {"", "carl"}});
  grid->Navigation()->SetAutoGotoWhenSorted(true);
  grid->Navigation()->SetAutoGotoIncremental(true);
  driver_->Type("b");
  Ticks(3);
  driver_->Type("r");
  EXPECT_EQ(grid->LookupText(), "br");
  EXPECT_EQ(grid->Row(), 2);
  Ticks(3);
  EXPECT_EQ(grid->LookupText(), "br");
  Ticks(1);
  EXPECT_EQ(grid->LookupText(), "");
}

// The window layer paints the bounding box of what was invalidated, so each case holds one
// blinking cell in view (besides one out of view and a plain one).
TEST_F(WindowMessagesTest, EachBlinkTickRepaintsExactlyTheVisibleBlinkingCells) {
  // The three positions are a cell in the top row, one in the left column and one in the body,
  // each on a grid of its own.
  for (const TPoint blinking : {TPoint{2, 0}, TPoint{0, 3}, TPoint{3, 2}}) {
    SCOPED_TRACE(std::to_string(blinking.X) + "," + std::to_string(blinking.Y));
    TCellLoggingGrid* grid = ShownGrid();
    // Sixty rows put row 50 far below the 300 pixels of the grid, so its blinking text must not
    // cause any drawing.
    grid->SetRowCount(60);
    grid->SetCellText(blinking.X, blinking.Y, "<blink>on</blink>");
    grid->SetCellText(1, 50, "<BLINK>out of view</BLINK>");
    grid->SetCellText(1, 1, "<B>plain</B>");
    grid->SetEnableBlink(true);
    // The changes above cause paints of their own. They have to be finished here, or they would be
    // counted with the first tick.
    driver_->Settle();
    // Blinking text starts out visible, so the first tick hides it and the second brings it back.
    // Both must redraw the same single cell.
    for (const bool visibleAfter : {false, true}) {
      grid->drawn.clear();
      Ticks(1);
      EXPECT_EQ(grid->BlinkVisible(), visibleAfter);
      EXPECT_EQ(grid->drawn, (std::set<std::pair<Integer, Integer>>{{blinking.X, blinking.Y}}));
    }
  }
}

TEST_F(WindowMessagesTest, HoveringMakesTheCellUnderTheRestingPointerCurrent) {
  TCellLoggingGrid* grid = ShownGrid();
  grid->SetHovering(true);
  driver_->MoveMouseTo(grid, CellCentre(grid, 3, 2));
  // The move alone changes nothing. The current cell follows only with the timer tick, when the
  // pointer has stayed where it is.
  EXPECT_EQ(grid->Col(), 1);
  Ticks(1);
  EXPECT_EQ(grid->Col(), 3);
  EXPECT_EQ(grid->Row(), 2);
}

TEST_F(WindowMessagesTest, AResizeKeepsTheStretchedLastColumnFillingTheClient) {
  TCellLoggingGrid* grid = ShownGrid();
  grid->SetDefaultColWidth(50);
  grid->ColumnSize()->SetStretch(true);
  for (const Integer width : {300, 450}) {
    grid->SetWidth(width);
    driver_->Settle();
    // Columns 0 to 3 keep their 50 pixels and column 4 gets the rest, less one pixel. A client 296
    // wide would give 296 - 200 - 1 = 95. The widths go down and then up, so both shrinking and
    // growing are covered.
    EXPECT_EQ(grid->ColWidths(4), grid->ClientWidth() - 4 * 50 - 1) << width;
  }
}

TEST_F(WindowMessagesTest, GainingTheFocusWithAlwaysEditOpensTheEditorOnlyWhereOnCanEditCellAllows) {
  for (const bool allowed : {false, true}) {
    SCOPED_TRACE(allowed);
    TCellLoggingGrid* grid = ShownGrid();
    grid->SetOptions(grid->Options() + TGridOptions{goEditing});
    grid->Navigation()->SetAlwaysEdit(true);
    // In the first round no handler is set at all, so that round shows that AlwaysEdit alone does
    // not open the editor on focus.
    if (allowed) grid->OnCanEditCell = [](TObject*, Integer, Integer, bool& CanEdit) { CanEdit = true; };
    grid->ShowCellEditor();   // the in-place editor exists from here on
    grid->HideCellEdit();
    // The second control takes the focus away, so that the later SetFocus on the grid is a real
    // change of focus. At 320 it lies below the 300 pixel high grid and still inside the form.
    auto* other = new TEdit(grid->Owner());
    other->SetParent(grid->Parent());
    other->SetTop(320);
    other->SetFocus();
    driver_->Settle();
    // If the editor were still open here, the check at the end would prove nothing.
    ASSERT_FALSE(grid->EditorMode());
    grid->SetFocus();
    driver_->Settle();
    EXPECT_EQ(grid->EditorMode(), allowed);
  }
}

TEST_F(WindowMessagesTest, BalloonTextIsTheCellUnderThePointerCutTo1024Characters) {
  TCellLoggingGrid* grid = ShownGrid();
  grid->Balloon()->SetEnable(true);
  // The leading tab and line break do not appear in the expected text. The 2000 letters are cut to
  // 1021, and the three dots bring the total to exactly 1024.
  grid->SetCellText(2, 1, "\t\r\n" + std::string(2000, 'a'));
  // The markup is dropped from the balloon's text and the tab inside it becomes a space, hence "x
  // y".
  grid->SetCellText(1, 2, "<B>x\ty</B>");
  std::string title;
  // The handler notes the title it is offered before replacing it. As the second cell must be
  // offered " " again, a title set for one cell may not carry over to the next.
  grid->OnCellBalloon = [&](TObject*, Integer, Integer, std::string& ATitle, std::string&, Integer&) {
    title = ATitle;
    ATitle = std::string(150, 't');
  };
  struct Case {
    TPoint cell;
    std::string text;
  };
  const Case cases[] = {{{2, 1}, std::string(1021, 'a') + "..."}, {{1, 2}, "x y"}};
  for (const Case& c : cases) {
    driver_->MoveMouseTo(grid, CellCentre(grid, c.cell.X, c.cell.Y));
    NMTTDISPINFOA info{};
    info.hdr.code = TTN_GETDISPINFOA;
    // The request goes straight to the grid, as the tooltip window would send it, so no delay has
    // to pass. The answer is in info as soon as Perform returns.
    grid->Perform(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&info));
    ASSERT_NE(info.lpszText, nullptr);
    EXPECT_EQ(std::string(info.lpszText), c.text);
    EXPECT_EQ(grid->BalloonCell(), c.cell);
    EXPECT_EQ(title, " ");
  }
}

// Icon must not be null. The title arrives in 16-bit characters and each is narrowed to one char,
// which is right only for plain ASCII titles like the ones used here.
std::string TitleOf(HWND Tip, UINT* Icon) {
  char16_t buffer[128] = {};
  // The capacity is given in characters, not bytes. The buffer starts zeroed, so a tooltip without
  // a title yields an empty string.
  TTGETTITLE title{sizeof title, 0, 128, buffer};
  SendMessageA(Tip, TTM_GETTITLE, 0, reinterpret_cast<LPARAM>(&title));
  *Icon = title.uTitleBitmap;
  return std::string(buffer, buffer + std::char_traits<char16_t>::length(buffer));
}

TEST_F(WindowMessagesTest, BalloonsMakeATooltipWindowWithTheSettingsDelaysAndTransparency) {
  struct Case {
    Integer initial, reshow, autoHide;
    Byte transparency;
  };
  // The first case leaves everything at the tooltip's defaults. The second uses three different
  // delays, so mixing up two of them would show.
  const Case cases[] = {{-1, -1, -1, 0}, {300, 40, 2000, 55}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.transparency);
    TCellLoggingGrid* grid = ShownGrid();
    TBalloonSettings* balloon = grid->Balloon();
    balloon->SetInitialDelay(c.initial);
    balloon->SetReshowDelay(c.reshow);
    balloon->SetAutoHideDelay(c.autoHide);
    balloon->SetTransparency(c.transparency);
    // Enabling comes last, so the window is made with all the settings already in place.
    balloon->SetEnable(true);
    const HWND tip = grid->BalloonTooltip();
    ASSERT_NE(tip, nullptr);
    char className[64] = {};
    GetClassNameA(tip, className, sizeof className);
    EXPECT_STREQ(className, "Tooltips_Class32");
    // The low word of a window style holds the bits that belong to the window class. The mask
    // drops the general ones, such as whether the window is visible.
    EXPECT_EQ(GetWindowLongPtrA(tip, GWL_STYLE) & 0xFFFF, 65);
    EXPECT_NE(GetWindowLongPtrA(tip, GWL_EXSTYLE) & WS_EX_TOPMOST, 0);

    TOOLINFOA tool{};
    // The size has to be filled in before the message is sent, since the tooltip control tells the
    // layout of the structure by it. Index 0 in the message asks for the first tool.
    tool.cbSize = sizeof tool;
    ASSERT_TRUE(SendMessageA(tip, TTM_ENUMTOOLSA, 0, reinterpret_cast<LPARAM>(&tool)));
    EXPECT_EQ(tool.uFlags, 17u);
    EXPECT_EQ(tool.hwnd, grid->WindowHandle());
    EXPECT_EQ(tool.uId, reinterpret_cast<UINT_PTR>(grid->WindowHandle()));
    // The tool holds no text of its own. With this value the tooltip asks for it by notification
    // each time, which is how the text can depend on the cell under the pointer.
    EXPECT_EQ(tool.lpszText, LPSTR_TEXTCALLBACKA);
    UINT icon = 0;
    EXPECT_EQ(TitleOf(tip, &icon), "ToolTipText");
    EXPECT_EQ(icon, 3u);

    const HWND fresh = CreateWindowExA(0, TOOLTIPS_CLASSA, nullptr, WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, nullptr,
                                       nullptr);   // the tooltip's own delays, for the -1 settings
    const std::pair<WPARAM, Integer> delays[] = {
        {TTDT_INITIAL, c.initial}, {TTDT_RESHOW, c.reshow}, {TTDT_AUTOPOP, c.autoHide}};
    // The defaults depend on the system's double-click time, so a setting of -1 is compared with
    // an untouched tooltip window and not with fixed numbers.
    for (const auto& [which, delay] : delays)
      EXPECT_EQ(SendMessageA(tip, TTM_GETDELAYTIME, which, 0),
                delay == -1 ? SendMessageA(fresh, TTM_GETDELAYTIME, which, 0) : delay);
    DestroyWindow(fresh);

    BYTE alpha = 0;
    DWORD flags = 0;
    const bool layered = (GetWindowLongPtrA(tip, GWL_EXSTYLE) & WS_EX_LAYERED) != 0;
    // With a transparency of 0 the window must not be layered at all. A transparency of 55 gives
    // an alpha of 255 - 55 = 200.
    EXPECT_EQ(layered, c.transparency != 0);
    if (layered) {
      GetLayeredWindowAttributes(tip, nullptr, &alpha, &flags);
      EXPECT_EQ(alpha, 255 - c.transparency);
      EXPECT_EQ(flags, LWA_ALPHA);
    }
    // The handle was kept in tip, so the test can tell that the window itself is destroyed and not
    // merely forgotten by the grid.
    balloon->SetEnable(false);
    EXPECT_EQ(grid->BalloonTooltip(), nullptr);
    EXPECT_FALSE(IsWindow(tip));
  }
}

TEST_F(WindowMessagesTest, BalloonsWaitForLoadingAndFollowTheGridsWindow) {
  TForm* form = NewForm("BalloonLoading", false);
  auto* grid = new TCellLoggingGrid(form);
  // This puts the grid in the state it has while a form is being read. Enabling balloons then only
  // stores the setting.
  grid->IncludeState(csLoading);
  grid->Balloon()->SetEnable(true);
  EXPECT_EQ(grid->BalloonTooltip(), nullptr);
  grid->ExcludeState(csLoading);
  grid->Loaded();   // no window yet: the tooltip comes with it
  EXPECT_EQ(grid->BalloonTooltip(), nullptr);
  grid->SetParent(form);
  grid->HandleNeeded();
  const HWND first = grid->BalloonTooltip();
  ASSERT_NE(first, nullptr);
  // The old tooltip has to go with the old window, and the new one must name the new handle. A
  // tool tied to the old handle would no longer belong to the grid.
  grid->RecreateWnd();
  grid->HandleNeeded();
  EXPECT_FALSE(IsWindow(first));
  ASSERT_NE(grid->BalloonTooltip(), nullptr);
  TOOLINFOA tool{};
  tool.cbSize = sizeof tool;
  SendMessageA(grid->BalloonTooltip(), TTM_ENUMTOOLSA, 0, reinterpret_cast<LPARAM>(&tool));
  EXPECT_EQ(tool.hwnd, grid->WindowHandle());
}

// The pointer resting on a cell shows its balloon; moving to another cell pops it, and the next
// cell's balloon, asked anew, follows after the reshow delay.
TEST_F(WindowMessagesTest, ABalloonShowsTheRestingCellAndPopsWhenThePointerChangesCell) {
  TCellLoggingGrid* grid = ShownGrid();
  grid->SetCellText(1, 1, "first");
  grid->SetCellText(2, 1, "second");
  // The two delays differ clearly, so the checks below can tell which one is being waited for.
  grid->Balloon()->SetInitialDelay(400);
  grid->Balloon()->SetReshowDelay(80);
  grid->Balloon()->SetEnable(true);
  std::vector<std::string> log;
  grid->OnCellBalloon = [&](TObject*, Integer ACol, Integer ARow, std::string& ATitle, std::string& AText,
                            Integer& AIcon) {
    log.push_back("balloon " + std::to_string(ACol) + "," + std::to_string(ARow) + " " + AText);
    ATitle = "Cell";
    AIcon = ACol == 2 ? 9 : 2;   // no such icon: none
  };
  const HWND tip = grid->BalloonTooltip();
  auto shown = [tip] { return IsWindowVisible(tip) != FALSE; };
  auto tipText = [tip] {
    char text[64] = {};
    GetWindowTextA(tip, text, sizeof text);
    return std::string(text);
  };

  driver_->MoveMouseTo(grid, CellCentre(grid, 1, 1));
  // One millisecond short of the initial delay nothing may show yet. The next step of 1 reaches
  // exactly 400.
  clock_.Advance(399);
  driver_->Settle();
  EXPECT_FALSE(shown());
  clock_.Advance(1);
  driver_->Settle();
  ASSERT_TRUE(shown());
  EXPECT_EQ(tipText(), "first");
  UINT icon = 0;
  EXPECT_EQ(TitleOf(tip, &icon), "Cell");
  EXPECT_EQ(icon, 2u);
  EXPECT_EQ(grid->BalloonCell(), (TPoint{1, 1}));

  const TPoint centre = CellCentre(grid, 1, 1);
  driver_->MoveMouseTo(grid, TPoint{centre.X + 3, centre.Y});   // the same cell: stays
  EXPECT_TRUE(shown());
  driver_->MoveMouseTo(grid, CellCentre(grid, 2, 1));
  EXPECT_FALSE(shown());
  // A cell of -1, -1 stands for no balloon. It is reset with the pop, before the new cell has been
  // asked for its text.
  EXPECT_EQ(grid->BalloonCell(), (TPoint{-1, -1}));
  const TPoint next = CellCentre(grid, 2, 1);   // the tooltip waits from the pointer's next move
  driver_->MoveMouseTo(grid, TPoint{next.X + 1, next.Y});
  // This time 79 + 1 = 80 ms are enough, which shows that the reshow delay applies and not the
  // initial one.
  clock_.Advance(79);
  driver_->Settle();
  EXPECT_FALSE(shown());
  clock_.Advance(1);
  driver_->Settle();
  ASSERT_TRUE(shown());
  EXPECT_EQ(tipText(), "second");
  EXPECT_EQ(TitleOf(tip, &icon), "Cell");
  EXPECT_EQ(icon, 0u);
  // Exactly two entries: moving within a cell does not ask for its text again.
  EXPECT_EQ(log, (std::vector<std::string>{"balloon 1,1 first", "balloon 2,1 second"}));
}

// A colour change repaints the visible floating footer's panel.
TEST_F(WindowMessagesTest, AColourChangeRepaintsTheFooterPanel) {
  TCellLoggingGrid* grid = ShownGrid();
  grid->FloatingFooter()->SetVisible(true);
  driver_->Settle();
  HWND panel = grid->FooterPanel()->Handle();
  // Whatever was still waiting to be painted is dropped here, so the update region read below can
  // only come from the colour change.
  ValidateRect(panel, nullptr);
  grid->SetColor(clYellow);
  TRect updated{};
  // There must be no Settle between the colour change and this query, because painting would empty
  // the update region.
  EXPECT_TRUE(GetUpdateRect(panel, &updated, FALSE));
  EXPECT_EQ(updated, grid->FooterPanel()->ClientRect());
}

// The grid's 500 ms timer is killed while its window is destroyed (the window's WM_DESTROY).
class TTimerWatchingGrid : public TTestStringGrid {
 public:
  using TTestStringGrid::TTestStringGrid;
  std::vector<std::string> log;

 protected:
  // The inherited handler runs first. KillTimer then succeeds only if that handler left the timer
  // running, so its result tells whether the grid ended it.
  void WndProc(TMessage& Message) override {
    TTestStringGrid::WndProc(Message);
    if (Message.Msg == WM_DESTROY) log.push_back(KillTimer(WindowHandle(), 111) ? "timer alive" : "timer killed");
  }
};

TEST_F(WindowMessagesTest, TheGridsTimerEndsWithItsWindow) {
  auto* grid = NewGrid<TTimerWatchingGrid>(true);
  ASSERT_TRUE(grid->HandleAllocated());
  // Killing the timer is the way to find out that it exists, so the next line has to start it
  // again with the same id and period.
  EXPECT_TRUE(KillTimer(grid->Handle(), 111)) << "the timer runs while the window lives";
  SetTimer(grid->Handle(), 111, 500, nullptr);
  grid->SetParent(nullptr);   // the window goes
  // The single entry also shows that the window was destroyed just once.
  EXPECT_EQ(grid->log, std::vector<std::string>{"timer killed"});
}

}   // namespace
}   // namespace gridtest
