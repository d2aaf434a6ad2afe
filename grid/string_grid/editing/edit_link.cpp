// The custom editor link; see edit_link.h.
#include "grid/string_grid/editing/edit_link.h"

#include "grid/string_grid/editing/pro_inplace_edit.h"
#include "grid/string_grid/pro_string_grid.h"
#include "platform/classes/type_info/publisher.h"
#include "platform/ui/forms/form.h"
#include "platform/user/messages/message_ids.h"
#include "platform/user/input/virtual_keys.h"

// Runs a cell edit in a control that a descendant supplies, from focusing it to storing its value
// and giving the focus back to the grid. FocusEditor hooks the control's window procedure and
// ReleaseEditControl unhooks it; a grid key, FinishEdit or the popup's deactivation ends the edit.
// While forcedExit_ is set, PopupDeactivate knows that the link itself moved the focus or hid the
// form. Free notifications clear the pointers to the grid, the popup form and the hooked control
// when one of those goes first.
PR_PUBLISH(TEditLink) {
  p.Property("WantKeyLeftRight", &TEditLink::WantKeyLeftRight, &TEditLink::SetWantKeyLeftRight);
  p.Property("WantKeyUpDown", &TEditLink::WantKeyUpDown, &TEditLink::SetWantKeyUpDown);
  p.Property("WantKeyHomeEnd", &TEditLink::WantKeyHomeEnd, &TEditLink::SetWantKeyHomeEnd);
  p.Property("WantKeyPriorNext", &TEditLink::WantKeyPriorNext, &TEditLink::SetWantKeyPriorNext);
  p.Property("WantKeyReturn", &TEditLink::WantKeyReturn, &TEditLink::SetWantKeyReturn);
  p.Property("WantKeyEscape", &TEditLink::WantKeyEscape, &TEditLink::SetWantKeyEscape);
  p.Property("EditStyle", &TEditLink::EditStyle, &TEditLink::SetEditStyle);
  p.Property("PopupWidth", &TEditLink::PopupWidth, &TEditLink::SetPopupWidth);
  p.Property("PopupHeight", &TEditLink::PopupHeight, &TEditLink::SetPopupHeight);
  p.Property("AutoPopupWidth", &TEditLink::AutoPopupWidth, &TEditLink::SetAutoPopupWidth);
  p.Property("PopupLeft", &TEditLink::PopupLeft, &TEditLink::SetPopupLeft).Default(-1);
  p.Property("PopupTop", &TEditLink::PopupTop, &TEditLink::SetPopupTop).Default(-1);
}

namespace {

constexpr LRESULT kWantArrowsAndTab = DLGC_WANTARROWS | DLGC_WANTTAB;

}  // namespace

TEditLink::TEditLink(TComponent* AOwner) : TComponent(AOwner) {}

TEditLink::~TEditLink() {
  // The hook captures this, so a control that outlives the link would otherwise call into a
  // destroyed object.
  if (hookedControl_ != nullptr) {
    hookedControl_->WindowProc = keptWndProc_;
    hookedControl_->RemoveFreeNotification(this);
  }
  if (popupForm_ != nullptr) {
    // Detached first, so that freeing the form cannot call back into a link that is being
    // destroyed.
    popupForm_->OnDeactivate = {};
    // A component of the application: its free notification clears the field.
    FreeObject(popupForm_);
  }
}

void TEditLink::SetGrid(TProStringGrid* Value) {
  if (Value == grid_) return;
  if (grid_ != nullptr) grid_->RemoveFreeNotification(this);
  grid_ = Value;
  if (Value != nullptr) Value->FreeNotification(this);
}

void TEditLink::SetPopupForm(TForm* Value) {
  // The previous form is only forgotten here, not freed.
  if (popupForm_ != nullptr) popupForm_->RemoveFreeNotification(this);
  popupForm_ = Value;
  if (Value != nullptr) Value->FreeNotification(this);
}

void TEditLink::Notification(TComponent* AComponent, TOperation Operation) {
  inherited::Notification(AComponent, Operation);
  if (Operation != opRemove) return;
  if (AComponent == popupForm_) popupForm_ = nullptr;
  if (AComponent == grid_) grid_ = nullptr;
  // The control is going away, so its procedure is not put back; dropping the pointer keeps the
  // destructor from touching it.
  if (AComponent == hookedControl_) {
    hookedControl_ = nullptr;
    keptWndProc_ = {};
  }
}

bool TEditLink::IsGridKey(Word Key) const {
  switch (Key) {
    case VK_TAB: return true;
    case VK_RETURN: return !wantKeyReturn_;
    case VK_ESCAPE: return !wantKeyEscape_;
    case VK_PRIOR: case VK_NEXT: return !wantKeyPriorNext_;
    case VK_END: return !wantKeyHomeEnd_;
    case VK_LEFT: case VK_RIGHT: return !wantKeyLeftRight_;
    case VK_UP: case VK_DOWN: return !wantKeyUpDown_;
    default: return false;
  }
}

// Moving the focus can deactivate the popup form inside SetFocus. The flag then stops
// PopupDeactivate from finishing the edit a second time, and it is cleared at once so that a later
// click elsewhere still ends an edit normally. The caller must have checked grid_.
void TEditLink::FocusGridForced() {
  forcedExit_ = true;
  grid_->SetFocus();
  forcedExit_ = false;
}

void TEditLink::HandleEditorKey(TObject*, Word& Key, TShiftState Shift) {
  TProStringGrid* grid = grid_;
  if (grid == nullptr || !IsGridKey(Key)) return;
  // Escape puts the kept text back before the focus moves, so whatever reads the control during
  // the closing below gets that text and not the typed one.
  if (Key == VK_ESCAPE) WriteEditorValue(grid->KeptCellText());
  FocusGridForced();
  grid->CloseEditControl(grid->Col(), grid->Row());
  grid->EditSession().End();
  grid->SelectCell(grid->Col(), grid->Row());
  if (Key == VK_RETURN && grid->LastEditValid()) {
    grid->AdvanceToNextCell(grid->Col(), grid->Row(), true, false, !Shift.Contains(ssShift), true, false);
    Key = 0;
    return;
  }
  // A refused Return lands here too, since the branch above needs a valid edit. The mark is reset
  // so that the reopened edit is judged afresh, and the return keeps the key from moving the grid
  // off the cell.
  if (!grid->LastEditValid()) {
    grid->SetLastEditValid(true);
    grid->OpenEditControl(grid->Col(), grid->Row());
    return;
  }
  if (Key == VK_ESCAPE) {
    Key = 0;
    return;
  }
  if (Key == VK_TAB || Key == VK_LEFT || Key == VK_RIGHT || Key == VK_UP || Key == VK_DOWN) {
    // KeyDown gets a copy, so whatever it does to the key leaves the caller's Key alone. PageUp,
    // PageDown and End are not passed on.
    Word gridKey = Key;
    grid->KeyDown(gridKey, Shift);
  }
  // Disabled, the control cannot take the focus back; FocusEditor enables it again for the next
  // edit.
  if (TWinControl* control = EditorControl()) control->SetEnabled(false);
  FocusGridForced();
}

void TEditLink::FocusEditor(bool On) {
  TWinControl* control = EditorControl();
  if (control == nullptr) return;
  if (On) {
    // A hidden or disabled control cannot take the focus, and an earlier edit may have left this
    // one in either state.
    if (!control->Visible()) control->SetVisible(true);
    if (!control->Enabled()) control->SetEnabled(true);
  }
  // Hooking the same control twice would make keptWndProc_ the link's own hook, and
  // EditControlWndProc would then call itself without end.
  if (hookedControl_ != control) {
    if (hookedControl_ != nullptr) ReleaseEditControl();
    hookedControl_ = control;
    keptWndProc_ = control->WindowProc;
    control->FreeNotification(this);
    control->WindowProc = [this](TMessage& Message) { EditControlWndProc(Message); };
  }
  if (On)
    control->SetFocus();
  else if (grid_ != nullptr)
    grid_->SetFocus();
}

void TEditLink::EditControlWndProc(TMessage& Message) {
  if (Message.Msg == WM_GETDLGCODE && grid_ != nullptr && grid_->Options().Contains(goTabs)) {
    // Claims Tab and the arrows for the control, so that they reach it as key-downs instead of
    // being used up for dialog navigation. This answer replaces the control's own.
    Message.Result = kWantArrowsAndTab;
    return;
  }
  keptWndProc_(Message);
}

void TEditLink::PlaceEditor(const TRect& R) {
  TWinControl* control = EditorControl();
  if (control == nullptr) return;
  const Integer line = grid_ != nullptr ? grid_->GridLineWidth() : 0;
  // Leaves the grid lines at the right and bottom uncovered: a cell from 10, 20 to 110, 40 with
  // 1-pixel lines gives a control 99 wide and 19 high.
  control->SetBounds(R.Left, R.Top, R.Right - R.Left - line, R.Bottom - R.Top - line);
}

void TEditLink::SetEditorVisible(bool Visible) {
  if (TWinControl* control = EditorControl()) control->SetVisible(Visible);
}

void TEditLink::StoreValue(const std::string& Value) {
  grid_->StoreEditValue(grid_->RealColIndex(grid_->Col()), grid_->Row(), Value);
}

void TEditLink::FinishEdit() {
  // The value is read and stored while the control is still shown and hooked; hiding and releasing
  // come after.
  StoreValue(ReadEditorValue());
  grid_->HideCellEdit();
  ReleaseEditControl();
}

void TEditLink::FinishPopupEdit() {
  FinishEdit();
  if (editStyle_ != esPopup || popupForm_ == nullptr) return;
  PopupEditEnded();
  popupForm_->Hide();
}

void TEditLink::ReleaseEditControl() {
  TWinControl* control = EditorControl();
  if (control == nullptr) return;
  if (hookedControl_ == control) {
    control->WindowProc = keptWndProc_;
    control->RemoveFreeNotification(this);
    // Cleared together with the kept procedure, so a null hookedControl_ means that there is
    // nothing to restore.
    hookedControl_ = nullptr;
    keptWndProc_ = {};
  }
  if (control->HandleAllocated()) control->SetVisible(false);
}

void TEditLink::HidePopup() {
  // A popup that is already hidden stops here, so PopupEditEnded does not run again for an edit
  // that FinishPopupEdit has ended.
  if (popupForm_ == nullptr || !popupForm_->Visible()) return;
  PopupEditEnded();
  forcedExit_ = true;
  popupForm_->Hide();
  forcedExit_ = false;
}

void TEditLink::PopupDeactivate(TObject*) {
  TProStringGrid* grid = grid_;
  if (grid == nullptr) return;
  if (TProInplaceEdit* editor = grid->GetInplaceEditor()) editor->SetText(ReadEditorValue());
  if (forcedExit_) {
    // On a forced exit the value is stored only while the grid still has an active editor, and the
    // rest of the closing is left to the code that set the flag.
    if (grid->EditorActive()) StoreValue(ReadEditorValue());
    return;
  }
  FinishPopupEdit();
  grid->SetPopupClosed(true);
}
