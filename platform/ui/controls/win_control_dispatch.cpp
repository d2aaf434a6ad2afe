// TWinControl: message dispatch: MainWndProc (exceptions go to the application), WndProc, the
// message table (Dispatch), reflection of child notifications, the cursor, and DefaultHandler.
#include "platform/ui/controls/win_control.h"

#include <utility>

#include "platform/gdi/device_contexts/dc.h"
#include "platform/shims/accessibility/accessible_item.h"
#include "platform/ui/host/application_hooks.h"
#include "platform/ui/graphics/brush.h"
#include "platform/ui/controls/control_binding.h"
#include "platform/ui/controls/control_messages.h"
#include "platform/ui/host/screen_hooks.h"
#include "platform/ui/graphics/font.h"
#include "platform/ui/host/parent_form.h"
#include "platform/user/input/capture.h"
#include "platform/user/input/cursor.h"
#include "platform/user/messages/def_window_proc.h"
#include "platform/user/input/focus.h"
#include "platform/user/messages/owner_draw.h"
#include "platform/user/messages/send_message.h"
#include "platform/user/input/virtual_keys.h"
#include "platform/user/windows/window_data.h"
#include "platform/user/windows/window_pos.h"
#include "platform/user/windows/window_styles.h"
#include "platform/user/windows/window_tree.h"

namespace {

// The child that asks for an item's drawing: the window the request names when it is a child of
// `parent` with the request's id (no search through the children on every paint), else the child
// with that id.
HWND DrawItemSource(HWND parent, const DRAWITEMSTRUCT& draw) {
  // For a menu item hwndItem holds a menu handle, not a window, so it must not reach the window
  // calls below.
  const HWND named = draw.CtlType == ODT_MENU ? nullptr : draw.hwndItem;
  if (named != nullptr && GetAncestor(named, GA_PARENT) == parent &&
      UINT(GetWindowLongPtrA(named, GWLP_ID)) == draw.CtlID)
    return named;
  return ChildWithId(parent, draw.CtlID);
}

// The child window a reflected notification came from.
HWND NotificationSource(HWND parent, const TMessage& m) {
  // Each message carries its sender in a different place. WM_COMMAND from a menu or accelerator,
  // and scrolling by the window's own scroll bar, have LParam 0 and so give a null source.
  switch (m.Msg) {
    case WM_COMMAND:
    case WM_HSCROLL:
    case WM_VSCROLL: return reinterpret_cast<HWND>(m.LParam);
    case WM_NOTIFY: return *reinterpret_cast<const HWND*>(m.LParam);   // NMHDR.hwndFrom
    case WM_DRAWITEM: return DrawItemSource(parent, *reinterpret_cast<const DRAWITEMSTRUCT*>(m.LParam));
    case WM_MEASUREITEM: return ChildWithId(parent, reinterpret_cast<const MEASUREITEMSTRUCT*>(m.LParam)->CtlID);
    default: return nullptr;
  }
}

}  // namespace

void TWinControl::MainWndProc(TMessage& Message) {
  if (Message.Msg == CM_RELEASE) return HandleMessage(Message);   // frees the control: nothing waits for it
  // The call object lives until HandleMessage returns, which is why CM_RELEASE is handled above
  // without one: it would outlast the control it refers to.
  const TRunningHandlers::TCall call(messages_, this);
  HandleMessage(Message);
}

void TWinControl::HandleMessage(TMessage& Message) {
  try {
    WindowProc(Message);
  } catch (...) {
    // With no handler installed the exception goes on to the caller. With one, it ends here and
    // the message returns with whatever Result it had by then.
    if (ApplicationHooks().HandleException == nullptr) throw;
    ApplicationHooks().HandleException(this);
  }
}

// Sees messages ahead of the inherited handling; a case that returns keeps the message from going
// any further, while one that breaks lets it go on.
void TWinControl::WndProc(TMessage& Message) {
  switch (Message.Msg) {
    case WM_SETFOCUS: {
      IParentForm* form = ParentFormOf(this);
      // When the form refuses the focus change, the message is dropped before the IME is set or
      // any default handling runs.
      if (form != nullptr && !form->SetFocusedControl(this)) return;
      SetIme();
      break;
    }
    case WM_KILLFOCUS:
      if (ControlState().Contains(csFocusing)) return;
      break;
    case WM_NCHITTEST: {
      inherited::WndProc(Message);
      // A graphic child has no window to be hit. Where one lies under the point, a transparent
      // answer becomes HTCLIENT, so the mouse message comes to this window and IsControlMouseMsg
      // can pass it on. The point arrives in screen coordinates, hence the conversion.
      if (Message.Result == HTTRANSPARENT &&
          ControlAtPos(ScreenToClient(TPoint{GET_X_LPARAM(Message.LParam), GET_Y_LPARAM(Message.LParam)}), false) !=
              nullptr)
        Message.Result = HTCLIENT;
      return;
    }
    case WM_CANCELMODE: {
      TControl* capture = GetCaptureControl();
      // Windows knows only this window as the capture holder; a child that captures through it has
      // to be told of the cancel separately.
      if (GetCapture() == handle_ && capture != nullptr && capture->Parent() == this)
        capture->Perform(WM_CANCELMODE, 0, 0);
      break;
    }
    default:
      if (Message.Msg >= WM_MOUSEFIRST && Message.Msg <= WM_MOUSELAST && IsControlMouseMsg(Message)) {
        // A result of 0 from the child still lets Windows do its default work. The handle is
        // tested again because the child's handler may have destroyed the window.
        if (Message.Result == 0 && handle_ != nullptr)
          DefWindowProcA(handle_, Message.Msg, Message.WParam, Message.LParam);
        return;
      }
      // Key messages are swallowed during a drag.
      if (Message.Msg >= WM_KEYFIRST && Message.Msg <= WM_KEYLAST && Dragging()) return;
  }
  inherited::WndProc(Message);
}

// A mouse message over a graphic child (or for the one holding the capture) goes to that child,
// in its own coordinates.
bool TWinControl::IsControlMouseMsg(TMessage& Message) {
  TControl* control = nullptr;
  const TPoint pos = MessagePos(Message);
  // While this window has the capture, the position is not looked up: the message goes to the
  // capturing child even when the mouse is outside it. If the capture belongs to this control
  // itself, no child is chosen and the window handles the message.
  if (GetCapture() == handle_) {
    TControl* capture = GetCaptureControl();
    if (capture != nullptr && capture != this && capture->Parent() == this) control = capture;
  } else if (Message.Msg != WM_MOUSEWHEEL && Message.Msg != WM_MOUSEHWHEEL) {
    control = ControlAtPos(pos, false);
  }
  if (control == nullptr) return false;
  // A child at Left 30, Top 10 receives a click at (45, 12) as (15, 2).
  const TPoint local{pos.X - control->Left(), pos.Y - control->Top()};
  Message.Result = control->Perform(Message.Msg, Message.WParam, PointToLParam(local));
  return true;
}

void TWinControl::Dispatch(TMessage& Message) {
  switch (Message.Msg) {
    case CM_RELEASE:   // the free DefersFree had wait
      // Without a posted release the message is ignored; it does not reach the inherited handling.
      if (releasePosted_) return ReleaseArrived();
      break;
    case WM_PAINT: return WMPaint(Message);
    case WM_ERASEBKGND: return WMEraseBkgnd(Message);
    case WM_PRINTCLIENT: return WMPrintClient(Message);
    case WM_COMMAND:
    case WM_NOTIFY:
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
    case WM_HSCROLL:
    case WM_VSCROLL: return WMReflect(Message);
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      // A true result means the key was dealt with, so the inherited handling is skipped; the same
      // holds for key up and character messages below.
      if (!DoKeyDown(Message)) inherited::Dispatch(Message);
      return;
    case WM_KEYUP:
    case WM_SYSKEYUP:
      if (!DoKeyUp(Message)) inherited::Dispatch(Message);
      return;
    case WM_CHAR:
      if (!DoKeyPress(Message)) inherited::Dispatch(Message);
      return;
    case WM_SIZE: return WMSize(Message);
    case WM_MOVE: return WMMove(Message);
    case WM_WINDOWPOSCHANGING: return WMWindowPosChanging(Message);
    case WM_WINDOWPOSCHANGED: return WMWindowPosChanged(Message);
    case WM_SETCURSOR: return WMSetCursor(Message);
    case WM_NCDESTROY: return WMNCDestroy(Message);
    case WM_NCCALCSIZE: return WMNCCalcSize(Message);
    case WM_NCPAINT: return WMNCPaint(Message);
    case WM_SYSCOMMAND: return WMSysCommand(Message);
    // These system notices get their normal handling first, then are performed again as CM_
    // messages, which the Broadcast cases below pass on. Only WM_WININICHANGE keeps its
    // parameters.
    case WM_SYSCOLORCHANGE:
      inherited::Dispatch(Message);
      Perform(CM_SYSCOLORCHANGE, 0, 0);
      return;
    case WM_WININICHANGE:
      inherited::Dispatch(Message);
      Perform(CM_WININICHANGE, Message.WParam, Message.LParam);
      return;
    case WM_FONTCHANGE:
      inherited::Dispatch(Message);
      Perform(CM_FONTCHANGE, 0, 0);
      return;
    case WM_TIMECHANGE:
      inherited::Dispatch(Message);
      Perform(CM_TIMECHANGE, 0, 0);
      return;
    case CN_KEYDOWN:
    case CN_SYSKEYDOWN: return CNKeyDown(Message);
    case CN_CHAR: return CNChar(Message);
    // Alt+Space is left out because it opens the window menu. At design time accelerators are not
    // looked for either.
    case CN_SYSCHAR:
      // Alt+letter: the form's controls answer their accelerators.
      if (!ComponentState().Contains(csDesigning) && MessageCharCode(Message) != VK_SPACE)
        if (IParentForm* form = ParentFormOf(this))
          Message.Result = form->FormControl()->Perform(CM_DIALOGCHAR, Message.WParam, Message.LParam);
      return;
    case CM_ENABLEDCHANGED: return CMEnabledChanged(Message);
    case CM_VISIBLECHANGED: return CMVisibleChanged(Message);
    case CM_SHOWINGCHANGED: return CMShowingChanged(Message);
    case CM_COLORCHANGED: return CMColorChanged(Message);
    case CM_FONTCHANGED: return CMFontChanged(Message);
    case CM_CTL3DCHANGED: return CMCtl3DChanged(Message);
    case CM_PARENTCTL3DCHANGED: return CMParentCtl3DChanged(Message);
    case CM_SHOWHINTCHANGED: return CMShowHintChanged(Message);
    case CM_BIDIMODECHANGED: return CMBiDiModeChanged(Message);
    case CM_CURSORCHANGED: return CMCursorChanged(Message);
    case CM_DIALOGKEY:
    case CM_DIALOGCHAR:
    case CM_FOCUSCHANGED:
    case CM_SYSCOLORCHANGE:
    case CM_WININICHANGE:
    case CM_FONTCHANGE:
    case CM_TIMECHANGE: return Broadcast(Message);
    case CM_ENTER: return DoEnter();
    case CM_EXIT: return DoExit();
    case CM_INVALIDATE: return CMInvalidate(Message);
    case CM_RECREATEWND: return CMRecreateWnd(Message);
    default:
      // These message numbers come from function calls, so they are compared here instead of being
      // case labels.
      if (Message.Msg == AccessibleItemActionMessage()) return DoAccessibleItemAction(Integer(Message.WParam));
      if (Message.Msg == AccessibleActionMessage()) return DoAccessibleAction();
      return inherited::Dispatch(Message);
  }
}

void TWinControl::WMReflect(TMessage& Message) {
  // The notification goes back to the control that caused it, renumbered by CN_BASE so that it
  // cannot be mistaken for one from that control's own children. Its Result becomes the answer to
  // Windows; the inherited handling runs only when no control is found.
  if (TWinControl* control = FindControl(NotificationSource(handle_, Message))) {
    Message.Result = control->Perform(CN_BASE + Message.Msg, Message.WParam, Message.LParam);
    return;
  }
  inherited::Dispatch(Message);
}

void TWinControl::WMSetCursor(TMessage& Message) {
  // Acts only for the client area of this very window, not for a child window or the frame. The
  // hit code is a signed 16-bit value, hence SmallInt.
  if (reinterpret_cast<HWND>(Message.WParam) == handle_ && SmallInt(LOWORD(Message.LParam)) == HTCLIENT &&
      ScreenHooks().Cursor != nullptr) {
    TCursor cursor = ScreenHooks().Cursor();
    // crDefault means "no choice" at each step: the screen's cursor wins, then that of the child
    // under the mouse, then this control's own. If all give crDefault, the inherited handling
    // decides.
    if (cursor == crDefault) {
      TPoint p{};
      GetCursorPos(&p);
      if (TControl* control = ControlAtPos(ScreenToClient(p), false))
        cursor = control->ComponentState().Contains(csDesigning) ? crArrow : control->Cursor();
      if (cursor == crDefault) cursor = ComponentState().Contains(csDesigning) ? crArrow : Cursor();
    }
    if (cursor != crDefault) {
      ShowScreenCursor(cursor);
      // A nonzero result tells Windows the cursor is set and stops further processing.
      Message.Result = 1;
      return;
    }
  }
  inherited::Dispatch(Message);
}

void TWinControl::CMCursorChanged(TMessage&) {
  if (GetCapture() != nullptr) return;
  TPoint p{};
  GetCursorPos(&p);
  // Windows asks for a cursor when the mouse moves, so the request is made by hand to show the
  // change at once. It is skipped while any window of the thread has the capture.
  if (FindDragTarget(p, false) == this) Perform(WM_SETCURSOR, WPARAM(Handle()), HTCLIENT);
}

void TWinControl::DefaultHandler(TMessage& Message) {
  if (handle_ == nullptr) return inherited::DefaultHandler(Message);
  if (Message.Msg == WM_CONTEXTMENU && Parent() != nullptr) {
    // The parent is offered the context menu first; a result of 0 lets this window's own procedure
    // have it.
    Message.Result = Parent()->Perform(Message.Msg, Message.WParam, Message.LParam);
    if (Message.Result != 0) return;
  }
  if (Message.Msg >= WM_CTLCOLORMSGBOX && Message.Msg <= WM_CTLCOLORSTATIC) {
    // LParam is the child asking for its colours. The request is sent back to it as a CN_ message,
    // and its own DefaultHandler can answer in the branch below.
    Message.Result = SendMessageA(reinterpret_cast<HWND>(Message.LParam), CN_BASE + Message.Msg, Message.WParam,
                                  Message.LParam);
    return;
  }
  if (Message.Msg >= CN_CTLCOLORMSGBOX && Message.Msg <= CN_CTLCOLORSTATIC) {
    auto dc = reinterpret_cast<HDC>(Message.WParam);
    SetTextColor(dc, ColorToRGB(Font()->Color()));
    SetBkColor(dc, ColorToRGB(brush_->Color()));
    // Windows paints the background with the returned brush but does not delete it; it stays with
    // brush_.
    Message.Result = reinterpret_cast<LRESULT>(brush_->Handle());
    return;
  }
  Message.Result = CallWindowProcA(defWndProc_, handle_, Message.Msg, Message.WParam, Message.LParam);
}
