/*
 * Runs the edit window that lies over a grid's current cell: it places and hides the window, loads
 * the cell's text, and divides keys, mouse and focus between itself and the grid. WndProc and
 * Dispatch take the window messages, while KeyDown and KeyPress let the grid act on a key before
 * the base editor sees it. Showing and moving run through InternalMove, which falls back to Hide
 * for an empty rectangle. Many methods use grid_ without testing it, so SetGrid has to come before
 * loading, placement or key input.
 */
#include "platform/ui/grid/inplace_edit.h"

#include <algorithm>

#include "platform/classes/type_info/publisher.h"
#include "platform/ui/grid/custom_grid.h"
#include "platform/ui/forms/form.h"
#include "platform/user/input/focus.h"
#include "platform/user/system/message_beep.h"
#include "platform/user/messages/message_loop.h"
#include "platform/user/painting/painting.h"
#include "platform/user/messages/send_message.h"
#include "platform/user/system/system_metrics.h"
#include "platform/user/input/virtual_keys.h"
#include "platform/user/windows/window_data.h"
#include "platform/user/windows/window_pos.h"
#include "platform/user/windows/window_styles.h"
#include "platform/window_classes/edit/edit_window.h"

PR_IMPLEMENT_CLASS(TInplaceEdit)

namespace {

// Control characters as they arrive in KeyPress: a Ctrl+letter has the letter's place in the
// alphabet as its code, so Ctrl+V, the 22nd letter, is 0x16. Backspace arrives as the same
// character as Ctrl+H.
constexpr char kCtrlH = 0x08, kCtrlV = 0x16, kCtrlX = 0x18, kEscape = 0x1B;

}  // namespace

// The cell's rectangle alone decides the size, so borders, the 3D look and automatic sizing are
// off. Without a tab stop the editor is reached through the grid, not through the form's tab
// order.
TInplaceEdit::TInplaceEdit(TComponent* AOwner) : TCustomMaskEdit(AOwner) {
  SetParentCtl3D(false);
  SetCtl3D(false);
  SetTabStop(false);
  SetBorderStyle(bsNone);
  SetAutoSize(false);
}

void TInplaceEdit::CreateParams(TCreateParams& Params) {
  inherited::CreateParams(Params);
  // The formatting rectangle that BoundsChanged sets takes effect only in a multi-line edit
  // control.
  Params.Style |= ES_MULTILINE;
}

// A start past the text is cut back to its length and an end of -1 means the end of the text, so
// for a text of 5 characters both become 5: an empty selection with the caret last.
void TInplaceEdit::Deselect() { SendMessageA(Handle(), EM_SETSEL, 0x7FFFFFFF, LPARAM(-1)); }

// Its own window's flag: a grid that stops redrawing (WM_SETREDRAW) is not visible for the moment,
// and neither are its children, but an editor shown over it is still shown (and hides when asked).
bool TInplaceEdit::IsShown() { return HandleAllocated() && (GetWindowLongA(Handle(), GWL_STYLE) & WS_VISIBLE) != 0; }

void TInplaceEdit::Invalidate() {
  // The editor's own window and the part of the grid under it.
  if (!HandleAllocated()) return;
  InvalidateRect(Handle(), nullptr, TRUE);
  if (grid_ != nullptr && grid_->HandleAllocated()) {
    // The grid is the editor's parent, so the editor's bounds are already in the grid's client
    // coordinates.
    const TRect under = BoundsRect();
    InvalidateRect(grid_->Handle(), &under, FALSE);
  }
}

void TInplaceEdit::Hide() {
  if (!IsShown()) return;
  // The focus moves while the window is still shown, so it is never left on a hidden window.
  if (Focused()) ::SetFocus(grid_->Handle());
  // Has to come before SetWindowPos, which also shrinks the window to nothing at (0, 0):
  // afterwards the bounds no longer tell which part of the grid was covered, and SWP_NOREDRAW
  // leaves that part unpainted.
  Invalidate();
  SetWindowPos(Handle(), nullptr, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOZORDER | SWP_NOREDRAW);
}

void TInplaceEdit::InternalMove(const TRect& Loc, bool Redraw) {
  // Reversed edges count as empty too: Left 10 with Right 10 or Right 8 hides the editor.
  if (Loc.Right <= Loc.Left || Loc.Bottom <= Loc.Top) return Hide();
  HandleNeeded();
  // A window that was not visible has nothing on screen to keep, so it is repainted even for
  // UpdateLoc.
  Redraw = Redraw || !IsWindowVisible(Handle());
  // Marks the place the editor is about to leave; the call after the move marks the new one.
  Invalidate();
  SetWindowPos(Handle(), HWND_TOP, Loc.Left, Loc.Top, Loc.Right - Loc.Left, Loc.Bottom - Loc.Top,
               SWP_SHOWWINDOW | SWP_NOREDRAW);
  BoundsChanged();
  if (Redraw) Invalidate();
  // Takes the focus over only from the grid, so placing the editor does not pull it away from
  // another control.
  if (grid_->Focused()) ::SetFocus(Handle());
}

void TInplaceEdit::Move(const TRect& Loc) { InternalMove(Loc, true); }

void TInplaceEdit::UpdateLoc(const TRect& Loc) { InternalMove(Loc, false); }

bool TInplaceEdit::PosEqual(const TRect& Rect) { return BoundsRect() == Rect; }

void TInplaceEdit::SetFocus() {
  if (IsShown()) ::SetFocus(Handle());
}

void TInplaceEdit::BoundsChanged() {
  // For a window 64 wide and 24 high this gives (2, 2, 62, 24). It depends on the size, so it is
  // set again after each move, without a repaint of its own; the caret is then scrolled back into
  // view.
  TRect format{2, 2, Width() - 2, Height()};
  SendMessageA(Handle(), EM_SETRECTNP, 0, LPARAM(&format));
  SendMessageA(Handle(), EM_SCROLLCARET, 0, 0);
}

void TInplaceEdit::UpdateContents() {
  // The old cell's text is cleared first so that the new mask is not applied to it.
  SetText("");
  SetEditMask(grid_->GetEditMask(grid_->Col(), grid_->Row()));
  SetText(grid_->GetEditText(grid_->Col(), grid_->Row()));
  SetMaxLength(std::max<Integer>(grid_->GetEditLimit(), 0));
  // Taken last, once mask and limit are in place, so it matches what the editor really holds and
  // ShowsLoadedText starts out true.
  loaded_ = HeldText();
}

void TInplaceEdit::RestoreContents() { SetHeldText(loaded_); }

// The one gate for changes: KeyDown, KeyPress and Dispatch all ask here before text may change.
bool TInplaceEdit::EditCanModify() { return grid_->CanEditModify(); }

// ---- Keys ----

// Positions count in the window's text (the masked text, literals and blanks included).
bool TInplaceEdit::AtTextStart() {
  const Integer start = SelStart(), end = start + SelLength();
  // In a text of 5 characters, a caret at 0 or the whole text selected counts as the start; a
  // selection of the first 3 does not.
  return start == 0 && (end == 0 || end == Integer(EditText().size()));
}

// True for a caret at the end or the whole text selected. In a text of 5 characters, a selection
// from 2 to 5 reaches the end but does not count, so Right first acts inside the editor.
bool TInplaceEdit::AtTextEnd() {
  const Integer start = SelStart(), end = start + SelLength();
  return (start == 0 || end == start) && end == Integer(EditText().size());
}

bool TInplaceEdit::SendsToGrid(Word Key, TShiftState Shift) {
  // Left and Right leave the text only when the editor stays open from cell to cell.
  const bool walks = grid_->Options().Contains(goAlwaysShowEditor);
  const bool ctrl = Shift.Contains(ssCtrl);
  switch (Key) {
    case VK_UP: case VK_DOWN: case VK_PRIOR: case VK_NEXT: case VK_ESCAPE: return true;
    // With a modifier the key stays here, so Shift+Insert can still paste.
    case VK_INSERT: return Shift.Empty();
    case VK_LEFT: case VK_HOME: return walks && (ctrl || AtTextStart());
    case VK_RIGHT: case VK_END: return walks && (ctrl || AtTextEnd());
    case VK_TAB: return !Shift.Contains(ssAlt);
    case VK_DELETE: return ctrl;
    default: return false;
  }
}

void TInplaceEdit::KeyDown(Word& Key, TShiftState Shift) {
  if (SendsToGrid(Key, Shift)) {
    grid_->KeyDown(Key, Shift);
    // The grid has handled the key, so it is cleared to keep the caller from acting on it again.
    Key = 0;
    return;
  }
  // Shift+Insert pastes and Delete deletes: neither while the grid forbids changes.
  if ((Key == VK_INSERT || Key == VK_DELETE) && !EditCanModify()) Key = 0;
  if (Key == 0) return;
  // The handler gets Key by reference and may change or clear it, so the tests below look at the
  // value it leaves.
  grid_->OnKeyDown(grid_, Key, Shift);
  if (Key == VK_F2) {
    Deselect();
    return;
  }
  if (Key != 0) inherited::KeyDown(Key, Shift);
}

void TInplaceEdit::KeyPress(char& Key) {
  grid_->KeyPress(Key);
  // Read after the grid's KeyPress, which may have replaced the character. The unsigned value
  // matters: where char is signed, a character such as 0xE9 would be negative and pass for a
  // control character.
  const unsigned char code = static_cast<unsigned char>(Key);
  if (code >= 0x20 && !grid_->CanEditAcceptKey(Key)) {
    Key = 0;
    MessageBeep(0);
  }
  switch (Key) {
    case '\t':
    case kEscape: Key = 0; break;
    case '\r':
      // Return with the editor kept open toggles between all selected and the caret at the end.
      if (SelStart() == 0 && SelLength() == Integer(EditText().size())) Deselect();
      else SelectAll();
      Key = 0;
      break;
    // These lie below 0x20, so the test above does not cover them, yet they change the text. Other
    // control characters, such as Ctrl+C, pass on even while changes are forbidden.
    case kCtrlH:
    case kCtrlV:
    case kCtrlX:
      if (!EditCanModify()) Key = 0;
      break;
    default:
      if (static_cast<unsigned char>(Key) >= 0x20 && !EditCanModify()) Key = 0;
      break;
  }
  if (Key != 0) inherited::KeyPress(Key);
}

void TInplaceEdit::KeyUp(Word& Key, TShiftState Shift) { grid_->KeyUp(Key, Shift); }

void TInplaceEdit::DblClick() { grid_->DblClick(); }

bool TInplaceEdit::DoMouseWheel(TShiftState Shift, Integer WheelDelta, TPoint MousePos) {
  return grid_->DoMouseWheel(Shift, WheelDelta, MousePos);
}

// ---- Messages ----

void TInplaceEdit::WndProc(TMessage& Message) {
  // Until a grid is set the window behaves as a plain mask edit.
  if (grid_ != nullptr) {
    switch (Message.Msg) {
      case WM_SETFOCUS: {
        // The grid stays the form's active control while its editor has the focus.
        TCustomForm* form = GetParentForm(this);
        // Goes straight to Dispatch, past the inherited WndProc. When the form refuses the grid as
        // its focused control, the message is dropped.
        if (form == nullptr || form->SetFocusedControl(grid_)) Dispatch(Message);
        return;
      }
      case WM_KILLFOCUS:
        // The editor finishes losing the focus before the grid is told which window receives it.
        inherited::WndProc(Message);
        grid_->EditorFocusLost(reinterpret_cast<HWND>(Message.WParam));
        return;
      case WM_LBUTTONDOWN:
        // The difference is unsigned, so it stays right when the message clock wraps. With a
        // double-click time of 500, a grid press at 1000 and an editor press at 1300 differ by 300
        // and make a double click.
        if (GetMessageTime() - clickTime_ < GetDoubleClickTime()) Message.Msg = WM_LBUTTONDBLCLK;
        // Cleared so that one press on the grid pairs with one press here.
        clickTime_ = 0;
        break;
      default: break;
    }
  }
  inherited::WndProc(Message);
}

void TInplaceEdit::Dispatch(TMessage& Message) {
  switch (Message.Msg) {
    case CM_SHOWINGCHANGED: return;   // shown and hidden by placement only
    case WM_GETDLGCODE:
      inherited::Dispatch(Message);
      // Added to the inherited answer, so the other keys the edit control asks for are kept.
      if (grid_ != nullptr && grid_->Options().Contains(goTabs)) Message.Result |= DLGC_WANTTAB;
      return;
    // These messages can arrive without a key press, from a menu for example, so the checks in
    // KeyDown and KeyPress do not cover them.
    case WM_PASTE:
    case WM_CUT:
    case WM_CLEAR:
      if (!EditCanModify()) return;
      break;
    default: break;
  }
  inherited::Dispatch(Message);
}
