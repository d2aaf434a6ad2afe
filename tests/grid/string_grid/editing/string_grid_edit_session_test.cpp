// The editor life cycle when a handler raises while an edit ends: a cell write, OnCellChanging,
// OnCellValidate or OnEditingDone that raises (silently, as Abort does) inside a key that leaves
// the editor must leave no validation or leave marked, and the next editor opens by F2 and ends
// normally.  Also a sort whose placing of the current row raises: the grid is whole again (the
// sort ended the edit before it began) and the next editor opens.  And row operations a program
// makes while an edit is open: the edit ends in its own row first.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "grid/foundation/text/wide_cell_text.h"
#include "grid/string_grid/editing/pro_inplace_edit.h"
#include "grid/string_grid/settings/navigation.h"
#include "grid/string_grid/settings/sort_settings.h"
#include "platform/core/runtime/exceptions.h"
#include "platform/ui/forms/form.h"
#include "platform/ui/standard_controls/panel.h"
#include "platform/user/input/virtual_keys.h"
#include "tests/grid/string_grid/string_grid_fixture.h"

namespace gridtest {
namespace {

enum TRaiser { rsCellWrite, rsCellChanging, rsCellValidate, rsEditingDone };

// Raises once from the chosen place while armed.
class TRaisingGrid : public TTestStringGrid {
 public:
  using TTestStringGrid::TTestStringGrid;
  bool armed = false;
  TRaiser raiser = rsCellWrite;

  void RaiseIf(TRaiser Place) {
    if (!armed || raiser != Place) return;
    armed = false;
    Abort();
  }
  void SetCurrentCellText(const std::string& Value) override {
    RaiseIf(rsCellWrite);
    TTestStringGrid::SetCurrentCellText(Value);
  }
};

class EditSessionTest : public StringGridTest {
 protected:
  ~EditSessionTest() override {
    for (TRaisingGrid* grid : grids_) {
      grid->OnCellChanging = {};
      grid->OnCellValidate = {};
      grid->OnCellValidateWide = {};
      grid->OnEditingDone = {};
      grid->OnEditCellDone = {};
      grid->OnGetEditorType = {};
    }
  }

  // A shown, focused 5 x 5 grid with goEditing whose cells take the editor kind *Kind, current
  // cell (1, 1) holding "old", and whose handlers raise where the grid's raiser says.
  TRaisingGrid* NewRaisingGrid(const TEditorType* Kind) {
    auto* grid = NewGrid<TRaisingGrid>(true);
    grid->SetColCount(5);
    grid->SetRowCount(5);
    grid->SetOptions(grid->Options() + TGridOptions{goEditing});
    grid->OnGetEditorType = [Kind](TObject*, Integer, Integer, TEditorType& Editor) { Editor = *Kind; };
    grid->OnCellChanging = [grid](TObject*, Integer, Integer, Integer, Integer, bool&) {
      grid->RaiseIf(rsCellChanging);
    };
    grid->OnCellValidate = [grid](TObject*, Integer, Integer, std::string&, bool&) { grid->RaiseIf(rsCellValidate); };
    grid->OnEditingDone = [grid](TObject*) { grid->RaiseIf(rsEditingDone); };
    grid->SetCellText(1, 1, "old");
    grid->SetCol(1);
    grid->SetRow(1);
    grid->SetFocus();
    driver_->Settle();
    grids_.push_back(grid);
    return grid;
  }

  // F2 on the grid opens the current cell's editor; true when it shows and has the focus.
  bool OpenByF2(TProStringGrid* Grid) {
    if (!Grid->Focused()) Grid->SetFocus();
    driver_->Settle();
    driver_->PressKey(VK_F2);
    driver_->Settle();
    TWinControl* focused = driver_->FocusedControl();
    return Grid->EditorActive() && focused != nullptr && focused != Grid && focused->Parent() == Grid;
  }
  // OpenByF2, then Typed typed into the editor.
  bool OpenAndType(TProStringGrid* Grid, const std::string& Typed) {
    if (!OpenByF2(Grid)) return false;
    driver_->Type(Typed);
    return true;
  }

 protected:
  std::vector<TRaisingGrid*> grids_;   // the handlers of each are cleared before the forms go
};

TEST_F(EditSessionTest, AHandlerRaisingWhileAnEditEndsLeavesTheNextEditorFreeToOpen) {
  struct Case {
    const char* name;
    TEditorType kind;      // the edited cell's editor
    Word key;              // the key that ends the edit
    TRaiser raiser;
    TEditorType nextKind;  // the editor F2 opens afterwards
  };
  const Case cases[] = {
      {"in-place editor, Up, the cell write raises", edNormal, VK_UP, rsCellWrite, edNormal},
      {"in-place editor, Down, OnCellChanging raises", edNormal, VK_DOWN, rsCellChanging, edNormal},
      {"in-place editor, Return, OnCellValidate raises", edNormal, VK_RETURN, rsCellValidate, edNormal},
      {"edit with button, Down, the cell write raises", edEditBtn, VK_DOWN, rsCellWrite, edEditBtn},
      {"edit with button, Down, OnCellChanging raises", edEditBtn, VK_DOWN, rsCellChanging, edEditBtn},
      {"edit with button, Down, OnEditingDone raises", edEditBtn, VK_DOWN, rsEditingDone, edNormal},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TEditorType kind = c.kind;
    TRaisingGrid* grid = NewRaisingGrid(&kind);
    ASSERT_TRUE(OpenAndType(grid, "!"));
    grid->raiser = c.raiser;
    grid->armed = true;
    driver_->PressKey(c.key);
    driver_->Settle();
    EXPECT_FALSE(grid->armed);   // the handler did raise
    EXPECT_FALSE(grid->EditSession().Validating());
    EXPECT_FALSE(grid->LeavingEditor());
    if (grid->EditorActive()) driver_->PressKey(VK_ESCAPE);

    kind = c.nextKind;
    ASSERT_TRUE(OpenAndType(grid, "?"));
    const Integer col = grid->Col(), row = grid->Row();
    std::string validated;
    grid->OnCellValidate = [&](TObject*, Integer, Integer, std::string& Value, bool&) { validated = Value; };
    driver_->PressKey(VK_DOWN);
    EXPECT_FALSE(grid->EditorActive());
    EXPECT_EQ(grid->Row(), row + 1);
    EXPECT_EQ(validated, grid->GetCellText(col, row));
    EXPECT_EQ(validated.back(), '?');
    grid->OnCellValidate = {};
  }
}

TEST_F(EditSessionTest, ASortWhosePlacingOfTheCurrentRowRaisesLeavesTheGridWholeAndTheNextEditorFreeToOpen) {
  TEditorType kind = edNormal;
  TRaisingGrid* grid = NewRaisingGrid(&kind);
  Fill(grid, {{"", ""}, {"", "c"}, {"", "a"}, {"", "b"}, {"", "d"}});
  grid->Navigation()->SetMoveRowOnSort(true);
  grid->SortSettings()->SetColumn(1);
  ASSERT_TRUE(OpenByF2(grid));
  // Raises when the sort brings the current row back from its scratch row.
  grid->OnCellChanging = [grid](TObject*, Integer OldRow, Integer, Integer, Integer, bool&) {
    if (OldRow >= grid->RowCount() - 3) grid->RaiseIf(rsCellChanging);
  };
  grid->raiser = rsCellChanging;
  grid->armed = true;
  EXPECT_THROW(grid->SortByColumn(), EAbort);
  EXPECT_FALSE(grid->armed);
  EXPECT_EQ(grid->RowCount(), 5);
  EXPECT_EQ(Column(grid, 1, 1, 4), (std::vector<std::string>{"a", "b", "c", "d"}));
  EXPECT_FALSE(grid->EditStarted());   // the sort ended the edit before it moved a row
  EXPECT_FALSE(grid->EditSession().Validating());
  driver_->PressKey(VK_ESCAPE);
  EXPECT_TRUE(OpenByF2(grid));
}

TEST_F(EditSessionTest, ASortWhoseParkingOfTheCurrentRowRaisesLeavesNoScratchRows) {
  TEditorType kind = edNormal;
  TRaisingGrid* grid = NewRaisingGrid(&kind);
  Fill(grid, {{"", ""}, {"", "c"}, {"", "a"}, {"", "b"}, {"", "d"}});
  grid->Navigation()->SetMoveRowOnSort(true);
  grid->SortSettings()->SetColumn(1);
  const Integer lastWidth = grid->ColWidths(grid->ColCount() - 1);
  // Raises when the sort parks the current row on its first scratch row, before any row moves.
  grid->OnCellChanging = [grid](TObject*, Integer, Integer, Integer NewRow, Integer, bool&) {
    if (NewRow >= grid->RowCount() - 3) grid->RaiseIf(rsCellChanging);
  };
  grid->raiser = rsCellChanging;
  grid->armed = true;
  EXPECT_THROW(grid->SortByColumn(), EAbort);
  EXPECT_FALSE(grid->armed);
  EXPECT_EQ(grid->RowCount(), 5);
  EXPECT_EQ(grid->ColWidths(grid->ColCount() - 1), lastWidth);
  EXPECT_EQ(Column(grid, 1, 1, 4), (std::vector<std::string>{"c", "a", "b", "d"}));
  grid->OnCellChanging = nullptr;
  grid->SortByColumn();
  EXPECT_EQ(Column(grid, 1, 1, 4), (std::vector<std::string>{"a", "b", "c", "d"}));
}

// The moments a program changes the rows while a person edits.
enum TChangedWhen { cwByProgram, cwInOnCellValidate, cwInOnCellValidateWide, cwInOnEditingDone, cwInOnEditCellDone };

// A program's row operation, change of the fixed areas or sort while an edit is open on (1, 3):
// the edit ends first, its text stored into its own row (which then moves with the others) or
// dropped with that row; Return afterwards writes nothing elsewhere.  A program's write into the
// edited cell is the edit's new start: Escape then keeps it.  The same operations made by the
// handlers that run as Return ends the edit: in OnCellValidate (which also appends "." to the
// value) the text goes to the edited row wherever the operation put it, hidden or not, or nowhere
// when it removed the row; OnEditingDone and OnEditCellDone come after the text is stored.  Rows
// are "r0".."r5" in column 1, the other columns empty; hidden rows are shown again before the
// column that then holds column 1's rows (readCol) is read.
TEST_F(EditSessionTest, RowOperationsUnderAnOpenEditorEndTheEditInItsOwnRow) {
  const auto sortDescending = [](TProStringGrid* g) { SortDescending(g, 1); };
  const struct {
    const char* what;
    std::function<void(TProStringGrid*)> operation;
    std::vector<std::string> column;   // column 1, rows 1 on, after the operation and the key
    Word key = VK_RETURN;
    TEditorType kind = edNormal;
    TChangedWhen when = cwByProgram;
    Integer editRow = 3;
    Integer readCol = 1;
  } cases[] = {
      {"FixedRows 2", [](TProStringGrid* g) { g->SetFixedRows(2); }, {"r1", "r2", "r3EDIT", "r4", "r5"}},
      {"FixedRows 4", [](TProStringGrid* g) { g->SetFixedRows(4); }, {"r1", "r2", "r3EDIT", "r4", "r5"}},
      {"FixedCols 0", [](TProStringGrid* g) { g->SetFixedCols(0); }, {"r1", "r2", "r3EDIT", "r4", "r5"}},
      {"FixedCols 2", [](TProStringGrid* g) { g->SetFixedCols(2); }, {"r1", "r2", "r3EDIT", "r4", "r5"}},
      {"FixedRows 2 under an edit with button", [](TProStringGrid* g) { g->SetFixedRows(2); },
       {"r1", "r2", "r3EDIT", "r4", "r5"}, VK_RETURN, edEditBtn},
      {"a program's write, then Escape", [](TProStringGrid* g) { g->SetCellText(1, 3, "2,500.00"); },
       {"r1", "r2", "2,500.00", "r4", "r5"}, VK_ESCAPE},
      {"a program's write under an edit with button, then Escape",
       [](TProStringGrid* g) { g->SetCellText(1, 3, "2,500.00"); }, {"r1", "r2", "2,500.00", "r4", "r5"}, VK_ESCAPE,
       edEditBtn},
      {"a program's write into another cell, then Escape", [](TProStringGrid* g) { g->SetCellText(1, 4, "x"); },
       {"r1", "r2", "r3", "x", "r5"}, VK_ESCAPE},
      {"InsertRows above", [](TProStringGrid* g) { g->InsertRows(1, 2, true); },
       {"", "", "r1", "r2", "r3EDIT", "r4", "r5"}},
      {"InsertRows below", [](TProStringGrid* g) { g->InsertRows(4, 1, true); },
       {"r1", "r2", "r3EDIT", "", "r4", "r5"}},
      {"RemoveRows of the edited row", [](TProStringGrid* g) { g->RemoveRows(3, 1); }, {"r1", "r2", "r4", "r5"}},
      {"RemoveRows above", [](TProStringGrid* g) { g->RemoveRows(1, 1); }, {"r2", "r3EDIT", "r4", "r5"}},
      {"RemoveRowsEx of the edited row", [](TProStringGrid* g) { g->RemoveRowsEx(3, 1); }, {"r1", "r2", "r4", "r5"}},
      {"RemoveRowsEx above", [](TProStringGrid* g) { g->RemoveRowsEx(1, 1); }, {"r2", "r3EDIT", "r4", "r5"}},
      {"DeleteRows of the edited row", [](TProStringGrid* g) { g->DeleteRows(3, 1); }, {"r1", "r2", "r4", "r5"}},
      {"SortByColumn descending", sortDescending, {"r5", "r4", "r3EDIT", "r2", "r1"}},
      {"OnCellValidate: RemoveRows of the edited row", [](TProStringGrid* g) { g->RemoveRows(3, 1); },
       {"r1", "r2", "r4", "r5"}, VK_RETURN, edNormal, cwInOnCellValidate},
      {"OnCellValidate: RemoveRows above", [](TProStringGrid* g) { g->RemoveRows(1, 1); },
       {"r2", "r3EDIT.", "r4", "r5"}, VK_RETURN, edNormal, cwInOnCellValidate},
      {"OnCellValidate: InsertRows above", [](TProStringGrid* g) { g->InsertRows(1, 1); },
       {"", "r1", "r2", "r3EDIT.", "r4", "r5"}, VK_RETURN, edNormal, cwInOnCellValidate},
      {"OnCellValidate: DeleteRows above", [](TProStringGrid* g) { g->DeleteRows(2, 1); },
       {"r1", "r3EDIT.", "r4", "r5"}, VK_RETURN, edNormal, cwInOnCellValidate},
      {"OnCellValidate: the edited row moved by MoveRow", [](TProStringGrid* g) { g->MoveRow(3, 5); },
       {"r1", "r2", "r4", "r5", "r3EDIT."}, VK_RETURN, edNormal, cwInOnCellValidate},
      {"OnCellValidate: a sort by the edited column", sortDescending, {"r5", "r4", "r3", "r2", "r1EDIT."},
       VK_RETURN, edNormal, cwInOnCellValidate, 1},
      {"OnCellValidate: HideRow of the edited row", [](TProStringGrid* g) { g->HideRow(3); },
       {"r1", "r2", "r3EDIT.", "r4", "r5"}, VK_RETURN, edNormal, cwInOnCellValidate},
      {"OnCellValidate: the rows cut below the edited row", [](TProStringGrid* g) { g->SetRowCount(3); },
       {"r1", "r2"}, VK_RETURN, edNormal, cwInOnCellValidate},
      {"OnCellValidate under an edit with button: InsertRows above", [](TProStringGrid* g) { g->InsertRows(1, 1); },
       {"", "r1", "r2", "r3EDIT.", "r4", "r5"}, VK_RETURN, edEditBtn, cwInOnCellValidate},
      {"OnCellValidate: InsertCols before the edited column", [](TProStringGrid* g) { g->InsertCols(0, 1); },
       {"r1", "r2", "r3EDIT.", "r4", "r5"}, VK_RETURN, edNormal, cwInOnCellValidate, 3, 2},
      {"OnCellValidate: RemoveCols of the edited column", [](TProStringGrid* g) { g->RemoveCols(1, 1); },
       {"", "", "", "", ""}, VK_RETURN, edNormal, cwInOnCellValidate},
      {"OnCellValidate: the edited column moved by MoveColumn", [](TProStringGrid* g) { g->MoveColumn(1, 4); },
       {"r1", "r2", "r3EDIT.", "r4", "r5"}, VK_RETURN, edNormal, cwInOnCellValidate, 3, 4},
      {"OnCellValidate: the columns cut before the edited column, then as many again",
       [](TProStringGrid* g) {
         g->SetColCount(1);
         g->SetColCount(5);
       },
       {"", "", "", "", ""}, VK_RETURN, edNormal, cwInOnCellValidate},
      {"OnCellValidate: the class library's DeleteRow of the edited row, then a row added",
       [](TProStringGrid* g) {
         g->DeleteRow(3);
         g->SetRowCount(6);
       },
       {"r1", "r2", "r4", "r5", ""}, VK_RETURN, edNormal, cwInOnCellValidate},
      {"OnCellValidate: a row and a column inserted before the edited cell",
       [](TProStringGrid* g) {
         g->InsertRows(1, 1);
         g->InsertCols(1, 1);
       },
       {"", "r1", "r2", "r3EDIT.", "r4", "r5"}, VK_RETURN, edNormal, cwInOnCellValidate, 3, 2},
      {"OnCellValidateWide under a wide edit: InsertCols before the edited column",
       [](TProStringGrid* g) { g->InsertCols(0, 1); }, {"r1", "r2", EncodeWideCellText(u"EDIT."), "r4", "r5"},
       VK_RETURN, edUniEdit, cwInOnCellValidateWide, 3, 2},
      {"OnEditingDone: RemoveRows of the edited row", [](TProStringGrid* g) { g->RemoveRows(3, 1); },
       {"r1", "r2", "r4", "r5"}, VK_RETURN, edNormal, cwInOnEditingDone},
      {"OnEditCellDone: InsertRows above", [](TProStringGrid* g) { g->InsertRows(1, 1); },
       {"", "r1", "r2", "r3EDIT", "r4", "r5"}, VK_RETURN, edNormal, cwInOnEditCellDone},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TEditorType kind = c.kind;
    TRaisingGrid* grid = NewRaisingGrid(&kind);
    grid->SetRowCount(6);
    for (Integer row = 0; row < 6; ++row) grid->SetCellText(1, row, "r" + std::to_string(row));
    grid->SetRow(c.editRow);
    ASSERT_TRUE(OpenByF2(grid));
    if (kind == edEditBtn) driver_->PressKey(VK_END);
    driver_->Type("EDIT");
    bool changed = false;
    const auto change = [&] {
      if (!std::exchange(changed, true)) c.operation(grid);
    };
    switch (c.when) {
      case cwByProgram: change(); break;
      case cwInOnCellValidate:
        grid->OnCellValidate = [&](TObject*, Integer, Integer, std::string& Value, bool&) {
          change();
          Value += ".";
        };
        break;
      case cwInOnCellValidateWide:
        grid->OnCellValidateWide = [&](TObject*, Integer, Integer, std::u16string& Value, bool&) {
          change();
          Value += u".";
        };
        break;
      case cwInOnEditingDone: grid->OnEditingDone = [&](TObject*) { change(); }; break;
      case cwInOnEditCellDone: grid->OnEditCellDone = [&](TObject*, Integer, Integer) { change(); }; break;
    }
    driver_->Settle();
    if (!grid->Focused() && !grid->EditorActive()) grid->SetFocus();
    driver_->PressKey(c.key);
    driver_->Settle();
    EXPECT_TRUE(changed);
    grid->UnHideRowsAll();
    EXPECT_EQ(Column(grid, c.readCol, 1, grid->RowCount() - 1), c.column);
  }
}

// What a handler frees, and how.
enum TFreeing { fgGrid, fgGridByDelete, fgForm, fgFormByDelete };
constexpr const char* kFreeingNames[] = {"FreeObject", "delete", "its form freed", "its form deleted"};

// Any handler of an event (whatever it passes) that calls Free.
template <class E>
void CallsFree(E& Event, const std::function<void()>& Free) {
  Event = [Free](auto&&...) { Free(); };
}

// A grid freed (FreeObject, or a C++ delete) by one of its own handlers, or the form it lies on,
// is freed once the handler and the grid's code around it have returned: nothing runs on a freed
// grid (the sanitizers see any such call) and the form keeps working, or goes too.  Every handler
// a person's keys, clicks and painting or a program's call reach, its edit handlers among them,
// each freeing in each way.
TEST_F(EditSessionTest, AGridFreedInItsOwnHandlerGoesOnceTheHandlerReturned) {
  using TBind = std::function<void(TRaisingGrid*, const std::function<void()>&)>;
  using TTrigger = std::function<void(TRaisingGrid*)>;
  const auto press = [this](Word Key) { return [this, Key](TRaisingGrid*) { driver_->PressKey(Key); }; };
  const auto click = [this](Integer ACol, Integer ARow) {
    return [this, ACol, ARow](TRaisingGrid* Grid) {
      const TRect cell = Grid->CellRect(ACol, ARow);
      driver_->ClickAt(Grid, TPoint{(cell.Left + cell.Right) / 2, (cell.Top + cell.Bottom) / 2});
    };
  };
  const TTrigger paint = [this](TRaisingGrid* Grid) {
    Grid->Invalidate();
    driver_->Settle();
  };
  const TTrigger typeAndEnter = [this](TRaisingGrid* Grid) {
    ASSERT_TRUE(OpenAndType(Grid, "7"));
    driver_->PressKey(VK_RETURN);
  };
  const TTrigger type = [this](TRaisingGrid*) { driver_->Type("7"); };
  // A program's sort and a click on the header sort by column 1 in the style the grid is given.
  const auto sortStyled = [](TSortStyle Style) {
    return [Style](TRaisingGrid* Grid) {
      Grid->OnGetFormat = [Style](TObject*, Integer, TSortStyle& AStyle, std::string&, std::string&) { AStyle = Style; };
      Grid->SortSettings()->SetColumn(1);
      Grid->SortByColumn();
    };
  };
  // OnKeyDown freeing at Key (the keys that open the editor come first).
  const auto freesOnKey = [](Word Key) {
    return [Key](TRaisingGrid* Grid, const std::function<void()>& Free) {
      Grid->OnKeyDown = [Key, Free](TObject*, Word& Pressed, TShiftState) {
        if (Pressed == Key) Free();
      };
    };
  };
  const TTrigger headerClick = [this](TRaisingGrid* Grid) {
    Grid->SortSettings()->SetShow(true);
    Grid->OnGetFormat = [](TObject*, Integer, TSortStyle& AStyle, std::string&, std::string&) { AStyle = ssCustom; };
    driver_->Settle();
    const TRect header = Grid->CellRect(2, 0);
    driver_->ClickAt(Grid, TPoint{(header.Left + header.Right) / 2, (header.Top + header.Bottom) / 2});
  };
  const struct {
    const char* what;
    TEditorType kind;
    TBind bind;
    TTrigger trigger;
  } cases[] = {
      // The edit handlers.
      {"OnCellValidate", edNormal, [](TRaisingGrid* g, const auto& f) { CallsFree(g->OnCellValidate, f); }, typeAndEnter},
      {"OnCellValidate under an edit with button", edEditBtn,
       [](TRaisingGrid* g, const auto& f) { CallsFree(g->OnCellValidate, f); }, typeAndEnter},
      {"OnCellValidateWide under a wide edit", edUniEdit,
       [](TRaisingGrid* g, const auto& f) { CallsFree(g->OnCellValidateWide, f); }, typeAndEnter},
      {"OnEditingDone under an edit with button", edEditBtn,
       [](TRaisingGrid* g, const auto& f) { CallsFree(g->OnEditingDone, f); }, typeAndEnter},
      {"OnEditCellDone", edNormal, [](TRaisingGrid* g, const auto& f) { CallsFree(g->OnEditCellDone, f); }, typeAndEnter},
      {"OnEditChange", edNormal, [](TRaisingGrid* g, const auto& f) { CallsFree(g->OnEditChange, f); }, type},
      {"OnEditChange under an edit with button", edEditBtn,
       [](TRaisingGrid* g, const auto& f) { CallsFree(g->OnEditChange, f); }, typeAndEnter},
      {"OnGetEditorType", edNormal, [](TRaisingGrid* g, const auto& f) { CallsFree(g->OnGetEditorType, f); }, type},
      {"OnCanEditCell", edNormal, [](TRaisingGrid* g, const auto& f) { CallsFree(g->OnCanEditCell, f); },
       press(VK_DOWN)},
      // Moving the current cell.
      {"OnSelectCell by a click", edNormal, [](TRaisingGrid* g, const auto& f) { CallsFree(g->OnSelectCell, f); },
       click(2, 2)},
      {"OnSelectCell by Down", edNormal, [](TRaisingGrid* g, const auto& f) { CallsFree(g->OnSelectCell, f); },
       press(VK_DOWN)},
      {"OnCellChanging", edNormal, [](TRaisingGrid* g, const auto& f) { CallsFree(g->OnCellChanging, f); },
       press(VK_DOWN)},
      {"OnRowChanging", edNormal, [](TRaisingGrid* g, const auto& f) { CallsFree(g->OnRowChanging, f); },
       press(VK_DOWN)},
      {"OnColChanging", edNormal, [](TRaisingGrid* g, const auto& f) { CallsFree(g->OnColChanging, f); },
       press(VK_RIGHT)},
      {"OnRowUpdate", edNormal, [](TRaisingGrid* g, const auto& f) { CallsFree(g->OnRowUpdate, f); }, press(VK_DOWN)},
      {"OnTopLeftChanged", edNormal, [](TRaisingGrid* g, const auto& f) { CallsFree(g->OnTopLeftChanged, f); },
       [this](TRaisingGrid* Grid) {
         Grid->SetRowCount(60);
         driver_->PressKey(VK_NEXT);
       }},
      // Keys and the mouse.
      {"OnKeyDown, Down", edNormal, [](TRaisingGrid* g, const auto& f) { CallsFree(g->OnKeyDown, f); }, press(VK_DOWN)},
      {"OnKeyDown, Return in the editor", edNormal, freesOnKey(VK_RETURN), typeAndEnter},
      {"OnKeyDown, Escape in the editor", edNormal, freesOnKey(VK_ESCAPE),
       [this](TRaisingGrid* Grid) {
         ASSERT_TRUE(OpenAndType(Grid, "7"));
         driver_->PressKey(VK_ESCAPE);
       }},
      {"OnKeyPress", edNormal, [](TRaisingGrid* g, const auto& f) { CallsFree(g->OnKeyPress, f); }, type},
      {"OnKeyUp", edNormal, [](TRaisingGrid* g, const auto& f) { CallsFree(g->OnKeyUp, f); }, press(VK_DOWN)},
      {"OnMouseDown", edNormal, [](TRaisingGrid* g, const auto& f) { CallsFree(g->OnMouseDown, f); }, click(2, 2)},
      {"OnMouseUp", edNormal, [](TRaisingGrid* g, const auto& f) { CallsFree(g->OnMouseUp, f); }, click(2, 2)},
      {"OnClick", edNormal, [](TRaisingGrid* g, const auto& f) { CallsFree(g->OnClick, f); }, click(2, 2)},
      {"OnDblClickCell", edNormal, [](TRaisingGrid* g, const auto& f) { CallsFree(g->OnDblClickCell, f); },
       [this](TRaisingGrid* Grid) { driver_->DoubleClick(Grid); }},
      // Sorting: a program's and a click on the header.
      {"OnCustomCompare, a program's sort", edNormal,
       [](TRaisingGrid* g, const auto& f) { CallsFree(g->OnCustomCompare, f); }, sortStyled(ssCustom)},
      {"OnRawCompare, a program's sort", edNormal, [](TRaisingGrid* g, const auto& f) { CallsFree(g->OnRawCompare, f); },
       sortStyled(ssRaw)},
      {"OnCustomCompare, a click on the header", edNormal,
       [](TRaisingGrid* g, const auto& f) { CallsFree(g->OnCustomCompare, f); }, headerClick},
      {"OnCanSort", edNormal, [](TRaisingGrid* g, const auto& f) { CallsFree(g->OnCanSort, f); }, headerClick},
      {"OnClickSort", edNormal, [](TRaisingGrid* g, const auto& f) { CallsFree(g->OnClickSort, f); }, headerClick},
      // Painting and reading cells.
      {"OnDrawCell", edNormal, [](TRaisingGrid* g, const auto& f) { CallsFree(g->OnDrawCell, f); }, paint},
      {"OnCustomCellDraw", edNormal, [](TRaisingGrid* g, const auto& f) { CallsFree(g->OnCustomCellDraw, f); }, paint},
      {"OnGetCellColor", edNormal, [](TRaisingGrid* g, const auto& f) { CallsFree(g->OnGetCellColor, f); }, paint},
      {"OnGetAlignment", edNormal, [](TRaisingGrid* g, const auto& f) { CallsFree(g->OnGetAlignment, f); }, paint},
      {"OnGetDisplText", edNormal, [](TRaisingGrid* g, const auto& f) { CallsFree(g->OnGetDisplText, f); }, paint},
      // The editor controls'.
      {"OnEllipsClick (F4 in an edit with button)", edEditBtn,
       [](TRaisingGrid* g, const auto& f) { CallsFree(g->OnEllipsClick, f); },
       [this](TRaisingGrid* Grid) {
         ASSERT_TRUE(OpenByF2(Grid));
         driver_->PressKey(VK_F4);
       }},
  };
  bool deleteTheForm = false;   // the form freed by FreeObject and by delete, row by row in turn
  for (const auto& c : cases) {
    deleteTheForm = !deleteTheForm;
    for (const TFreeing freeing : {fgGrid, fgGridByDelete, deleteTheForm ? fgFormByDelete : fgForm}) {
      SCOPED_TRACE(std::string(c.what) + ", " + kFreeingNames[freeing]);
      TEditorType kind = c.kind;
      TRaisingGrid* grid = NewRaisingGrid(&kind);
      TCustomForm* form = GetParentForm(grid);
      uitest::FreeWatch gridWatch(grid), formWatch(form);
      grids_.erase(std::find(grids_.begin(), grids_.end(), grid));
      Integer frees = 0;
      c.bind(grid, [&frees, freeing, grid, form] {
        if (frees++ != 0) return;
        switch (freeing) {
          case fgGrid: FreeObject(grid); break;
          case fgGridByDelete: delete grid; break;
          case fgForm: FreeObject(form); break;
          case fgFormByDelete: delete form; break;
        }
      });
      c.trigger(grid);
      driver_->Settle();
      EXPECT_GE(frees, 1);
      EXPECT_TRUE(gridWatch.Freed());
      EXPECT_EQ(formWatch.Freed(), freeing == fgForm || freeing == fgFormByDelete);
      if (!formWatch.Freed()) {
        EXPECT_EQ(form->ControlCount(), 0);
      }
      if (!gridWatch.Freed()) FreeObject(form);   // its handler holds this loop's counter
    }
  }
}

// A grid owned by a panel it lies on, the panel freed (FreeObject or delete) in a handler of the
// grid: the panel, and the grid with it, go once the handler returned; the form keeps working.
TEST_F(EditSessionTest, APanelHoldingTheGridFreedInItsHandlerGoesOnceTheHandlerReturned) {
  TForm* form = NewForm("PanelForm");
  for (const bool byDelete : {false, true}) {
    for (const bool inValidation : {false, true}) {
      SCOPED_TRACE(std::string(byDelete ? "deleted" : "freed") + (inValidation ? " in OnCellValidate" : " in OnKeyDown"));
      auto* panel = new TPanel(form);
      panel->SetParent(form);
      panel->SetBounds(0, 0, 400, 300);
      auto* grid = new TProStringGrid(panel);
      grid->SetParent(panel);
      grid->SetBounds(0, 0, 380, 280);
      grid->SetOptions(grid->Options() + TGridOptions{goEditing});
      uitest::FreeWatch panelWatch(panel), gridWatch(grid);
      Integer frees = 0;
      const auto freePanel = [&] {
        if (frees++ != 0) return;
        if (byDelete)
          delete panel;
        else
          FreeObject(panel);
      };
      if (inValidation)
        grid->OnCellValidate = [&](TObject*, Integer, Integer, std::string&, bool&) { freePanel(); };
      else
        grid->OnKeyDown = [&](TObject*, Word&, TShiftState) { freePanel(); };
      grid->SetCol(1);
      grid->SetRow(1);
      grid->SetFocus();
      driver_->Settle();
      driver_->Type("7");
      driver_->PressKey(VK_RETURN);
      driver_->Settle();
      EXPECT_EQ(frees, 1);
      EXPECT_TRUE(panelWatch.Freed());
      EXPECT_TRUE(gridWatch.Freed());
      EXPECT_EQ(form->ControlCount(), 0);
    }
  }
}

// A program frees a grid while a person edits in it: the edit is dropped unvalidated, nothing the
// grid's editors do as they lose the focus reaches the freed grid (the sanitizers see any such
// call), and the form keeps working.
TEST_F(EditSessionTest, AGridFreedWhileItsEditorHasTheFocusDropsTheEdit) {
  for (const TEditorType kind : {edNormal, edEditBtn, edSpinEdit, edUniEdit}) {
    SCOPED_TRACE(static_cast<int>(kind));
    TEditorType chosen = kind;
    TRaisingGrid* grid = NewRaisingGrid(&chosen);
    ASSERT_TRUE(OpenAndType(grid, "7"));
    TCustomForm* form = GetParentForm(grid);
    Integer validations = 0, done = 0;
    grid->OnCellValidate = [&](TObject*, Integer, Integer, std::string&, bool&) { ++validations; };
    grid->OnEditingDone = [&](TObject*) { ++done; };
    grids_.erase(std::find(grids_.begin(), grids_.end(), grid));
    delete grid;
    driver_->Settle();
    EXPECT_EQ(validations, 0);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(form->ControlCount(), 0);
    TWinControl* focused = driver_->FocusedControl();
    EXPECT_TRUE(focused == nullptr || focused == form);
  }
}

}   // namespace
}   // namespace gridtest
