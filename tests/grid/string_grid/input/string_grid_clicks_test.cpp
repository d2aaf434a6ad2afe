// Fixed-cell editing by double click and press, the fixed-cell editor's commit, and the click sort
// on header releases.
#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "grid/controls/arrow_window.h"
#include "grid/controls/popup_button.h"
#include "grid/foundation/base/cell_properties.h"
#include "grid/string_grid/data/floating_footer.h"
#include "grid/string_grid/data/grid_filter.h"
#include "grid/string_grid/data/sort_index_list.h"
#include "grid/string_grid/editing/grid_trans_edit.h"
#include "grid/string_grid/settings/mouse_actions.h"
#include "grid/string_grid/settings/sort_settings.h"
#include "platform/user/messages/message_ids.h"
#include "platform/user/input/virtual_keys.h"
#include "tests/grid/string_grid/string_grid_fixture.h"

namespace gridtest {
namespace {

// Sends mouse messages straight to string grids and checks what follows: fixed cells opening for
// editing, rows sorting, columns resizing, cells and rows being selected. Perform delivers a
// message together with its key flags and a position packed by ClickAt, so each test decides the
// exact pixel, such as 2 pixels from a header's border. HeaderGrid supplies the usual data, and
// Middle, Click and DoubleClick the usual gestures. Handlers set on the grid log into local
// vectors or change their reference arguments to refuse or alter an action, and must therefore not
// be called once those locals are gone.
LPARAM ClickAt(TPoint P) { return MAKELPARAM(P.X, P.Y); }

class StringGridClicksTest : public StringGridTest {
 protected:
  // Below the header the codes run 2, 1, 3, 0, neither ascending nor descending, so sorting either
  // way visibly moves rows. The name "a" occurs twice, with codes 3 and 0, which lets a second
  // sort column decide between them.
  TTestStringGrid* HeaderGrid() {
    TTestStringGrid* grid = NewGrid(true);
    grid->SetColCount(3);
    grid->SetRowCount(5);
    Fill(grid, {{"", "Name", "Code"}, {"", "b", "2"}, {"", "c", "1"}, {"", "a", "3"}, {"", "a", "0"}});
    return grid;
  }
  // The centre of a cell is well clear of its borders, where a press could start a column resize.
  static TPoint Middle(TProStringGrid* Grid, Integer ACol, Integer ARow) {
    const TRect r = Grid->CellRect(ACol, ARow);
    return TPoint{(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
  }
  // Only the double-click message and the release that ends it are sent. The single click that
  // Windows delivers before a real double click is left out, so nothing it would trigger mixes
  // into the result.
  static void DoubleClick(TProStringGrid* Grid, TPoint P) {
    Grid->Perform(WM_LBUTTONDBLCLK, MK_LBUTTON, ClickAt(P));
    Grid->Perform(WM_LBUTTONUP, 0, ClickAt(P));
  }
  // Extra keys such as MK_SHIFT go with both messages, because an action may be decided on the
  // release. MK_LBUTTON goes with the press alone, as the button is already up when the release
  // arrives.
  static void Click(TProStringGrid* Grid, TPoint P, WPARAM Keys = 0) {
    Grid->Perform(WM_LBUTTONDOWN, MK_LBUTTON | Keys, ClickAt(P));
    Grid->Perform(WM_LBUTTONUP, Keys, ClickAt(P));
  }
};

// Without a handler the header opens (with goEditing off); a handler or a read-only cell can refuse.
// ClickAt run time the grid owns four hidden green arrows, one per direction, and a hidden, disabled
// header caption, all parented to it; a release of the left button hides the arrows; the DAV look
// gives the caption its grey-to-white gradient when loaded.  A grid made in the designer has none.
TEST_F(StringGridClicksTest, TheGridOwnsItsMoveIndicatorsAtRunTimeOnly) {
  TTestStringGrid* grid = HeaderGrid();
  for (Byte direction = 0; direction < 4; ++direction) {
    TArrowWindow* arrow = grid->ArrowWindow(direction);
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(arrow->Direction(), direction);
    EXPECT_EQ(arrow->Owner(), grid);
    EXPECT_EQ(arrow->Parent(), grid);
    EXPECT_EQ(arrow->Color(), TColor(65280));
    EXPECT_FALSE(arrow->Visible());
    // Shown on purpose, so that the check after the click proves the release hid the arrows and
    // not that they had never appeared.
    arrow->SetVisible(true);
  }
  TPopupButton* caption = grid->PopupButton();
  ASSERT_NE(caption, nullptr);
  EXPECT_EQ(caption->Parent(), grid);
  EXPECT_FALSE(caption->Visible());
  EXPECT_FALSE(caption->Enabled());
  // An ordinary data cell is enough; the arrows do not depend on a header being clicked.
  Click(grid, Middle(grid, 1, 2));
  for (Byte direction = 0; direction < 4; ++direction) EXPECT_FALSE(grid->ArrowWindow(direction)->Visible());

  EXPECT_EQ(caption->GradFrom(), clNone);
  grid->SetLook(glDAV);
  grid->Loaded();
  EXPECT_EQ(caption->GradFrom(), TColor(0xC0C0C0));
  EXPECT_EQ(caption->GradTo(), clWhite);

  TComponent designer(nullptr);
  // Must come before the grid is made, so that its constructor already finds an owner in design
  // mode.
  designer.SetDesigning(true);
  auto* designed = new TProStringGrid(&designer);   // freed by the designer
  for (Byte direction = 0; direction < 4; ++direction) EXPECT_EQ(designed->ArrowWindow(direction), nullptr);
  EXPECT_EQ(designed->PopupButton(), nullptr);
}

TEST_F(StringGridClicksTest, ADoubleClickedHeaderOpensTheFixedCellEditorUnlessRefused) {
  enum Handler { kNone, kAllows, kRefuses };
  const struct {
    Handler handler;
    bool readOnly;
    bool opens;
  } cases[] = {{kNone, false, true}, {kAllows, false, true}, {kRefuses, false, false}, {kNone, true, false}};
  // The table covers no handler, a handler that allows, one that refuses, and a read-only cell
  // without a handler. A refusal must leave the editor hidden.
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.handler) + (c.readOnly ? " read-only" : ""));
    TTestStringGrid* grid = HeaderGrid();
    grid->MouseActions()->SetFixedRowsEdit(fceDblClick);
    if (c.handler != kNone)
      grid->OnCanEditCell = [&](TObject*, Integer, Integer, bool& CanEdit) { CanEdit = c.handler == kAllows; };
    if (c.readOnly) grid->GetCellProperties(1, 0)->SetReadOnly(true);
    DoubleClick(grid, Middle(grid, 1, 0));
    TGridTransEdit* editor = grid->FixedCellEditor();
    // Stops the test on a mismatch, because the checks below make sense only for an open editor.
    ASSERT_EQ(editor->Visible(), c.opens);
    if (!c.opens) continue;
    TRect inside = grid->CellRect(1, 0);
    // Negative amounts shrink the rectangle by one pixel on each side: a cell from x 64 to 128
    // leaves 65 to 127 for the editor.
    InflateRect(&inside, -1, -1);
    EXPECT_EQ(editor->BoundsRect(), inside);
    EXPECT_EQ(editor->Text(), "Name");
    EXPECT_EQ(TPoint(editor->Col(), editor->Row()), TPoint(1, 0));
  }
}

TEST_F(StringGridClicksTest, TheFixedCellEditorStoresOnlyAValueOnCellValidateAccepts) {
  for (const bool valid : {false, true}) {
    TTestStringGrid* grid = HeaderGrid();
    std::vector<std::string> events;
    grid->OnCellValidate = [&](TObject*, Integer ACol, Integer ARow, std::string& Value, bool& Valid) {
      events.push_back("validate " + std::to_string(ACol) + "," + std::to_string(ARow) + " " + Value);
      // The handler receives the text by reference and its change is what gets stored, so an
      // accepted "Key" ends in the cell as "Key!". The log entry is made before the change and
      // therefore shows "Key".
      Value += "!";
      Valid = valid;
    };
    grid->OnEditingDone = [&](TObject*) { events.push_back("done"); };
    grid->EditFixedCell(2, 0);
    TGridTransEdit* editor = grid->FixedCellEditor();
    editor->SetText("Key");
    // CommitEdit returns the handler's verdict. On a refusal the editor stays open, the cell keeps
    // "Code" and OnEditingDone does not fire.
    EXPECT_EQ(editor->CommitEdit(), valid);
    const std::vector<std::string> expected =
        valid ? std::vector<std::string>{"validate 2,0 Key", "done"} : std::vector<std::string>{"validate 2,0 Key"};
    EXPECT_EQ(events, expected);
    EXPECT_EQ(editor->Visible(), !valid);
    EXPECT_EQ(grid->GetCellText(2, 0), valid ? "Key!" : "Code");
  }
}

// The fixed-cell editor's handlers may change the rows and columns: the text goes to the edited
// cell wherever they put it, or nowhere when it went (or its row was hidden); a refusal reopens
// the editor over the cell where it stands.  No other cell changes: every other text is still
// there once the rows are shown (those the handler removed aside).  Cells hold "c<col>r<row>".
TEST_F(StringGridClicksTest, TheFixedCellEditorStoresIntoItsOwnCellWhateverItsHandlersDid) {
  // Column 1 holds c1r1 to c1r4 below the header, so descending order is r4, r3, r2, r1 and the
  // row edited at 3 ends at 2.
  const auto sortDescending = [](TProStringGrid* g) { SortDescending(g, 1); };
  const struct {
    const char* what;
    TPoint edited;
    std::function<void(TProStringGrid*)> operation;
    TPoint at;   // where the edited text ends; (-1, -1): nowhere
    std::vector<std::string> removed;   // the texts the operation removed
    // When set, the operation waits for OnEditingDone, after the text was validated; otherwise it
    // runs inside OnCellValidate, before the verdict is given.
    bool inEditingDone = false;
    bool valid = true;
  } cases[] = {
      {"a header, a row inserted above it", {2, 0}, [](TProStringGrid* g) { g->InsertRows(0, 1); }, {2, 1}, {}},
      {"a header, a column inserted before it", {2, 0}, [](TProStringGrid* g) { g->InsertCols(1, 1); }, {3, 0}, {}},
      {"a header, its column removed in OnEditingDone", {2, 0}, [](TProStringGrid* g) { g->RemoveCols(2, 1); },
       {-1, -1}, {"c2r0", "c2r1", "c2r2", "c2r3", "c2r4"}, true},
      {"a fixed column's cell, its row removed", {0, 3}, [](TProStringGrid* g) { g->RemoveRows(3, 1); }, {-1, -1},
       {"c0r3", "c1r3", "c2r3"}},
      {"a fixed column's cell, a row above removed", {0, 3}, [](TProStringGrid* g) { g->RemoveRows(1, 1); }, {0, 2},
       {"c0r1", "c1r1", "c2r1"}},
      {"a fixed column's cell, the rows sorted", {0, 3}, sortDescending, {0, 2}, {}},
      {"a fixed column's cell, its row hidden", {0, 3}, [](TProStringGrid* g) { g->HideRow(3); }, {0, 3}, {}},
      {"a fixed column's cell, refused, a row inserted above", {0, 3}, [](TProStringGrid* g) { g->InsertRows(1, 1); },
       {0, 4}, {}, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TTestStringGrid* grid = NewGrid(true);
    grid->SetColCount(3);
    grid->SetRowCount(5);
    std::vector<std::string> texts;   // every text but the edited cell's, then the edited text
    for (Integer row = 0; row < 5; ++row) {
      for (Integer col = 0; col < 3; ++col) {
        const std::string text = "c" + std::to_string(col) + "r" + std::to_string(row);
        grid->SetCellText(col, row, text);
        // The edited cell's old text is left out because it is overwritten, and the removed ones
        // because they must be gone. What remains is exactly what has to survive.
        if (TPoint(col, row) != c.edited && std::find(c.removed.begin(), c.removed.end(), text) == c.removed.end())
          texts.push_back(text);
      }
    }
    bool changed = false;
    const auto change = [&] {
      // exchange sets the flag and returns its former value, so the operation runs once however
      // often the handlers fire. The flag is set before the operation starts, so a handler called
      // from within it cannot start it again.
      if (!std::exchange(changed, true)) c.operation(grid);
    };
    grid->OnCellValidate = [&](TObject*, Integer, Integer, std::string& Value, bool& Valid) {
      if (!c.inEditingDone) change();
      Value += "!";
      Valid = c.valid;
    };
    grid->OnEditingDone = [&](TObject*) {
      if (c.inEditingDone) change();
    };
    grid->EditFixedCell(c.edited.X, c.edited.Y);
    TGridTransEdit* editor = grid->FixedCellEditor();
    editor->SetText("Key");
    EXPECT_EQ(editor->CommitEdit(), c.valid);
    EXPECT_TRUE(changed);
    // Both handlers refer to locals of this pass, and the checks below should not trigger them
    // again.
    grid->OnCellValidate = {};
    grid->OnEditingDone = {};
    if (!c.valid) {
      // The refused case edits (0, 3) and inserts a row above it, so the editor must now name row
      // 4 and lie over that cell.
      EXPECT_EQ(TPoint(editor->Col(), editor->Row()), c.at);
      TRect inside = grid->CellRect(c.at.X, c.at.Y);
      InflateRect(&inside, -1, -1);
      EXPECT_EQ(editor->BoundsRect(), inside);
      continue;
    }
    // RowCount leaves out hidden rows, so they are shown again before the loop; otherwise the
    // texts of a row hidden by the operation would count as lost.
    grid->UnHideRowsAll();
    std::vector<std::string> found;
    for (Integer row = 0; row < grid->RowCount(); ++row) {
      for (Integer col = 0; col < grid->ColCount(); ++col) {
        const std::string text = grid->GetCellText(col, row);
        if (text == "Key!") {
          // When the cell was removed, `at` is (-1, -1), which no position equals, so a stray
          // "Key!" anywhere fails here.
          EXPECT_EQ(TPoint(col, row), c.at);
        } else if (!text.empty()) {
          found.push_back(text);
        }
      }
    }
    // Rows and columns may have moved, so only the sets of texts are compared, duplicates
    // included. A text that was lost, overwritten or copied makes the sorted lists differ.
    std::sort(texts.begin(), texts.end());
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, texts);
    // The loop passes as well when "Key!" is nowhere, so its presence is checked on its own for
    // the cases that expect it.
    if (c.at.X >= 0) {
      EXPECT_EQ(grid->GetCellText(c.at.X, c.at.Y), "Key!");
    }
  }
}

TEST_F(StringGridClicksTest, AFixedCellEditorOwnedByAFormEditsNoGrid) {
  TForm* form = NewForm("TransEditForm", true);
  // The owner is a form and not a grid, so the editor has no grid to store into. Committing still
  // succeeds and hides it.
  auto* editor = new TGridTransEdit(form);
  editor->SetParent(form);
  editor->SetCol(1);
  editor->SetText("x");
  editor->Show();
  EXPECT_EQ(editor->Grid(), nullptr);
  EXPECT_TRUE(editor->CommitEdit());
  EXPECT_FALSE(editor->Visible());
}

// With goColSizing a left press opens the header only 4 pixels or more inside it.
TEST_F(StringGridClicksTest, ALeftPressOpensAHeaderClearOfItsSizingEdges) {
  // An inset of 2 opens the header only while column sizing is off; at 4 the press is clear of the
  // sizing edge even with sizing on.
  const struct {
    Integer inset;
    bool sizing;
    bool opens;
  } cases[] = {{2, true, false}, {4, true, true}, {2, false, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.inset) + (c.sizing ? " sizing" : ""));
    TTestStringGrid* grid = HeaderGrid();
    grid->MouseActions()->SetFixedRowsEdit(fceLeftClick);
    if (c.sizing) grid->SetOptions(grid->Options() + TGridOptions{goColSizing});
    const TRect r = grid->CellRect(2, 0);
    // Only x varies. The vertical middle keeps the press away from the header's top and bottom
    // edges.
    Click(grid, TPoint{r.Left + c.inset, (r.Top + r.Bottom) / 2});
    EXPECT_EQ(grid->FixedCellEditor()->Visible(), c.opens);
  }
}

// Three clicks on a header sort, reverse and, with UndoSort, put the rows back as they stood before
// the first; a fourth sorts again.  Under a filter the clicks order the shown rows and the third
// puts every row back, the hidden one too: once the filter is off, the grid is as it was.
TEST_F(StringGridClicksTest, HeaderClicksSortReverseAndRestore) {
  const struct {
    const char* what;
    const char* hidden;   // the filter keeps the rows whose code is not this ("" : no filter)
    std::vector<std::string> ascending, descending, restored;
  } cases[] = {
      {"no filter", "", {"0", "1", "2", "3"}, {"3", "2", "1", "0"}, {"2", "1", "3", "0"}},
      {"a filter hiding code 1", "1", {"0", "2", "3"}, {"3", "2", "0"}, {"2", "3", "0"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TTestStringGrid* grid = HeaderGrid();
    // The codes as filled, 2, 1, 3, 0, kept to compare with the whole grid after the filter is
    // switched off.
    const std::vector<std::string> first = Column(grid, 2, 1, 4);
    grid->SortSettings()->SetShow(true);
    grid->SortSettings()->SetUndoSort(true);
    if (*c.hidden != 0) {
      TFilterData* item = grid->Filter()->Add();
      item->SetColumn(2);
      // "!" negates the condition: "!1" keeps the rows whose code is not 1, leaving codes 2, 3 and
      // 0.
      item->SetCondition(std::string("!") + c.hidden);
      grid->SetFilterActive(true);
    }
    std::vector<Integer> sorted;
    grid->OnClickSort = [&](TObject*, Integer ACol) { sorted.push_back(ACol); };
    const TPoint header = Middle(grid, 2, 0);
    // Read after the filter is active, because RowCount then counts the shown rows only: the last
    // row is 3 with code 1 hidden and 4 without a filter.
    const Integer last = grid->RowCount() - 1;
    Click(grid, header);
    EXPECT_EQ(Column(grid, 2, 1, last), c.ascending);
    Click(grid, header);
    EXPECT_EQ(Column(grid, 2, 1, last), c.descending);
    Click(grid, header);
    EXPECT_EQ(Column(grid, 2, 1, last), c.restored);
    // -1 stands for no sort column. The third click also passes it to OnClickSort, which is why
    // the log ends in -1 instead of 2.
    EXPECT_EQ(grid->SortSettings()->Column(), -1);
    EXPECT_EQ(sorted, (std::vector<Integer>{2, 2, -1}));
    // Brings the hidden row back, so that its place among the others can be checked too.
    grid->SetFilterActive(false);
    EXPECT_EQ(Column(grid, 2, 1, 4), first);
    Click(grid, header);   // sorts again from the start
    EXPECT_EQ(Column(grid, 2, 1, 4), (std::vector<std::string>{"0", "1", "2", "3"}));
    // The handler refers to `sorted`, which ends with this pass of the loop.
    grid->OnClickSort = nullptr;
  }
}

TEST_F(StringGridClicksTest, AShiftClickWithIndexShowAddsASecondSortColumn) {
  TTestStringGrid* grid = HeaderGrid();
  grid->SortSettings()->SetShow(true);
  grid->SortSettings()->SetIndexShow(true);
  Click(grid, Middle(grid, 1, 0));
  // Shift keeps Name as the first sort column and adds Code as the second. Sorting by name gives
  // a, a, b, c, and the code orders the two "a" rows as 0, 3, so the codes read 0, 3, 2, 1.
  Click(grid, Middle(grid, 2, 0), MK_SHIFT);
  ASSERT_EQ(grid->SortIndexes()->Count(), 2);
  EXPECT_EQ(grid->SortIndexes()->GetSortColumn(0), 1);
  EXPECT_EQ(grid->SortIndexes()->GetSortColumn(1), 2);
  // The settings still name the first sort column; the added one appears only in the index list.
  EXPECT_EQ(grid->SortSettings()->Column(), 1);
  EXPECT_EQ(Column(grid, 2, 1, 4), (std::vector<std::string>{"0", "3", "2", "1"}));
  Click(grid, Middle(grid, 2, 0));   // without Shift: the index becomes this column alone
  ASSERT_EQ(grid->SortIndexes()->Count(), 1);
  EXPECT_EQ(Column(grid, 2, 1, 4), (std::vector<std::string>{"0", "1", "2", "3"}));
}

// OnCanSort can refuse; a release near a header border with goColSizing, or one pressed on another
// row, does not sort.
TEST_F(StringGridClicksTest, RefusedOrSizingReleasesDoNotSort) {
  const std::vector<std::string> original{"2", "1", "3", "0"};
  // The number picks what prevents the sort: 0 is a refusal by OnCanSort, 1 a release 2 pixels
  // from the left border with sizing on, 2 a press that began on a data row, 3 a click on the
  // filter glyph.
  for (const Integer c : {0, 1, 2, 3}) {
    SCOPED_TRACE(c);
    TTestStringGrid* grid = HeaderGrid();
    grid->SortSettings()->SetShow(true);
    const TRect r = grid->CellRect(2, 0);
    TPoint at = Middle(grid, 2, 0);
    if (c == 0) grid->OnCanSort = [](TObject*, Integer, bool& DoSort) { DoSort = false; };
    if (c == 1) {
      grid->SetOptions(grid->Options() + TGridOptions{goColSizing});
      at.X = r.Left + 2;
    }
    if (c == 3) {   // on the column filter's glyph
      grid->filterColumn = 2;
      // The click goes 16 pixels inside the right border, where the glyph of the column named by
      // filterColumn is drawn.
      at.X = r.Right - 16;
    }
    if (c == 2) {
      // Pressed on row 2 and released over the header, so Click, which uses one point for both
      // messages, does not fit here.
      grid->Perform(WM_LBUTTONDOWN, MK_LBUTTON, ClickAt(Middle(grid, 2, 2)));
      grid->Perform(WM_LBUTTONUP, 0, ClickAt(at));
    } else {
      Click(grid, at);
    }
    EXPECT_EQ(Column(grid, 2, 1, 4), original);
  }
}

}   // namespace
}   // namespace gridtest

namespace gridtest {
namespace {

// Column 1 (64 pixels) dragged by its header border to twice its width.
TEST_F(StringGridClicksTest, AllColumnSizeScalesTheOtherColumnsAndOnUpdateColumnSizeWins) {
  // The drag takes column 1 from 64 to 128, a factor of 2, and with `all` set column 2 follows
  // from 64 to 128. In the last case the handler makes column 1 end at 90, yet column 2 still gets
  // 128: it scales with the dragged width, not with the handler's.
  const struct {
    bool all;
    Integer updated;   // 0: no handler
    Integer sized, other;
  } cases[] = {{true, 0, 128, 128}, {false, 0, 128, 64}, {true, 90, 90, 128}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.all) + " " + std::to_string(c.updated));
    TTestStringGrid* grid = HeaderGrid();
    grid->SetOptions(grid->Options() + TGridOptions{goColSizing});
    grid->MouseActions()->SetAllColumnSize(c.all);
    std::vector<Integer> ended;
    grid->OnEndColumnSize = [&](TObject*, Integer ACol) { ended.push_back(ACol); };
    if (c.updated != 0) grid->OnUpdateColumnSize = [&](TObject*, Integer, Integer& AWidth) { AWidth = c.updated; };
    const TRect r = grid->CellRect(1, 0);
    const Integer y = (r.Top + r.Bottom) / 2;
    // The pointer first moves onto the border with no button down, as a real mouse would, then
    // presses there, drags 64 pixels to the right and releases.
    grid->Perform(WM_MOUSEMOVE, 0, MAKELPARAM(r.Right, y));
    grid->Perform(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(r.Right, y));
    grid->Perform(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(r.Right + 64, y));
    grid->Perform(WM_LBUTTONUP, 0, MAKELPARAM(r.Right + 64, y));
    EXPECT_EQ(grid->ColWidths(1), c.sized);
    EXPECT_EQ(grid->ColWidths(2), c.other);
    EXPECT_EQ(grid->ColWidths(0), 64);   // fixed columns keep their width
    // Only the dragged column is reported, even when the others were resized along with it.
    EXPECT_EQ(ended, std::vector<Integer>{1});
  }
}

// Makes MoveRow callable from the test and takes over the constructors, so that NewGrid can build
// this type as well.
class TRowMovingGrid : public TTestStringGrid {
 public:
  using TTestStringGrid::MoveRow;
  using TTestStringGrid::TTestStringGrid;
};

TEST_F(StringGridClicksTest, ARowMovedOntoTheFooterRowStaysWhereItWas) {
  // Row 3 is the last one above the footer and a valid target; row 4 is the footer itself.
  for (const Integer to : {3, 4}) {
    auto* grid = NewGrid<TRowMovingGrid>(true);
    grid->SetColCount(3);
    grid->SetRowCount(5);
    Fill(grid, {{"", "h"}, {"", "a"}, {"", "b"}, {"", "c"}, {"", "sum"}});
    grid->FloatingFooter()->SetVisible(true);
    // The unusual height marks the row, so the test can tell that its height travels with its
    // texts from row 1 to row 3.
    grid->SetRowHeights(1, 40);
    std::vector<std::string> moves;
    grid->OnRowMoved = [&](TObject*, Integer From, Integer To) { moves.push_back(std::to_string(From) + ">" + std::to_string(To)); };
    grid->MoveRow(1, to);
    const bool moved = to == 3;
    EXPECT_EQ(Column(grid, 1, 0, 4), moved ? (std::vector<std::string>{"h", "b", "c", "a", "sum"})
                                           : (std::vector<std::string>{"h", "a", "b", "c", "sum"}));
    EXPECT_EQ(grid->RowHeights(moved ? 3 : 1), 40);
    // A move that was not carried out must not be announced either.
    EXPECT_EQ(moves, moved ? std::vector<std::string>{"1>3"} : std::vector<std::string>{});
  }
}

TEST_F(StringGridClicksTest, ARightClickSelectsOnlyWithSelectOnRightClick) {
  // Without SelectOnRightClick the current cell stays at (1, 1). With disjunct selection a plain
  // right click selects row 3 in place of row 1, while one with Ctrl held keeps row 1 and adds row
  // 3.
  const struct {
    bool select, disjunct;
    WPARAM keys;
    TPoint current;
    std::vector<bool> selectedRows;   // rows 1..4
  } cases[] = {
      {false, false, 0, {1, 1}, {false, false, false, false}},
      {true, false, 0, {2, 3}, {false, false, false, false}},
      {true, true, 0, {2, 3}, {false, false, true, false}},
      {true, true, MK_CONTROL, {2, 3}, {true, false, true, false}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.select) + std::to_string(c.disjunct) + std::to_string(c.keys));
    TTestStringGrid* grid = HeaderGrid();
    grid->MouseActions()->SetSelectOnRightClick(c.select);
    grid->MouseActions()->SetDisjunctRowSelect(c.disjunct);
    // Selected beforehand, so that replacing the selection and adding to it give different
    // results.
    if (c.disjunct) grid->SetDisjunctRowSelected(1, true);
    std::vector<TPoint> clicked;
    // This event passes the row before the column; they are swapped here to match the column-first
    // order of TPoint.
    grid->OnRightClickCell = [&](TObject*, Integer ARow, Integer ACol) { clicked.push_back(TPoint{ACol, ARow}); };
    // No release is sent, so both the selection and OnRightClickCell have to come from the press
    // itself.
    grid->Perform(WM_RBUTTONDOWN, MK_RBUTTON | c.keys, ClickAt(Middle(grid, 2, 3)));
    EXPECT_EQ(TPoint(grid->Col(), grid->Row()), c.current);
    // The event fires in each case, also when the click does not move the current cell.
    EXPECT_EQ(clicked, (std::vector<TPoint>{TPoint{2, 3}}));
    if (!c.disjunct) continue;
    std::vector<bool> rows;
    for (Integer row = 1; row <= 4; ++row) rows.push_back(grid->GetRowSelect(row));
    EXPECT_EQ(rows, c.selectedRows);
  }
}

}   // namespace
}   // namespace gridtest

namespace gridtest {
namespace {

// A right press opens a header with fceRightClick only; a left press never does in that mode.
TEST_F(StringGridClicksTest, ARightPressOpensAHeaderOnlyWithRightClickEditing) {
  // The mode and the button must agree: the last two cases pair each mode with the other button
  // and expect the editor to stay hidden.
  const struct {
    TGridFixedCellEdit mode;
    bool right;
    bool opens;
  } cases[] = {{fceRightClick, true, true}, {fceRightClick, false, false}, {fceLeftClick, true, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.mode) + (c.right ? " right" : " left"));
    TTestStringGrid* grid = HeaderGrid();
    grid->MouseActions()->SetFixedRowsEdit(c.mode);
    const TPoint at = Middle(grid, 2, 0);
    if (c.right) {
      grid->Perform(WM_RBUTTONDOWN, MK_RBUTTON, ClickAt(at));
      grid->Perform(WM_RBUTTONUP, 0, ClickAt(at));
    } else {
      Click(grid, at);
    }
    ASSERT_EQ(grid->FixedCellEditor()->Visible(), c.opens);
    if (c.opens) {
      // The editor opens with the text of the header that was pressed, column 2.
      EXPECT_EQ(grid->FixedCellEditor()->Text(), "Code");
    }
  }
}

TEST_F(StringGridClicksTest, ARightClickOnALinkEditsItOnlyWithURLEdit) {
  for (const bool urlEdit : {false, true}) {
    SCOPED_TRACE(urlEdit);
    TTestStringGrid* grid = HeaderGrid();
    grid->SetURLShow(true);
    grid->SetURLEdit(urlEdit);
    grid->SetCellText(1, 2, "http://example.com");
    const TPoint at = Middle(grid, 1, 2);
    grid->Perform(WM_RBUTTONDOWN, MK_RBUTTON, ClickAt(at));
    grid->Perform(WM_RBUTTONUP, 0, ClickAt(at));
    EXPECT_EQ(grid->EditorMode(), urlEdit);
    // With URLEdit the click moves the current cell to the link and opens its editor. Without it
    // the current cell stays at (1, 1), so the link is not even selected.
    EXPECT_EQ(TPoint(grid->Col(), grid->Row()), urlEdit ? TPoint(1, 2) : TPoint(1, 1));
  }
}

// Column 1 (200 pixels) double-clicked near a header border; the width expected is what fitting
// column 1 of a twin grid gives.
TEST_F(StringGridClicksTest, ADoubleClickOnAHeaderBorderFitsTheColumnAndDoesNotSort) {
  enum Edge { kRightOf1, kLeftOf2, kLeftOf1, kMiddleOf1 };
  const struct {
    const char* name;
    Edge edge;
    bool refuse;
    bool fits;
  } cases[] = {{"right edge of column 1", kRightOf1, false, true},
               {"left edge of column 2", kLeftOf2, false, true},
               {"left edge of column 1 (column 0 is fixed)", kLeftOf1, false, false},
               {"OnColumnSize refuses", kRightOf1, true, false},
               {"middle of the header", kMiddleOf1, false, false}};
  // The fitted width depends on the font in use, so it is measured on a second grid with the same
  // texts instead of being written down as a number.
  TTestStringGrid* twin = HeaderGrid();
  twin->SetColWidths(1, 200);
  twin->AutoSizeColumn(1);
  const Integer fitted = twin->ColWidths(1);
  // Were the fitted width 200 as well, a column that was fitted could not be told from one left
  // alone.
  ASSERT_NE(fitted, 200);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TTestStringGrid* grid = HeaderGrid();
    grid->SetOptions(grid->Options() + TGridOptions{goColSizing});
    // Click sorting is switched on so that a double click on a border that wrongly sorted would
    // show in the row order checked below.
    grid->SortSettings()->SetShow(true);
    grid->SetColWidths(1, 200);
    std::vector<std::string> ended;
    grid->OnEndColumnSize = [&](TObject*, Integer ACol) { ended.push_back(std::to_string(ACol)); };
    if (c.refuse) grid->OnColumnSize = [](TObject*, Integer, bool& Allow) { Allow = false; };
    const TRect one = grid->CellRect(1, 0);
    const Integer y = (one.Top + one.Bottom) / 2;
    // For a column 1 from x 64 to 264 the four positions are 262, 266, 65 and 164. The first two
    // lie on either side of the same border and both fit column 1; the third lies at the border of
    // the fixed column 0, which is not fitted.
    const Integer x = c.edge == kRightOf1 ? one.Right - 2
                      : c.edge == kLeftOf2 ? one.Right + 2
                      : c.edge == kLeftOf1 ? one.Left + 1
                                           : (one.Left + one.Right) / 2;
    DoubleClick(grid, TPoint{x, y});
    EXPECT_EQ(grid->ColWidths(1), c.fits ? fitted : 200);
    EXPECT_EQ(ended, c.fits ? std::vector<std::string>{"1"} : std::vector<std::string>{});
    // A double click in the middle is not on a border and may sort, so the row order is checked
    // only for the edges.
    if (c.edge != kMiddleOf1) {
      EXPECT_EQ(Column(grid, 1, 1, 4), (std::vector<std::string>{"b", "c", "a", "a"}));
    }
  }
}

// Rows added after the first sort: the third click of UndoSort finds no order to restore (the
// order list is made anew for the grid's rows) and leaves the rows as they are.
TEST_F(StringGridClicksTest, UndoAfterRowsWereAddedLeavesTheRowsAsTheyAre) {
  TTestStringGrid* grid = HeaderGrid();
  grid->SortSettings()->SetShow(true);
  grid->SortSettings()->SetUndoSort(true);
  const TPoint header = Middle(grid, 2, 0);
  // The first click sorts ascending and the second reverses it, so the codes read 3, 2, 1, 0 when
  // the new row is added below them as row 5.
  Click(grid, header);
  Click(grid, header);
  grid->AddRow();
  grid->SetCellText(2, 5, "9");
  Click(grid, header);
  // The rows keep their descending order with the new one last, but the sort column is still reset
  // to -1, as after an undo that worked.
  EXPECT_EQ(Column(grid, 2, 1, 5), (std::vector<std::string>{"3", "2", "1", "0", "9"}));
  EXPECT_EQ(grid->SortSettings()->Column(), -1);
}

}   // namespace
}   // namespace gridtest
