// The string grid's pointer handling: hover zones of fixed-cell edges, refusals of sizing, a sizing
// drag released outside the grid, the sizing hint, disjunct cells, select drags, move markers,
// anchors, cell hints, the drag text, wheel routing, key-up and following the owner form's size.
// Pointer messages go through Perform with client coordinates; cells are Width 64 x 21 pixels
// laid edge to edge, so column c starts at 64 * c and row r at 21 * r.
#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "grid/controls/arrow_window.h"
#include "grid/controls/popup_button.h"
#include "grid/foundation/markup/html_hint_window.h"
#include "grid/foundation/markup/pro_hint_info.h"
#include "grid/string_grid/data/cell_graphic.h"
#include "grid/string_grid/settings/drag_drop_settings.h"
#include "grid/string_grid/settings/mouse_actions.h"
#include "grid/string_grid/settings/navigation.h"
#include "platform/classes/lists/tstrings.h"
#include "platform/ui/forms/application.h"
#include "platform/ui/controls/control_messages.h"
#include "platform/ui/graphics/cursors.h"
#include "platform/user/input/capture.h"
#include "platform/user/messages/message_ids.h"
#include "platform/user/input/virtual_keys.h"
#include "platform/user/windows/window_pos.h"
#include "tests/grid/string_grid/string_grid_fixture.h"

namespace gridtest {
namespace {

// Sends mouse messages straight to a string grid and reads back its pointer state, selection,
// sizes, hints and helper windows. Move, Press and Release wrap the messages; most tests chain
// them as hover, press, drag and release, and the order matters because a hover already chooses
// the click mode or marks a sizing zone. The derived grid opens up the grid state and records the
// rectangles passed to SelectionRectHook. Event handlers capture local flags by reference, so a
// test can change an answer between two messages.
class TPointerGrid : public TTestStringGrid {
 public:
  using TTestStringGrid::TTestStringGrid;
  using TCustomGrid::GridState;
  using TCustomGrid::SetGridState;

  std::vector<TGridRect> hooked;   // each SelectionRectHook call's rectangle

 protected:
  void SelectionRectHook(const TGridRect& Rect) override { hooked.push_back(Rect); }
};

// Turns a rectangle into a list, so that one comparison covers all four sides and a failure prints
// the numbers.
std::vector<Integer> Corners(const TGridRect& Rect) { return {Rect.Left, Rect.Top, Rect.Right, Rect.Bottom}; }

// Packs a point as mouse messages carry it, X in the low word and Y in the high word.
LPARAM PointerAt(Integer X, Integer Y) { return MAKELPARAM(X, Y); }

class StringGridPointerTest : public StringGridTest {
 protected:
  TPointerGrid* NewPointerGrid() { return NewGrid<TPointerGrid>(true); }
  // Keys tells which buttons and modifiers are held: 0 is a plain hover, and a drag has to pass
  // MK_LBUTTON.
  static void Move(TControl* Grid, Integer X, Integer Y, WPARAM Keys = 0) { Grid->Perform(WM_MOUSEMOVE, Keys, PointerAt(X, Y)); }
  static void Press(TControl* Grid, Integer X, Integer Y, WPARAM Keys = MK_LBUTTON) {
    Grid->Perform(WM_LBUTTONDOWN, Keys, PointerAt(X, Y));
  }
  static void Release(TControl* Grid, Integer X, Integer Y, WPARAM Keys = 0) { Grid->Perform(WM_LBUTTONUP, Keys, PointerAt(X, Y)); }
  // Looks through the components the grid owns and takes the first hint window. The text "(none)"
  // sets a grid without such a window apart from one whose hint is empty.
  static std::string SizingHintText(TProStringGrid* Grid) {
    for (Integer i = 0; i < Grid->ComponentCount(); ++i)
      if (auto* hint = dynamic_cast<THTMLHintWindow*>(Grid->Components(i))) return hint->Caption();
    return "(none)";
  }
};

TEST_F(StringGridPointerTest, FixedCellEdgesAreSizingZonesWithinThreePixels) {
  // A zone takes in the pixels less than 3 away from its edge. For the column edge at 65, 63 and
  // 67 are inside while 62 and 68 are out; for the row edge at 21, 19 is inside and 24 is out.
  // With the option off, even a pointer right on the edge is refused.
  const struct {
    bool columns;   // else rows
    Integer at;     // X (columns) or Y (rows)
    bool allowed;   // SizeFixedCol / SizeFixedRow
    bool sizing;
  } cases[] = {
      {true, 62, true, false}, {true, 63, true, true},   {true, 65, true, true},  {true, 67, true, true},
      {true, 68, true, false}, {true, 65, false, false}, {false, 19, true, true}, {false, 24, true, false},
  };
  TPointerGrid* grid = NewPointerGrid();
  grid->SetRowHeights(0, 20);   // the fixed row's edge lies at 21
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.columns) + " at " + std::to_string(c.at));
    grid->MouseActions()->SetSizeFixedCol(c.allowed);
    grid->MouseActions()->SetSizeFixedRow(c.allowed);
    // The other coordinate, 50 or 150, lies far from the other edge, so at most one of the two
    // flags can be set.
    if (c.columns) Move(grid, c.at, 50);
    else Move(grid, 150, c.at);
    // One grid serves all the cases, so a flag left over from the hover before would fail here, as
    // when 68 follows 67.
    const TGridPointerState& p = grid->PointerState();
    EXPECT_EQ(c.columns ? p.FixedColSizing : p.FixedRowSizing, c.sizing);
    EXPECT_FALSE(c.columns ? p.FixedRowSizing : p.FixedColSizing);
  }
  grid->Perform(CM_MOUSELEAVE, 0, 0);
  EXPECT_FALSE(grid->PointerState().FixedRowSizing);
}

TEST_F(StringGridPointerTest, FixedColumnSizingDrawsTheLineWhileTheButtonIsDown) {
  TPointerGrid* grid = NewPointerGrid();
  grid->MouseActions()->SetSizeFixedCol(true);
  Move(grid, 65, 50);
  ASSERT_TRUE(grid->PointerState().FixedColSizing);
  // Painted before sampling, so that the pixels kept in blank are the finished grid and later
  // differences come from the line.
  grid->TControl::Repaint();
  // The line is dotted: count the changed pixels of a stretch of column 90.
  std::vector<COLORREF> blank;
  for (Integer y = 100; y < 110; ++y) blank.push_back(driver_->Pixel(grid, 90, y));
  // Counts how many of the ten sampled pixels differ from the kept ones; blank starts at index 0
  // for y = 100, hence the subtraction.
  auto changed = [&] {
    Integer count = 0;
    for (Integer y = 100; y < 110; ++y) count += driver_->Pixel(grid, 90, y) != blank[y - 100] ? 1 : 0;
    return count;
  };
  grid->PointerState().LeftButtonDown = true;   // the press handling keeps the flag
  Move(grid, 90, 50, MK_LBUTTON);
  // A dotted line leaves gaps, so about half of the ten pixels change; 4 allows for where the dots
  // fall.
  EXPECT_GE(changed(), 4);
  EXPECT_EQ(grid->PointerState().FixedSizingX, 90);
  Release(grid, 90, 50);
  EXPECT_EQ(changed(), 0);   // erased on release
}

TEST_F(StringGridPointerTest, SizingRefusalsAndReleasesOutsideLeaveSizesAlone) {
  // Column 1 spans 64 to 128 and row 1 spans 21 to 42. Dragging the column's edge from 128 to 150
  // adds 22, giving 86; dragging the row's from 42 to 60 adds 18, giving 39. A release at X 420 or
  // Y 400 is outside the grid and leaves 64 and 21.
  const struct {
    const char* what;
    bool refuseColumn, refuseRow;
    TPoint press, release;
    TGridOptions options;
    Integer width1, height1;
    TGridState stateAfterPress;
  } cases[] = {
      {"sized inside", false, false, {128, 5}, {150, 5}, {goColSizing}, 86, 21, gsColSizing},
      {"released outside", false, false, {128, 5}, {420, 5}, {goColSizing}, 64, 21, gsColSizing},
      {"column refused", true, false, {128, 5}, {150, 5}, {goColSizing}, 64, 21, gsNormal},
      {"row sized", false, false, {5, 42}, {5, 60}, {goRowSizing}, 64, 39, gsRowSizing},
      {"row released below", false, false, {5, 42}, {5, 400}, {goRowSizing}, 64, 21, gsRowSizing},
      {"row refused", false, true, {5, 42}, {5, 60}, {goRowSizing}, 64, 21, gsNormal},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TPointerGrid* grid = NewPointerGrid();
    grid->SetOptions(grid->Options() + c.options);
    // One list holds both kinds of question: a column is stored as its index and a row as 100 plus
    // its index, so 1 is column 1 and 101 is row 1.
    std::vector<Integer> asked;
    grid->OnColumnSize = [&](TObject*, Integer ACol, bool& Allow) {
      asked.push_back(ACol);
      Allow = !c.refuseColumn;
    };
    grid->OnRowSize = [&](TObject*, Integer ARow, bool& Allow) {
      asked.push_back(100 + ARow);
      Allow = !c.refuseRow;
    };
    Press(grid, c.press.X, c.press.Y);
    // Checked before any move, because a refusal already takes effect on the press and leaves the
    // state at gsNormal.
    EXPECT_EQ(grid->GridState(), c.stateAfterPress);
    // Sent in the refused cases too, to prove that a drag after a refusal changes no size.
    Move(grid, c.release.X, c.release.Y, MK_LBUTTON);
    Release(grid, c.release.X, c.release.Y);
    EXPECT_EQ(grid->ColWidths(1), c.width1);
    EXPECT_EQ(grid->RowHeights(1), c.height1);
    EXPECT_EQ(grid->GridState(), gsNormal);
    EXPECT_EQ(GetCapture(), nullptr);
    // Has to stop the test here, since front() on an empty vector is undefined.
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked.front(), c.options.Contains(goColSizing) ? 1 : 101);   // the cell 6 pixels left (above)
  }
}

TEST_F(StringGridPointerTest, SizingHintShowsTheSizeUnderThePointer) {
  // The size shown is the pointer's distance from the start of the cell, less the pixels by which
  // the press missed the line: 180 - 100 = 80, 180 - 100 - 1 = 79 and 70 - 21 = 49.
  const struct {
    TGridOptions options;
    TPoint press, to;
    const char* text;
  } cases[] = {
      {{goColSizing}, {164, 5}, {180, 5}, "cw=<b>80</b>"},      // column 1 starts at 100, grab 0
      {{goColSizing}, {165, 5}, {180, 5}, "cw=<b>79</b>"},      // grabbed 1 pixel past the line
      {{goRowSizing}, {5, 42}, {5, 70}, "rh=<b>49</b>"},        // row 1 starts at 21, grab 0
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    TPointerGrid* grid = NewPointerGrid();
    // Set before the press, as it shifts column 1 to 100..164 and the press points are measured
    // from there.
    grid->SetColWidths(0, 100);
    grid->SetOptions(grid->Options() + c.options);
    grid->SetHintShowSizing(true);
    Press(grid, c.press.X, c.press.Y);
    Move(grid, c.to.X, c.to.Y, MK_LBUTTON);
    EXPECT_EQ(SizingHintText(grid), c.text);
    Release(grid, c.to.X, c.to.Y);
  }
  // The counterpart: sizing without HintShowSizing must not create a hint window at all.
  TPointerGrid* quiet = NewPointerGrid();
  quiet->SetOptions(quiet->Options() + TGridOptions{goColSizing});
  Press(quiet, 64, 5);
  Move(quiet, 90, 5, MK_LBUTTON);
  EXPECT_EQ(SizingHintText(quiet), "(none)");
  Release(quiet, 90, 5);
}

TEST_F(StringGridPointerTest, DisjunctCellsToggleWithCtrlAndFollowOnSelectCell) {
  TPointerGrid* grid = NewPointerGrid();
  grid->MouseActions()->SetDisjunctCellSelect(true);
  // Joins (3, 3) and (4, 3) into one cell with its base at (3, 3).
  grid->MergeCells(3, 3, 2, 1);
  bool allow = true;
  grid->OnSelectCell = [&](TObject*, Integer, Integer, bool& CanSelect) { CanSelect = allow; };
  // Presses 5 pixels inside the cell's corner, clear of its edges. MK_LBUTTON goes with the press
  // alone, since the button is already up when the release arrives.
  auto click = [&](TPoint cell, WPARAM keys) {
    const TRect r = grid->CellRect(cell.X, cell.Y);
    Press(grid, r.Left + 5, r.Top + 5, MK_LBUTTON | keys);
    Release(grid, r.Left + 5, r.Top + 5, keys);
  };
  using Cells = std::vector<TPoint>;
  click({1, 1}, 0);
  EXPECT_EQ(grid->SelectedCells(), (Cells{{1, 1}}));
  click({2, 2}, MK_CONTROL);
  click({4, 3}, MK_CONTROL);   // a covered cell stands for its base cell
  EXPECT_EQ(grid->SelectedCells(), (Cells{{1, 1}, {2, 2}, {3, 3}}));
  // The second Ctrl click on a selected cell takes it out and keeps the order of the others.
  click({1, 1}, MK_CONTROL);
  EXPECT_EQ(grid->SelectedCells(), (Cells{{2, 2}, {3, 3}}));
  allow = false;
  // Without the refusal this plain click would have replaced the whole list, as the same click
  // does once allow is true again.
  click({2, 1}, 0);
  EXPECT_EQ(grid->SelectedCells(), (Cells{{2, 2}, {3, 3}}));
  EXPECT_EQ(grid->GridState(), gsNormal);   // the refusal still ends the press
  allow = true;
  click({2, 1}, 0);
  EXPECT_EQ(grid->SelectedCells(), (Cells{{2, 1}}));
  // Space selects the current cell like a click; Ctrl toggles.
  grid->SetFocus();
  // The last click left (2, 1) as both the current and the one selected cell, so toggling it
  // empties the list; the plain Space then selects it again.
  driver_->PressKey(VK_SPACE, TShiftState{ssCtrl});
  EXPECT_EQ(grid->SelectedCells(), (Cells{}));
  driver_->PressKey(VK_SPACE);
  EXPECT_TRUE(grid->IsDisjunctCellSelected(2, 1));
}

TEST_F(StringGridPointerTest, HoverChoosesTheClickModeAndRowSelectDragsWholeRows) {
  TPointerGrid* grid = NewPointerGrid();
  grid->MouseActions()->SetRowSelect(true);
  grid->MouseActions()->SetColSelect(true);
  grid->MouseActions()->SetAllSelect(true);
  grid->SetOptions(grid->Options() + TGridOptions{goColSizing});
  // The point (66, 10) lies in the header row but next to the column line at 64, where sizing
  // takes precedence, so it gives no click mode; (100, 50) is an ordinary cell.
  const struct {
    TPoint at;
    TGridClickMode mode;
  } cases[] = {{{10, 10}, gcmSelectAll}, {{100, 10}, gcmColSelect}, {{66, 10}, gcmNone},
               {{10, 50}, gcmRowSelect}, {{100, 50}, gcmNone}};
  for (const auto& c : cases) {
    Move(grid, c.at.X, c.at.Y);
    EXPECT_EQ(grid->PointerState().ClickMode, c.mode) << c.at.X << "," << c.at.Y;
  }
  // Writes the state of a drag that began on row header 2 directly, so that the move is examined
  // without the press before it.
  TGridPointerState& p = grid->PointerState();
  p.ClickMode = gcmRowSelect;
  p.SelectAnchor = 2;
  p.LeftButtonDown = true;
  Integer changes = 0;
  grid->OnSelectionChanged = [&](TObject*, Integer, Integer, Integer, Integer) { ++changes; };
  // Y is 4 * 21 + 5 = 89, which is row 4, so rows 2 to 4 are selected. X does not narrow the
  // columns: they run from the first one after the fixed column to the last.
  Move(grid, 200, 4 * 21 + 5, MK_LBUTTON);
  const TGridRect rows = grid->Selection();
  EXPECT_EQ((std::vector<Integer>{rows.Left, rows.Top, rows.Right, rows.Bottom}),
            (std::vector<Integer>{1, 2, grid->ColCount() - 1, 4}));
  EXPECT_EQ(changes, 1);
  // A plain hover at this point, inside the cells, would have set gcmNone.
  EXPECT_EQ(p.ClickMode, gcmRowSelect);   // kept while the button is down
}

TEST_F(StringGridPointerTest, HeaderZonePressesSelectAndKeepThePressedHeader) {
  constexpr Integer kCols = 12, kRows = 9;
  // A plain header press selects that whole row or column. With Shift the range joins the old
  // selection and the pressed header: rows from 2 and a press on 4 give 2 to 4, and row 4 with a
  // press on 1 gives 1 to 4. The corner selects every cell outside the fixed ones and is the one
  // case that calls SelectionRectHook. With the zone options or goRangeSelect off, the old
  // selection stays.
  const struct {
    const char* what;
    TPoint at;                  // hovered, then pressed
    WPARAM keys;
    TGridRect before;           // the selection before the press
    bool zoneOption;            // RowSelect, ColSelect and AllSelect
    bool rangeSelect;           // goRangeSelect
    std::vector<Integer> selection;
    Integer header;             // the stored header while the button is down
    Integer hooks;              // SelectionRectHook calls
  } cases[] = {
      {"corner selects all", {10, 10}, 0, {2, 2, 2, 2}, true, true, {1, 1, kCols - 1, kRows - 1}, -1, 1},
      {"row header", {10, 3 * 21 + 5}, 0, {2, 2, 2, 2}, true, true, {1, 3, kCols - 1, 3}, 3, 0},
      {"Shift+row header from the selection's top", {10, 4 * 21 + 5}, MK_SHIFT, {2, 2, 3, 2}, true, true,
       {1, 2, kCols - 1, 4}, 4, 0},
      {"Shift+row header above the selection", {10, 1 * 21 + 5}, MK_SHIFT, {2, 4, 2, 4}, true, true,
       {1, 1, kCols - 1, 4}, 1, 0},
      {"column header", {2 * 64 + 20, 5}, 0, {3, 3, 3, 3}, true, true, {2, 1, 2, kRows - 1}, 2, 0},
      {"Shift+column header from the selection's left", {1 * 64 + 20, 5}, MK_SHIFT, {3, 3, 3, 3}, true, true,
       {1, 1, 3, kRows - 1}, 1, 0},
      {"zones switched off", {10, 3 * 21 + 5}, 0, {2, 2, 2, 2}, false, true, {2, 2, 2, 2}, -1, 0},
      {"without goRangeSelect", {2 * 64 + 20, 5}, 0, {2, 2, 2, 2}, true, false, {2, 2, 2, 2}, -1, 0},
      {"corner without goRangeSelect", {10, 10}, 0, {2, 2, 2, 2}, true, false, {2, 2, 2, 2}, -1, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TPointerGrid* grid = NewPointerGrid();
    // Twelve columns of 64 and nine rows of 21 need 768 x 189 pixels, so selecting a whole row or
    // column could scroll the view; the check of LeftCol and TopRow below depends on that.
    grid->SetBounds(0, 0, 300, 120);   // neither every row nor every column fits
    grid->SetColCount(kCols);
    grid->SetRowCount(kRows);
    grid->MouseActions()->SetRowSelect(c.zoneOption);
    grid->MouseActions()->SetColSelect(c.zoneOption);
    grid->MouseActions()->SetAllSelect(c.zoneOption);
    if (!c.rangeSelect) grid->SetOptions(grid->Options() - TGridOptions{goRangeSelect});
    grid->SetSelection(c.before);
    // Set after the selection, which might scroll by itself, so that the view starts from a known
    // corner.
    grid->SetLeftCol(1);
    grid->SetTopRow(1);
    int exits = 0;
    grid->OnExit = [&](TObject*) { ++exits; };
    // The hover has to come first, as it is what sets the click mode for the zone under the
    // pointer.
    Move(grid, c.at.X, c.at.Y);
    Press(grid, c.at.X, c.at.Y, MK_LBUTTON | c.keys);
    EXPECT_EQ(Corners(grid->Selection()), c.selection);
    // Either sign marks a case in which a zone selected something: the corner stores no header but
    // calls the hook, while row and column headers do the reverse.
    EXPECT_EQ(exits, c.header >= 0 || c.hooks > 0 ? 1 : 0) << "a zone selection runs the grid's exit handling";
    EXPECT_EQ(grid->PointerState().PressedHeader, c.header);
    EXPECT_EQ(static_cast<Integer>(grid->hooked.size()), c.hooks);
    // Guards back(), which needs a non-empty vector.
    if (c.hooks > 0) {
      EXPECT_EQ(Corners(grid->hooked.back()), c.selection);
    }
    EXPECT_EQ((TPoint{grid->LeftCol(), grid->TopRow()}), (TPoint{1, 1}));   // the view stays
    Release(grid, c.at.X, c.at.Y);
    // The release must clear the header and the click mode, or a later move could go on extending
    // the selection.
    EXPECT_EQ(grid->PointerState().PressedHeader, -1);
    EXPECT_EQ(grid->PointerState().ClickMode, gcmNone);
  }
}

TEST_F(StringGridPointerTest, ADragFromAPressedRowHeaderSelectsTheRowsBetween) {
  TPointerGrid* grid = NewPointerGrid();
  grid->MouseActions()->SetRowSelect(true);
  Move(grid, 10, 3 * 21 + 5);
  Press(grid, 10, 3 * 21 + 5);
  // Drags upwards from row 3 to row 1, so the pressed row becomes the bottom of the selection: the
  // rectangle keeps Top at or above Bottom.
  Move(grid, 10, 1 * 21 + 5, MK_LBUTTON);
  EXPECT_EQ(Corners(grid->Selection()), (std::vector<Integer>{1, 1, grid->ColCount() - 1, 3}));
  Release(grid, 10, 1 * 21 + 5);
  Move(grid, 10, 4 * 21 + 5);   // the button is up: the selection stays
  EXPECT_EQ(Corners(grid->Selection()), (std::vector<Integer>{1, 1, grid->ColCount() - 1, 3}));
}

TEST_F(StringGridPointerTest, AnchorsChangeTheCursorAndFireEnterAndExit) {
  TPointerGrid* grid = NewPointerGrid();
  // A cursor other than the default, so that putting back the grid's own cursor after a link can
  // be told from a plain reset.
  grid->SetCursor(crCross);
  grid->SetColWidths(1, 200);
  grid->SetCellText(1, 1, "<a href=\"go\">link</a> and text");
  grid->SetURLShow(true);
  grid->SetCellText(1, 2, "http://example.com");
  std::vector<std::string> events;
  // The event passes the row before the column; the log turns them round to column, row.
  grid->OnAnchorEnter = [&](TObject*, Integer ARow, Integer ACol, const std::string& A) {
    events.push_back("enter " + A + " " + std::to_string(ACol) + "," + std::to_string(ARow));
  };
  grid->OnAnchorExit = [&](TObject*, Integer, Integer, const std::string& A) { events.push_back("exit " + A); };
  Move(grid, 64 + 8, 21 + 8);
  EXPECT_EQ(grid->TControl::Cursor(), crHandPoint);
  Move(grid, 64 + 10, 21 + 8);   // the same anchor: no second enter
  // 150 pixels into the 200 wide column is past the link's text but still in the same cell, so
  // leaving an anchor does not depend on leaving its cell.
  Move(grid, 64 + 150, 21 + 8);
  EXPECT_EQ(grid->TControl::Cursor(), crCross);
  Move(grid, 64 + 8, 42 + 8);
  EXPECT_EQ(grid->TControl::Cursor(), crHandPoint);   // a plain link with URLShow
  // The plain address changes the cursor but adds no entry, as the two events belong to markup
  // anchors.
  EXPECT_EQ(events, (std::vector<std::string>{"enter go 1,1", "exit go"}));
  EXPECT_EQ(grid->Cursor(), crHandPoint);
  // The grid's own cursor is kept apart while the hand shows; this is the value that is put back
  // on leaving the link.
  EXPECT_EQ(grid->PointerState().OwnCursor, crCross);
}

TEST_F(StringGridPointerTest, HintsArePlacedByKind) {
  TPointerGrid* grid = NewPointerGrid();
  // Makes the column too narrow for its text, which is what the large-text cases turn on.
  grid->SetColWidths(2, 20);
  grid->SetCellText(1, 1, "<b>bold</b>");
  grid->SetCellText(2, 1, "a long text that does not fit");
  TCellGraphic* comment = grid->CreateCellGraphic(1, 2);
  comment->SetCellType(ctComment);
  comment->SetCellText("the note");
  std::string seen;
  const struct {
    const char* what;
    TPoint cell;
    bool showCells, largeText;
    std::string hint;
    TPoint pos;   // client coordinates
  } cases[] = {
      {"plain: below the cell", {1, 1}, false, false, "own", {64, 42 + 6}},
      {"cell text, markup stripped", {1, 1}, true, false, "bold", {64, 21}},
      {"large text", {2, 1}, false, true, "a long text that does not fit", {128, 21}},
      {"fitting text with large text only", {1, 1}, false, true, "own", {64, 42 + 6}},
      {"comment: its text at the top-right", {1, 2}, false, false, "the note", {128, 42}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The grid is shared by the cases, so both switches are set every time and none carries over
    // from the case before.
    grid->SetHintShowCells(c.showCells);
    grid->SetHintShowLargeText(c.largeText);
    THintInfo info;
    info.HintStr = "own";
    info.CursorPos = TPoint{grid->CellRect(c.cell.X, c.cell.Y).Left + 3, grid->CellRect(c.cell.X, c.cell.Y).Top + 3};
    // The message carries the address of info and the grid writes its answer there, so the text,
    // place and colour are read back from the same record.
    grid->Perform(CM_HINTSHOW, 0, LPARAM(&info));
    EXPECT_EQ(info.HintStr, c.hint);
    EXPECT_EQ(info.HintPos, grid->ClientToScreen(c.pos));
    EXPECT_EQ(info.HintColor, grid->HintColor());
    EXPECT_EQ(grid->PointerState().HintCell, c.cell);
  }
  // Added after the table, so that the cases above see the grid's own choice. The handler is given
  // that choice, here the comment's text, and what it leaves in Hint is what gets shown.
  grid->OnGridHint = [&](TObject*, Integer ARow, Integer ACol, std::string& Hint) {
    seen = std::to_string(ACol) + "," + std::to_string(ARow) + ":" + Hint;
    Hint = "changed";
  };
  THintInfo info;
  info.CursorPos = TPoint{64 + 3, 42 + 3};
  grid->Perform(CM_HINTSHOW, 0, LPARAM(&info));
  EXPECT_EQ(seen, "1,2:the note");
  EXPECT_EQ(info.HintStr, "changed");
  Move(grid, 5, 5);   // another cell forgets the hint cell
  EXPECT_EQ(grid->PointerState().HintCell, (TPoint{-1, -1}));
}

TEST_F(StringGridPointerTest, SelectionDragTextJoinsTheSelectedCells) {
  // Tabs part the cells and CR LF the rows. A range has no line end after its last row, while the
  // disjunct rows form ends with one. Whole rows take in the fixed column, hence a1 and a2;
  // disjunct rows leave it out and skip the unselected row 2.
  const struct {
    const char* what;
    bool rowSelect, entireRows, disjunctRows;
    std::string text;
  } cases[] = {
      {"range", false, false, false, "b1\tc1\r\nb2\tc2"},
      {"entire rows", true, true, false, "a1\tb1\tc1\r\na2\tb2\tc2"},
      {"disjunct rows", false, false, true, "b1\tc1\r\nb3\tc3\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TPointerGrid* grid = NewPointerGrid();
    grid->SetColCount(3);
    Fill(grid, {{"", "", ""}, {"a1", "b1", "c1"}, {"a2", "b2", "c2"}, {"a3", "b3", "c3"}});
    if (c.rowSelect) grid->SetOptions(grid->Options() + TGridOptions{goRowSelect});
    grid->DragDropSettings()->SetOleEntireRows(c.entireRows);
    // The same range in every case; with disjunct rows 1 and 3 selected, the text follows those
    // rows instead.
    grid->SetSelection(TGridRect{1, 1, 2, 2});
    if (c.disjunctRows) {
      grid->MouseActions()->SetDisjunctRowSelect(true);
      grid->SetDisjunctRowSelected(1, true);
      grid->SetDisjunctRowSelected(3, true);
    }
    EXPECT_EQ(grid->SelectionDragText(), c.text);
  }
}

// A dragged multi-line cell is one field, quoted as a copied one is (a drop reads it back into one
// cell), or in the vertical-tab form when asked.
TEST_F(StringGridPointerTest, MultiLineDragTextIsOneQuotedField) {
  TPointerGrid* grid = NewPointerGrid();
  grid->SetMultilinecells(true);
  grid->SetCellText(1, 1, "two\r\nlines");
  grid->SetSelection(TGridRect{1, 1, 1, 1});
  // The cell's CR LF becomes a single LF within the quotes, so it cannot be taken for the CR LF
  // that ends a row.
  EXPECT_EQ(grid->SelectionDragText(), "\"two\nlines\"");
  grid->SetQuoteMultiLineCells(true);
  EXPECT_EQ(grid->SelectionDragText(), "\"two\vlines\"");
}

TEST_F(StringGridPointerTest, ColumnMoveMarkersFollowThePointerUntilRefused) {
  TPointerGrid* grid = NewPointerGrid();
  grid->SetOptions(grid->Options() + TGridOptions{goColMoving});
  grid->SetCellText(2, 0, "Head");
  bool allow = true;
  std::vector<Integer> asked;
  grid->OnColumnMove = [&](TObject*, Integer ACol, bool& Allow) {
    asked.push_back(ACol);
    Allow = allow;
  };
  // Grabs column 2, which starts at 128, 10 pixels in. The move to X 222 therefore puts the
  // floating button at 222 - 10 = 212, and column 3, spanning 192 to 256, becomes the target.
  Press(grid, 128 + 10, 5);
  Move(grid, 192 + 30, 8, MK_LBUTTON);
  const TGridMoveMarkers& m = grid->PointerState().Move;
  EXPECT_TRUE(m.ButtonVisible);
  EXPECT_EQ(m.Caption, "Head");
  EXPECT_EQ(m.Button.Left, grid->ClientToScreen(TPoint{192 + 20, 3}).X);   // grabbed 10 pixels in
  EXPECT_EQ(m.Button.Right - m.Button.Left, 64);
  EXPECT_EQ(m.Target, 3);
  // Both arrows are centred on the target's left line at 192, starting 5 pixels to its left, one
  // at the top of the header row and the other at its bottom.
  EXPECT_EQ(m.UpperArrow, grid->ClientToScreen(TPoint{192 - 5, 0}));
  EXPECT_EQ(m.LowerArrow, grid->ClientToScreen(TPoint{192 - 5, 21 - 8}));
  allow = false;
  // The refusal ends the move while the button is still down, so the state and the markers are
  // checked before the release.
  Move(grid, 256 + 30, 8, MK_LBUTTON);
  EXPECT_EQ(grid->GridState(), gsNormal);
  EXPECT_FALSE(grid->PointerState().Move.ButtonVisible);
  Release(grid, 256 + 30, 8);
  EXPECT_EQ(grid->GetCellText(2, 0), "Head");   // not moved
  // Both questions name the dragged column 2, not the column under the pointer.
  EXPECT_EQ(asked, (std::vector<Integer>{2, 2}));
}

TEST_F(StringGridPointerTest, RangeSelectAndEditSwitchesEditingByClickAndDrag) {
  TPointerGrid* grid = NewPointerGrid();
  grid->MouseActions()->SetRangeSelectAndEdit(true);
  // Editing by click applies to the cell that is already current, so the press is aimed at it.
  const TRect current = grid->CellRect(grid->Col(), grid->Row());
  Press(grid, current.Left + 5, current.Top + 5);
  EXPECT_TRUE(grid->Options().Contains(goEditing));
  EXPECT_TRUE(grid->EditorActive());
  Release(grid, current.Left + 5, current.Top + 5);
  // Closes the editor, so that the drag starts without one open.
  grid->HideCellEdit();
  // The drag runs from (200, 80) in cell (3, 3) to (260, 100) in cell (4, 4); it has to reach
  // another cell to count as a range.
  Press(grid, 200, 80);
  Move(grid, 260, 100, MK_LBUTTON);
  EXPECT_FALSE(grid->Options().Contains(goEditing));   // dragging selects a range
  Release(grid, 260, 100);
}

TEST_F(StringGridPointerTest, WheelRoutingByWheelAction) {
  TPointerGrid* grid = NewPointerGrid();
  grid->SetEnableWheel(false);   // else the window procedure moves the row itself
  grid->SetRowCount(30);
  grid->SetRow(5);
  // Unlike the other mouse messages, the wheel message carries screen coordinates.
  const LPARAM screen = MAKELPARAM(grid->ClientToScreen(TPoint{100, 100}).X, grid->ClientToScreen(TPoint{100, 100}).Y);
  // The turn goes in the high word, and a negative one means towards the user, so the row goes
  // from 5 to 6. The cast keeps the negative number within 16 bits.
  grid->Perform(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<Word>(-WHEEL_DELTA)), screen);
  EXPECT_EQ(grid->Row(), 6);
  grid->MouseActions()->SetWheelAction(waScroll);
  grid->Perform(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<Word>(-WHEEL_DELTA)), screen);
  // With waScroll the same turn leaves the current row alone.
  EXPECT_EQ(grid->Row(), 6);
}

TEST_F(StringGridPointerTest, KeyUpReopensTheEditorWithAlwaysEdit) {
  TPointerGrid* grid = NewPointerGrid();
  grid->SetOptions(grid->Options() + TGridOptions{goEditing});
  grid->Navigation()->SetAlwaysEdit(true);
  // Key presses go to the focused control, so the grid needs the focus before the key is sent.
  grid->SetFocus();
  driver_->PressKey(VK_DOWN);
  EXPECT_EQ(grid->Row(), 2);
  EXPECT_TRUE(grid->EditorActive());
}

TEST_F(StringGridPointerTest, TheGridFollowsItsFormsSizeBeforeTheFormsOwnHandler) {
  TForm* form = NewForm("FitForm", false);
  form->SetBounds(0, 0, 500, 400);
  std::vector<std::string> calls;
  bool fail = false;
  // Logs the call before it may throw, so that a failing call is counted as well.
  form->OnResize = uitest::NotifyEvent([&](TObject*) {
    calls.push_back("form");
    if (fail) throw std::runtime_error("handler failed");
  });
  auto* grid = new TPointerGrid(form);
  grid->SetParent(form);
  grid->SetBounds(0, 0, 300, 200);
  form->Show();
  driver_->Settle();
  // Showing the form may resize it; those calls are dropped so that the counts below start at
  // zero.
  calls.clear();
  // Switched on once the sizes are settled, as the grid then follows changes from here: the form
  // growing from 500 x 400 to 550 x 430 adds 50 and 30 to the grid's 300 x 200.
  grid->SetSizeWithForm(true);
  form->SetBounds(0, 0, 550, 430);
  EXPECT_EQ(grid->Width(), 350);
  EXPECT_EQ(grid->Height(), 230);
  fail = true;
  form->SetBounds(0, 0, 540, 430);   // the handler's exception is swallowed
  EXPECT_EQ(grid->Width(), 340);
  fail = false;
  grid->SetSizeWithForm(false);
  form->SetBounds(0, 0, 600, 430);
  EXPECT_EQ(grid->Width(), 340);
  // Three resizes since the log was cleared, one call each: the grid's following must neither
  // swallow nor double the form's own handler, even when that throws.
  EXPECT_EQ(calls.size(), 3u);
  delete grid;                        // the form's handler is its own again
  form->SetBounds(0, 0, 610, 430);
  EXPECT_EQ(calls.size(), 4u);
}

// The visible arrow windows by direction (0 up, 1 down, 2 right, 3 left): their top-left corners.
std::vector<std::pair<Integer, TPoint>> ShownArrows(TProStringGrid* Grid) {
  std::vector<std::pair<Integer, TPoint>> shown;
  for (Integer i = 0; i < Grid->ComponentCount(); ++i) {
    auto* arrow = dynamic_cast<TArrowWindow*>(Grid->Components(i));
    if (arrow == nullptr || !arrow->Visible()) continue;
    TRect bounds{};
    // Gives screen coordinates, the same as the markers hold, so the two can be compared directly.
    GetWindowRect(arrow->Handle(), &bounds);
    shown.emplace_back(arrow->Direction(), TPoint{bounds.Left, bounds.Top});
  }
  // Ordered by direction, so the result does not depend on the order in which the windows were
  // created.
  std::sort(shown.begin(), shown.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  return shown;
}

TEST_F(StringGridPointerTest, MoveArrowsShowAtTheMarkersWhileAColumnOrRowMovesAndHideAfter) {
  for (const bool columns : {true, false}) {
    SCOPED_TRACE(columns ? "column" : "row");
    TPointerGrid* grid = NewPointerGrid();
    grid->SetOptions(grid->Options() + TGridOptions{columns ? goColMoving : goRowMoving});
    if (columns) {
      Press(grid, 128 + 10, 5);
      Move(grid, 192 + 30, 8, MK_LBUTTON);
    } else {
      Press(grid, 10, 2 * 21 + 5);
      Move(grid, 20, 4 * 21 + 8, MK_LBUTTON);
    }
    const TGridMoveMarkers& m = grid->PointerState().Move;
    ASSERT_TRUE(m.ArrowsVisible);
    // The arrows point at the target line from both sides. For a column the one pointing up sits
    // at LowerArrow and the one pointing down at UpperArrow; for a row, UpperArrow holds the one
    // pointing right and LowerArrow the one pointing left.
    const std::vector<std::pair<Integer, TPoint>> expected =
        columns ? std::vector<std::pair<Integer, TPoint>>{{0, m.LowerArrow}, {1, m.UpperArrow}}
                : std::vector<std::pair<Integer, TPoint>>{{2, m.UpperArrow}, {3, m.LowerArrow}};
    EXPECT_EQ(ShownArrows(grid), expected);
    Release(grid, columns ? 192 + 30 : 20, columns ? 8 : 4 * 21 + 8);
    EXPECT_TRUE(ShownArrows(grid).empty());
  }
}

TEST_F(StringGridPointerTest, TheMovedHeadersCaptionFloatsAtThePointerUntilTheRelease) {
  // The caption is the text of the dragged header cell, (2, 0) for the column and (0, 2) for the
  // row. The glStandard look has no gradient, so clNone is expected for both of its colours.
  const struct {
    const char* what;
    bool columns;
    TGridLook look;
    std::string caption;
    bool gradient;   // the fixed cells' gradient colours
  } cases[] = {
      {"column, glXP", true, glXP, "Head", true},
      {"row, glXP", false, glXP, "Row 2", true},
      {"column, glDAV", true, glDAV, "Head", true},
      {"column, glStandard", true, glStandard, "Head", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TPointerGrid* grid = NewPointerGrid();
    grid->SetLook(c.look);
    grid->SetOptions(grid->Options() + TGridOptions{c.columns ? goColMoving : goRowMoving});
    grid->SetCellText(2, 0, "Head");
    grid->SetCellText(0, 2, "Row 2");
    const TPoint press = c.columns ? TPoint{128 + 10, 5} : TPoint{10, 2 * 21 + 5};
    const TPoint drag = c.columns ? TPoint{192 + 30, 8} : TPoint{20, 4 * 21 + 8};
    Press(grid, press.X, press.Y);
    Move(grid, drag.X, drag.Y, MK_LBUTTON);
    TPopupButton* caption = grid->PopupButton();
    // A reference, not a copy, so the checks after the second move read the updated markers.
    const TGridMoveMarkers& m = grid->PointerState().Move;
    ASSERT_TRUE(m.ButtonVisible);
    EXPECT_TRUE(caption->Visible());
    EXPECT_EQ(caption->Caption(), c.caption);
    TRect bounds{};
    GetWindowRect(caption->Handle(), &bounds);
    EXPECT_EQ(bounds, m.Button);
    EXPECT_EQ(caption->GradFrom(), c.gradient ? grid->FixedGradientFrom() : clNone);
    EXPECT_EQ(caption->GradTo(), c.gradient ? grid->FixedGradientTo() : clNone);
    Move(grid, drag.X + 7, drag.Y + 2, MK_LBUTTON);   // it follows the pointer
    GetWindowRect(caption->Handle(), &bounds);
    EXPECT_EQ(bounds.Left, m.Button.Left);
    // The button keeps the distance at which it was grabbed, 10 pixels in both directions of
    // moving. For a column that gives 222 + 7 - (138 - 128) = 219; for a row, whose header starts
    // at 0, 20 + 7 - 10 = 17.
    EXPECT_EQ(m.Button.Left, grid->ClientToScreen(TPoint{drag.X + 7 - (press.X - (c.columns ? 128 : 0)), 0}).X);
    Release(grid, drag.X + 7, drag.Y + 2);
    EXPECT_FALSE(caption->Visible());
  }
}

// The hint a handler of OnGridHint leaves becomes the office hint's notes; OnOfficeHint then gets
// the office hint, also without a grid hint handler (the notes then stay as they were).
TEST_F(StringGridPointerTest, TheGridHintBecomesTheOfficeHintsNotes) {
  TPointerGrid* grid = NewPointerGrid();
  Fill(grid, {{"", ""}, {"", "cell"}});
  grid->OfficeHint()->SetTitle("Title");
  std::vector<std::string> log;
  // This event passes the column before the row, the reverse of OnGridHint. The notes are logged
  // at the moment of the call, which shows whether the grid hint had already reached them.
  grid->OnOfficeHint = [&](TObject* Sender, Integer ACol, Integer ARow, TProHintInfo* Hint) {
    EXPECT_EQ(Sender, grid);
    EXPECT_EQ(Hint, grid->OfficeHint());
    log.push_back("office " + std::to_string(ACol) + "," + std::to_string(ARow) + ":" + Hint->Notes()->Text());
  };
  // Asks for the hint as if the pointer rested 3 pixels inside the cell and returns the text left
  // in the record.
  const auto hintAt = [&](TPoint Cell) {
    THintInfo info;
    info.CursorPos = TPoint{grid->CellRect(Cell.X, Cell.Y).Left + 3, grid->CellRect(Cell.X, Cell.Y).Top + 3};
    grid->Perform(CM_HINTSHOW, 0, LPARAM(&info));
    return info.HintStr;
  };
  hintAt({1, 1});
  grid->OnGridHint = [&](TObject*, Integer ARow, Integer ACol, std::string& Hint) {
    log.push_back("grid " + std::to_string(ACol) + "," + std::to_string(ARow));
    Hint = "about " + grid->GetCellText(ACol, ARow);
  };
  EXPECT_EQ(hintAt({1, 1}), "about cell");
  // The first entry comes from the call without a grid hint handler, when the notes were still
  // empty. In the second call the grid handler runs first and the office handler finds its text;
  // Text ends every line with CR LF, even a single one.
  EXPECT_EQ(log, (std::vector<std::string>{"office 1,1:", "grid 1,1", "office 1,1:about cell\r\n"}));
  EXPECT_EQ(grid->OfficeHint()->Title(), "Title");

  TPointerGrid* copy = NewPointerGrid();
  // Assign has to take over the office hint as well, including the notes that the handler changed
  // while the hint was requested.
  copy->Assign(grid);
  EXPECT_EQ(copy->OfficeHint()->Title(), "Title");
  EXPECT_EQ(copy->OfficeHint()->Notes()->Text(), "about cell\r\n");
}

}  // namespace
}  // namespace gridtest
