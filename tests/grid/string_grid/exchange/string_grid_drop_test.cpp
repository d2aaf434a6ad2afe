// The string grid as a drop target: registration by DragDropSettings.OleDropTarget and its revoking
// (the setting, the window's end), text dropped from another program pasted and selected, refusals
// by OnOleDrop (OnOleDropped then reports the selection unchanged), where a drag may go over the
// grid, and one dropped file loading by its name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "grid/string_grid/settings/drag_drop_settings.h"
#include "platform/shims/ole/drag_drop_registry.h"
#include "platform/shims/ole/external_data_object.h"
#include "platform/shims/ole/ole_init.h"
#include "platform/user/clipboard/drop_files.h"
#include "platform/user/messages/message_ids.h"
#include "tests/grid/string_grid/string_grid_fixture.h"

namespace gridtest {
namespace {

// Every test builds its grids through DropGrid and drives them as a drag source would: through the
// simulated drops in user, or by calling the registered IDropTarget directly.
class GridDropTest : public StringGridTest {
 protected:
  // OLE has to be initialised on the thread before a window can register as a drop target, so this
  // comes before any test body makes a grid.
  GridDropTest() { OleInitialize(nullptr); }
  ~GridDropTest() override { OleUninitialize(); }

  // A shown 6 x 6 editable grid taking drops, with one fixed row and column.
  TTestStringGrid* DropGrid() {
    TTestStringGrid* grid = NewGrid(true);
    grid->SetColCount(6);
    grid->SetRowCount(6);
    // With goEditing on, a drop may paste into the cells.
    grid->SetOptions(grid->Options() + TGridOptions{goEditing});
    grid->DragDropSettings()->SetOleDropTarget(true);
    grid->OnOleDropped = [this](TObject*, TGridRect R) {
      dropped_.push_back(std::to_string(R.Left) + "," + std::to_string(R.Top) + ".." + std::to_string(R.Right) + "," +
                         std::to_string(R.Bottom));
    };
    return grid;
  }
  // Drops are given in screen coordinates; 3 pixels in from the corner keeps the point inside the
  // cell and off its border.
  static TPoint ScreenPointOf(TTestStringGrid* Grid, Integer ACol, Integer ARow) {
    const TRect cell = Grid->CellRect(ACol, ARow);
    return Grid->ClientToScreen(TPoint{cell.Left + 3, cell.Top + 3});
  }

  // Column first, as "left,top..right,bottom". Entries pile up across grids, so a looping test
  // clears it for each case.
  std::vector<std::string> dropped_;
};

TEST_F(GridDropTest, TheSettingRegistersTheTargetAndTurningItOffOrTheWindowsEndRevokesIt) {
  TTestStringGrid* grid = DropGrid();
  // Kept now because the last check asks about this same window after the grid has lost it.
  const HWND window = grid->Handle();
  EXPECT_TRUE(grid->OleDropTargetRegistered());
  EXPECT_TRUE(ole::HasRegisteredTarget(window));
  grid->DragDropSettings()->SetOleDropTarget(false);
  EXPECT_FALSE(ole::HasRegisteredTarget(window));
  grid->DragDropSettings()->SetOleDropTarget(true);
  EXPECT_TRUE(ole::HasRegisteredTarget(window));
  grid->SetParent(nullptr);   // the window goes: WM_DESTROY revokes
  EXPECT_FALSE(grid->OleDropTargetRegistered());
  EXPECT_FALSE(ole::HasRegisteredTarget(window));
}

TEST_F(GridDropTest, DroppedTextIsPastedAndSelectedUnlessOnOleDropRefuses) {
  for (bool allow : {true, false}) {
    SCOPED_TRACE(allow ? "allowed" : "refused");
    dropped_.clear();
    TTestStringGrid* grid = DropGrid();
    // Differs from the drop cell, so a refused drop, which must report the old selection 1,1..1,1,
    // can't be mistaken for a paste.
    grid->SetSelection(TGridRect{1, 1, 1, 1});
    std::vector<std::string> asked;
    grid->OnOleDrop = [&](TObject*, Integer ARow, Integer ACol, const std::string& Data, bool& Allow) {
      asked.push_back(std::to_string(ACol) + "," + std::to_string(ARow) + " " + Data);
      Allow = allow;
    };
    // Tabs part columns and CRLFs part rows: from (2,3), b lands in (3,3), c in (2,4) and d in
    // (3,4). The closing CRLF adds no third row, so the selection ends at 3,4. The call returns
    // true for a refused drop too.
    EXPECT_TRUE(user::DropText(ScreenPointOf(grid, 2, 3), u"a\tb\r\nc\td\r\n"));
    EXPECT_EQ(asked, (std::vector<std::string>{"2,3 a\tb\r\nc\td\r\n"}));
    const std::vector<std::string> block{allow ? "a" : "", allow ? "b" : "", allow ? "c" : "", allow ? "d" : ""};
    EXPECT_EQ((std::vector<std::string>{grid->GetCellText(2, 3), grid->GetCellText(3, 3), grid->GetCellText(2, 4),
                                        grid->GetCellText(3, 4)}),
              block);
    EXPECT_EQ(dropped_, (std::vector<std::string>{allow ? "2,3..3,4" : "1,1..1,1"}));
    // The handler holds references to this pass's locals, so it is detached before they go out of
    // scope.
    grid->OnOleDrop = {};
  }
}

TEST_F(GridDropTest, ADragMayGoOverCellsOnlyWhereItsKindMayDrop) {
  struct Case {
    const char* name;
    Integer col, row;
    bool oneRowHeader;   // one row with FixedRowAlways
    bool refuse;         // OnOleDragOver refuses
    DWORD effect;
  };
  const Case cases[] = {
      {"a normal cell", 2, 2, false, false, DROPEFFECT_COPY},
      {"the header row", 2, 0, false, false, DROPEFFECT_NONE},
      {"the header of a one-row grid", 2, 0, true, false, DROPEFFECT_COPY},
      {"refused by the event", 2, 2, false, true, DROPEFFECT_NONE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TTestStringGrid* grid = DropGrid();
    if (c.oneRowHeader) {
      grid->SetFixedRowAlways(true);
      grid->SetRowCount(1);
    }
    std::vector<std::string> asked;
    // Allow is only ever cleared here. Otherwise the grid's own verdict stands, which is how the
    // plain header row ends as DROPEFFECT_NONE though the event was raised for it.
    grid->OnOleDragOver = [&](TObject*, Integer ARow, Integer ACol, bool& Allow) {
      asked.push_back(std::to_string(ACol) + "," + std::to_string(ARow));
      if (c.refuse) Allow = false;
    };
    TInterfacePtr<IDropTarget> target = ole::RegisteredTarget(grid->Handle());
    ASSERT_TRUE(target);
    TInterfacePtr<IDataObject> data = TExternalDataObject::ForText(u"x");
    const TPoint point = ScreenPointOf(grid, c.col, c.row);
    DWORD effect = DROPEFFECT_COPY;
    target->DragEnter(data.get(), MK_LBUTTON, POINTL{point.X, point.Y}, &effect);
    // The effect is both input and output: DragEnter may have overwritten it, so the offered copy
    // is set again before DragOver.
    effect = DROPEFFECT_COPY;
    target->DragOver(MK_LBUTTON, POINTL{point.X, point.Y}, &effect);
    EXPECT_EQ(effect, c.effect);
    // One entry for two calls: entering and moving over the same cell together raise the event
    // once.
    EXPECT_EQ(asked, (std::vector<std::string>{std::to_string(c.col) + "," + std::to_string(c.row)}));
    // Ends the drag begun by DragEnter, so the target keeps no state from it.
    target->DragLeave();
    grid->OnOleDragOver = {};
  }
}

TEST_F(GridDropTest, OneDroppedFileLoadsByItsNameAndTwoDoNothing) {
  struct Case {
    std::vector<std::u16string> files;
    std::vector<std::string> asked;   // OnOleDrop's data, each refused (no file loads)
  };
  // Letter case in the extension doesn't matter. A name holding both .csv and .xls is asked about
  // twice, the first refusal not stopping the second question.
  const Case cases[] = {
      {{u"DATA.CSV"}, {"DATA.CSV"}},
      {{u"data.xls"}, {"data.xls"}},
      {{u"x.csv.xls"}, {"x.csv.xls", "x.csv.xls"}},
      {{u"a.csv", u"b.csv"}, {}},
      {{u"notes.txt"}, {}},
  };
  for (const Case& c : cases) {
    TTestStringGrid* grid = DropGrid();
    std::vector<std::string> asked;
    std::vector<std::string> fileAsked;
    // Leaves its flag untouched, so the drop goes on to OnOleDrop.
    grid->OnOleDropFile = [&](TObject*, Integer, Integer, const std::string& Name, bool&) { fileAsked.push_back(Name); };
    grid->OnOleDrop = [&](TObject*, Integer ARow, Integer ACol, const std::string& Data, bool& Allow) {
      // A file concerns the whole grid, so no cell is named even though the drop point lies in
      // (2,2).
      EXPECT_EQ(ARow, -1);
      EXPECT_EQ(ACol, -1);
      asked.push_back(Data);
      Allow = false;
    };
    user::DropFiles(ScreenPointOf(grid, 2, 2), c.files);
    EXPECT_EQ(asked, c.asked);
    // Raised for any single file, notes.txt included, but not for a pair.
    EXPECT_EQ(fileAsked.size(), c.files.size() == 1 ? 1u : 0u);
    grid->OnOleDrop = {};
    grid->OnOleDropFile = {};
  }
}

}  // namespace
}  // namespace gridtest
