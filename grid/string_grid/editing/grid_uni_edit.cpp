// The string grid's wide-text editor controls; see grid_uni_edit.h.
#include "grid/string_grid/editing/grid_uni_edit.h"

#include "grid/string_grid/editing/grid_editor_controls.h"
#include "grid/string_grid/pro_string_grid.h"
#include "grid/string_grid/settings/navigation.h"
#include "platform/classes/type_info/publisher.h"
#include "platform/ui/controls/control_messages.h"
#include "platform/user/input/virtual_keys.h"

// Implements the wide-text cell editors as one template over three base controls, with overrides
// for the memo. KeyDown filters the grid keys, GridKey validates the text where the key asks for
// it, and Leave passes the key to the grid. Loss of focus takes a separate path through DoExit,
// which keeps the text in the edit session and hides the control without calling ValidateText. The
// virtual IsGridKey, GridKey and KeepsEditStarted are the points where the memo differs.
PR_IMPLEMENT_CLASS(TGridUniEdit)
PR_IMPLEMENT_CLASS(TGridUniEditBtn)
PR_IMPLEMENT_CLASS(TGridUniMemo)

// ---- TGridWideEditor ----

template <class Control>
TGridWideEditor<Control>::TGridWideEditor(TComponent* AOwner, bool StoreFirst)
    : Control(AOwner), grid_(EditorGrid(AOwner)), storeFirst_(StoreFirst) {}

template <class Control>
std::u16string TGridWideEditor<Control>::CellText() const {
  return grid_->GetWideCells(grid_->RealCol(), grid_->Row());
}

template <class Control>
void TGridWideEditor<Control>::KeyDown(Word& Key, TShiftState Shift) {
  // With Ctrl down even a grid key belongs to the control, and OnKeyDown is not fired from here.
  if (!IsGridKey(Key) || Shift.Contains(ssCtrl)) {
    Control::KeyDown(Key, Shift);
    return;
  }
  if (this->OnKeyDown) this->OnKeyDown(this, Key, Shift);
  // A handler that sets Key to 0 has consumed the key: nothing is validated and the editor stays.
  if (Key != 0) GridKey(Key, Shift);
}

template <class Control>
bool TGridWideEditor<Control>::IsGridKey(Word Key) const {
  return Key == VK_RETURN || Key == VK_ESCAPE || Key == VK_UP || Key == VK_DOWN ||
         (Key == VK_TAB && grid_->Options().Contains(goTabs));
}

template <class Control>
void TGridWideEditor<Control>::GridKey(Word& Key, TShiftState Shift) {
  // One flag serves both arguments: an editor that stores first also reloads, because the cell may
  // then hold a different text from the one typed.
  if (IsValidatedKey(Key) && !ValidateText(storeFirst_, storeFirst_)) {
    Key = 0;
    return;
  }
  Leave(Key, Shift);
}

template <class Control>
bool TGridWideEditor<Control>::ValidateText(bool StoreFirst, bool Reload) {
  if (grid_->ValidateEditorWideText(this->Text(), StoreFirst)) {
    if (Reload) this->SetText(CellText());
    return true;
  }
  this->SetText(CellText());
  // The caret position comes from the restored text, so it must follow SetText; the refused text
  // may have had another length.
  this->SetSelStart(Integer(this->Text().size()));
  this->Invalidate();
  return false;
}

template <class Control>
void TGridWideEditor<Control>::Leave(Word& Key, TShiftState Shift) {
  // Restored before leaving, so that an exit which keeps Text() keeps the cell's text and not the
  // abandoned one.
  if (Key == VK_ESCAPE) this->SetText(CellText());
  LeaveWithKey(grid_, Key, Shift);
  Key = 0;
}

// Return, and Tab after a grid key, never reach the text.
template <class Control>
void TGridWideEditor<Control>::KeyPress(char& Key) {
  if (Key == '\r' || Key == '\t') {
    Key = 0;
    return;
  }
  Control::KeyPress(Key);
}

template <class Control>
void TGridWideEditor<Control>::DoEnter() {
  Control::DoEnter();
  if (!grid_->Navigation()->EditSelectAll()) this->SetSelStart(Integer(this->Text().size()));
}

template <class Control>
void TGridWideEditor<Control>::DoExit() {
  // The text must be kept first, as the single space set below would otherwise be what the session
  // receives.
  grid_->EditSession().SetKeptWideText(this->Text());
  grid_->HideCellEdit();
  // Set after HideCellEdit, so the started state holds whatever hiding did to it.
  if (KeepsEditStarted()) grid_->EditSession().SetStarted(true);
  this->SetText(u" ");
  Control::DoExit();
}

template <class Control>
void TGridWideEditor<Control>::WndProc(TMessage& Message) {
  Control::WndProc(Message);
  // Claimed after the inherited handling, which therefore cannot overwrite the claim.
  if (Message.Msg == CM_WANTSPECIALKEY) ClaimEditorKeys(grid_, Message);
}

// The member definitions are visible only in this source file, so each base control needs its
// explicit instantiation here to link elsewhere.
template class TGridWideEditor<TZavUniEdit>;
template class TGridWideEditor<TZavUniEditBtn>;
template class TGridWideEditor<TZavUniMemo>;

// ---- TGridUniMemo ----

bool TGridUniMemo::IsGridKey(Word Key) const { return Key == VK_TAB || Key == VK_ESCAPE; }

void TGridUniMemo::GridKey(Word& Key, TShiftState Shift) {
  if (Key == VK_TAB) {
    // Stored first but not reloaded: an accepted text stays in the memo as typed. Escape skips
    // this block and goes straight to Leave.
    if (!ValidateText(true, false)) {
      Key = 0;
      return;
    }
    // Moving to the next tab stop hides the memo into the cell.
    if (Grid()->Options().Contains(goTabs)) Grid()->EditSession().Begin();
  }
  Leave(Key, Shift);
}

// Only Tab is kept from the text: Return types a line break.
void TGridUniMemo::KeyPress(char& Key) {
  if (Key == '\t') {
    Key = 0;
    return;
  }
  // Calls the base control directly, because TGridWideEditor::KeyPress would drop the Return
  // character that types a line break.
  TZavUniMemo::KeyPress(Key);
}

void TGridUniMemo::WndProc(TMessage& Message) {
  TGridWideEditor::WndProc(Message);
  // Runs last, so Tab is claimed even when the shared handling left it to the form.
  if (Message.Msg == CM_WANTSPECIALKEY && Word(Message.WParam) == VK_TAB) Message.Result = 1;
}
