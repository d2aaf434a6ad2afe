// The string grid's wide-text combo editor; see grid_uni_combo.h.
#include "grid/string_grid/editing/grid_uni_combo.h"

#include <algorithm>

#include "grid/foundation/text/control_chars.h"
#include "grid/string_grid/editing/grid_combo_editor.h"
#include "grid/string_grid/editing/grid_editor_controls.h"
#include "grid/string_grid/pro_string_grid.h"
#include "platform/classes/type_info/publisher.h"
#include "platform/core/strings/ansi_strings.h"
#include "platform/core/strings/cp874.h"
#include "platform/gdi/text/text_extent.h"
#include "platform/ui/graphics/canvas.h"
#include "platform/ui/controls/control_messages.h"
#include "platform/user/messages/send_message.h"
#include "platform/user/input/virtual_keys.h"
#include "platform/window_classes/standard_controls/combo_box_window.h"

// Runs a wide-text combo box as a cell editor, with completion while typing and grid events for
// selection changes. A key passes through KeyDown, which either leaves through the grid or arms
// the lookup, then KeyPress, which notices a changed selection, then KeyUp, which completes the
// text. Mouse wheel and list selections arrive in WndProc and end in the same FireComboChange.
// DoExit hands the text to the grid's edit session before the control is hidden.
PR_PUBLISH(TGridUniCombo) { p.Property("OnReturnKey", &TGridUniCombo::OnReturnKey); }

namespace {

using namespace grid_chars;
constexpr size_t kMaxUniCompletedLength = 255;

}  // namespace

TGridUniCombo::TGridUniCombo(TComponent* AOwner) : TPSGUniComboBox(AOwner), grid_(EditorGrid(AOwner)) {
  SetButtonWidth(16);
}

void TGridUniCombo::SizeDropDown() {
  Integer width = Width();
  TComboBoxStrings* items = Items();
  // More items than the list shows at once means a scroll bar, which WidenDropDown is told about
  // along with each item's width.
  const bool scrolls = items->Count() > DropDownCount();
  TCanvas* canvas = grid_->Canvas();
  for (Integer i = 0; i < items->Count(); ++i) {
    const WideString item = items->Strings(i);
    TSize size{};
    GetTextExtentPoint32W(canvas->Handle(), item.data(), int(item.size()), &size);
    width = WidenDropDown(width, scrolls, size.cx);
  }
  SendMessageW(Handle(), CB_SETDROPPEDWIDTH, WPARAM(width), 0);
}

void TGridUniCombo::FireComboChange(TObject* Sender) {
  const Integer index = ItemIndex();
  // With no item selected (index -1) the events still fire, with an empty text and a null object.
  const bool item = index >= 0 && index < Items()->Count();
  FireGridComboChange(grid_, Sender, index, item ? Utf16ToCp874(Items()->Strings(index)) : std::string(),
                      item ? Items()->Objects(index) : nullptr);
}

void TGridUniCombo::KeyDown(Word& Key, TShiftState Shift) {
  // Backspace and Delete disarm the lookup; otherwise KeyUp would at once complete again what the
  // user has just deleted.
  lookupArmed_ = Key != VK_BACK && Key != VK_DELETE;
  if (!IsComboGridKey(Key, Style() == csDropDownList || DroppedDown())) {
    inherited::KeyDown(Key, Shift);
    return;
  }
  if (Key == VK_ESCAPE) {
    SetText(grid_->GetWideCells(grid_->RealCol(), grid_->Row()));
    // The item is searched for by the cell's 8-bit text converted to wide. When none matches, the
    // wide text set above stays as it is.
    const Integer index = Items()->IndexOf(Cp874ToUtf16(grid_->GetCurrentCellText()));
    if (index >= 0) SetItemIndex(index);
  }
  grid_->LeaveEditControl(Key, Shift);
  Key = 0;
  inherited::KeyDown(Key, Shift);
}

void TGridUniCombo::KeyPress(char& Key) {
  // Remembered before the key is handled, so that a selection moved by typing can be told from an
  // unchanged one and fires once.
  const Integer index = ItemIndex();
  if (Key == kReturn && OnReturnKey) OnReturnKey(this);
  if (Key == kTab || Key == kReturn) Key = 0;
  if (Key != 0) inherited::KeyPress(Key);
  if (ItemIndex() != index) FireComboChange(this);
}

void TGridUniCombo::KeyUp(Word& Key, TShiftState Shift) {
  if (Key != VK_RETURN) inherited::KeyUp(Key, Shift);
  // Completion waits for the key's release, when the typed character is already in the text and
  // the caret stands behind it.
  if (lookupArmed_ && grid_->Lookup()) Complete();
}

// The text left of the caret completed from the first item that begins with it, both compared in
// their code page 874 form; the completed part is selected.
void TGridUniCombo::Complete() {
  const WideString text = Text();
  const Integer caret = std::min<Integer>(SelStart(), Integer(text.size()));
  // An empty prefix would match the first item, so nothing is completed with the caret at the
  // start.
  if (caret <= 0) return;
  const bool caseSensitive = grid_->LookupCaseSensitive();
  const auto key = [caseSensitive](const WideString& s) {
    const std::string ansi = Utf16ToCp874(s);
    return caseSensitive ? ansi : AnsiUpperCase(ansi);
  };
  const size_t length = size_t(caret);
  const std::string prefix = key(text.substr(0, length));
  for (Integer i = 0; i < Items()->Count(); ++i) {
    const WideString item = Items()->Strings(i);
    if (item.size() < length || key(item.substr(0, length)) != prefix) continue;
    SetItemIndex(i);
    // Set after the item index, since selecting an item puts the item's own text in the edit part.
    // The typed letters keep their case: "ba" with the item "Bangkok" gives "bangkok", with
    // "ngkok" selected.
    SetText((text.substr(0, length) + item.substr(length)).substr(0, kMaxUniCompletedLength));
    // The high word 0xFFFF stands for -1, which extends the selection to the end of the text, so
    // the next typed character replaces the completed part.
    SendMessageW(Handle(), CB_SETEDITSEL, 0, MAKELPARAM(WORD(length), WORD(0xFFFF)));
    return;
  }
}

void TGridUniCombo::DoExit() {
  const WideString text = Text();
  if (grid_->LookupHistory() && !text.empty() && Items()->IndexOf(text) < 0) Items()->Add(text);
  // Text is read and kept before HideCellEdit and before the single space below replaces it.
  grid_->EditSession().SetKeptWideText(text);
  grid_->HideCellEdit();
  if (Style() == csDropDown) SetText(u" ");
  inherited::DoExit();
}

void TGridUniCombo::WndProc(TMessage& Message) {
  // The test for 0 keeps an unset wheel message from matching WM_NULL.
  if (Message.Msg == grid_->WheelMessage() && Message.Msg != 0) {
    // The cast restores the sign of the wheel delta: a high word of 0xFF88 is -120, not 65416.
    const Integer next = WheelComboStep(ItemIndex(), Items()->Count(), static_cast<SmallInt>(HIWORD(Message.WParam)));
    if (next >= 0) {   // the wheel stays among the items; without one nothing fires
      SetItemIndex(next);
      FireComboChange(grid_);
    }
    Message.Result = 1;
    return;
  }
  // Fired before the inherited handling. The list has already changed its selection when it sends
  // CBN_SELCHANGE, so ItemIndex gives the new item.
  if (Message.Msg == CN_COMMAND && HIWORD(Message.WParam) == CBN_SELCHANGE) FireComboChange(grid_);
  inherited::WndProc(Message);
  if (Message.Msg == CM_WANTSPECIALKEY) ClaimEditorKeys(grid_, Message);
}
