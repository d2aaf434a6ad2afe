// The string grid's editor controls; see grid_editor_controls.h.
#include "grid/string_grid/editing/grid_editor_controls.h"

#include <algorithm>

#include "grid/foundation/text/cell_text_kinds.h"
#include "grid/foundation/text/control_chars.h"
#include "grid/string_grid/editing/edit_char_rules.h"
#include "grid/string_grid/editing/pro_rich_edit.h"
#include "grid/string_grid/pro_grid_unit.h"
#include "grid/string_grid/pro_string_grid.h"
#include "grid/string_grid/settings/mouse_actions.h"
#include "grid/string_grid/settings/navigation.h"
#include "platform/classes/type_info/publisher.h"
#include "platform/core/dates/date_text.h"
#include "platform/core/runtime/exceptions.h"
#include "platform/core/numbers/float_text.h"
#include "platform/core/numbers/int_text.h"
#include "platform/gdi/objects/geometry.h"
#include "platform/os/system/clock.h"
#include "platform/ui/graphics/brush.h"
#include "platform/ui/graphics/canvas.h"
#include "platform/ui/controls/control_messages.h"
#include "platform/user/clipboard/clipboard.h"
#include "platform/user/clipboard/clipboard_text.h"
#include "platform/user/input/key_state.h"
#include "platform/user/messages/post_message.h"
#include "platform/user/messages/send_message.h"
#include "platform/user/input/virtual_keys.h"
#include "platform/window_classes/standard_controls/combo_box_window.h"
#include "platform/window_classes/edit/edit_window.h"

// Puts a separate child control over a grid cell, fills it from the cell and writes its value back
// when the edit ends. Open and Close both switch on the grid's ActiveEditorType, so the type must
// still be the one the control was opened with when Close runs. In between, the controls' key,
// mouse and focus handlers call back into the grid to validate, store, move on or hide the edit.
// Close ends the edit session before it hides a control, because hiding the focused control makes
// it lose the focus and its DoExit asks the grid to hide the edit again. Controls are made once
// and reused, so opening has to set their value afresh.
PR_IMPLEMENT_CLASS(TGridEditBtn)
PR_IMPLEMENT_CLASS(TGridUnitEditBtn)
PR_IMPLEMENT_CLASS(TGridCheckBox)
PR_IMPLEMENT_CLASS(TGridButton)

namespace {

using namespace grid_chars;

constexpr LONG kRichTextInset = 2;   // pixels between the editing rich edit's edges and its text

bool NoModifier(TShiftState Shift) { return !Shift.Contains(ssShift) && !Shift.Contains(ssCtrl) && !Shift.Contains(ssAlt); }

// Left and Right are missing here on purpose of the caret: they move within the text, and
// TGridEditBtn::KeyUp looks at them only at the two ends of it.
bool IsEditBtnGridKey(Word Key) {
  switch (Key) {
    case VK_TAB: case VK_RETURN: case VK_ESCAPE: case VK_PRIOR: case VK_NEXT: case VK_UP: case VK_DOWN: return true;
    default: return false;
  }
}

bool IsArrowKey(Word Key) { return Key == VK_LEFT || Key == VK_UP || Key == VK_RIGHT || Key == VK_DOWN; }

}   // namespace

void LeaveWithKey(TProStringGrid* Grid, Word Key, TShiftState Shift) {
  if (Key == VK_TAB && Grid->Options().Contains(goTabs))
    TabToNextStop(Grid, Shift);
  else
    Grid->LeaveEditControl(Key, Shift);
}

// Escape, PageUp and PageDown are grid keys too, but they leave without this validation step.
bool IsValidatedKey(Word Key) { return Key == VK_TAB || Key == VK_RETURN || Key == VK_UP || Key == VK_DOWN; }

// Result is only raised, never cleared, so an answer the base class has already given for another
// key stands.
void ClaimEditorKeys(TProStringGrid* Grid, TMessage& Message) {
  const Word key = Word(Message.WParam);
  if (key == VK_RETURN || (key == VK_TAB && Grid->Options().Contains(goTabs))) Message.Result = 1;
}

bool StoreControlText(TProStringGrid* Grid, TControl& Control) {
  // The control's text has to be read before the next line overwrites it. The cell's text is then
  // the right one to show in both cases: after an accepted value it is what the grid stored, after
  // a refusal it is what the cell held before.
  const bool accepted = Grid->ValidateEditorText(Control.Text(), true);
  Control.SetText(Grid->GetCurrentCellText());
  if (!accepted) Control.Invalidate();
  return accepted;
}

void TabToNextStop(TProStringGrid* Grid, TShiftState Shift) {
  // The edit is closed before the focus moves. Taking the focus first would run the control's
  // DoExit, which hides the edit from inside the focus change, and the tab step must start with no
  // editor open.
  Grid->HideCellEdit();
  Grid->SetFocus();
  Grid->HandleTabKey(Shift.Contains(ssShift));
}

TProStringGrid* EditorGrid(TComponent* AOwner) {
  // The cast also gives nullptr for a null owner, so a control without an owner raises as well.
  // The constructors call this in their initializer lists, so such a control is never completed.
  auto* grid = dynamic_cast<TProStringGrid*>(AOwner);
  if (grid == nullptr) throw EInvalidCast("Invalid class typecast");
  return grid;
}

// ---- TGridEditBtn ----

TGridEditBtn::TGridEditBtn(TComponent* AOwner) : TZavEditBtn(AOwner), grid_(EditorGrid(AOwner)) {
  OnClickBtn = [this](TObject* Sender) { EllipsClick(Sender); };
}

// The button's click hands the current text to the grid and takes the answer as the new text. Only
// the control changes here; the cell receives it when a validated key or Close stores it.
void TGridEditBtn::EllipsClick(TObject*) {
  SetText(grid_->DoEllipsClick(Text()));
  SelectAll();
  Invalidate();
}

void TGridEditBtn::KeyDown(Word& Key, TShiftState Shift) {
  // The caret is noted before the edit window acts on the key, since by the time of KeyUp a Left
  // has already moved it. KeyUp needs the earlier place to tell a move to the start from a press
  // at the start.
  keyDownCaret_ = SelStart();
  if (Shift.Contains(ssCtrl) || !IsEditBtnGridKey(Key)) {
    inherited::KeyDown(Key, Shift);
    return;
  }
  // Grid keys bypass the inherited handler, so the event is raised here. A handler that sets Key
  // to 0 swallows the key, and the edit stays as it is.
  if (OnKeyDown) OnKeyDown(this, Key, Shift);
  if (Key != 0) GridKey(Key, Shift);
}

void TGridEditBtn::GridKey(Word& Key, TShiftState Shift) {
  // For Escape and the page keys the first test fails and nothing is stored at this point. On a
  // refusal the control stays open, and clearing Key keeps the keystroke from going further.
  if (IsValidatedKey(Key) && !StoreControlText(grid_, *this)) {
    SetSelStart(Integer(Text().size()));
    Key = 0;
    return;
  }
  // The kept text must be back in the control before leaving, because Close stores whatever the
  // control holds while the edit is still active.
  if (Key == VK_ESCAPE) SetText(grid_->KeptCellText());
  LeaveWithKey(grid_, Key, Shift);
  Key = 0;
}

void TGridEditBtn::KeyPress(char& Key) {
  // Return, and Tab after a grid key, never reach the text.
  if (Key == kReturn || Key == kTab) {
    Key = 0;
    return;
  }
  // The active type picks the filter: a plain edit takes every character, the numeric and float
  // kinds ask their own rule, and with any other type the character is dropped.
  switch (grid_->ActiveEditorType()) {
    case edEditBtn: break;
    case edNumericEditBtn:
      if (!AcceptNumericChar(*this, Key, true)) Key = 0;
      break;
    case edFloatEditBtn:
      if (!AcceptFloatChar(*this, Key)) Key = 0;
      break;
    default: Key = 0; break;
  }
  if (Key != 0) inherited::KeyPress(Key);
}

void TGridEditBtn::KeyUp(Word& Key, TShiftState Shift) {
  // Walking out of the cell needs the grid's CursorWalkEditor, no selection and no modifier, so
  // Shift with an arrow still selects and Ctrl with an arrow still jumps by words.
  const bool walking = grid_->Navigation()->CursorWalkEditor() && SelLength() == 0 && NoModifier(Shift);
  if (walking && Key == VK_RIGHT && SelStart() == Integer(Text().size()))
    WalkRight(Key);
  else if (walking && Key == VK_LEFT && SelStart() == 0 && keyDownCaret_ == 0)
    WalkLeft(Key);
  // After a walk Key is 0, so the base class is called but sees no arrow. The release of Return is
  // held back altogether.
  if (Key != VK_RETURN) inherited::KeyUp(Key, Shift);
}

void TGridEditBtn::WalkRight(Word& Key) {
  Key = 0;
  WalkTo(grid_->ClickableWalkTarget(true), true);
}

void TGridEditBtn::WalkLeft(Word& Key) {
  Key = 0;
  WalkTo(grid_->ClickableWalkTarget(false), false);
}

void TGridEditBtn::WalkTo(Integer NextCol, bool Forward) {
  TProStringGrid* grid = grid_;
  // A negative NextCol means there is no clickable neighbour to walk to. With a target, a refused
  // value returns before anything is hidden, so the person stays in the editor.
  if (NextCol >= 0) {
    if (!grid->ValidateEditorText(Text(), true)) return;
    grid->HideCellEdit();
    grid->SetCol(NextCol);
    return;
  }
  // Moving the focus to the grid makes this control lose it, and DoExit then hides the edit into
  // the cell before the advance looks for the next one.
  grid->SetFocus();
  {
    // The inner braces end leftRight's life right after the advance, so it is already destroyed
    // when ShowEditor opens the next cell's editor.
    LeftRightAdvance leftRight(grid->Navigation());
    grid->AdvanceToNextCell(grid->Col(), grid->Row(), true, false, Forward, true, true);
  }
  grid->ShowEditor();
}

void TGridEditBtn::Change() {
  inherited::Change();
  grid_->EditTextChanged(Text());
}

// Two handlers can veto: the general paste event is asked first, and the cell event only if that
// one allowed it. Without CF_TEXT on the clipboard neither is asked and nothing is pasted.
void TGridEditBtn::Paste() {
  if (!IsClipboardFormatAvailable(CF_TEXT)) return;
  std::string value = ClipboardText(Handle());
  bool allow = true;
  grid_->OnClipboardPaste(this, allow);
  if (allow) grid_->OnClipboardBeforePasteCell(this, grid_->Col(), grid_->Row(), value, allow);
  if (!allow) return;
  // The message goes straight to the base class. Sent through this class's own WndProc it would be
  // caught there as WM_PASTE and call Paste again without end.
  TMessage paste{WM_PASTE, 0, 0, 0};
  inherited::WndProc(paste);
}

void TGridEditBtn::DoExit() {
  // The grid closes its edit before the base class goes on with the exit, so handlers run by the
  // inherited DoExit find the edit already ended.
  grid_->HideCellEdit();
  inherited::DoExit();
}

void TGridEditBtn::WndProc(TMessage& Message) {
  if (Message.Msg == CM_WANTSPECIALKEY) {
    // The base class answers first and the grid's keys are added afterwards; the other way round
    // its answer could overwrite the claim.
    inherited::WndProc(Message);
    ClaimEditorKeys(grid_, Message);
    return;
  }
  // A disabled or read-only editor skips the grid's paste events and leaves the message to the
  // base class.
  if (Message.Msg == WM_PASTE && EditorEnabled() && !ReadOnly()) {
    Paste();
    return;
  }
  inherited::WndProc(Message);
}

// ---- TGridUnitEditBtn ----

TGridUnitEditBtn::TGridUnitEditBtn(TComponent* AOwner) : TZavUnitEditBtn(AOwner), grid_(EditorGrid(AOwner)) {}

void TGridUnitEditBtn::KeyDown(Word& Key, TShiftState Shift) {
  // Ctrl is not looked at here, unlike in TGridEditBtn: Ctrl with Up or Down leaves the cell just
  // as the bare key does. OnKeyDown is not raised by this method for the grid keys either.
  if (!IsEditBtnGridKey(Key)) {
    inherited::KeyDown(Key, Shift);
    return;
  }
  if (IsValidatedKey(Key)) {
    if (!grid_->ValidateEditorText(Text(), true)) {
      SetText(grid_->GetCurrentCellText());
      Key = 0;
      return;
    }
    SetText(grid_->GetCurrentCellText());
  }
  if (Key == VK_ESCAPE) {
    SetText(grid_->GetCurrentCellText());
    // The text now holds the whole cell value, and Close joins text and unit. A unit left in place
    // would be added a second time, so "12kg" would come back as "12kgkg".
    SetUnitID("");
  }
  LeaveWithKey(grid_, Key, Shift);
  Key = 0;
}

void TGridUnitEditBtn::KeyPress(char& Key) {
  if (Key == kReturn || Key == kTab) {
    Key = 0;
    return;
  }
  inherited::KeyPress(Key);
}

void TGridUnitEditBtn::DoExit() {
  grid_->HideCellEdit();
  inherited::DoExit();
}

void TGridUnitEditBtn::WndProc(TMessage& Message) {
  // The base class handles every message first; for CM_WANTSPECIALKEY the claim then has the last
  // word on Return and Tab.
  inherited::WndProc(Message);
  if (Message.Msg == CM_WANTSPECIALKEY) ClaimEditorKeys(grid_, Message);
}

// ---- TGridCheckBox ----

TGridCheckBox::TGridCheckBox(TComponent* AOwner) : TCheckBox(AOwner), grid_(EditorGrid(AOwner)) {}

void TGridCheckBox::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  if (Button == mbLeft) Toggle();
  inherited::MouseDown(Button, Shift, X, Y);
}

void TGridCheckBox::KeyDown(Word& Key, TShiftState Shift) {
  if (Key == VK_SPACE) Toggle();
  const bool gridKey = Key == VK_RETURN || Key == VK_PRIOR || Key == VK_NEXT || Key == VK_END || IsArrowKey(Key);
  if (!gridKey) {
    inherited::KeyDown(Key, Shift);
    return;
  }
  // The edit is closed and the grid focused for each of these keys. Return then advances to the
  // next cell and Up or Down is replayed in the grid; PageUp, PageDown, End, Left and Right do no
  // more than leave the check box.
  TProStringGrid* grid = grid_;
  grid->HideCellEdit();
  grid->SetFocus();
  if (Key == VK_RETURN) grid->AdvanceToNextCell(grid->Col(), grid->Row(), true, false, true, true, false);
  if (Key == VK_UP || Key == VK_DOWN) grid->KeyDown(Key, Shift);
  Key = 0;
}

void TGridCheckBox::DoExit() {
  grid_->HideCellEdit();
  inherited::DoExit();
}

// ---- TGridButton ----

TGridButton::TGridButton(TComponent* AOwner) : TButton(AOwner), grid_(EditorGrid(AOwner)) {}

void TGridButton::StoreClick() {
  SetCaption(grid_->DoEllipsClick(Caption()));
  // The guard needs a name: it must live until the cell has been written, and an unnamed temporary
  // would be gone before the next line.
  TGridEditSession::OwnValue ownValue(grid_->EditSession());   // the person's answer: Escape takes it back
  grid_->SetCurrentCellText(Caption());
}

// Nothing is stored when the button is left. StoreClick wrote the caption into the cell at the
// time of the click, so only the control, the session and the focus have to be dealt with.
void TGridButton::HideSelf() {
  SetVisible(false);
  SetEnabled(false);
  grid_->EditSession().End();
  grid_->SetFocus();
}

void TGridButton::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  if (Button == mbLeft) StoreClick();
  inherited::MouseUp(Button, Shift, X, Y);
}

void TGridButton::KeyUp(Word& Key, TShiftState Shift) {
  if (Key == VK_SPACE) {
    StoreClick();
    // The click handler behind StoreClick may have moved the focus elsewhere; the button takes it
    // back so that further keys still reach it.
    SetFocus();
    Invalidate();
  }
  inherited::KeyUp(Key, Shift);
}

void TGridButton::KeyDown(Word& Key, TShiftState Shift) {
  TProStringGrid* grid = grid_;
  if (IsArrowKey(Key)) {
    const Word key = Key;
    // SendMessage returns only after the grid has handled the key, so the grid acts on the arrow
    // while the button is still up. The button then goes, and the matching key release follows,
    // giving the grid a complete keystroke.
    SendMessageA(grid->Handle(), WM_KEYDOWN, WPARAM(key), 0);
    HideSelf();
    SendMessageA(grid->Handle(), WM_KEYUP, WPARAM(key), 0);
    Key = 0;
    return;
  }
  if (Key == VK_ESCAPE) {
    // The kept text goes back before the focus moves: the grid's focus gain ends the edit and keeps
    // the cell's text as it then stands.
    grid->RefreshCurrentCell();
    HideSelf();
    SendMessageA(grid->Handle(), WM_KEYDOWN, WPARAM(VK_ESCAPE), 0);
    Key = 0;
    return;
  }
  inherited::KeyDown(Key, Shift);
}

void TGridButton::DoExit() {
  grid_->HideCellEdit();
  inherited::DoExit();
}

void TGridButton::WndProc(TMessage& Message) {
  // These keys are answered before the base class and the form can use them: arrows would
  // otherwise move between the controls of a dialog and Escape would cancel it, and KeyDown would
  // never see them.
  if (Message.Msg == CM_WANTSPECIALKEY) {
    const Word key = Word(Message.WParam);
    if (key == VK_ESCAPE || IsArrowKey(key)) {
      Message.Result = 1;
      return;
    }
  }
  inherited::WndProc(Message);
}

// ---- TGridEditorControls ----

TGridEditorControls::~TGridEditorControls() = default;

template <class T>
T* TGridEditorControls::Made(std::unique_ptr<T, TObjectDeleter>& Slot) {
  // The control is hidden and disabled before it gets its parent, so it cannot flash up on the
  // grid when its window is made. The slot keeps the ownership; callers get a plain pointer to an
  // object that is reused with whatever state the last edit left in it.
  if (Slot == nullptr) {
    Slot.reset(new T(grid_));
    Slot->SetVisible(false);
    Slot->SetEnabled(false);
    Slot->SetParent(grid_);
  }
  return Slot.get();
}

TGridEditBtn* TGridEditorControls::EditBtn() {
  TGridEditBtn* edit = Made(editBtn_);
  edit->SetBorderStyle(bsNone);
  return edit;
}
TGridUnitEditBtn* TGridEditorControls::UnitEditBtn() {
  TGridUnitEditBtn* edit = Made(unitEditBtn_);
  edit->SetBorderStyle(bsNone);
  return edit;
}
TGridCheckBox* TGridEditorControls::CheckBox() { return Made(checkBox_); }
TGridButton* TGridEditorControls::Button() { return Made(button_); }
// The combo editors draw their button in the visual style when the grid draws themed.
TGridCombo* TGridEditorControls::Combo() {
  // The themed look is read from the grid on each call, not only when the combo is made, so a
  // later change of the grid's setting reaches an existing combo at its next opening.
  TGridCombo* combo = Made(combo_);
  combo->SetIsWinXP(grid_->IsWinXP());
  return combo;
}
TGridSpin* TGridEditorControls::Spin() {
  TGridSpin* spin = Made(spin_);
  spin->SetBorderStyle(bsNone);
  spin->SetIsWinXP(grid_->IsWinXP());
  return spin;
}

TGridUniCombo* TGridEditorControls::UniCombo() {
  TGridUniCombo* combo = Made(uniCombo_);
  combo->SetIsWinXP(grid_->IsWinXP());
  return combo;
}

TGridDatePicker* TGridEditorControls::DatePicker() { return Made(datePicker_); }

TGridUniEdit* TGridEditorControls::UniEdit() {
  TGridUniEdit* edit = Made(uniEdit_);
  edit->SetBorderStyle(bsNone);
  return edit;
}
TGridUniEditBtn* TGridEditorControls::UniEditBtn() {
  TGridUniEditBtn* edit = Made(uniEditBtn_);
  edit->SetBorderStyle(bsNone);
  return edit;
}
TGridUniMemo* TGridEditorControls::UniMemo() {
  TGridUniMemo* memo = Made(uniMemo_);
  memo->SetBorderStyle(bsNone);
  return memo;
}

void TGridEditorControls::OpenWide(TCustomUNIEdit* Edit, Integer ACol, Integer ARow, const TRect& Bounds, TColor Color,
                                   bool SelectAll) {
  Edit->Font()->Assign(grid_->Font());
  const std::u16string text = WideEditText(ACol, ARow);
  Edit->SetText(text);
  if (SelectAll && !text.empty()) Edit->SelectAll();
  Show(Edit, Bounds, Color);
}

std::u16string TGridEditorControls::WideEditText(Integer ACol, Integer ARow) {
  // Cells and the event are addressed by the real column, while the opening code works with
  // display columns; without the conversion the text of another column could be edited.
  const Integer realCol = grid_->DisplToRealCol(ACol);
  std::u16string text = grid_->GetWideCells(realCol, ARow);
  if (grid_->OnGetEditWideText) grid_->OnGetEditWideText(grid_, realCol, ARow, text);
  return text;
}

// A text left as the cell shows it keeps the cell's own form (an 8-bit cell stays 8-bit).
template <class TWideControl>
bool TGridEditorControls::CloseWide(TWideControl* Edit, Integer RealCol, Integer ARow) {
  if (Edit == nullptr) return false;
  // An edit that is no longer active is only hidden, without storing or raising the event.
  if (grid_->EditorActive()) {
    const std::u16string text = Edit->Text();
    if (grid_->OnSetEditWideText) grid_->OnSetEditWideText(grid_, RealCol, ARow, text);
    // The cell is read after the event, so a handler that has already stored this very text makes
    // the write unnecessary.
    if (text != grid_->GetWideCells(RealCol, ARow)) grid_->SetWideCells(RealCol, ARow, text);
  }
  grid_->EditSession().End();
  Hide(Edit);
  return true;
}

void TGridEditorControls::OpenSpin(const TRect& Cell, TColor Color, const std::string& Value) {
  TGridSpin* spin = Spin();
  spin->RecreateWindow();
  spin->SetExcelStyleDecimalSeparator(grid_->ExcelStyleDecimalSeparator());
  switch (grid_->ActiveEditorType()) {
    case edSpinEdit:
      spin->SetSpinType(sptNormal);
      // A text that is no integer starts the spin edit at 0.
      spin->SetValue(StrToIntDef(Value, 0));
      break;
    case edFloatSpinEdit: {
      spin->SetSpinType(sptFloat);
      double number = 0;
      TryStrToFloat(NormalizeNumberText(Value), number);
      spin->SetFloatValue(number);
      break;
    }
    case edTimeSpinEdit:
      spin->SetSpinType(sptTime);
      spin->SetText(Value);
      break;
    // Open sends four kinds here, so this branch stands for edDateSpinEdit.
    default: {
      TDateTime date = 0;
      spin->SetDateValue(!Value.empty() && TryStrToDate(Value, date) ? date : Now());
      spin->SetSpinType(sptDate);
      break;
    }
  }
  Show(spin, Cell, Color);
}

bool TGridEditorControls::OpenDatePicker(const TRect& Cell, TColor Color, const std::string& Value) {
  // Checked before DatePicker() is called, so no control is made where it cannot be used.
  if (!DatePickerAvailable) return false;
  TProStringGrid* grid = grid_;
  TGridDatePicker* picker = DatePicker();
  picker->RecreateWindow();
  const TEditorType kind = grid->ActiveEditorType();
  picker->SetKind(kind == edTimeEdit ? dtkTime : dtkDate);
  if (kind != edTimeEdit) picker->SetDateMode(kind == edDateEditUpDown ? dmUpDown : dmComboBox);
  picker->Fill(Value);
  TRect bounds = Cell;
  // The picker may be taller than the row and then covers part of the next one: with a cell 17
  // pixels high and a picker of 21, the bottom becomes the top + 21. In a cell 30 high it fills
  // all 30.
  if (kind != edTimeEdit) bounds.Bottom = bounds.Top + std::max(Cell.Bottom - Cell.Top, picker->Height());
  Show(picker, bounds, Color);
  // F4 is the date picker's own key for its calendar. It is sent after Show, so the calendar drops
  // from the control in its final place.
  if (kind != edTimeEdit && grid->MouseActions()->DirectDateDrop())
    SendMessageA(picker->Handle(), WM_KEYDOWN, WPARAM(VK_F4), 0);
  // Open returns this method's result directly, so the control is registered here, and the key
  // that started the edit is not passed on to the picker.
  grid->SetActiveEditControl(picker);
  return true;
}

// Close has already checked that the spin edit exists. Floats and dates go in through the grid's
// typed setters, integers and times as text; the default branch is the date kind.
void TGridEditorControls::CloseSpin(Integer RealCol, Integer ARow) {
  TGridSpin* spin = spin_.get();
  switch (grid_->ActiveEditorType()) {
    case edSpinEdit: grid_->StoreEditValue(RealCol, ARow, IntToStr(spin->Value())); break;
    case edFloatSpinEdit: grid_->SetFloats(RealCol, ARow, spin->FloatValue()); break;
    case edTimeSpinEdit: grid_->StoreEditValue(RealCol, ARow, spin->Text()); break;
    default: grid_->SetDates(RealCol, ARow, spin->DateValue()); break;
  }
}

// A combo editor over the cell, enabled and closed, in the list or editable style, its edit part's
// items fitting the cell and the list DropDownCount rows deep.
template <class TComboControl>
void TGridEditorControls::PlaceCombo(TComboControl* Control, const TRect& Cell, bool List) {
  Control->SetBounds(Cell.Left, Cell.Top, 0, 0);
  Control->SetEnabled(true);
  Control->SetDroppedDown(false);
  Control->SetStyle(List ? csDropDownList : csDropDown);
  const Integer cellHeight = Cell.Bottom - Cell.Top;
  // Item -1 is the combo's edit part. Its height is set apart from the list items: a cell 20
  // pixels high gets an edit part of 14.
  if (!List) SendMessageA(Control->Handle(), CB_SETITEMHEIGHT, WPARAM(-1), LPARAM(cellHeight - 6));
  const Integer itemHeight = Control->ItemHeight();
  // A combo box's height includes its dropped list, so the height set here decides how many rows
  // can show. With items 16 high, 8 rows and a cell of 20 it is 16 * 9 + 20 = 164.
  Control->SetBounds(Cell.Left, Cell.Top, Cell.Right - Cell.Left,
                     itemHeight * (Control->DropDownCount() + 1) + cellHeight);
}

// The placed combo coloured, shown in the grid's look, its list sized, focused and, with
// DirectComboDrop, dropped down.
template <class TComboControl>
void TGridEditorControls::ShowCombo(TComboControl* Control, TColor Color) {
  TProStringGrid* grid = grid_;
  Control->SetColor(Color);
  Control->SetVisible(true);
  const TGridLook look = grid->Look();
  const bool flat = look == glSoft || look == glDAV || look == glXP || look == glListView;
  Control->SetFlat(flat);
  Control->SetEtched(flat);
  // Automatic sizing wins over a fixed DropWidth, and a DropWidth of 0 sets nothing.
  if (grid->Navigation()->AutoComboDropSize())
    Control->SizeDropDown();
  else if (Control->DropWidth() > 0)
    Control->SetDropWidth(Control->DropWidth());
  Control->SetFocus();
  if (grid->MouseActions()->DirectComboDrop()) Control->SetDroppedDown(true);
}

void TGridEditorControls::OpenCombo(const TRect& Cell, TColor Color, const std::string& Value, bool List) {
  TProStringGrid* grid = grid_;
  TGridCombo* combo = Combo();
  PlaceCombo(combo, Cell, List);
  const Integer index = combo->Items()->IndexOf(Value);
  if (List)
    combo->SetItemIndex(index >= 0 ? index : 0);
  else
    combo->SetText(Value);
  ShowCombo(combo, Color);
  // A value missing from the list leaves the first item showing although nobody chose it, so the
  // grid is told as for a change. With the items "red" and "blue" and the value "green", index is
  // -1, "red" is shown and both events get index 0 and "red". An empty list raises neither.
  if (List && index < 0 && combo->Items()->Count() > 0) {
    const std::string first = combo->Items()->Strings(0);
    grid->OnComboChange(grid, grid->Col(), grid->Row(), 0, first);
    grid->OnComboObjectChange(grid, grid->Col(), grid->Row(), 0, first, combo->Items()->Objects(0));
  }
}

// The wide combo with the cell's wide text (then OnGetEditWideText): its item in the list style,
// else its text.
void TGridEditorControls::OpenUniCombo(Integer ACol, Integer ARow, const TRect& Cell, TColor Color, bool List) {
  TGridUniCombo* combo = UniCombo();
  PlaceCombo(combo, Cell, List);
  const std::u16string text = WideEditText(ACol, ARow);
  const Integer index = combo->Items()->IndexOf(text);
  // As in OpenCombo a missing text selects the first item, but no change event is raised here.
  if (List)
    combo->SetItemIndex(index >= 0 ? index : 0);
  else
    combo->SetText(text);
  ShowCombo(combo, Color);
}

void TGridEditorControls::Show(TWinControl* Control, const TRect& Bounds, TColor Color) {
  Control->SetBounds(Bounds.Left, Bounds.Top, Bounds.Right - Bounds.Left, Bounds.Bottom - Bounds.Top);
  Control->SetVisible(true);
  Control->SetEnabled(true);
  if (Color != clNone) Control->SetColor(Color);
  // The focus comes last because a hidden or disabled window cannot take it. clNone leaves the
  // control's own colour alone.
  Control->SetFocus();
}

void TGridEditorControls::Hide(TWinControl* Control) {
  Control->SetEnabled(false);
  Control->SetVisible(false);
}

// The number text (digits, ",", "-" and ".") and the unit (every other character) of a cell value.
static void SplitUnitValue(const std::string& Value, std::string& Number, std::string& Unit) {
  // Characters are sorted by kind, each part keeping its order. "-1,5 kg" gives the number "-1,5"
  // and the unit " kg" with its space, so Close joins them to the same text again.
  for (char ch : Value) {
    const bool numeric = (ch >= '0' && ch <= '9') || ch == ',' || ch == '-' || ch == '.';
    (numeric ? Number : Unit) += ch;
  }
}

bool TGridEditorControls::Open(Integer ACol, Integer ARow) {
  TProStringGrid* grid = grid_;
  TRect cell = grid->CellSpanRect(ACol, ARow);
  if (grid->UseRightToLeftAlignment()) ++cell.Left;
  // rect leaves the last pixel column and row of the cell uncovered. inMargins also keeps the text
  // margins: a cell from 0 to 64 and 0 to 20 with both margins 2 gives 3 to 61 and 3 to 17.
  const TRect rect{cell.Left, cell.Top, cell.Right - 1, cell.Bottom - 1};
  const Integer x = grid->XMargin(), y = grid->YMargin();
  const TRect inMargins{cell.Left + x + 1, cell.Top + y + 1, cell.Right - x - 1, cell.Bottom - y - 1};
  const TColor color = grid->EditorCellColor(ACol, ARow);
  const std::string value = grid->GetEditText(ACol, ARow);
  TWinControl* control = nullptr;
  switch (grid->ActiveEditorType()) {
    case edEditBtn:
    case edNumericEditBtn:
    case edFloatEditBtn: {
      TGridEditBtn* edit = EditBtn();
      edit->RecreateWindow();
      edit->SetText(value);
      edit->SetMaxLength(grid->GetEditLimit());
      Show(edit, rect, color);
      control = edit;
      break;
    }
    case edUnitEditBtn: {
      TGridUnitEditBtn* edit = UnitEditBtn();
      edit->RecreateWindow();
      edit->SetMaxLength(grid->GetEditLimit());
      std::string number, unit;
      SplitUnitValue(value, number, unit);
      edit->SetText(number);
      edit->SetUnitID(unit);
      Show(edit, rect, color);
      control = edit;
      break;
    }
    case edComboEdit:
    case edComboList:
      OpenCombo(rect, color, value, grid->ActiveEditorType() == edComboList);
      control = combo_.get();
      break;
    case edSpinEdit:
    case edFloatSpinEdit:
    case edTimeSpinEdit:
    case edDateSpinEdit:
      OpenSpin(rect, color, value);
      control = spin_.get();
      break;
    case edCheckBox: {
      TGridCheckBox* box = CheckBox();
      box->RecreateWindow();
      box->SetCaption(value);
      box->SetChecked(false);
      Show(box, rect, color);
      return true;
    }
    case edCustom:
      return OpenLink(ACol, ARow, rect, color, value);
    case edRichEdit:
      control = OpenRichEdit(ACol, ARow, rect, color);
      break;
    case edUniEdit:
      // This call must come first: it makes the control if needed, and the next lines use uniEdit_
      // directly.
      control = UniEdit();
      uniEdit_->RecreateWindow();
      OpenWide(uniEdit_.get(), ACol, ARow, inMargins, color, false);
      break;
    case edUniEditBtn:
      control = UniEditBtn();
      OpenWide(uniEditBtn_.get(), ACol, ARow, rect, color, false);
      break;
    case edUniMemo:
      control = UniMemo();
      OpenWide(uniMemo_.get(), ACol, ARow, inMargins, color, true);
      break;
    case edUniComboEdit:
    case edUniComboList:
      OpenUniCombo(ACol, ARow, rect, color, grid->ActiveEditorType() == edUniComboList);
      control = uniCombo_.get();
      break;
    case edDateEdit:
    case edDateEditUpDown:
    case edTimeEdit: return OpenDatePicker(rect, color, value);
    case edButton: {
      TGridButton* button = Button();
      button->RecreateWindow();
      button->SetCaption(value);
      // The button stands one pixel beyond the cell on every side, so a cell from 10 to 50 gets a
      // button from 9 to 51.
      Show(button, TRect{cell.Left - 1, cell.Top - 1, cell.Right + 1, cell.Bottom + 1}, clNone);
      grid->SetActiveEditControl(button);
      return true;
    }
    default: return false;
  }
  grid->SetActiveEditControl(control);
  // The character that started the edit is posted, not sent, so it arrives through the message
  // queue after the control is set up. The cast keeps a signed char from widening as a negative
  // number: -23 is passed as 233.
  if (grid->EditStartKey() != 0)
    PostMessage(control->Handle(), WM_CHAR, WPARAM(static_cast<unsigned char>(grid->EditStartKey())), 0);
  return true;
}

// The grid's editing rich edit on the cell with the cell's rich text (all of it selected with
// EditSelectAll, else the caret at its end); locked while it is filled, so that loading grows no row.
// Its text stands 2 pixels in from every edge, the room the row growth by its resize requests
// (the edit's height + 4) keeps.
TWinControl* TGridEditorControls::OpenRichEdit(Integer ACol, Integer ARow, const TRect& Cell, TColor Color) {
  TProStringGrid* grid = grid_;
  TProRichEdit* edit = grid->RichEditor();
  edit->SetParent(grid);
  // Typing may grow the row (SizeWhileTyping); selection changes fire OnRichEditSelectionChange.
  edit->Perform(EM_SETEVENTMASK, 0, ENM_REQUESTRESIZE | ENM_SELCHANGE);
  edit->Lock();
  grid->LoadRichEditFromCell(grid->DisplToRealCol(ACol), ARow, edit);
  edit->Unlock();
  edit->SetSelStart(edit->Document().CharCount());
  if (grid->Navigation()->EditSelectAll()) edit->SelectAll();
  Show(edit, Cell, Color);
  // The client area is read after Show, which gives the edit its final size. An area of 80 by 20
  // yields a text rectangle from 2,2 to 78,18.
  TRect format = edit->ClientRect();
  InflateRect(&format, -kRichTextInset, -kRichTextInset);
  edit->Perform(EM_SETRECT, 0, reinterpret_cast<LPARAM>(&format));
  return edit;
}

bool TGridEditorControls::Close(Integer ACol, Integer ARow) {
  TProStringGrid* grid = grid_;
  const Integer realCol = grid->DisplToRealCol(ACol);
  switch (grid->ActiveEditorType()) {
    case edEditBtn:
    case edNumericEditBtn:
    case edFloatEditBtn:
      // A control that was never made has no edit to close. If it exists but the edit is no longer
      // active, it is hidden and the cell keeps its text.
      if (editBtn_ == nullptr) return false;
      if (grid->EditorActive()) grid->StoreEditValue(realCol, ARow, editBtn_->Text());
      grid->EditSession().End();   // hiding the focused control must not end the edit twice
      Hide(editBtn_.get());
      return true;
    case edUnitEditBtn:
      if (unitEditBtn_ == nullptr) return false;
      grid->StoreEditValue(realCol, ARow, unitEditBtn_->Text() + unitEditBtn_->UnitID());
      grid->EditSession().End();
      Hide(unitEditBtn_.get());
      return true;
    case edComboEdit:
    case edComboList:
      if (combo_ == nullptr) return false;
      if (grid->EditorActive()) grid->StoreEditValue(realCol, ARow, combo_->Text());
      grid->EditSession().End();
      Hide(combo_.get());
      return true;
    case edSpinEdit:
    case edFloatSpinEdit:
    case edTimeSpinEdit:
    case edDateSpinEdit:
      if (spin_ == nullptr) return false;
      if (grid->EditorActive()) CloseSpin(realCol, ARow);
      grid->EditSession().End();
      Hide(spin_.get());
      return true;
    case edCheckBox:
      if (checkBox_ == nullptr) return false;
      grid->EditSession().End();
      Hide(checkBox_.get());
      return true;
    case edButton:
      if (button_ == nullptr) return false;
      grid->EditSession().End();
      Hide(button_.get());
      return true;
    case edDateEdit:
    case edDateEditUpDown:
    case edTimeEdit:
      if (!DatePickerAvailable || datePicker_ == nullptr) return false;
      // A cancelled picker is hidden like any other, but its value does not reach the cell.
      if (grid->EditorActive() && !datePicker_->Cancelled())
        grid->StoreEditValue(realCol, ARow, datePicker_->CellText());
      grid->EditSession().End();
      Hide(datePicker_.get());
      return true;
    case edCustom:
      return CloseLink(realCol, ARow);
    case edRichEdit: {
      TProRichEdit* edit = grid->RichEditor();
      if (grid->EditorActive()) grid->StoreEditValue(realCol, ARow, grid->RichEditText(edit));
      grid->EditSession().End();
      Hide(edit);
      return true;
    }
    case edUniEdit: return CloseWide(uniEdit_.get(), realCol, ARow);
    case edUniEditBtn: return CloseWide(uniEditBtn_.get(), realCol, ARow);
    case edUniMemo: return CloseWide(uniMemo_.get(), realCol, ARow);
    case edUniComboEdit:
    case edUniComboList: return CloseWide(uniCombo_.get(), realCol, ARow);
    default: return false;
  }
}
