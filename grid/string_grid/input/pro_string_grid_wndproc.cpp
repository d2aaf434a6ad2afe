// TProStringGrid: the window procedure's own steps ("GridEditDone", a cancelled move, the window's
// end, a changed visual style, the typing editor's EN_CHANGE written into the cell, panning's
// start, ticks and stop, the wheel and Ctrl+wheel zoom), the zoom, the follow-ups after scrolling
// and the placing of cell controls.
#include <algorithm>
#include <cmath>

#include "grid/string_grid/data/control_list.h"
#include "grid/string_grid/data/search_footer.h"
#include "grid/string_grid/editing/edit_link.h"
#include "grid/string_grid/editing/grid_editor_controls.h"
#include "grid/string_grid/editing/grid_spin.h"
#include "grid/string_grid/editing/pro_inplace_edit.h"
#include "grid/string_grid/pro_grid_unit.h"
#include "grid/string_grid/pro_string_grid.h"
#include "grid/string_grid/settings/mouse_actions.h"
#include "grid/string_grid/settings/navigation.h"
#include "platform/ui/controls/control_messages.h"
#include "platform/ui/grid/inplace_edit.h"
#include "platform/user/messages/message_ids.h"
#include "platform/user/messages/send_message.h"
#include "platform/user/messages/timers.h"
#include "platform/window_classes/standard_controls/combo_box_window.h"
#include "platform/window_classes/edit/edit_window.h"

namespace {

constexpr Integer kZoomLimit = 10;            // the zoom total stays within -10 .. 10

// The editor typing into the current cell when Sender is its window: the in-place editor, the spin
// edit of the spin kinds, the edit with button of the ellipsis kinds (the unit edit's number waits
// for its unit until the edit closes); else nullptr.
TWinControl* TypingEditor(TProStringGrid* Grid, HWND Sender) {
  TWinControl* editor = nullptr;
  switch (Grid->ActiveEditorType()) {
    case edSpinEdit:
    case edFloatSpinEdit:
    case edTimeSpinEdit:
    case edDateSpinEdit: editor = Grid->EditorControls()->SpinIfMade(); break;
    case edEditBtn:
    case edNumericEditBtn:
    case edFloatEditBtn: editor = Grid->EditorControls()->EditBtnIfMade(); break;
    default: editor = Grid->InplaceEditor(); break;
  }
  return editor != nullptr && editor->HandleAllocated() && editor->WindowHandle() == Sender ? editor : nullptr;
}

}  // namespace

void TProStringGrid::WndProc(TMessage& Message) {
  if (destroying_) return inherited::WndProc(Message);
  if (SwallowsKeyForGoneCell(Message)) return;
  if (Message.Msg == GridEditDoneMessage())
    OnEditCellDone(this, static_cast<Integer>(Message.WParam), static_cast<Integer>(Message.LParam));
  switch (Message.Msg) {
    case CM_CONTROLCHANGE:   // a control joins the grid (1) or leaves it (0): its handlers count here
      CountControlHandlersIn(reinterpret_cast<TControl*>(Message.WParam), Message.LParam != 0 ? &handlers_ : nullptr);
      break;
    case WM_CANCELMODE:
      if (pointer_.DragCursorSet && EnhRowColMove() && (GridState() == gsColMoving || GridState() == gsRowMoving)) {
        HideMoveMarkers();
        if (HandleAllocated()) KillTimer(WindowHandle(), kAutoScrollTimer);
        CancelSizingOrMoving();
      }
      break;
    case WM_DESTROY:
      RevokeOleDropTarget();
      StopGridTimer();
      break;
    case WM_THEMECHANGED:
      if (autoThemeAdapt_) ThemeChanged();
      break;
    case WM_COMMAND:
      if (HIWORD(Message.WParam) == EN_CHANGE) {
        inherited::WndProc(Message);
        WriteEditorTextToCell(reinterpret_cast<HWND>(Message.LParam));
        return;
      }
      inherited::WndProc(Message);   // the sending control hears it first
      RelayComboNotification(HIWORD(Message.WParam), reinterpret_cast<HWND>(Message.LParam));
      return;
    case WM_TIMER:
      if (panning_) PanStep();
      break;
    case WM_MBUTTONDOWN:
      if (!panning_ && wheelMessage_ != 0 && IntelliPan() != ipNone && RowCount() > FixedRows())
        StartPanning(TPoint{GET_X_LPARAM(Message.LParam), GET_Y_LPARAM(Message.LParam)});
      else if (panning_)
        StopPanning();
      break;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_KEYDOWN:
      if (panning_) StopPanning();
      break;
    default:
      if (Message.Msg == wheelMessage_ && !panning_ && HandleWheelMessage(Message)) return;
      break;
  }
  inherited::WndProc(Message);
}

void TProStringGrid::WriteEditorTextToCell(HWND Sender) {
  TWinControl* editor = TypingEditor(this, Sender);
  if (editor == nullptr || !editSession_.Shown() || pointer_.InMouseDown || !editSession_.Active()) return;
  SendMessageA(Sender, WM_SETREDRAW, FALSE, 0);
  TGridEditSession::OwnValue ownValue(editSession_);
  TProInplaceEdit* inplace = GetInplaceEditor();
  SetCurrentEditText(editor == inplace ? inplace->EditedText() : editor->Text());   // a mask's value, not its blanks
  SendMessageA(Sender, WM_SETREDRAW, TRUE, 0);
}

// A change of a combo editor's selection or text fires OnComboChange and OnComboObjectChange for
// its item (an edited text then once more with index -1 and the text); its close-up fires
// OnComboCloseUp.  The wide combo editor reports its selection changes itself (from its own command
// handling), so only its edited text and close-up come from here.  A combo box a custom editor
// link edits with fires OnComboChange for its item.
void TProStringGrid::RelayComboNotification(Word Code, HWND Sender) {
  if (Sender == nullptr) return;
  const bool changed = Code == CBN_SELCHANGE || Code == CBN_EDITCHANGE;
  if (TCustomComboBox* combo = ComboEditorOf(Sender)) {
    const bool reportsItsSelection = combo == editorControls_->UniComboIfMade();
    if (Code == CBN_EDITCHANGE || (Code == CBN_SELCHANGE && !reportsItsSelection)) FireComboItemChange(combo);
    if (Code == CBN_CLOSEUP) OnComboCloseUp(this, Row(), RealCol());
    if (Code == CBN_EDITCHANGE) OnComboChange(this, RealCol(), Row(), -1, combo->Text());
    return;
  }
  TWinControl* linkControl = editLink_ != nullptr ? editLink_->EditorControl() : nullptr;
  if (!changed || linkControl == nullptr || linkControl->WindowHandle() != Sender) return;
  const auto index = static_cast<Integer>(SendMessageA(Sender, CB_GETCURSEL, 0, 0));
  std::string text;
  if (index >= 0) {
    text.resize(size_t(std::max<LRESULT>(0, SendMessageA(Sender, CB_GETLBTEXTLEN, WPARAM(index), 0))) + 1);
    text.resize(size_t(std::max<LRESULT>(0, SendMessageA(Sender, CB_GETLBTEXT, WPARAM(index), LPARAM(text.data())))));
  }
  OnComboChange(this, RealCol(), Row(), index, text);
}

// The grid's combo editor, 8-bit or wide, whose window is Sender.
TCustomComboBox* TProStringGrid::ComboEditorOf(HWND Sender) const {
  if (editorControls_ == nullptr) return nullptr;
  for (TCustomComboBox* combo : {static_cast<TCustomComboBox*>(editorControls_->ComboIfMade()),
                                 static_cast<TCustomComboBox*>(editorControls_->UniComboIfMade())})
    if (combo != nullptr && combo->WindowHandle() == Sender) return combo;
  return nullptr;
}

// OnComboChange and OnComboObjectChange for the combo's selected item, read in its code page 874
// form (the wide combo's items included).
void TProStringGrid::FireComboItemChange(TCustomComboBox* Combo) {
  const Integer index = Combo->ItemIndex();
  TStrings* items = Combo->TCustomComboBox::Items();
  const bool item = index >= 0 && index < items->Count();
  FireGridComboChange(this, Combo, index, item ? items->Strings(index) : std::string(),
                      item ? items->Objects(index) : nullptr);
}

bool TProStringGrid::HandleWheelMessage(TMessage& Message) {
  const bool down = GET_WHEEL_DELTA_WPARAM(Message.WParam) < 0;
  if ((GET_KEYSTATE_WPARAM(Message.WParam) & MK_CONTROL) != 0 && IntelliZoom()) {
    Zoom(down ? wheelScrollLines_ : -wheelScrollLines_);
    Message.Result = 1;
    return true;
  }
  if (!EnableWheel()) return false;   // the platform's routing (DoMouseWheelDown / Up) takes it
  if (FixedRowAlways() && RowCount() == 1) return true;
  const Integer increment = mouseActions_->WheelIncrement();
  const Integer step = increment >= 1 ? increment : wheelScrollLines_;
  const TGridRect before = Selection();
  const Integer oldRow = Row();
  Integer target = Row();
  if (mouseActions_->WheelAction() == waScroll) {
    if (down && TopRow() < RowCount() - VisibleRowCount()) SetTopRow(TopRow() + step);
    else if (!down && TopRow() > FixedRows()) SetTopRow(std::max(FixedRows(), TopRow() - step));
  } else {
    target += down ? step : -step;
  }
  target = std::clamp(target, FixedRows(), std::max(FixedRows(), RowCount() - FixedFooters() - 1));
  if (Col() < FixedCols() || Col() >= ColCount()) SetCol(std::clamp(Col(), FixedCols(), ColCount() - 1));
  const Integer left = LeftCol();
  BeginUpdate();
  SetRow(target);
  if (Row() != target) {
    // The grid refused the row: half the way (rounded) instead.
    SetRow(oldRow + static_cast<Integer>(std::lround((target - oldRow) / 2.0)));
    if (!down && TopRow() > FixedRows()) SetTopRow(TopRow() - 1);
  }
  ResetUpdate();
  if (Options().Contains(goRowSelect) && navigation_->KeepHorizScroll()) SetLeftCol(left);
  Message.Result = 1;
  if (increment >= 1) DoWheelScrolled(Row() - oldRow);
  const TGridRect after = Selection();
  if (before != after) DoSelectionChanged(after.Left, after.Top, after.Right, after.Bottom);
  return true;
}

void TProStringGrid::Zoom(Integer Step) {
  const Integer total = fontSizeDelta_ + Step;
  if (total < -kZoomLimit || total > kZoomLimit) return;
  fontSizeDelta_ = total;
  zooming_ = true;
  for (Integer col = 0; col < ColCount(); ++col)
    if (ColWidths(col) + Step > 0) SetColWidths(col, ColWidths(col) + Step);
  for (Integer row = 0; row < RowCount(); ++row)
    if (RowHeights(row) + Step > 0) SetRowHeights(row, RowHeights(row) + Step);
  zooming_ = false;
}

void TProStringGrid::TopLeftChanged() {
  KeepCurrentRowAboveSearchPanel();
  inherited::TopLeftChanged();
  if (selectionRectangle_ && Selection().Bottom > Selection().Top) Invalidate();
  if (editSession_.Phase() == epControl) HideCellEdit();
  PlaceCellControls();
  lastTopLeft_ = TPoint{LeftCol(), TopRow()};
}

// After a scroll down, one more row when the current cell ends behind the visible search panel.
void TProStringGrid::KeepCurrentRowAboveSearchPanel() {
  if (!searchFooter_->Visible() || TopRow() <= lastTopLeft_.Y) return;
  if (CellRect(Col(), Row()).Bottom <= Height() - searchPanel_->Height()) return;
  if (TopRow() + VisibleRowCount() < RowCount()) SetTopRow(TopRow() + 1);
}

void TProStringGrid::PlaceCellControls() {
  if (cellControls_->Count() == 0) return;
  const Integer lastCol = LeftCol() + VisibleColCount();   // the partly shown column included
  const Integer lastRow = TopRow() + VisibleRowCount();
  std::vector<TControl*> shown;
  for (Integer i = 0; i < cellControls_->Count(); ++i) {
    const TCellControl* entry = cellControls_->GetControl(i);
    TControl* control = entry->Control;
    if (control == nullptr) continue;
    if (entry->RowHidden) {
      control->SetVisible(false);
      continue;
    }
    const bool dataCell = entry->Col >= FixedCols() && entry->Row >= FixedRows() && entry->Col < ColCount() &&
                          entry->Row < RowCount();
    if (!dataCell) continue;
    const bool inView = entry->Col >= LeftCol() && entry->Col <= lastCol && entry->Row >= TopRow() &&
                        entry->Row <= lastRow && RowHeights(entry->Row) > 0 && ColWidths(entry->Col) > 0;
    if (!inView) {
      control->SetVisible(false);
      continue;
    }
    const TRect cell = CellRect(entry->Col, entry->Row);
    control->SetBounds(cell.Left, cell.Top, cell.Right - cell.Left, cell.Bottom - cell.Top - 1);
    control->SetVisible(true);
    shown.push_back(control);
  }
  // A nudge of the width makes every shown control paint itself again at its new place.
  for (TControl* control : shown) {
    control->Invalidate();
    control->SetWidth(control->Width() + 1);
    control->SetWidth(control->Width() - 1);
  }
}
