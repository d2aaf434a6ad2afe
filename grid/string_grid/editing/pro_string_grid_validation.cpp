// TProStringGrid: the cell being edited and the validation that ends an edit: OnCellValidate with
// the cell checker's correction and error marks, the modified-row mark, the undo record, and the
// refused edit that goes on.
#include <exception>

#include "grid/foundation/base/pro_grid_undo_redo.h"
#include "grid/foundation/text/wide_cell_text.h"
#include "grid/string_grid/editing/cell_checker.h"
#include "grid/string_grid/pro_string_grid.h"
#include "grid/string_grid/settings/navigation.h"
#include "grid/string_grid/settings/show_modified.h"
#include "platform/core/runtime/scope_exit.h"

// ---- The cell being edited ----

void TProStringGrid::RememberCellValue(Integer ACol, Integer ARow) {
  editSession_.Keep(ACol, ARow, GetRawCellText(ACol, ARow), DecodeWideCellText(GetCellText(ACol, ARow)));
}

void TProStringGrid::CellTextSet(Integer ACol, Integer ARow) {
  if (!editSession_.Active() || editSession_.Validating() || editSession_.StoringOwnValue()) return;
  if (followedEdit_ != nullptr) {   // OnEditChange runs: the edit's cell stands where it was followed to
    editWrittenByProgram_ |= followedEdit_->Col() == ACol && ShownRowOf(*followedEdit_) == ARow;
    return;
  }
  const Integer col = editSession_.Col(), row = editSession_.Row();
  if (col >= ColCount() || row >= RowCount()) return;
  const TPoint base = GetBaseCell(DisplToRealCol(col), row);
  if (base.X == ACol && base.Y == ARow) RememberCellValue(col, row);
}

void TProStringGrid::RememberCurrentCellValue() {
  if (Col() < ColCount() && Row() < RowCount()) RememberCellValue(Col(), Row());
}

// A click remembers the current cell's text for its edit, but not over an edit of that cell in
// use: its kept text stays the accepted one, which Escape and a refusal put back (not the text
// typed before the click).
void TProStringGrid::Click() {
  inherited::Click();
  if (editSession_.Active() && editSession_.Col() == Col() && editSession_.Row() == Row()) return;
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

// The handler may change the rows and columns (insert, remove, move, sort, hide): the edited cell
// is followed through whatever it did, and the text goes to that cell, into the hidden-row store
// when its row is hidden now, or nowhere when the cell is gone.  No other cell changes, but for the
// base cell of a merged range that covers it (which shows its value).  A refusal puts back the
// text kept when the validation began (a change of the lines in the handler ends the editor and
// renews the kept text from the typed one) and, while an editor was in use, reopens the editor
// over the cell where it stands unless it stands open there still (an edit that ends, as a change
// of the lines ends it, is not reopened: its text stays in its cell).
bool TProStringGrid::ValidateCell(const std::string& NewValue) {
  if (!editSession_.BeginValidation()) return true;
  // Once the validation is over (its mark gone): an edit whose column the handler gave no width
  // ends, as a program's collapse of it ends it (not while a handler's exception leaves).
  const int raised = std::uncaught_exceptions();
  const ScopeExit noRoom([this, raised] {
    if (std::uncaught_exceptions() == raised) EndEditOfCellWithoutRoom(true);
  });
  const auto rememberCurrent = [this] { RememberCurrentCellValue(); };   // outlives the scope
  ValidationScope scope(editSession_, rememberCurrent);
  bool valid = true;
  const Integer col = editSession_.Col();
  const Integer row = editSession_.Row();
  const std::string kept = editSession_.KeptText();
  const bool editorInUse = editSession_.Active();
  lastEditedText_ = NewValue;
  if (NewValue == kept && !alwaysValidate_) return valid;
  std::string value = NewValue;
  TFollowedCell edited(col, DisplayToRealRow(row));
  Integer at = row;   // the edited cell's display row after the handler; -1 while not shown
  Integer atCol = col;   // its column then
  {
    const TFollowedCells::Scope following(followedCells_, edited);
    AdvanceOnEnterOff advanceOff(navigation_.get());
    if (cellChecker_ != nullptr && cellChecker_->AutoCorrect())
      value = cellChecker_->Correct(DisplToRealCol(col), row, value);
    OnCellValidate(this, col, row, value, valid);
    at = ShownRowOf(edited);
    if (!edited.Gone()) atCol = edited.Col();
    if (cellChecker_ != nullptr && cellChecker_->AutoMarkError())
      value = cellChecker_->MarkError(DisplToRealCol(atCol), at >= 0 ? at : row, value);
    if (at >= 0 && showModified_->Enabled() && FixedCols() > 0 && value != kept)
      SetRowModified(at, true);
    if (valid) {
      CellValueChanged(atCol);
      if (at >= 0 && UndoRedo() != nullptr) UndoRedo()->RegisterChange(atCol, at, kept, value);
      if (at >= 0) CellsChanged(TRect{atCol, at, atCol, at});
    }
  }
  lastEditedText_ = value;
  if (!valid) lastEditValid_ = false;
  const std::string stored = valid || value != NewValue ? value : kept;
  if (at < 0) {
    StoreFollowedText(edited, stored);
    // An editor left open over the current cell (Up on the first row shows the last edited text)
    // shows that cell's text, so that it writes its own nowhere later.
    if (Col() < ColCount() && Row() < RowCount()) lastEditedText_ = GetEditText(Col(), Row());
    return valid;
  }
  if (editorInUse && !valid && (value != NewValue || atCol != Col() || at != Row() || !editSession_.Active())) {
    ReopenEditorOn(atCol, at, stored);
  } else {
    // The edit's own value: the editor stays on its cell and shows it as the caller says (a reload
    // refused while the validation runs would leave the editor on no cell, deaf to later writes).
    const EditorHeld held(this);
    if (valid && IsCoveredCell(atCol, at)) SetRawCellText(atCol, at, value);
    SetCellText(atCol, at, stored);
  }
  editSession_.SetKeptText(GetRawCellText(atCol, at));
  return valid;
}

Integer TProStringGrid::ShownRowOf(const TFollowedCell& Followed) const {
  if (Followed.Gone() || IsHiddenRow(Followed.Row())) return -1;
  return RealToDisplayRow(Followed.Row());
}

void TProStringGrid::StoreFollowedText(const TFollowedCell& Followed, const std::string& Text) {
  if (Followed.Gone()) return;
  const Integer row = ShownRowOf(Followed);
  if (row >= 0)
    SetCellText(Followed.Col(), row, Text);
  else
    SetHiddenCellText(Followed.Col(), Followed.Row(), Text);
}

// A refused edit whose text the handler changed: the editor goes, the changed text is stored, the
// edit cell becomes current again and the editor opens on it (the validation's handler has
// returned, so it may show).
void TProStringGrid::ReopenEditorOn(Integer ACol, Integer ARow, const std::string& Text) {
  HideEditor();
  SetCellText(ACol, ARow, Text);
  if (ACol != Col() || ARow != Row()) MoveColRow(ACol, ARow, true, true);
  editSession_.SetStarted(true);
  const TGridEditSession::ValidationPaused reopening(editSession_);
  ShowEditor();
}

// As ValidateCell, for the wide text: the handler may change the rows and columns too.
bool TProStringGrid::ValidateCellWide(const std::u16string& NewValue) {
  if (!editSession_.BeginValidation()) return true;
  const auto rememberCurrent = [this] { RememberCurrentCellValue(); };   // outlives the scope
  ValidationScope scope(editSession_, rememberCurrent);
  bool valid = true;
  const Integer col = editSession_.Col();
  const Integer row = editSession_.Row();
  if (NewValue == editSession_.KeptWideText() && !alwaysValidate_) return valid;
  std::u16string value = NewValue;
  TFollowedCell edited(col, DisplayToRealRow(row));
  Integer at = row;
  {
    const TFollowedCells::Scope following(followedCells_, edited);
    CellValueChanged(col);
    OnCellValidateWide(this, col, row, value, valid);
    at = ShownRowOf(edited);
    if (at >= 0) CellsChanged(TRect{edited.Col(), at, edited.Col(), at});
  }
  const std::string stored = EncodeWideCellText(valid || value != NewValue ? value : editSession_.KeptWideText());
  if (at < 0) {
    StoreFollowedText(edited, stored);
    return valid;
  }
  if (valid)
    SetRawCellText(edited.Col(), at, stored);
  else
    ReopenEditorOn(edited.Col(), at, stored);
  editSession_.SetKeptWideText(DecodeWideCellText(GetCellText(edited.Col(), at)));
  return valid;
}
