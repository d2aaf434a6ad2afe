// The mouse settings that change what a press does, each on and off, through real presses and
// releases: the caret under the click, a header's check box for its column, a header's node for
// every node, presses on the partly shown last row, fixed cells pressed like buttons, and the
// merged runs a header click sort splits and merges again.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "grid/string_grid/data/cell_graphic.h"
#include "grid/string_grid/data/int_list.h"
#include "grid/string_grid/settings/cell_node.h"
#include "grid/string_grid/settings/control_look.h"
#include "grid/string_grid/settings/mouse_actions.h"
#include "grid/string_grid/settings/navigation.h"
#include "grid/string_grid/settings/sort_settings.h"
#include "platform/gdi/classic_look/sys_colors.h"
#include "platform/ui/grid/inplace_edit.h"
#include "tests/grid/string_grid/string_grid_fixture.h"

namespace gridtest {
namespace {

// Runs a table of mouse settings, each with one function that switches the setting and another
// that performs real presses and returns what it saw as a short string. Every case runs twice on a
// new grid, on and then off, and the string must match the one listed for that state. Because the
// two strings differ, a setting that had no effect would fail one of the runs. The presses rely on
// the grid's small height, which leaves row 3 only partly in view.
class MouseSettingsTest : public StringGridTest {};

// Gives one digit per row, top to bottom, with 1 for a checked box. Rows 0 to 3 with only the
// header checked give "1000".
std::string Checks(TProStringGrid* Grid, Integer ACol, Integer FromRow, Integer ToRow) {
  std::string text;
  for (Integer row = FromRow; row <= ToRow; ++row) {
    bool state = false;
    Grid->GetCheckBoxState(ACol, row, state);
    text += state ? '1' : '0';
  }
  return text;
}

TEST_F(MouseSettingsTest, EachSettingChangesWhatAPressDoes) {
  struct Case {
    const char* setting;
    std::function<void(TProStringGrid*, bool)> set;
    // Receives the grid after set has run, so any further setup it does happens with the setting
    // already in force.
    std::function<std::string(TTestStringGrid*)> press;   // what it observed
    std::string on, off;
  };
  const Case cases[] = {
      {"CaretPositioning: the editor opened by the press puts its caret under the pointer",
       [](TProStringGrid* g, bool on) { g->MouseActions()->SetCaretPositioning(on); },
       [this](TTestStringGrid* g) {
         // Cell (1, 1) is already current, so with editing on a single click opens its editor.
         g->SetOptions(g->Options() + TGridOptions{goEditing});
         g->SetCellText(1, 1, "abcdef");
         const TRect cell = g->CellRect(1, 1);
         // Six pixels in lies near the first letter: with the setting on the caret goes after it
         // with nothing selected, "1,0". Off, the whole text is selected from the start, "0,6".
         driver_->ClickAt(g, TPoint{cell.Left + 6, cell.Top + 5});
         TInplaceEdit* editor = g->InplaceEditor();
         // Returns a readable text instead of using a null or hidden editor, so the mismatch shows
         // what went wrong.
         if (editor == nullptr || !editor->Visible()) return std::string("no editor");
         return std::to_string(editor->SelStart()) + "," + std::to_string(editor->SelLength());
       },
       "1,0", "0,6"},
      {"CheckAllCheck: the header's check box sets its column's",
       [](TProStringGrid* g, bool on) { g->MouseActions()->SetCheckAllCheck(on); },
       [this](TTestStringGrid* g) {
         g->ControlLook()->SetCheckAlwaysActive(true);
         // Row 0 is included because the header's own box is the one clicked. All four boxes start
         // unchecked.
         for (Integer row = 0; row <= 3; ++row) g->CreateCellGraphic(1, row)->SetCellType(ctCheckBox);
         const TRect header = g->CellRect(1, 0);
         driver_->ClickAt(g, TPoint{header.Left + 8, header.Top + 8});
         return Checks(g, 1, 0, 3);
       },
       "1111", "1000"},
      {"NodeAllExpandContract: the header's node contracts and expands every node",
       [](TProStringGrid* g, bool on) { g->MouseActions()->SetNodeAllExpandContract(on); },
       [this](TTestStringGrid* g) {
         // A span counts the node's own row, so this header node hides nothing itself. The next
         // two hide 2 and 1 rows when contracted, taking the grid from 10 rows to 7.
         g->AddNode(0, 1);
         g->AddNode(1, 3);
         g->AddNode(4, 2);
         const TPoint glyph{g->CellNode()->NodeIndent() / 2, g->CellRect(0, 0).Top + 8};
         driver_->ClickAt(g, glyph);
         // Read between the two clicks, as the second undoes the first: "7c" after one and "10e"
         // after both. With the setting off both readings are "10e".
         const std::string contracted = std::to_string(g->RowCount()) + (g->GetNodeState(0) ? "c" : "e");
         driver_->ClickAt(g, glyph);
         return contracted + " " + std::to_string(g->RowCount()) + (g->GetNodeState(0) ? "c" : "e");
       },
       "7c 10e", "10e 10e"},
      {"NoScrollOnPartialRow: the top row stays where it was",
       [](TProStringGrid* g, bool on) { g->MouseActions()->SetNoScrollOnPartialRow(on); },
       [this](TTestStringGrid* g) {
         // The first row not fully in view: top row 1 plus 2 visible rows gives row 3.
         const Integer partial = g->TopRow() + g->VisibleRowCount();
         // Three pixels below the row's top edge is still inside the strip that shows.
         driver_->ClickAt(g, TPoint{100, g->CellRect(1, partial).Top + 3});
         // The last digit is 1 if the clicked row became current, which must hold both ways. Only
         // the top row differs: it stays 1 or scrolls to 2.
         return std::to_string(g->TopRow()) + " row " + std::to_string(g->Row() == partial);
       },
       "1 row 1", "2 row 1"},
      {"NoAutoRangeScroll: the press on the partly shown row starts no selecting drag",
       [](TProStringGrid* g, bool on) { g->MouseActions()->SetNoAutoRangeScroll(on); },
       [this](TTestStringGrid* g) {
         const TPoint at{100, g->CellRect(1, g->TopRow() + g->VisibleRowCount()).Top + 3};
         driver_->MoveMouseTo(g, at);
         driver_->PressMouse(g, at);
         // Must be read while the button is still down, because the release ends the drag.
         const bool selecting = g->GridState() == gsSelecting;
         driver_->ReleaseMouse();
         return std::string(selecting ? "selecting" : "normal");
       },
       "normal", "selecting"},
      {"FixedAsButtons: a pressed fixed cell is sunken until the release raises it",
       [](TProStringGrid* g, bool on) { g->SetFixedAsButtons(on); },
       [this](TTestStringGrid* g) {
         const TRect header = g->CellRect(2, 0);
         const TPoint at{(header.Left + header.Right) / 2, (header.Top + header.Bottom) / 2};
         driver_->MoveMouseTo(g, at);
         driver_->PressMouse(g, at);
         // Samples the cell's left edge, which is dark while the cell is sunken and light once it
         // is raised again.
         const bool sunken = driver_->Pixel(g, header.Left, header.Top + 5) == GetSysColor(COLOR_3DDKSHADOW);
         driver_->ReleaseMouse();
         const bool raised = driver_->Pixel(g, header.Left, header.Top + 5) == GetSysColor(COLOR_BTNHIGHLIGHT);
         // The raised colour counts only if the cell was sunken first, so a cell that never
         // changed reports "flat".
         return std::string(!sunken ? "flat" : raised ? "sunken raised" : "sunken");
       },
       "sunken raised", "flat"},
      {"SortSettings.AutoColumnMerge: a header click sort merges the listed columns' new runs",
       [](TProStringGrid* g, bool on) { g->SortSettings()->SetAutoColumnMerge(on); },
       [this](TTestStringGrid* g) {
         g->SetRowCount(5);
         // Column 1 reads a, b, b, a, so only rows 2 and 3 form a run before the sort. Sorting by
         // column 2 brings the two a rows together.
         Fill(g, {{"", "", ""}, {"", "a", "1"}, {"", "b", "3"}, {"", "b", "4"}, {"", "a", "2"}});
         g->SortSettings()->SetShow(true);
         g->MergeColumns()->Add(1);
         // Merges the first run before the click, so the sort has to carry an existing merge
         // along.
         g->MergeListedColumns();
         const TRect header = g->CellRect(2, 0);
         driver_->ClickAt(g, TPoint{(header.Left + header.Right) / 2, header.Top + 8});
         std::string merged;
         for (Integer row = 1; row <= 4; ++row) merged += g->IsMergedCell(1, row) ? 'm' : '-';
         // The first and last sorted values, "14", prove that the sort ran. Then "mmmm" means both
         // runs are merged, while "--mm" means only the earlier b run is, now at rows 3 and 4.
         return Column(g, 2, 1, 4)[0] + Column(g, 2, 1, 4)[3] + " " + merged;
       },
       "14 mmmm", "14 --mm"},
  };
  for (const Case& c : cases) {
    for (bool on : {true, false}) {
      SCOPED_TRACE(std::string(c.setting) + (on ? " on" : " off"));
      // A new grid for each run keeps merges, nodes and scrolling of one run out of the next.
      TTestStringGrid* grid = NewGrid(true);
      grid->SetBounds(0, 0, 400, 100);   // rows 1 and 2 in view, row 3 partly
      grid->SetFocus();
      driver_->Settle();
      c.set(grid, on);
      EXPECT_EQ(c.press(grid), on ? c.on : c.off);
    }
  }
}

}  // namespace
}  // namespace gridtest
