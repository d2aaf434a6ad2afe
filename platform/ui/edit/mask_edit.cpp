#include "platform/ui/edit/mask_edit.h"

#include <algorithm>
#include <utility>

#include "platform/gdi/device_contexts/dc.h"
#include "platform/ui/controls/control_messages.h"
#include "platform/ui/edit/edit_publishing.h"
#include "platform/ui/graphics/colors.h"
#include "platform/user/clipboard/clipboard_text.h"
#include "platform/user/input/focus.h"
#include "platform/user/system/message_beep.h"
#include "platform/user/messages/send_message.h"
#include "platform/user/input/virtual_keys.h"
#include "platform/window_classes/edit/edit_window.h"

PR_IMPLEMENT_CLASS(TCustomMaskEdit)

PR_PUBLISH(TMaskEdit) {
  PublishAnchors(p);
  PublishAutoSelect(p);
  PublishAutoSize(p, true);
  PublishBiDiMode(p);
  PublishEditBorderStyle(p);
  PublishCharCase(p);
  PublishColor(p);
  PublishConstraints(p);
  PublishCtl3D(p);
  PublishDragging(p);
  PublishEnabled(p);
  p.Property("EditMask", &TCustomMaskEdit::EditMask, &TCustomMaskEdit::SetEditMask);
  PublishFont(p);
  PublishHideSelection(p);
  PublishEditTailMembers(p);
}

namespace {

constexpr const char* kInvalidInput = "Invalid input value.  Use escape key to abandon changes";

}  // namespace

TCustomMaskEdit::TCustomMaskEdit(TComponent* AOwner) : TCustomEdit(AOwner) {}

// --- mask and text -------------------------------------------------------------------------------

// A new mask keeps the value: the text is read with the old mask and fitted into the new one, or
// held as it is when the new mask cannot hold it whole.
void TCustomMaskEdit::SetEditMask(const std::string& Value) {
  if (Value == editMask_) return;
  const std::string value = Text();
  editMask_ = Value;
  mask_ = edit::ParsedMask(Value);
  SetMaxLength(MaxLength());
  SetText(value);
}

Integer TCustomMaskEdit::WindowMaxLength() { return IsMasked() ? mask_.Width() : MaxLength(); }

std::string TCustomMaskEdit::Text() const {
  return IsMasked() && !outsideMask_ ? mask_.ValueOf(GetText()) : GetText();
}

void TCustomMaskEdit::SetText(const std::string& Value) {
  if (!IsMasked()) {
    outsideMask_ = false;
    return TCustomEdit::SetText(Value);
  }
  if (!mask_.HoldsValue(Value)) return HoldOutsideMask(Value);
  SetEditText(mask_.Fit(Value, mask_.SaveLiterals(), mask_.Blank()));
}

void TCustomMaskEdit::SetEditText(const std::string& Value) {
  if (IsMasked() && !mask_.HoldsMasked(Value)) return HoldOutsideMask(Value);
  outsideMask_ = undoOutsideMask_ = false;   // a text set empties the window's undo
  TCustomEdit::SetText(IsMasked() ? mask_.Fit(Value, true, mask_.Blank()) : Value);
  CheckCursor();
}

void TCustomMaskEdit::HoldOutsideMask(const std::string& Value) {
  outsideMask_ = true;
  undoOutsideMask_ = false;
  TCustomEdit::SetText(Value);
  Invalidate();   // the mark's colour
}

void TCustomMaskEdit::SetHeldText(const THeldText& Held) {
  if (Held.OutsideMask && IsMasked()) return HoldOutsideMask(Held.EditText);
  SetEditText(Held.EditText);
}

// --- validation ----------------------------------------------------------------------------------

// A text outside the mask is the program's, not the person's: it is not judged.
bool TCustomMaskEdit::EditIsValid() {
  return !IsMasked() || outsideMask_ || !Modified() || mask_.FirstInvalid(EditText()) < 0;
}

void TCustomMaskEdit::ValidateEdit() {
  if (EditIsValid()) return;
  const int wrong = mask_.FirstInvalid(EditText());
  if (!ComponentState().Contains(csDesigning)) {
    reEnter_ = GetFocus() != Handle();   // no entry comes to a control that has the focus already
    SetFocus();
  }
  SetCursor(wrong);
  ValidateError();
}

void TCustomMaskEdit::ValidateError() {
  MessageBeep(0);
  throw EDBEditError(kInvalidInput);
}

void TCustomMaskEdit::Reset() {
  if (!Modified()) return;
  SetHeldText(oldValue_);
  SetModified(false);
}

// --- caret ---------------------------------------------------------------------------------------

TCustomMaskEdit::Selection TCustomMaskEdit::GetSelection() {
  DWORD start = 0, end = 0;
  SendMessageA(Handle(), EM_GETSEL, WPARAM(&start), LPARAM(&end));
  return {int(start), int(end)};
}

void TCustomMaskEdit::SetCursor(Integer Pos) {
  if (!HandleAllocated() || !IsMasked() || outsideMask_) return;
  const int pos = std::clamp(Pos, 0, mask_.Width());
  if (pos == mask_.Width()) SendMessageA(Handle(), EM_SETSEL, WPARAM(pos), LPARAM(pos));
  else SendMessageA(Handle(), EM_SETSEL, WPARAM(pos + 1), LPARAM(pos));
  cursor_ = pos;
}

void TCustomMaskEdit::CheckCursor() {
  if (!HandleAllocated() || !IsMasked() || outsideMask_ || GetFocus() != Handle()) return;
  const Selection sel = GetSelection();
  if (sel.start == sel.end) SetCursor(mask_.NextEditable(sel.start));
}

bool TCustomMaskEdit::CanModify() {
  if (!ReadOnly() && EditCanModify()) return true;
  MessageBeep(0);
  return false;
}

// --- editing -------------------------------------------------------------------------------------

std::string TCustomMaskEdit::TextToChange(Selection& Sel) {
  if (!outsideMask_) {
    Sel = GetSelection();
    return EditText();
  }
  const int first = mask_.NextEditable(0);
  Sel = {first, std::min(first + 1, mask_.Width())};
  return mask_.EmptyText(mask_.Blank());
}

// Every change ends a text outside the mask: the mark goes before the window reports the change,
// and comes back with the window's undo of that change (WMUndo).
void TCustomMaskEdit::Apply(const std::string& Masked) {
  const std::string text = EditText();
  const bool wasOutside = std::exchange(outsideMask_, false);
  if (wasOutside) Invalidate();
  std::size_t from = 0;
  while (from < text.size() && from < Masked.size() && text[from] == Masked[from]) ++from;
  if (from == text.size() && from == Masked.size()) return;
  undoOutsideMask_ = wasOutside;   // the text this replacement's undo brings back
  std::size_t tail = 0;
  while (tail < text.size() - from && tail < Masked.size() - from &&
         text[text.size() - 1 - tail] == Masked[Masked.size() - 1 - tail]) {
    ++tail;
  }
  const std::string replacement = Masked.substr(from, Masked.size() - tail - from);
  SendMessageA(Handle(), EM_SETSEL, WPARAM(from), LPARAM(text.size() - tail));
  SendMessageA(Handle(), EM_REPLACESEL, TRUE, LPARAM(replacement.c_str()));
}

void TCustomMaskEdit::BlankSelection() {
  Selection sel{};
  const std::string text = TextToChange(sel);
  Apply(mask_.Blanked(text, sel.start, sel.end));
  SetCursor(mask_.NextEditable(sel.start));
}

void TCustomMaskEdit::DeleteKey(Word Key) {
  if (!CanModify()) return;
  if (outsideMask_) return BlankSelection();   // the person's first change: the empty mask
  const Selection sel = GetSelection();
  if (sel.end - sel.start > 1) return BlankSelection();
  const int pos = Key == VK_BACK ? mask_.PrevEditable(sel.start) : sel.start;
  if (pos < 0 || pos >= mask_.Width()) return;
  Apply(mask_.Blanked(EditText(), pos, pos + 1));
  SetCursor(pos);
}

void TCustomMaskEdit::CharKey(char Key) {
  if (!CanModify()) return;
  Selection sel{};
  std::string text = TextToChange(sel);
  if (sel.end - sel.start > 1) text = mask_.Blanked(text, sel.start, sel.end);
  const int next = mask_.Type(text, sel.start, Key);
  if (next < 0) return void(MessageBeep(0));
  Apply(text);
  SetCursor(mask_.NextEditable(next));
}

// --- keys ----------------------------------------------------------------------------------------

void TCustomMaskEdit::ArrowKey(Word Key, TShiftState Shift) {
  const Selection sel = GetSelection();
  if (Shift.Contains(ssShift)) {
    // The window extends the selection from its caret: the overwrite caret becomes a plain one.
    const bool block = sel.start == cursor_ && sel.end == cursor_ + 1;
    if (block) SendMessageA(Handle(), EM_SETSEL, WPARAM(sel.start), LPARAM(sel.start));
    cursor_ = -1;
    return;
  }
  if (Key == VK_LEFT) {
    if (sel.end - sel.start > 1) return SetCursor(mask_.NextEditable(sel.start));
    const int previous = mask_.PrevEditable(sel.start);
    return SetCursor(previous >= 0 ? previous : sel.start);
  }
  if (sel.end - sel.start > 1) return SetCursor(mask_.NextEditable(sel.end));
  SetCursor(sel.start >= mask_.Width() ? sel.start : mask_.NextEditable(sel.start + 1));
}

void TCustomMaskEdit::HomeEndKey(Word Key, TShiftState Shift) {
  const Selection sel = GetSelection();
  if (Shift.Contains(ssShift)) {
    if (Key == VK_HOME) SendMessageA(Handle(), EM_SETSEL, WPARAM(sel.end), 0);
    else SendMessageA(Handle(), EM_SETSEL, WPARAM(sel.start), LPARAM(mask_.Width()));
    return;
  }
  SetCursor(Key == VK_HOME ? mask_.NextEditable(0) : mask_.Width());
}

void TCustomMaskEdit::KeyDown(Word& Key, TShiftState Shift) {
  inherited::KeyDown(Key, Shift);
  if (!IsMasked() || Key == 0 || Shift.Contains(ssAlt)) return;
  switch (Key) {
    case VK_ESCAPE:
      if (Modified()) {
        Reset();
        Key = 0;
      }
      return;
    case VK_LEFT:
    case VK_RIGHT:
      if (outsideMask_) return;   // a plain caret over a text outside the mask
      ArrowKey(Key, Shift);
      if (!Shift.Contains(ssShift)) Key = 0;
      return;
    case VK_UP:
    case VK_DOWN: Key = 0; return;
    case VK_HOME:
    case VK_END:
      if (outsideMask_) return;
      HomeEndKey(Key, Shift);
      Key = 0;
      return;
    case VK_DELETE:
      if (Shift.Contains(ssShift)) return;   // cut, through WM_CUT
      DeleteKey(Key);
      Key = 0;
      return;
    case VK_BACK:
      DeleteKey(Key);
      Key = 0;
      return;
  }
}

void TCustomMaskEdit::KeyUp(Word& Key, TShiftState Shift) {
  inherited::KeyUp(Key, Shift);
  if (IsMasked() && Key != 0) CheckCursor();
}

// The clipboard and undo characters reach the window, which sends itself the messages handled
// below; every other character is the mask's business (Backspace was taken at its key-down).
void TCustomMaskEdit::KeyPress(char& Key) {
  inherited::KeyPress(Key);
  if (!IsMasked() || Key == 0) return;
  switch (Key) {
    case 0x01:   // Ctrl+A
    case 0x03:   // Ctrl+C
    case 0x16:   // Ctrl+V
    case 0x18:   // Ctrl+X
    case 0x1A:   // Ctrl+Z
      return;
  }
  if (static_cast<unsigned char>(Key) >= 0x20) CharKey(Key);
  Key = 0;
}

// --- messages ------------------------------------------------------------------------------------

void TCustomMaskEdit::Dispatch(TMessage& Message) {
  if (!IsMasked()) return inherited::Dispatch(Message);
  switch (Message.Msg) {
    case CM_ENTER: return CMEnter(Message);
    case CM_EXIT: return CMExit(Message);
    case WM_PASTE: return WMPaste(Message);
    case WM_CUT: return WMCut(Message);
    case WM_CLEAR: return WMClear(Message);
    case WM_LBUTTONDOWN:
      cursor_ = -1;
      return inherited::Dispatch(Message);
    case WM_LBUTTONUP: return WMLButtonUp(Message);
    case WM_UNDO:
    case EM_UNDO: return WMUndo(Message);
    case CN_CTLCOLOREDIT:
    case CN_CTLCOLORSTATIC:
      inherited::Dispatch(Message);
      if (outsideMask_) SetTextColor(reinterpret_cast<HDC>(Message.WParam), ColorToRGB(clRed));
      return;
    default: return inherited::Dispatch(Message);
  }
}

// Coming back after a failed validation keeps the text to go back to and runs no OnEnter.
void TCustomMaskEdit::CMEnter(TMessage& Message) {
  if (!reEnter_) {
    oldValue_ = HeldText();
    inherited::Dispatch(Message);
  }
  reEnter_ = false;
  CheckCursor();
}

void TCustomMaskEdit::CMExit(TMessage& Message) {
  try {
    ValidateEdit();
  } catch (...) {
    SetFocus();
    throw;
  }
  inherited::Dispatch(Message);
}

// Types the clipboard's text, less its closing line end (a line break inside refuses it).
void TCustomMaskEdit::WMPaste(TMessage&) {
  if (!CanModify()) return;
  const std::string clip = ClipboardText(Handle());
  PasteText(WithoutClosingLineEnds(clip));
}

void TCustomMaskEdit::PasteText(std::string_view Text) {
  if (Text.empty()) return;
  Selection sel{};
  std::string text = TextToChange(sel);
  text = mask_.Blanked(text, sel.start, sel.end);
  int pos = sel.start;
  for (const char ch : Text) {
    pos = mask_.Type(text, pos, ch);
    if (pos < 0) return void(MessageBeep(0));
  }
  Apply(text);
  SetCursor(mask_.NextEditable(pos));
}

void TCustomMaskEdit::WMCut(TMessage&) {
  const Selection sel = GetSelection();
  if (sel.start == sel.end) return;
  Perform(WM_COPY, 0, 0);
  if (CanModify()) BlankSelection();
}

void TCustomMaskEdit::WMClear(TMessage&) {
  const Selection sel = GetSelection();
  if (sel.start != sel.end && CanModify()) BlankSelection();
}

// The window swaps its text with the one before its last change; the mark goes with the text, and
// before the window reports the change (a text outside the mask brought back is held whole).
void TCustomMaskEdit::WMUndo(TMessage& Message) {
  std::swap(outsideMask_, undoOutsideMask_);
  inherited::Dispatch(Message);
  if (Message.Result == 0) return std::swap(outsideMask_, undoOutsideMask_);   // nothing to undo
  Invalidate();
}

void TCustomMaskEdit::WMLButtonUp(TMessage& Message) {
  inherited::Dispatch(Message);
  CheckCursor();
}
