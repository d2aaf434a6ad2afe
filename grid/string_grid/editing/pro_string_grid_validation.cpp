// TProStringGrid: the cell being edited and the validation that ends an edit: OnCellValidate with
// the cell checker's correction and error marks, the modified-row mark, the undo record, and the
// refused edit that goes on.
#include "grid/foundation/base/pro_grid_undo_redo.h"
#include "grid/foundation/text/wide_cell_text.h"
#include "grid/string_grid/editing/cell_checker.h"
#include "grid/string_grid/pro_string_grid.h"
#include "grid/string_grid/settings/navigation.h"
#include "grid/string_grid/settings/show_modified.h"

// ---- The cell being edited ----

void TProStringGrid::RememberCellValue(Integer ACol, Integer ARow) {
  editSession_.Keep(ACol, ARow, GetRawCellText(ACol, ARow), DecodeWideCellText(GetCellText(ACol, ARow)));
}

void TProStringGrid::CellTextSet(Integer ACol, Integer ARow) {
  if (!editSession_.Active() || editSession_.Validating() || editSession_.StoringOwnValue()) return;
  const Integer col = editSession_.Col(), row = editSession_.Row();
  if (col >= ColCount() || row >= RowCount()) return;
  const TPoint base = GetBaseCell(DisplToRealCol(col), row);
  if (base.X == ACol && base.Y == ARow) RememberCellValue(col, row);
}

void TProStringGrid::RememberCurrentCellValue() {
  if (Col() < ColCount() && Row() < RowCount()) RememberCellValue(Col(), Row());
}

void TProStringGrid::Click() {
  inherited::Click();
  RememberCurrentCellValue();
}

// ---- Validation ----

namespace {

// Marks a validation as running for a scope; at its end, also after a handler raised, the grid
// remembers its current cell and the mark goes (the member's guard, after the body).
class ValidationScope {
 public:
  ValidationScope(TGridEditSession& Session, TFunctionRef<void()> AtEnd) : validation_(Session), atEnd_(AtEnd) {}
  ~ValidationScope() { atEnd_(); }
  ValidationScope(const ValidationScope&) = delete;
  ValidationScope& operator=(const ValidationScope&) = delete;

 private:
  TGridEditSession::Validation validation_;
  TFunctionRef<void()> atEnd_;
};

// Switches Navigation.AdvanceOnEnter off for a scope.
class AdvanceOnEnterOff {
 public:
  explicit AdvanceOnEnterOff(TNavigation* Navigation) : navigation_(Navigation), saved_(Navigation->AdvanceOnEnter()) {
    navigation_->SetAdvanceOnEnter(false);
  }
  ~AdvanceOnEnterOff() { navigation_->SetAdvanceOnEnter(saved_); }
  AdvanceOnEnterOff(const AdvanceOnEnterOff&) = delete;
  AdvanceOnEnterOff& operator=(const AdvanceOnEnterOff&) = delete;

 private:
  TNavigation* navigation_;
  bool saved_;
};

}   // namespace

bool TProStringGrid::ValidateCell(const std::string& NewValue) {
  if (!editSession_.BeginValidation()) return true;
  const auto rememberCurrent = [this] { RememberCurrentCellValue(); };   // outlives the scope
  ValidationScope scope(editSession_, rememberCurrent);
  bool valid = true;
  const Integer col = editSession_.Col();
  const Integer row = editSession_.Row();
  lastEditedText_ = NewValue;
  if (NewValue == editSession_.KeptText() && !alwaysValidate_) return valid;
  std::string value = NewValue;
  {
    AdvanceOnEnterOff advanceOff(navigation_.get());
    const Integer realCol = DisplToRealCol(col);
    if (cellChecker_ != nullptr && cellChecker_->AutoCorrect()) value = cellChecker_->Correct(realCol, row, value);
    OnCellValidate(this, col, row, value, valid);
    if (cellChecker_ != nullptr && cellChecker_->AutoMarkError()) value = cellChecker_->MarkError(realCol, row, value);
    if (showModified_->Enabled() && FixedCols() > 0 && value != editSession_.KeptText()) SetRowModified(row, true);
    if (valid) {
      CellValueChanged(col);
      if (UndoRedo() != nullptr) UndoRedo()->RegisterChange(col, row, editSession_.KeptText(), value);
      CellsChanged(TRect{col, row, col, row});
    }
  }
  lastEditedText_ = value;
  if (!valid) lastEditValid_ = false;
  if (valid) {
    if (IsCoveredCell(col, row)) SetRawCellText(col, row, value);
    SetCellText(col, row, value);
  } else if (value != NewValue) {
    ReopenEditorOn(col, row, value);
  } else {
    SetCellText(col, row, editSession_.KeptText());
    if (col != Col()) InvalidateEditor();
  }
  editSession_.SetKeptText(GetRawCellText(col, row));
  return valid;
}

// A refused edit whose text the handler changed: the editor goes, the changed text is stored, the
// edit cell becomes current again and the editor opens on it.
void TProStringGrid::ReopenEditorOn(Integer ACol, Integer ARow, const std::string& Text) {
  HideEditor();
  SetCellText(ACol, ARow, Text);
  if (ACol != Col() || ARow != Row()) MoveColRow(ACol, ARow, true, true);
  editSession_.SetStarted(true);
  ShowEditor();
}

bool TProStringGrid::ValidateCellWide(const std::u16string& NewValue) {
  if (!editSession_.BeginValidation()) return true;
  const auto rememberCurrent = [this] { RememberCurrentCellValue(); };   // outlives the scope
  ValidationScope scope(editSession_, rememberCurrent);
  bool valid = true;
  const Integer col = editSession_.Col();
  const Integer row = editSession_.Row();
  if (NewValue == editSession_.KeptWideText() && !alwaysValidate_) return valid;
  std::u16string value = NewValue;
  CellValueChanged(col);
  OnCellValidateWide(this, col, row, value, valid);
  CellsChanged(TRect{col, row, col, row});
  if (valid)
    SetRawCellText(col, row, EncodeWideCellText(value));
  else
    ReopenEditorOn(col, row, EncodeWideCellText(value != NewValue ? value : editSession_.KeptWideText()));
  editSession_.SetKeptWideText(DecodeWideCellText(GetCellText(col, row)));
  return valid;
}
