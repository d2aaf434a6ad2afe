// TProStringGrid: the grid's side of its editor controls (grid_editor_controls.h): opening and
// closing them, leaving one with a key, validating and storing its value.
#include "grid/string_grid/editing/grid_editor_controls.h"
#include "grid/string_grid/pro_string_grid.h"
#include "grid/string_grid/settings/navigation.h"
#include "platform/core/runtime/scope_exit.h"
#include "platform/ui/graphics/brush.h"
#include "platform/ui/graphics/canvas.h"
#include "platform/user/input/virtual_keys.h"

TGridEditorControls* TProStringGrid::EditorControls() {
  if (editorControls_ == nullptr) editorControls_ = std::make_unique<TGridEditorControls>(this);
  return editorControls_.get();
}

void TProStringGrid::OpenEditControl(Integer ACol, Integer ARow) {
  editSession_.OpenControl();
  lastEditValid_ = true;
  activeEditControl_ = nullptr;
  EditorControls()->Open(ACol, ARow);
  editSession_.SetSuppressEditChange(false);   // the control is filled: its changes are the person's now
  editStartKey_ = 0;
  if (activeEditControl_ != nullptr) {
    const TRect cell = CellSpanRect(ACol, ARow), bounds = activeEditControl_->BoundsRect();
    editControlInsets_ = TRect{bounds.Left - cell.Left, bounds.Top - cell.Top, bounds.Right - cell.Right,
                               bounds.Bottom - cell.Bottom};
  }
}

void TProStringGrid::CloseEditControl(Integer ACol, Integer ARow) {
  editStartKey_ = 0;
  if (editorControls_ != nullptr) {
    TGridEditSession::OwnValue ownValue(editSession_);
    editorControls_->Close(ACol, ARow);
  }
  activeEditControl_ = nullptr;
  // The session is closed before the edit is reported, so that a report that raises leaves no
  // control marked open over the cell (which would keep every later editor from showing).
  if (editSession_.CloseControl() && activeEditorType_ != edNormal) NotifyEditingDone(ACol, ARow);
}

void TProStringGrid::LeaveEditControl(Word Key, TShiftState Shift) {
  TGridEditSession::Leave leave(editSession_);
  HideCellEdit();
  if (Key == VK_TAB || Key == VK_LEFT || Key == VK_UP || Key == VK_RIGHT || Key == VK_DOWN) {
    Word key = Key;
    KeyDown(key, Shift);
  }
  // Focus and the Enter advance must not reopen an editor; AlwaysEdit comes back however they end.
  const bool alwaysEdit = navigation_->AlwaysEdit();
  navigation_->SetAlwaysEdit(false);
  const ScopeExit restoreAlwaysEdit([&] { navigation_->SetAlwaysEdit(alwaysEdit); });
  SetFocus();
  if (Key == VK_RETURN) AdvanceToNextCell(Col(), Row(), false, false, true, true, false);
}

void TProStringGrid::StoreEditedText(const std::string& Text) {
  TGridEditSession::Validation validation(editSession_);
  SetCurrentCellText(Text);
}

void TProStringGrid::StoreEditValue(Integer ACol, Integer ARow, const std::string& Value) {
  if (followedEdit_ != nullptr) return StoreFollowedText(*followedEdit_, Value);   // where its cell stands now
  SetEditText(RealToDisplCol(ACol), ARow, Value);
  SetCellText(ACol, ARow, Value);
}

void TProStringGrid::RefreshCurrentCell() {
  const Integer col = RealCol();
  SetCellText(col, Row(), editSession_.KeptText());
  SetCellText(col, Row(), GetCellText(col, Row()));
}

bool TProStringGrid::ValidateEditorText(const std::string& Text, bool StoreFirst) {
  const std::string formerAccepted = editSession_.KeptText();
  if (StoreFirst) StoreEditedText(Text);
  if (ValidateCell(Text)) return true;
  editSession_.SetStarted(true);   // the edit goes on: the next attempt to leave validates again
  editSession_.SetKeptText(formerAccepted);
  return false;
}

bool TProStringGrid::ValidateEditorWideText(const std::u16string& Text, bool StoreFirst) {
  if (StoreFirst) SetWideCells(RealCol(), Row(), Text);
  if (ValidateCellWide(Text)) return true;
  editSession_.SetStarted(true);   // the edit goes on: the next attempt to leave validates again
  return false;
}

TColor TProStringGrid::EditorCellColor(Integer ACol, Integer ARow) {
  TCanvas* canvas = Canvas();
  TGridDrawState state;
  TColor colorTo = clNone;
  TAlignment alignment = taLeftJustify;
  TVAlignment vAlignment = vtaTop;
  bool wordWrap = WordWrap();
  TCellGradientDirection direction = GradientVertical;
  GetCellStyle(ACol, ARow, state, false, false, true, canvas->Brush(), colorTo, canvas->Font(), alignment, vAlignment,
               wordWrap, direction);
  return canvas->Brush()->Color();
}
