// The fixed-cell editor; see grid_trans_edit.h.
#include "grid/string_grid/editing/grid_trans_edit.h"

#include "grid/string_grid/pro_string_grid.h"
#include "platform/classes/type_info/publisher.h"

PR_PUBLISH(TGridTransEdit) {
  p.Property("Row", &TGridTransEdit::Row, &TGridTransEdit::SetRow);
  p.Property("Col", &TGridTransEdit::Col, &TGridTransEdit::SetCol);
}

TGridTransEdit::TGridTransEdit(TComponent* AOwner)
    : TCustomEdit(AOwner), grid_(dynamic_cast<TProStringGrid*>(AOwner)) {
  SetVisible(false);
  SetBorderStyle(bsNone);
  SetAutoSize(false);
}

void TGridTransEdit::PlaceOn(Integer ACol, Integer ARow) {
  TRect rect = grid_->CellRect(ACol, ARow);
  InflateRect(&rect, -1, -1);
  SetBounds(rect.Left, rect.Top, rect.Right - rect.Left, rect.Bottom - rect.Top);
  col_ = ACol;
  row_ = ARow;
}

// The handlers may change the rows and columns: the edited cell is followed through both, and the
// text goes to it where it stands then (into its hidden row's entry when hidden), or nowhere when
// it went.  A refusal reopens the edit on the cell where it stands; one whose cell went or is hidden
// ends the edit (there is no cell to stand over).
bool TGridTransEdit::CommitEdit() {
  if (grid_ == nullptr) {
    Hide();
    return true;
  }
  std::string value = Text();
  bool valid = true;
  TFollowedCell edited(col_, grid_->DisplayToRealRow(row_));
  {
    const TFollowedCells::Scope following(grid_->FollowedCells(), edited);
    grid_->OnCellValidate(grid_, col_, row_, value, valid);
    if (valid) grid_->OnEditingDone(grid_);
  }
  const Integer row = grid_->ShownRowOf(edited);
  if (valid || row < 0) {
    if (valid) grid_->StoreFollowedText(edited, value);
    Hide();
    return true;
  }
  if (edited.Col() != col_ || row != row_) PlaceOn(edited.Col(), row);
  // A fixed cell cannot be current; a normal one the edit stands over becomes so.
  if (!grid_->IsFixed(col_, row_)) {
    grid_->SetCol(col_);
    grid_->SetRow(row_);
  }
  if (CanFocus()) SetFocus();
  return false;
}

void TGridTransEdit::DoExit() {
  inherited::DoExit();
  // A commit hides the edit, which takes the focus away again: that exit has nothing to store.
  if (Visible()) CommitEdit();
}

void TGridTransEdit::KeyPress(char& Key) {
  if (Key == '\r') {
    Key = 0;
    return;
  }
  inherited::KeyPress(Key);
}
