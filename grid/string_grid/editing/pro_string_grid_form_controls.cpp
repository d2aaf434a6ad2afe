// TProStringGrid: the form controls inside markup cells.  A press on a field may edit it: a CHECK
// field toggles between "TRUE" and "FALSE", an EDIT, PASSWORD or MASK field opens the grid's
// TControlEdit over it, a COMBO field its TControlCombo; the edited value is written back into the
// field's tag in the cell text.
#include "grid/foundation/markup/draw_markup.h"
#include "grid/foundation/text/markup_controls.h"
#include "grid/string_grid/editing/grid_control_edit.h"
#include "grid/string_grid/pro_string_grid.h"
#include "grid/string_grid/settings/navigation.h"
#include "platform/classes/lists/string_list.h"
#include "platform/ui/graphics/canvas.h"

namespace {

bool IsEditField(const std::string& Type) { return Type == "EDIT" || Type == "PASSWORD" || Type == "MASK"; }
bool IsComboField(const std::string& Type) { return Type == "COMBO"; }

// The control editors sit over the field: 1 pixel in from its left, 4 down, 4 narrower.
void PlaceOverField(TWinControl* Editor, const TRect& Field, Integer Height) {
  Editor->SetBounds(Field.Left + 1, Field.Top + 4, Field.Right - Field.Left - 4, Height);
}

}   // namespace

TControlEdit* TProStringGrid::ControlEditor() {
  if (controlEditor_ == nullptr) {
    controlEditor_ = new TControlEdit(this);
    controlEditor_->SetParent(this);
  }
  return controlEditor_;
}

TControlCombo* TProStringGrid::ControlCombo() {
  if (controlCombo_ == nullptr) {
    controlCombo_ = new TControlCombo(this);
    controlCombo_->SetParent(this);
  }
  return controlCombo_;
}

// The markup of the cell hit-tested at the point (or, with Out.ControlID set, for that field
// wherever it lies) in the cell rectangle moved in by the margins + 1 and a check box's width.
bool TProStringGrid::MarkupHit(Integer ACol, Integer ARow, Integer X, Integer Y, TDrawMarkupOutput& Out) {
  if (!HandleAllocated()) return false;
  const Integer realCol = DisplToRealCol(ACol);
  TRect rect = CellRect(ACol, ARow);
  Integer shift = xMargin_ + 1;
  if (IsCheckBoxCell(realCol, ARow)) {
    TPoint box{};
    GetCellGraphicSize(realCol, ARow, box);
    shift += box.X;
  }
  OffsetRect(&rect, shift, yMargin_ + 1);
  Canvas()->Font()->Assign(Font());
  TDrawMarkupInput in;
  in.Canvas = Canvas();
  in.Text = GetCellText(realCol, ARow);
  in.DrawRect = rect;
  FillPictureSources(in);
  in.MouseX = X;
  in.MouseY = Y;
  in.HitTestOnly = true;
  in.WordWrap = !EnhTextSize();
  in.WindowHandle = WindowHandle();
  return DrawMarkup(in, Out);
}

// A pressed field the cell handler lets be edited; false (the press is an anchor click then) when
// the handler refuses it.
bool TProStringGrid::ClickFormControl(Integer ACol, Integer ARow, const TDrawMarkupOutput& Hit) {
  const Integer realCol = DisplToRealCol(ACol);
  bool mayEdit = true;
  DoCanEditCell(realCol, ARow, mayEdit);
  if (!mayEdit) return false;
  ControlEditDone();
  std::string value = Hit.ControlValue;
  if (Hit.ControlType == "CHECK") {
    value = value == "TRUE" ? "FALSE" : "TRUE";
    std::string text = GetCellText(realCol, ARow);
    SetControlValue(text, Hit.ControlID, value);
    SetCellText(realCol, ARow, text);
  }
  OnControlClick(this, ARow, realCol, Hit.ControlID, Hit.ControlType, value);
  StartControlEdit(GetCellText(realCol, ARow), Hit.ControlType, Hit.ControlID, value, Hit.ControlRect, ACol, realCol,
                   ARow);
  return true;
}

void TProStringGrid::StartControlEdit(const std::string& CellText, const std::string& CtrlType,
                                      const std::string& CtrlID, const std::string& CtrlValue, const TRect& CtrlRect,
                                      Integer ACol, Integer ARealCol, Integer ARow) {
  if (!IsEditField(CtrlType) && !IsComboField(CtrlType)) return;
  pendingControl_ = TPendingControlEdit{ACol, ARealCol, ARow, CtrlID, CtrlType};
  if (IsComboField(CtrlType)) {
    StartControlCombo(CtrlID, CtrlValue, CtrlRect, ARealCol, ARow);
    return;
  }
  TControlEdit* edit = ControlEditor();
  edit->SetPasswordChar(CtrlType == "PASSWORD" ? '*' : '\0');
  edit->SetEditMask(CtrlType == "MASK" ? GetControlProp(CellText, CtrlID) : std::string());
  edit->SetText(CtrlValue);
  PlaceOverField(edit, CtrlRect, CtrlRect.Bottom - CtrlRect.Top - 4);
  edit->Show();
  edit->BringToFront();
  if (edit->CanFocus()) edit->SetFocus();
}

// The items come from OnControlComboList, which may also make the list not editable and change
// how many items the dropped list shows (8).
void TProStringGrid::StartControlCombo(const std::string& CtrlID, const std::string& CtrlValue, const TRect& CtrlRect,
                                       Integer ARealCol, Integer ARow) {
  TControlCombo* combo = ControlCombo();
  TStringList values;
  bool editable = true;
  Integer dropCount = 8;
  OnControlComboList(this, ARow, ARealCol, CtrlID, "COMBO", CtrlValue, &values, editable, dropCount);
  combo->SetStyle(editable ? csDropDown : csDropDownList);
  combo->Items()->Assign(&values);
  combo->SetDropDownCount(dropCount);
  combo->SetItemIndex(combo->Items()->IndexOf(CtrlValue));
  combo->SetText(CtrlValue);
  PlaceOverField(combo, CtrlRect, combo->ItemHeight() * (dropCount + 2));
  combo->Show();
  combo->BringToFront();
  combo->SetDroppedDown(true);
  if (combo->CanFocus()) combo->SetFocus();
}

// The pending edit is cleared first: hiding the edit takes its focus away, and that exit must find
// nothing left to store.
void TProStringGrid::ControlEditDone() {
  if (pendingControl_.ID.empty()) return;
  const TPendingControlEdit done = pendingControl_;
  TWinControl* editor = IsComboField(done.Type) ? static_cast<TWinControl*>(controlCombo_) : controlEditor_;
  if (editor == nullptr) return;
  pendingControl_ = TPendingControlEdit{};
  const std::string value = editor->Text();
  std::string text = GetCellText(done.RealCol, done.Row);
  SetControlValue(text, done.ID, value);
  SetCellText(done.RealCol, done.Row, text);
  editor->Hide();
  OnControlEditDone(this, done.Row, done.RealCol, done.ID, done.Type, value);
}

void TProStringGrid::EndControlEditByKey(bool Tab) {
  const TPendingControlEdit ended = pendingControl_;
  ControlEditDone();
  if (!Tab) {
    if (CanFocus()) SetFocus();
  } else if (navigation_->AdvanceAuto()) {
    AdvanceToNextCell(Col(), Row(), true, false, true, false, true);
  } else {
    FocusNextCellControl(ended.Col, ended.Row, ended.ID);
  }
}

void TProStringGrid::FocusNextCellControl(Integer ACol, Integer ARow, const std::string& CtrlID) {
  const Integer realCol = DisplToRealCol(ACol);
  const std::string text = GetCellText(realCol, ARow);
  const std::string next = NextEditableControlID(text, CtrlID);
  TDrawMarkupOutput field;
  field.ControlID = next;
  if (next.empty() || !MarkupHit(ACol, ARow, -1, -1, field) || field.ControlID != next) {
    if (CanFocus()) SetFocus();
    return;
  }
  StartControlEdit(text, field.ControlType, next, field.ControlValue, field.ControlRect, ACol, realCol, ARow);
}
