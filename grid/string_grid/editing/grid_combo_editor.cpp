// The string grid's combo editor; see grid_combo_editor.h.
#include "grid/string_grid/editing/grid_combo_editor.h"

#include <algorithm>

#include "grid/foundation/text/control_chars.h"
#include "grid/string_grid/editing/grid_editor_controls.h"
#include "grid/string_grid/pro_string_grid.h"
#include "platform/classes/type_info/publisher.h"
#include "platform/core/strings/ansi_strings.h"
#include "platform/ui/graphics/canvas.h"
#include "platform/ui/controls/control_messages.h"
#include "platform/user/messages/send_message.h"
#include "platform/user/input/virtual_keys.h"
#include "platform/window_classes/standard_controls/combo_box_window.h"

// Runs the combo box that edits a cell in place. KeyDown sorts the keys: grid keys go to GridKey,
// which stores or restores the text and leaves the cell, while the rest stay with the combo box.
// KeyUp then completes the typed text if the KeyDown before it left lookupArmed_ set. Item changes
// by key press or wheel meet in FireComboChange, which reports them through the grid. These paths
// use grid_, taken from the owner at construction, so the grid must stay alive while the combo is
// in use.
PR_PUBLISH(TGridCombo) { p.Property("OnReturnKey", &TGridCombo::OnReturnKey); }

namespace {

using namespace grid_chars;
constexpr size_t kMaxCompletedLength = 255;

}   // namespace

// ---- TGridCombo ----

TGridCombo::TGridCombo(TComponent* AOwner) : TPSGComboBox(AOwner), grid_(EditorGrid(AOwner)) { SetButtonWidth(16); }

bool IsComboGridKey(Word Key, bool ListMode) {
  // Up, Down, PageUp, PageDown and End are missing here, so they stay with the open list; the
  // editable case below omits Left and Right, which keep moving the caret.
  if (ListMode) return Key == VK_TAB || Key == VK_RETURN || Key == VK_ESCAPE || Key == VK_LEFT || Key == VK_RIGHT;
  switch (Key) {
    case VK_TAB: case VK_RETURN: case VK_ESCAPE: case VK_PRIOR: case VK_NEXT: case VK_END: case VK_UP: case VK_DOWN:
      return true;
    default: return false;
  }
}

Integer WheelComboStep(Integer Index, Integer Count, SmallInt Delta) {
  // With 3 items and Delta -120, index -1 goes to 0 and index 2 stays at 2.
  if (Delta < 0 && Index + 1 < Count) return Index + 1;
  if (Delta >= 0 && Index > 0) return Index - 1;
  return Index;
}

Integer WidenDropDown(Integer Width, bool Scrolls, Integer ItemWidth) {
  // The result never falls below Width, so a loop over the items keeps the widest. From Width 100,
  // an 80 pixel item gives 105 in a scrolling list but leaves 100 in one that does not scroll.
  if (Scrolls && ItemWidth > Width - 25) return ItemWidth + 25;
  if (!Scrolls && ItemWidth > Width - 5) return ItemWidth + 8;
  return Width;
}

void FireGridComboChange(TProStringGrid* Grid, TObject* Sender, Integer Index, const std::string& Selection,
                         TObject* Object) {
  const Integer col = Grid->RealColIndex(Grid->Col());
  Grid->OnComboChange(Sender, col, Grid->Row(), Index, Selection);
  Grid->OnComboObjectChange(Sender, col, Grid->Row(), Index, Selection, Object);
}

void TGridCombo::SizeDropDown() {
  Integer width = Width();
  const bool scrolls = Items()->Count() > DropDownCount();
  TCanvas* canvas = grid_->Canvas();
  for (Integer i = 0; i < Items()->Count(); ++i) width = WidenDropDown(width, scrolls, canvas->TextWidth(Items()->Strings(i)));
  SendMessageA(Handle(), CB_SETDROPPEDWIDTH, WPARAM(width), 0);
}

void TGridCombo::FireComboChange(TObject* Sender, const std::string& Selection) {
  const Integer index = ItemIndex();
  FireGridComboChange(grid_, Sender, index, Selection,
                      index >= 0 && index < Items()->Count() ? Items()->Objects(index) : nullptr);
}

bool TGridCombo::IsGridKey(Word Key, TShiftState Shift) {
  // Alt+Down must reach the combo box, which drops its list on it.
  if (Key == VK_DOWN && Shift.Contains(ssAlt)) return false;
  return IsComboGridKey(Key, Style() == csDropDownList || DroppedDown());
}

void TGridCombo::KeyDown(Word& Key, TShiftState Shift) {
  // After Backspace or Delete the following KeyUp must not complete, or the text just removed
  // would come back.
  lookupArmed_ = Key != VK_BACK && Key != VK_DELETE;
  if (!IsGridKey(Key, Shift)) {
    inherited::KeyDown(Key, Shift);
    return;
  }
  GridKey(Key, Shift);
}

void TGridCombo::GridKey(Word& Key, TShiftState Shift) {
  TProStringGrid* grid = grid_;
  if (Key == VK_ESCAPE) {
    // The cell's text is put back before the leave below, so the combo no longer holds the
    // abandoned input when it closes.
    const std::string text = grid->GetCurrentCellText();
    SetText(text);
    const Integer index = Items()->IndexOf(text);
    if (index >= 0) SetItemIndex(index);
  }
  // A refused text ends the key here: the caret goes to the end, Key becomes 0 and the cell is not
  // left.
  if (IsValidatedKey(Key) && !StoreControlText(grid, *this)) {
    SetSelStart(Integer(Text().size()));
    Key = 0;
    return;
  }
  if (Key == VK_TAB && grid->Options().Contains(goTabs)) {
    TabToNextStop(grid, Shift);
    Key = 0;
    return;
  }
  const bool listMode = Style() == csDropDownList || DroppedDown();
  if (listMode) {
    grid->HideCellEdit();
    // The grid itself handles Left and Right once the edit is hidden; LeaveEditControl then
    // receives Key 0.
    if (Key == VK_LEFT || Key == VK_RIGHT) {
      grid->KeyDown(Key, Shift);
      Key = 0;
    }
  }
  grid->LeaveEditControl(Key, Shift);
  Key = 0;
  inherited::KeyDown(Key, Shift);
}

void TGridCombo::KeyPress(char& Key) {
  // Remembered before any handler runs, so a change of item by OnReturnKey or by the base class is
  // reported below.
  const Integer index = ItemIndex();
  if (Key == kReturn && OnReturnKey) OnReturnKey(this);
  if (Key == kTab || Key == kReturn) Key = 0;
  if (Key != 0) inherited::KeyPress(Key);
  if (ItemIndex() != index) FireComboChange(this, Text());
}

void TGridCombo::KeyUp(Word& Key, TShiftState Shift) {
  if (Key != VK_RETURN) inherited::KeyUp(Key, Shift);
  if (lookupArmed_ && grid_->Lookup()) Complete();
}

// The text left of the caret completed from the first item (then the grid's LookupItems) that
// begins with it; the completed part is selected.
void TGridCombo::Complete() {
  const std::string text = Text();
  const Integer caret = std::min<Integer>(SelStart(), Integer(text.size()));
  // An empty prefix would match the very first item.
  if (caret <= 0) return;
  const bool caseSensitive = grid_->LookupCaseSensitive();
  const auto key = [caseSensitive](const std::string& s) { return caseSensitive ? s : AnsiUpperCase(s); };
  const std::string prefix = key(text.substr(0, size_t(caret)));
  const auto completeFrom = [&](TStrings* Items, bool SelectItem) {
    for (Integer i = 0; i < Items->Count(); ++i) {
      const std::string item = Items->Strings(i);
      if (key(item).compare(0, prefix.size(), prefix) != 0) continue;
      // The typed letters keep their case and text right of the caret is dropped: "ab" with the
      // item "Abcd" becomes "abcd", with "cd" selected so that further typing replaces it.
      const std::string completed = (text.substr(0, prefix.size()) + item.substr(prefix.size())).substr(0, kMaxCompletedLength);
      if (SelectItem) SetItemIndex(i);
      // Set after the item index, since selecting an item puts the item's own spelling into the
      // edit field.
      SetText(completed);
      SendMessageA(Handle(), CB_SETEDITSEL, 0, MAKELPARAM(WORD(prefix.size()), WORD(0xFFFF)));
      return true;
    }
    return false;
  };
  if (!completeFrom(Items(), true)) completeFrom(grid_->LookupItems(), false);
}

void TGridCombo::Change() {
  inherited::Change();
  grid_->EditTextChanged(Text());
}

void TGridCombo::DoExit() {
  const std::string text = Text();
  if (grid_->LookupHistory() && !text.empty() && Items()->IndexOf(text) < 0) Items()->Add(text);
  grid_->HideCellEdit();
  inherited::DoExit();
}

void TGridCombo::WndProc(TMessage& Message) {
  // A wheel message number of 0 counts as none. The high word must be read as signed, otherwise a
  // turn of -120 would look like 65416 and step the wrong way.
  if (Message.Msg == grid_->WheelMessage() && Message.Msg != 0) {
    const Integer next = WheelComboStep(ItemIndex(), Items()->Count(), static_cast<SmallInt>(HIWORD(Message.WParam)));
    if (next >= 0) {   // the wheel stays among the items; without one nothing fires
      SetItemIndex(next);
      FireComboChange(grid_, Items()->Strings(next));
    }
    Message.Result = 1;
    return;
  }
  inherited::WndProc(Message);
  if (Message.Msg == CM_WANTSPECIALKEY) ClaimEditorKeys(grid_, Message);
}
