// TWinControl: keys: the key events (a form with KeyPreview sees them first), menu shortcuts, the
// dialog keys and characters the window does not want, and Alt+letter in an owned window and for
// the menu-event controls of a window.
#include "platform/ui/controls/win_control.h"

#include "platform/ui/host/application_hooks.h"
#include "platform/ui/host/menu_hooks.h"
#include "platform/ui/host/parent_form.h"
#include "platform/user/input/capture.h"
#include "platform/user/input/virtual_keys.h"
#include "platform/user/windows/window_pos.h"

// Returns true when the key is used up. The form's own DoKeyDown runs first under KeyPreview, and
// a true from it ends the matter before this control's KeyDown is called. The test against
// FormControl() keeps a form from previewing its own key, which would recurse without end.
bool TWinControl::DoKeyDown(TMessage& Message) {
  IParentForm* form = ParentFormOf(this);
  if (form != nullptr && form->FormControl() != this && form->KeyPreview() && form->FormControl()->DoKeyDown(Message))
    return true;
  if (!ControlStyle().Contains(csNoStdEvents)) {
    Word key = MessageCharCode(Message);
    KeyDown(key, KeyDataToShiftState(Integer(Message.LParam)));
    // KeyDown takes the key by reference, so a handler's replacement goes back into the message
    // for whatever handles it next; a handler that sets it to 0 swallows the key.
    Message.WParam = key;
    if (key == 0) return true;
  }
  return false;
}

bool TWinControl::DoKeyUp(TMessage& Message) {
  IParentForm* form = ParentFormOf(this);
  if (form != nullptr && form->FormControl() != this && form->KeyPreview() && form->FormControl()->DoKeyUp(Message))
    return true;
  if (!ControlStyle().Contains(csNoStdEvents)) {
    Word key = MessageCharCode(Message);
    KeyUp(key, KeyDataToShiftState(Integer(Message.LParam)));
    Message.WParam = key;
    if (key == 0) return true;
  }
  return false;
}

bool TWinControl::DoKeyPress(TMessage& Message) {
  IParentForm* form = ParentFormOf(this);
  if (form != nullptr && form->FormControl() != this && form->KeyPreview() && form->FormControl()->DoKeyPress(Message))
    return true;
  if (!ControlStyle().Contains(csNoStdEvents)) {
    // Handlers see only the low byte. With WParam 0x04160041 they get 'A'; if one changes it to
    // 'B', WParam becomes 0x04160042.
    char ch = char(MessageCharCode(Message));
    KeyPress(ch);
    // The character code is the low word; a word above it (a wide control's real character)
    // stays.
    Message.WParam = (Message.WParam & ~WPARAM(0xFFFF)) | Byte(ch);
    if (ch == '\0') return true;
  }
  return false;
}

void TWinControl::KeyDown(Word& Key, TShiftState Shift) { OnKeyDown(this, Key, Shift); }

void TWinControl::KeyUp(Word& Key, TShiftState Shift) { OnKeyUp(this, Key, Shift); }

void TWinControl::KeyPress(char& Key) { OnKeyPress(this, Key); }

// Shortcuts of the popup menus of this control and its parents, then of the form.
bool TWinControl::IsMenuKey(TMessage& Message) {
  if (ComponentState().Contains(csDesigning)) return false;
  // The nearest control's popup menu wins, since the walk starts here and stops at the first
  // match; the form and then the application hook are asked only when no popup menu matches.
  for (TControl* c = this; c != nullptr; c = c->Parent())
    if (c->PopupMenu() != nullptr && IsMenuShortCut(c->PopupMenu(), Message)) return true;
  IParentForm* form = ParentFormOf(this);
  if (form != nullptr && form->IsShortCut(Message)) return true;
  return ApplicationHooks().SendAppMessage != nullptr &&
         ApplicationHooks().SendAppMessage(CM_APPKEYDOWN, Message.WParam, Message.LParam) != 0;
}

void TWinControl::CNKeyDown(TMessage& Message) {
  // Set to 1 up front so that each early return reports the key as handled; only falling through
  // to the end resets it to 0.
  Message.Result = 1;
  if (IsMenuKey(Message)) return;
  if (!ComponentState().Contains(csDesigning)) {
    if (Perform(CM_CHILDKEY, Message.WParam, LPARAM(this)) != 0) return;
    // Keys outside the switch keep a mask of 0 and so are never offered to the form as dialog
    // keys.
    LRESULT mask = 0;
    switch (MessageCharCode(Message)) {
      case VK_TAB: mask = DLGC_WANTTAB; break;
      case VK_LEFT: case VK_RIGHT: case VK_UP: case VK_DOWN: mask = DLGC_WANTARROWS; break;
      case VK_RETURN: case VK_EXECUTE: case VK_ESCAPE: case VK_CANCEL: mask = DLGC_WANTALLKEYS; break;
    }
    IParentForm* form = ParentFormOf(this);
    // The control has first claim: a nonzero CM_WANTSPECIALKEY answer, or the mask's bit in its
    // dialog code, keeps the key from the form. For Tab, a control answering DLGC_WANTTAB ends
    // with Result 0 and CM_DIALOGKEY is not sent.
    if (mask != 0 && Perform(CM_WANTSPECIALKEY, Message.WParam, Message.LParam) == 0 &&
        (Perform(WM_GETDLGCODE, 0, 0) & mask) == 0 && form != nullptr &&
        form->FormControl()->Perform(CM_DIALOGKEY, Message.WParam, Message.LParam) != 0)
      return;
  }
  Message.Result = 0;
}

void TWinControl::CNChar(TMessage& Message) {
  // Leaves Result as it came in, unlike CNKeyDown, which sets it to 0 when designing.
  if (ComponentState().Contains(csDesigning)) return;
  Message.Result = 1;
  IParentForm* form = ParentFormOf(this);
  if ((Perform(WM_GETDLGCODE, 0, 0) & DLGC_WANTCHARS) == 0 && form != nullptr &&
      form->FormControl()->Perform(CM_DIALOGCHAR, Message.WParam, Message.LParam) != 0)
    return;
  Message.Result = 0;
}

// Alt+letter in an owned window: the form relays the menu key to the main window (CM_APPSYSCOMMAND).
void TWinControl::WMSysCommand(TMessage& Message) {
  const WORD key = LOWORD(Message.LParam);
  IParentForm* main = ApplicationHooks().MainForm != nullptr ? ApplicationHooks().MainForm() : nullptr;
  // The low four bits of a WM_SYSCOMMAND WParam are used by the system, so they are masked off
  // before comparing. Space and '-' open window menus and are not relayed, nor is anything while
  // the window is minimized or the mouse is captured. The main form is excluded because it is
  // where the relay leads.
  if ((Message.WParam & 0xFFF0) == SC_KEYMENU && key != VK_SPACE && key != '-' && !IsIconic(handle_) &&
      GetCapture() == nullptr && (main == nullptr || main->FormControl() != this)) {
    IParentForm* form = ParentFormOf(this);
    if (form != nullptr && form->FormControl()->Perform(CM_APPSYSCOMMAND, 0, LPARAM(&Message)) != 0) return;
  }
  if ((Message.WParam & 0xFFF0) == SC_KEYMENU && SendMenuEvent(this, Message)) return;
  inherited::Dispatch(Message);
}

// Searches depth first and stops at the first control that answers nonzero. A hidden or disabled
// control is skipped together with everything inside it.
bool SendMenuEvent(TWinControl* Container, const TMessage& Message) {
  if (!Container->Showing()) return false;
  for (Integer i = 0; i < Container->ControlCount(); ++i) {
    TControl* control = Container->Controls(i);
    if (!control->Visible() || !control->Enabled()) continue;
    if (control->ControlStyle().Contains(csMenuEvents) &&
        control->Perform(WM_SYSCOMMAND, Message.WParam, Message.LParam) != 0)
      return true;
    auto* windowed = dynamic_cast<TWinControl*>(control);
    if (windowed != nullptr && SendMenuEvent(windowed, Message)) return true;
  }
  return false;
}
