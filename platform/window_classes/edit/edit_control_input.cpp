// EditControl: keyboard, mouse and clipboard.
#include <algorithm>

#include "platform/core/strings/cp874.h"
#include "platform/user/input/capture.h"
#include "platform/user/clipboard/clipboard_text.h"
#include "platform/user/input/focus.h"
#include "platform/user/input/key_state.h"
#include "platform/user/system/message_beep.h"
#include "platform/user/input/virtual_keys.h"
#include "platform/window_classes/edit/edit_control.h"
#include "platform/window_classes/edit/edit_units.h"
#include "platform/window_classes/edit/edit_window.h"

namespace edit {

namespace {

// GetKeyState returns a signed SHORT whose top bit means held, so a held key reads as negative
// whatever its toggle bit says.
bool Down(int key) { return GetKeyState(key) < 0; }

}  // namespace

// --- Keyboard ----------------------------------------------------------------------------------

void EditControl::KeyMoveVertical(int Lines, bool Extend) {
  // Moves the caret by whole lines while aiming at one x, so passing through a short line does not
  // lose the column.
  const int caret = buffer_.Caret();
  const int line = layout_.LineFromChar(caret);
  // Taken from the caret on the first vertical move of a run and then reused. It includes the
  // alignment offset, which makes it comparable between centred or right-aligned lines: a goal of
  // 40 on a line offset by 10 is looked up there as 30.
  if (goalX_ < 0) goalX_ = AlignOffset(line) + layout_.XOfChar(line, caret);
  // A page move beyond either end lands on the first or last line; if the caret is already there,
  // nothing moves and the selection stays.
  const int target = std::clamp(line + Lines, 0, LineCount() - 1);
  if (target == line) return;
  // The goal is kept in a local and written back after MoveCaret, so the column survives whatever
  // that call does to goalX_.
  const int goal = goalX_;
  MoveCaret(layout_.CharFromX(target, goal - AlignOffset(target)), Extend);
  goalX_ = goal;
}

void EditControl::KeyDown(WPARAM Key) {
  const bool shift = Down(VK_SHIFT), ctrl = Down(VK_CONTROL);
  const std::u16string_view text = buffer_.Text();
  const int caret = buffer_.Caret();
  const EditLine& line = layout_.Line(layout_.LineFromChar(caret));
  const bool vertical = IsMultiLine() && (Key == VK_UP || Key == VK_DOWN || Key == VK_PRIOR || Key == VK_NEXT);
  // A key that is not a vertical move ends the run, so the next Up or Down takes a new goal from
  // the caret.
  if (!vertical) goalX_ = -1;
  switch (Key) {
    case VK_LEFT:
    case VK_UP:
      if (Key == VK_UP && IsMultiLine()) return KeyMoveVertical(-1, shift);
      // Without Shift a selection collapses to its edge instead of stepping from the caret: with 3
      // to 7 selected, Left goes to 3 and Right to 7, with or without Ctrl.
      if (buffer_.HasSelection() && !shift) return MoveCaret(buffer_.SelStart(), false);
      return MoveCaret(ctrl ? PrevWordStart(text, caret) : PrevCluster(text, caret), shift);
    case VK_RIGHT:
    case VK_DOWN:
      if (Key == VK_DOWN && IsMultiLine()) return KeyMoveVertical(1, shift);
      if (buffer_.HasSelection() && !shift) return MoveCaret(buffer_.SelEnd(), false);
      return MoveCaret(ctrl ? NextWordStart(text, caret) : NextCluster(text, caret), shift);
    case VK_PRIOR: if (IsMultiLine()) KeyMoveVertical(-VisibleLines(), shift); return;
    case VK_NEXT: if (IsMultiLine()) KeyMoveVertical(VisibleLines(), shift); return;
    case VK_HOME: return MoveCaret(ctrl ? 0 : line.start, shift);
    case VK_END: return MoveCaret(ctrl ? buffer_.Size() : line.end, shift);
    case VK_DELETE:
      // Tested before the read-only check, because Shift+Delete is a cut and the WM_CUT handling
      // decides about refusal.
      if (shift) return SendToSelf(WM_CUT);
      if (IsReadOnly()) return void(Refuse());
      if (buffer_.HasSelection()) return Clear();
      // At the end of the text NextCluster returns the caret itself, so the range to erase is
      // empty. TextChanged runs only when Erase reports a change.
      if (buffer_.Erase(caret, NextCluster(text, caret), EditKind::Delete)) TextChanged();
      return;
    case VK_INSERT:
      if (ctrl) return SendToSelf(WM_COPY);
      if (shift) return SendToSelf(WM_PASTE);
      return;
  }
}

void EditControl::Char(char16_t Ch) {
  switch (Ch) {
    case 0x01: return SetSel(0, -1);   // Ctrl+A
    case 0x03: return SendToSelf(WM_COPY);    // Ctrl+C
    case 0x16: return SendToSelf(WM_PASTE);   // Ctrl+V
    case 0x18: return SendToSelf(WM_CUT);     // Ctrl+X
    case 0x1A: return SendToSelf(WM_UNDO);    // Ctrl+Z
    case 0x08:
    case 0x7F: {                       // Backspace, Ctrl+Backspace
      if (IsReadOnly()) return void(Refuse());
      // Inserting nothing over the selection deletes it; the Backspace kind is passed on for the
      // undo record.
      if (buffer_.HasSelection()) return EditAtCaret(u"", EditKind::Backspace);
      const int caret = buffer_.Caret();
      if (caret == 0) return;
      const int from = Ch == 0x7F ? PrevWordStart(buffer_.Text(), caret) : BackspaceStart(buffer_.Text(), caret);
      if (buffer_.Erase(from, caret, EditKind::Backspace)) TextChanged();
      return;
    }
    case '\n':   // Ctrl+Enter: a line break in a multi-line edit, nothing in a single-line one
      if (!IsMultiLine()) return;
      // The pair is inserted, not a lone newline, because EditLayout::Build ends a hard line only
      // at "\r\n".
      return EditAtCaret(u"\r\n", EditKind::Typing);
    case '\r':
      if (!IsMultiLine()) return void(Refuse());
      return EditAtCaret(u"\r\n", EditKind::Typing);
    case '\t':
      if (!IsMultiLine()) return void(Refuse());
      return EditAtCaret(u"\t", EditKind::Typing);
    case 0x1B:
      if (!IsMultiLine()) Refuse();
      return;
  }
  if (Ch < 0x20) return;
  // Comes after the switch, so Backspace and the clipboard keys still work in a numeric control.
  // The range covers ASCII digits only; Thai digits are refused too.
  if ((Style() & ES_NUMBER) != 0 && (Ch < u'0' || Ch > u'9')) return void(Refuse());
  EditAtCaret(std::u16string_view(&Ch, 1), EditKind::Typing);
}

// --- Mouse -------------------------------------------------------------------------------------

void EditControl::MouseDown(TPoint Point, bool Extend, bool DoubleClick) {
  if (GetFocus() != window_) SetFocus(window_);
  // With the capture held, moves and the button release keep arriving when the pointer leaves the
  // window during a drag.
  SetCapture(window_);
  tracking_ = true;
  goalX_ = -1;
  const int pos = CharFromPos(Point).first;
  if (DoubleClick) {
    // The word is remembered as the fixed part of the drag; MouseMove extends from it by whole
    // words while the button stays down.
    trackWord_ = WordAt(buffer_.Text(), pos);
    buffer_.Select(trackWord_.first, trackWord_.second);
    return SelectionChanged();
  }
  // A negative first value marks a drag by characters, so a word left from an earlier double click
  // must be cleared here.
  trackWord_ = {-1, -1};
  MoveCaret(pos, Extend);
}

void EditControl::MouseMove(TPoint Point) {
  if (!tracking_) return;
  const int pos = CharFromPos(Point).first;
  if (trackWord_.first < 0) return MoveCaret(pos, true);
  // Selecting by words: the double-clicked word stays selected, the other end snaps to words.
  const std::pair<int, int> word = WordAt(buffer_.Text(), pos);
  // Dragging before the word anchors at its far end so that it stays selected. With the word at 10
  // to 15, a pointer over a word at 3 to 7 gives Select(15, 3); over one at 20 to 24 it gives
  // Select(10, 24).
  if (pos < trackWord_.first) buffer_.Select(trackWord_.second, word.first);
  else buffer_.Select(trackWord_.first, std::max(word.second, trackWord_.second));
  SelectionChanged();
}

void EditControl::MouseUp() {
  // Returns early when no drag is running, so a stray release does not give up a capture this
  // control did not take.
  if (!tracking_) return;
  tracking_ = false;
  ReleaseCapture();
}

// --- Clipboard ---------------------------------------------------------------------------------

void EditControl::Copy() {
  if (passwordChar_ != 0 || !buffer_.HasSelection()) return;
  if (wide_) SetClipboardWideText(window_, buffer_.SelText());
  else SetClipboardText(window_, Utf16ToCp874(buffer_.SelText()));
}

void EditControl::Cut() {
  // The password test is needed here as well as in Copy: Copy would do nothing and Clear would
  // still delete the text.
  if (passwordChar_ != 0 || !buffer_.HasSelection()) return;
  if (IsReadOnly()) return void(Refuse());
  // Copy has to run first, since Clear removes the selection it reads.
  Copy();
  Clear();
}

void EditControl::Clear() {
  if (!buffer_.HasSelection()) return;
  if (IsReadOnly()) return void(Refuse());
  EditAtCaret(u"", EditKind::Other);
}

void EditControl::Paste() {
  if (IsReadOnly()) return void(Refuse());
  std::u16string text = wide_ ? ClipboardWideText(window_) : Cp874ToUtf16(ClipboardText(window_));
  if (text.empty()) return;
  // A single-line control keeps what precedes the first line break: "ab\r\ncd" pastes as "ab".
  // With no break find_first_of gives npos and the whole text stays.
  if (!IsMultiLine()) text = text.substr(0, text.find_first_of(u"\r\n"));
  EditAtCaret(text, EditKind::Other);
}

}  // namespace edit
