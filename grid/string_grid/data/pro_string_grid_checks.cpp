// TProStringGrid: the state of check-box, radio, button and comment cells and the operations that
// toggle it; see pro_string_grid.h ("Check, radio and button cells").  Drawing these graphics and
// turning clicks and keys into these calls belong to the painting and input handling.
#include "grid/foundation/base/pro_grid_undo_redo.h"
#include "grid/string_grid/data/cell_graphic.h"
#include "grid/string_grid/pro_string_grid.h"
#include "grid/string_grid/settings/control_look.h"
#include "grid/string_grid/settings/mouse_actions.h"
#include "platform/classes/lists/tstrings.h"

namespace {

bool IsCheckBoxType(TCellType Kind) {
  return Kind == ctCheckBox || Kind == ctDataCheckBox || Kind == ctVirtCheckBox || Kind == ctRowCheckBox;
}

}   // namespace

// ---- Check boxes ----

bool TProStringGrid::GetCheckBoxState(Integer ACol, Integer ARow, bool& State) {
  // State is left untouched when the cell is no check box, so the result has to be looked at
  // first.
  if (!IsCheckBoxType(GetCellType(ACol, ARow))) return false;
  State = CellCheckState(ACol, ARow);
  return true;
}

// Each kind keeps its state in a different place: ctCheckBox in the graphic's boolean, the data
// and virtual kinds in the cell's text, ctRowCheckBox in the disjunct row selection. Unlike
// ToggleCellGraphic, this does not ask UserMayChange.
bool TProStringGrid::SetCheckBoxState(Integer ACol, Integer ARow, bool State) {
  TCellGraphic* graphic = GetCellGraphic(ACol, ARow);
  if (graphic == nullptr) return false;
  switch (graphic->CellType()) {
    case ctCheckBox:
      graphic->SetCellBoolean(State);
      // ACol is a real column while RepaintCell takes a display column, hence the conversion.
      RepaintCell(RealToDisplCol(ACol), ARow);
      return true;
    case ctDataCheckBox:
    case ctVirtCheckBox:
      SetCellText(ACol, ARow, CheckText(ACol, ARow, State));
      return true;
    case ctRowCheckBox:
      // A row check box stands for its row's selection only in column 0; elsewhere nothing
      // changes.
      if (ACol != 0) return false;
      SetDisjunctRowSelected(ARow, State);
      return true;
    default:
      return false;
  }
}

// Takes a display column and sets the boolean of whatever graphic the cell has, without looking at
// its kind or touching the text.
void TProStringGrid::SetCheckState(Integer ADisplCol, Integer ARow, bool State) {
  if (TCellGraphic* graphic = GetCellGraphic(DisplToRealCol(ADisplCol), ARow)) {
    graphic->SetCellBoolean(State);
    RepaintCell(ADisplCol, ARow);
  }
}

// Runs to the last row, footer rows included. Cells without a check box are passed over, because
// SetCheckBoxState just returns false for them.
void TProStringGrid::CheckAll(Integer ACol) {
  for (Integer row = FixedRows(); row < RowCount(); ++row) SetCheckBoxState(ACol, row, true);
}

void TProStringGrid::UnCheckAll(Integer ACol) {
  for (Integer row = FixedRows(); row < RowCount(); ++row) SetCheckBoxState(ACol, row, false);
}

std::string TProStringGrid::CheckText(Integer ACol, Integer ARow, bool State) {
  std::string text;
  if (State)
    DoGetCheckTrue(ACol, ARow, text);
  else
    DoGetCheckFalse(ACol, ARow, text);
  return text;
}

// Calls made by the program, and controls set to be always active, pass without a question.
// Otherwise the change is allowed unless CanEditCell clears the flag, which starts as true.
bool TProStringGrid::UserMayChange(Integer ACol, Integer ARow, bool ByUser, bool AlwaysActive) {
  if (!ByUser || AlwaysActive) return true;
  bool canEdit = true;
  CanEditCell(ACol, ARow, canEdit);
  return canEdit;
}

// The undo record follows the check state after the toggle (for data check boxes that state is
// the text, not CellBoolean).
bool TProStringGrid::ToggleCellGraphic(Integer ACol, Integer ARow, bool ByUser) {
  TCellGraphic* graphic = GetCellGraphic(ACol, ARow);
  if (graphic == nullptr || !IsCheckBoxType(graphic->CellType())) return false;
  if (!UserMayChange(ACol, ARow, ByUser, controlLook_->CheckAlwaysActive())) return false;
  if (graphic->CellType() == ctCheckBox) {
    graphic->SetCellBoolean(!graphic->CellBoolean());
  } else {
    const std::string checked = CheckText(ACol, ARow, true);
    // Whatever differs from the checked text counts as unchecked: with the texts "Y" and "N", an
    // empty cell becomes "Y" and a "Y" becomes "N".
    SetCellText(ACol, ARow, GetCellText(ACol, ARow) != checked ? checked : CheckText(ACol, ARow, false));
  }
  RepaintCell(RealToDisplCol(ACol), ARow);
  if (UndoRedo() != nullptr) {
    const bool nowChecked = CellCheckState(ACol, ARow);
    UndoRedo()->RegisterChange(ACol, ARow, CheckText(ACol, ARow, !nowChecked), CheckText(ACol, ARow, nowChecked));
  }
  return true;
}

// ---- Radio cells ----

TStrings* TProStringGrid::RadioChoicesOf(Integer ACol, Integer ARow) {
  // The choices hang on the graphic as its CellBitmap object. The cast gives null when that object
  // is absent or no string list, so a null result covers both a cell that is no radio cell and one
  // without choices.
  const TCellGraphic* graphic = GetCellGraphic(ACol, ARow);
  if (graphic == nullptr || graphic->CellType() != ctRadio) return nullptr;
  return dynamic_cast<TStrings*>(graphic->CellBitmap());
}

bool TProStringGrid::ToggleRadio(Integer ACol, Integer ARow, bool ByUser) {
  TStrings* choices = RadioChoicesOf(ACol, ARow);
  if (choices == nullptr) return false;
  if (!UserMayChange(ACol, ARow, ByUser, controlLook_->RadioAlwaysActive())) return false;
  TCellGraphic* graphic = GetCellGraphic(ACol, ARow);
  // A CellIndex of 0 or more is the current choice; a negative one means the choice is found
  // through the cell's text. With three choices, index 2 gives 3 and wraps to 0; a text not in the
  // list gives -1 + 1 = 0, the first choice.
  Integer next = graphic->CellIndex() >= 0 ? graphic->CellIndex() + 1 : choices->IndexOf(GetCellText(ACol, ARow)) + 1;
  if (next >= choices->Count()) next = 0;
  // A negative index stays negative, so such a cell goes on being looked up by its text.
  if (graphic->CellIndex() >= 0) graphic->SetCellIndex(next);
  graphic->SetCellVar(Variant(next));
  // With an empty list next is 0 and so is Count(), and this test keeps Strings from being asked
  // for an entry that does not exist.
  if (next < choices->Count()) SetCellText(ACol, ARow, choices->Strings(next));
  return true;
}

// Follows the same index-or-text rule as ToggleRadio. Index can come back as -1 along with true,
// when the cell's text matches none of the choices.
bool TProStringGrid::GetRadioIndex(Integer ACol, Integer ARow, Integer& Index) {
  TStrings* choices = RadioChoicesOf(ACol, ARow);
  if (choices == nullptr) return false;
  const Integer stored = GetCellGraphic(ACol, ARow)->CellIndex();
  Index = stored >= 0 ? stored : choices->IndexOf(GetCellText(ACol, ARow));
  return true;
}

// Accepts any cell of a merged range, whereas RadioChoicesOf looks at exactly the cell it is
// given.
TStrings* TProStringGrid::GetRadioChoices(Integer ACol, Integer ARow) {
  const TPoint base = GetBaseCell(ACol, ARow);
  return RadioChoicesOf(base.X, base.Y);
}

// ---- Kinds of the merged base cell ----

TCellType TProStringGrid::BaseCellType(Integer ACol, Integer ARow) {
  const TPoint base = GetBaseCell(ACol, ARow);
  return GetCellType(base.X, base.Y);
}

bool TProStringGrid::IsCheckBoxCell(Integer ACol, Integer ARow) { return IsCheckBoxType(BaseCellType(ACol, ARow)); }

bool TProStringGrid::IsRadioCell(Integer ACol, Integer ARow) { return BaseCellType(ACol, ARow) == ctRadio; }

bool TProStringGrid::IsButtonCell(Integer ACol, Integer ARow) {
  const TCellType kind = BaseCellType(ACol, ARow);
  return kind == ctButton || kind == ctBitButton;
}

// Narrower than IsButtonCell: ctBitButton counts there but not here.
bool TProStringGrid::HasClickableGraphic(Integer ACol, Integer ARow) {
  const TCellType kind = BaseCellType(ACol, ARow);
  return IsCheckBoxType(kind) || kind == ctRadio || kind == ctButton;
}

// ---- Places inside a cell ----

bool TProStringGrid::IsCheckBoxHit(Integer ACol, Integer ARow, Integer X, Integer Y) {
  const TCellGraphic* graphic = GetCellGraphic(ACol, ARow);
  if (graphic == nullptr || !IsCheckBoxType(graphic->CellType())) return false;
  // Without the precise setting a click anywhere in the cell counts as a hit.
  if (!mouseActions_->PreciseCheckBoxCheck()) return true;
  const TRect cell = CellRect(RealToDisplCol(ACol), ARow);
  const Integer size = controlLook_->CheckSize();
  // The box lies 2 pixels inside the cell's edge, or centred. For a cell from 100 to 130 and a
  // size of 15, top is 102 by default, 113 for vaBottom and 107 for vaCenter, as 15 / 2 is cut to
  // 7.
  Integer top = cell.Top + 2;
  if (graphic->CellVAlign() == vaBottom) top = cell.Bottom - size - 2;
  if (graphic->CellVAlign() == vaCenter) top = cell.Top + (cell.Bottom - cell.Top - size) / 2;
  Integer left = cell.Left + 2;
  const TAlignment alignment = GetCellAlignment(ACol, ARow).first;
  if (alignment == taRightJustify) left = cell.Right - size - 2;
  if (alignment == taCenter) left = cell.Left + (cell.Right - cell.Left - size) / 2;
  return X >= left && X < left + size && Y >= top && Y < top + size;
}

bool TProStringGrid::GetButtonRect(Integer ADisplCol, Integer ARow, TRect& Rect) {
  const TCellGraphic* graphic = GetCellGraphic(DisplToRealCol(ADisplCol), ARow);
  if (graphic == nullptr) return false;
  const TRect cell = CellRect(ADisplCol, ARow);
  // Both offsets are packed into one number, rounded to the nearest integer first: the low 16 bits
  // hold the horizontal offset, the high 16 the vertical one. 196613 = 3 * 65536 + 5 puts the
  // button 5 right of and 3 below the cell's corner.
  const auto offsets = static_cast<Integer>(graphic->CellValue() + (graphic->CellValue() < 0 ? -0.5 : 0.5));
  // Width sits in the low half and height in the high half; being unsigned, the value shifts right
  // without dragging a sign bit into the height.
  const auto size = static_cast<Cardinal>(graphic->CellIndex());
  Rect.Left = cell.Left + (offsets & 0xFFFF);
  Rect.Top = cell.Top + ((offsets >> 16) & 0xFFFF);
  Rect.Right = Rect.Left + static_cast<Integer>(size & 0xFFFF);
  Rect.Bottom = Rect.Top + static_cast<Integer>(size >> 16);
  // A full alignment overrides the packed offset and size on its own axis only.
  if (graphic->CellVAlign() == vaFull) {
    Rect.Top = cell.Top;
    Rect.Bottom = cell.Bottom;
  }
  if (graphic->CellHAlign() == haFull) {
    Rect.Left = cell.Left;
    Rect.Right = cell.Right;
  }
  return true;
}

bool TProStringGrid::GetComment(Integer ACol, Integer ARow, std::string& Comment) {
  const TCellGraphic* graphic = GetCellGraphic(ACol, ARow);
  if (graphic == nullptr || graphic->CellType() != ctComment) return false;
  // The comment is the graphic's own text, not the text of the grid cell.
  Comment = graphic->CellText();
  return true;
}

void TProStringGrid::GetCellErrorRange(Integer ACol, Integer ARow, Integer& Start, Integer& Length) {
  const TCellGraphic* graphic = GetCellGraphic(ACol, ARow);
  Start = graphic != nullptr ? graphic->CellErrFrom() : 0;
  Length = graphic != nullptr ? graphic->CellErrLen() : 0;
}
