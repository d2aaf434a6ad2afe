// Shared fixture of the tests that drive the string grid's editor controls: a shown, focused grid
// whose cells all take one editor kind, with the handlers the tests set cleared again before the
// grids go (the grids outlive the tests' locals).
#pragma once

#include <string>
#include <vector>

#include "tests/grid/string_grid/string_grid_fixture.h"

namespace gridtest {

class EditorGridTest : public StringGridTest {
 protected:
  ~EditorGridTest() override {
    for (TTestStringGrid* grid : grids_) {
      grid->OnCellValidate = {};
      grid->OnEllipsClick = {};
      grid->OnGetEditorType = {};
      grid->OnDateTimeChange = {};
      grid->OnDatePickerCloseUp = {};
      grid->OnEditingDone = {};
    }
  }

  // A shown, focused 5 x 5 grid with goEditing whose cells all take the editor kind Kind; the
  // current cell is (1, 1) holding Text.
  TTestStringGrid* NewEditGrid(TEditorType Kind, const std::string& Text = "") {
    TTestStringGrid* grid = NewGrid(true);
    grid->SetColCount(5);
    grid->SetRowCount(5);
    grid->SetOptions(grid->Options() + TGridOptions{goEditing});
    grid->OnGetEditorType = [Kind](TObject*, Integer, Integer, TEditorType& Editor) { Editor = Kind; };
    grid->SetCellText(1, 1, Text);
    grid->SetFocus();
    driver_->Settle();
    grids_.push_back(grid);
    return grid;
  }
  // Opens the current cell's editor.
  void Open(TTestStringGrid* Grid) {
    Grid->ShowCellEditor();
    driver_->Settle();
  }

 private:
  std::vector<TTestStringGrid*> grids_;
};

}   // namespace gridtest
