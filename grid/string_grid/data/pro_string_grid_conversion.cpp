// TProStringGrid: a cell's display, save and calculated texts, loaded texts, the cell being
// edited, change notification (OnCellsChanged and the footer) and the validation that ends an
// edit.
#include "grid/foundation/base/pro_grid_undo_redo.h"
#include "grid/foundation/text/cell_text_kinds.h"
#include "grid/foundation/text/markup_text.h"
#include "grid/foundation/text/wide_cell_text.h"
#include "grid/string_grid/data/cell_graphic.h"
#include "grid/string_grid/data/int_list.h"
#include "grid/string_grid/editing/cell_checker.h"
#include "grid/string_grid/pro_string_grid.h"
#include "grid/string_grid/settings/navigation.h"
#include "grid/string_grid/settings/show_modified.h"
#include "platform/core/strings/format.h"

// ---- Texts ----

void TProStringGrid::GetFloatFormat(Integer ACol, Integer ARow, std::string& Text) {
  Text = GetCellText(ACol, ARow);
  if (!OnGetFloatFormat) return;
  const Integer kind = NumberTextKind(Text);
  if (kind != ntkInteger && kind != ntkDecimal && kind != ntkScientific) return;
  std::string format = floatFormat_;
  bool isFloat = true;
  OnGetFloatFormat(this, ACol, ARow, isFloat, format);
  if (!isFloat) return;
  try {
    Text = format.find('d') != std::string::npos ? Format(format, {GetInts(ACol, ARow)})
                                                 : Format(format, {GetFloats(ACol, ARow)});
  } catch (const Exception&) {
    // A format that does not fit the value leaves the text as it is.
  }
}

void TProStringGrid::GetCalculatedCellText(Integer ACol, Integer ARow, std::string& Text) {
  Text = GetCellText(ACol, ARow);
}

void TProStringGrid::GetSaveCellText(Integer ACol, Integer ARow, std::string& Text) {
  if (saveWithFormat_)
    GetFloatFormat(ACol, ARow, Text);
  else
    Text = GetRawCellText(ACol, ARow);
  if (Text.empty() && GetCellType(ACol, ARow) == ctCheckBox) {
    if (GetCellGraphic(ACol, ARow)->CellBoolean())
      DoGetCheckTrue(ACol, ARow, Text);
    else
      DoGetCheckFalse(ACol, ARow, Text);
  }
  if (!saveWithTags_) Text = StripMarkup(Text);
  OnSaveCell(this, ACol, ARow, Text);
}

void TProStringGrid::SetLoadedCellText(Integer ACol, Integer ARow, const std::string& Text) {
  if (!OnLoadCell) return SetRawCellText(ACol, ARow, Text);
  std::string value = Text;
  OnLoadCell(this, ACol, ARow, value);
  SetRawCellText(ACol, ARow, value);
}

// ---- Change notification ----

void TProStringGrid::CellValueChanged(Integer ACol) { RecalcFooter(ACol); }

void TProStringGrid::CellsChanged(const TRect& R) {
  OnCellsChanged(this, R);
  RecalcFooter(-1);
}

void TProStringGrid::AllCellsChanged() { RecalcFooter(-1); }

// ---- The cell being edited ----

void TProStringGrid::RememberCellValue(Integer ACol, Integer ARow) {
  editSession_.Keep(ACol, ARow, GetRawCellText(ACol, ARow), DecodeWideCellText(GetCellText(ACol, ARow)));
}

void TProStringGrid::RememberCurrentCellValue() {
  if (Col() < ColCount() && Row() < RowCount()) RememberCellValue(Col(), Row());
}

void TProStringGrid::Click() {
  inherited::Click();
  RememberCurrentCellValue();
}

bool TProStringGrid::GetRowModified(Integer ARow) const {
  return ARow >= 0 && ARow < modifiedRows_->Count() && modifiedRows_->GetItem(ARow) != 0;
}

void TProStringGrid::SetRowModified(Integer ARow, bool State) {
  while (modifiedRows_->Count() <= ARow) modifiedRows_->Add(0);
  modifiedRows_->SetItem(ARow, State ? 1 : 0);
  RepaintCell(0, ARow);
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
