/*
 * Routes the keys and focus changes of a wide-text cell editor to its grid. KeyDown passes on the
 * keys that leave the cell, while KeyPress drops the characters of Return and Tab. DoExit hands
 * the text over through KeptWideText, which Escape reads back.
 */
#include "grid/grid_uni_edit.h"

#include "grid/grid_editor_controls.h"
#include "grid/navigation.h"
#include "grid/pro_string_grid.h"
#include "platform/classes/publisher.h"
#include "platform/ui/control_messages.h"
#include "platform/user/virtual_keys.h"

PR_IMPLEMENT_CLASS(TGridUniEdit)

TGridUniEdit::TGridUniEdit(TComponent* AOwner) : TZavUniEdit(AOwner), grid_(EditorGrid(AOwner)) {}

void TGridUniEdit::KeyDown(Word& Key, TShiftState Shift) {
  const bool gridKey = Key == VK_RETURN || Key == VK_ESCAPE || Key == VK_UP || Key == VK_DOWN ||
                       (Key == VK_TAB && grid_->Options().Contains(goTabs));
  if (!gridKey || Shift.Contains(ssCtrl)) {
    inherited::KeyDown(Key, Shift);
    return;
  }
  // The handler sees the key before the grid does and can cancel the leaving by setting Key to 0.
  if (OnKeyDown) OnKeyDown(this, Key, Shift);
  if (Key == 0) return;
  if (Key == VK_ESCAPE) SetText(grid_->KeptWideText());
  LeaveWithKey(grid_, Key, Shift);
  Key = 0;
}

void TGridUniEdit::KeyPress(char& Key) {
  if (Key == '\r' || Key == '\t') {
    Key = 0;
    return;
  }
  inherited::KeyPress(Key);
}

void TGridUniEdit::DoEnter() {
  inherited::DoEnter();
  if (!grid_->Navigation()->EditSelectAll()) SetSelStart(Integer(Text().size()));
}

void TGridUniEdit::DoExit() {
  // Must be stored before the text is replaced by a space below.
  grid_->SetKeptWideText(Text());
  grid_->HideCellEdit();
  SetText(u" ");
  inherited::DoExit();
}

void TGridUniEdit::WndProc(TMessage& Message) {
  inherited::WndProc(Message);
  if (Message.Msg == CM_WANTSPECIALKEY) ClaimEditorKeys(grid_, Message);
}
