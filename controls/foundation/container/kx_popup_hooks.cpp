/*
 * Watches the thread's messages through three hooks and closes listed popups when something
 * happens outside them. Each hook procedure first checks that its code is HC_ACTION and that the
 * message matters, then lets a scan of the visible-popup list decide popup by popup, and hands on
 * to the next hook unless a press is eaten. Closing a popup runs handlers that can change the list
 * or free objects, so the visitors hold object links across a close and tell the scan by their
 * answer how to go on. The hook handles and the single pending window-procedure swap are state
 * shared by the whole unit.
 */
#include "controls/foundation/container/kx_popup_hooks.h"

#include "controls/foundation/classes/kx_object_link.h"
#include "controls/foundation/container/kx_container.h"
#include "controls/foundation/container/kx_container_routines.h"
#include "controls/foundation/container/kx_custom_popup_window.h"
#include "controls/foundation/container/kx_popup_list.h"
#include "platform/core/runtime/scope_exit.h"
#include "platform/gdi/objects/geometry.h"
#include "platform/os/system/thread.h"
#include "platform/ui/controls/control_messages.h"
#include "platform/user/input/focus.h"
#include "platform/user/messages/hooks.h"
#include "platform/user/messages/message_ids.h"
#include "platform/user/messages/post_message.h"
#include "platform/user/messages/send_message.h"
#include "platform/user/windows/window_data.h"
#include "platform/user/windows/window_styles.h"

namespace {

// Null handles mean not installed; the hook procedures pass their own handle to CallNextHookEx.
TkxPopupHookHandles hooks;

// The window whose procedure is swapped for the one-shot swallowing procedure, and its own.
struct SwallowState {
  // Null while no swap is pending, which is what SwallowMessage tests.
  HWND window = nullptr;
  WNDPROC saved = nullptr;
} swallow;

// Puts the window's procedure back and answers 1 in its place.
LRESULT SwallowingProc(HWND hwnd, UINT, WPARAM, LPARAM) {
  // The own procedure goes back before the answer, so the next message to this window is handled
  // normally.
  SetWindowLongPtrA(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(swallow.saved));
  swallow = SwallowState{};
  return 1;
}

// The call-window-procedure hook runs before the window procedure is fetched: swapping it keeps
// this one message from the window, and the sender gets 1.  One message at a time.
void SwallowMessage(HWND Wnd) {
  // A second swap on the same window would save SwallowingProc itself as the procedure to go back
  // to, and the real one would be lost.
  if (swallow.window != nullptr) return;
  swallow.window = Wnd;
  swallow.saved = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrA(Wnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&SwallowingProc)));
}

bool IsDestroying(const TComponent* Component) { return Component->ComponentState().Contains(csDestroying); }

TCustomForm* OwnerForm(TkxCustomPopupWindow* Popup) {
  return Popup->AttachedControl() != nullptr ? GetParentForm(Popup->AttachedControl()) : nullptr;
}

// The owner control's window is Wnd (and the owner is not being destroyed).
bool IsOwnerWindow(TkxCustomPopupWindow* Popup, HWND Wnd) {
  TWinControl* owner = Popup->AttachedControl();
  // HandleAllocated comes before WindowHandle, so an owner that has no window yet simply does not
  // match.
  return owner != nullptr && !IsDestroying(owner) && owner->HandleAllocated() && owner->WindowHandle() == Wnd;
}

// --- The call-window-procedure hook ---

void CloseOnDestroy(HWND Wnd) {
  ScanVisiblePopups([Wnd](TkxCustomPopupWindow* popup) {
    if (IsDestroying(popup) || popup->WindowHandle() != Wnd) return TkxPopupScanStep::Next;
    popup->Close();
    // A window belongs to one popup at most, so the scan can end at the match.
    return TkxPopupScanStep::Stop;
  });
}

// The popup's own WM_CLOSE asks CloseQuery and closes the owner's top-level window with it; a
// WM_CLOSE to the owner's form closes a non-capturing popup.
void CloseOnClose(HWND Wnd) {
  ScanVisiblePopups([Wnd](TkxCustomPopupWindow* popup) {
    if (IsDestroying(popup)) return TkxPopupScanStep::Next;
    TWinControl* owner = popup->AttachedControl();
    if (popup->WindowHandle() == Wnd) {
      // A refusal leaves both the popup and the owner's top-level window open.
      if (!popup->CloseQuery()) return TkxPopupScanStep::Stop;
      // ClosePopup may free the popup, so the link has to be asked before the popup is touched
      // again. WM_CLOSE goes on to the owner's window only when the popup still exists, has left
      // the list and captures the focus.
      const TkxScopedObjectLink alive(popup);
      popup->ClosePopup();
      if (alive.Alive() && !IsVisiblePopupWindow(popup) && popup->FocusCapture() && owner != nullptr &&
          !IsDestroying(owner))
        SendMessageA(FindTopLevelAncestorWindow(owner->Handle()), WM_CLOSE, 0, 0);
      return TkxPopupScanStep::Stop;
    }
    if (popup->FocusCapture() || owner == nullptr || IsDestroying(owner)) return TkxPopupScanStep::Next;
    TCustomForm* form = GetParentForm(owner);
    // A popup whose owner has no form, or a form without a window, closes whichever window the
    // WM_CLOSE was meant for.
    if (form == nullptr || !form->HandleAllocated() || form->WindowHandle() == Wnd) popup->ClosePopup();
    return TkxPopupScanStep::Stop;
  });
}

// The owner control hides: its popup and every popup shown after it close, the last first.
void CloseOnOwnerHidden(HWND Wnd) {
  // Works in two passes: the first finds the last shown popup of this owner, the second closes
  // from the end of the list down to it. With A, B, C listed and B's owner hiding, C closes, then
  // B, and A stays open.
  TkxCustomPopupWindow* target = nullptr;
  ScanVisiblePopupsBackward([Wnd, &target](TkxCustomPopupWindow* popup) {
    if (IsDestroying(popup) || !IsOwnerWindow(popup, Wnd)) return TkxPopupScanStep::Next;
    target = popup;
    return TkxPopupScanStep::Stop;
  });
  if (target == nullptr) return;
  const TkxScopedObjectLink targetAlive(target);
  ScanVisiblePopupsBackward([target, &targetAlive](TkxCustomPopupWindow* popup) {
    // Closing a later popup may already have closed or freed the target. Without this test the
    // walk would never meet it and would go on to close the popups shown before it.
    if (!targetAlive.Alive() || !IsVisiblePopupWindow(target)) return TkxPopupScanStep::Stop;
    if (IsDestroying(popup)) return TkxPopupScanStep::Next;
    popup->ClosePopup();
    return popup == target ? TkxPopupScanStep::Stop : TkxPopupScanStep::Closed;
  });
}

// Runs on every position change of an owner's window but closes only when IsControlWindowShown
// answers false for the owner, so an ordinary move leaves the popup open. The answer Closed
// instead of Stop lets the scan reach other popups of the same owner.
void CloseOnOwnerMoved(HWND Wnd) {
  ScanVisiblePopups([Wnd](TkxCustomPopupWindow* popup) {
    if (IsDestroying(popup) || !popup->HandleAllocated() || !IsOwnerWindow(popup, Wnd) ||
        IsControlWindowShown(popup->AttachedControl()))
      return TkxPopupScanStep::Next;
    popup->ClosePopup();
    return TkxPopupScanStep::Closed;
  });
}

// The application loses the activation: the owner forms are drawn inactive once the hook lets
// that through, and the popups that are not the active form close.
void CloseOnApplicationDeactivated() {
  ScanVisiblePopups([](TkxCustomPopupWindow* popup) {
    if (TCustomForm* form = OwnerForm(popup); form != nullptr && form->HandleAllocated())
      PostMessageA(form->WindowHandle(), WM_NCACTIVATE, 0, 0);
    // A focus-capturing popup that is active stays open, and so does one whose window is disabled.
    if ((popup->FocusCapture() && popup->Active()) || !IsWindowEnabled(popup->WindowHandle()))
      return TkxPopupScanStep::Next;
    TWinControl* owner = popup->AttachedControl();
    const TkxScopedObjectLink ownerAlive(owner);
    popup->ClosePopup();
    if (auto* container = dynamic_cast<TkxContainer*>(owner); container != nullptr && ownerAlive.Alive())
      container->DoFocusChanged();
    return TkxPopupScanStep::Closed;
  });
}

// Needs an existing list; WatchSentMessage returns earlier when there is none. A plain loop is
// enough because nothing is closed here.
bool IsOwnerFormOfListedPopup(HWND Wnd) {
  for (TkxCustomPopupWindow* popup : *GetVisiblePopupList()) {
    if (IsDestroying(popup)) continue;
    TCustomForm* form = OwnerForm(popup);
    if (form != nullptr && form->HandleAllocated() && form->WindowHandle() == Wnd) return true;
  }
  return false;
}

void WatchSentMessage(const CWPSTRUCT& M) {
  // Tested before the empty-list return, because the activation lock holds even with no popup
  // listed.
  if ((M.message == CM_ACTIVATE || M.message == CM_DEACTIVATE) && AreActivationMessagesLocked()) {
    SwallowMessage(M.hwnd);
    return;
  }
  if (IsVisiblePopupListEmpty()) return;
  switch (M.message) {
    case WM_DESTROY: return CloseOnDestroy(M.hwnd);
    case WM_CLOSE: return CloseOnClose(M.hwnd);
    case WM_SHOWWINDOW:
      // A zero wParam means the window is being hidden; showing one closes nothing.
      if (M.wParam == 0) CloseOnOwnerHidden(M.hwnd);
      return;
    case WM_WINDOWPOSCHANGED: return CloseOnOwnerMoved(M.hwnd);
    case WM_ACTIVATEAPP:
      if (M.wParam == 0) CloseOnApplicationDeactivated();
      return;
    case WM_NCACTIVATE:
      // The answer 1 lets the system go on with the activation change, while the caption is not
      // redrawn as inactive. During the showing flag this applies to any window of the thread,
      // otherwise only to the owner forms of listed popups.
      if (M.wParam == 0 && (IsPopupShowing() || IsOwnerFormOfListedPopup(M.hwnd))) SwallowMessage(M.hwnd);
      return;
    default: return;
  }
}

LRESULT PopupWndProcHook(int Code, WPARAM wParam, LPARAM lParam) {
  // This kind of hook may look at a message but cannot change or drop it, which is why swallowing
  // goes through the procedure swap.
  if (Code == HC_ACTION) WatchSentMessage(*reinterpret_cast<const CWPSTRUCT*>(lParam));
  return CallNextHookEx(hooks.CallWndProc, Code, wParam, lParam);
}

// --- The get-message hook ---

LRESULT PopupGetMsgHook(int Code, WPARAM wParam, LPARAM lParam) {
  auto* message = reinterpret_cast<MSG*>(lParam);
  // Only a removed message is changed; one that is merely peeked at comes by again when it is
  // taken from the queue. The list test also makes the call of back() below valid.
  if (!IsVisiblePopupListEmpty() && Code == HC_ACTION && wParam == PM_REMOVE && message->message == WM_SYSKEYDOWN) {
    TkxCustomPopupWindow* last = GetVisiblePopupList()->back();
    // The key is kept when the last popup captures the focus and runs its own modal loop, or when
    // it counts the key as navigation. A get-message hook cannot remove a message, so the others
    // become WM_NULL, which windows ignore.
    if ((!last->FocusCapture() || !last->RunsModalLoop) && !last->IsNavigationKey(LOWORD(message->wParam)))
      message->message = WM_NULL;
  }
  return CallNextHookEx(hooks.GetMessage, Code, wParam, lParam);
}

// --- The mouse hook ---

bool IsPressMessage(WPARAM Msg) {
  switch (Msg) {
    case WM_LBUTTONDOWN: case WM_LBUTTONDBLCLK: case WM_RBUTTONDOWN: case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN: case WM_MBUTTONDBLCLK: case WM_NCLBUTTONDOWN: case WM_NCLBUTTONDBLCLK:
    case WM_NCRBUTTONDOWN: case WM_NCRBUTTONDBLCLK: case WM_NCMBUTTONDOWN: case WM_NCMBUTTONDBLCLK: return true;
    default: return false;
  }
}

// The click on the owner's form concerns the popup; on a popup the owner sits in that has left
// the list as well.
bool ConcernsPopup(TkxCustomPopupWindow* Popup, HWND Wnd) {
  TWinControl* owner = Popup->AttachedControl();
  if (IsWindowOfControlForm(owner, Wnd)) return true;
  auto* ownerPopup = dynamic_cast<TkxCustomPopupWindow*>(owner != nullptr ? GetParentForm(owner) : nullptr);
  return ownerPopup != nullptr && !IsVisiblePopupWindow(ownerPopup);
}

// Closes the popups a press outside them concerns; false when the press is to be eaten.
bool LetsPressThrough(UINT Msg, TPoint P, HWND Wnd) {
  bool pass = true, ownerClick = false;
  ScanVisiblePopups([&](TkxCustomPopupWindow* popup) {
    if (popup->FocusCapture() && !popup->Active()) return TkxPopupScanStep::Next;
    if (ControlOwnsWindow(popup, Wnd, true) || !ConcernsPopup(popup, Wnd)) return TkxPopupScanStep::Next;
    TWinControl* owner = popup->AttachedControl();
    bool ask = true;
    // A left press inside the owner's bounds is not put to SwallowsOutsideClick. Whether it passes
    // is then decided by the state of the owner after the close.
    if (ControlOwnsWindow(owner, Wnd, true) && (Msg == WM_LBUTTONDOWN || Msg == WM_LBUTTONDBLCLK)) {
      const TRect bounds = popup->GetOwnerScreenBounds();
      if (PtInRect(&bounds, P)) {
        ownerClick = true;
        ask = false;
      }
    }
    // Declared before the scope exit below, which reads popupAlive: locals are destroyed in
    // reverse order, so the link still exists when the unlock runs.
    const TkxScopedObjectLink popupAlive(popup), ownerAlive(owner);
    const TkxPopupShowingScope showing;
    const ScopeExit unlock([&] {
      if (popupAlive.Alive()) popup->LockDeactivation(false);
    });
    popup->LockDeactivation(true);
    // Once one popup has asked for the click to be eaten, later popups still close but are no
    // longer asked. The question itself may free the popup, hence the test before ClosePopup.
    if (pass && ask) pass = !popup->SwallowsOutsideClick(Wnd, Msg, P, GetCurrentShiftState());
    if (popupAlive.Alive()) popup->ClosePopup();
    // When the close has freed or hidden the owner, the press has lost its target and is eaten.
    if (ownerClick && (!ownerAlive.Alive() || IsDestroying(owner) || !owner->Visible())) pass = false;
    return TkxPopupScanStep::Closed;
  });
  return pass;
}

LRESULT PopupMouseHook(int Code, WPARAM wParam, LPARAM lParam) {
  if (!IsVisiblePopupListEmpty() && Code == HC_ACTION && IsPressMessage(wParam)) {
    const auto* info = reinterpret_cast<const MOUSEHOOKSTRUCT*>(lParam);
    // A nonzero result without CallNextHookEx keeps the press from the window under the pointer.
    if (!LetsPressThrough(UINT(wParam), info->pt, info->hwnd)) return 1;
  }
  return CallNextHookEx(hooks.Mouse, Code, wParam, lParam);
}

}  // namespace

void InstallPopupHooks() {
  const DWORD thread = GetCurrentThreadId();
  // A null module with the current thread's id limits the hook to this thread and to a procedure
  // inside this process.
  hooks.CallWndProc = SetWindowsHookExA(WH_CALLWNDPROC, &PopupWndProcHook, nullptr, thread);
  hooks.GetMessage = SetWindowsHookExA(WH_GETMESSAGE, &PopupGetMsgHook, nullptr, thread);
  hooks.Mouse = SetWindowsHookExA(WH_MOUSE, &PopupMouseHook, nullptr, thread);
}

void RemovePopupHooks() {
  for (HHOOK* hook : {&hooks.Mouse, &hooks.GetMessage, &hooks.CallWndProc}) {
    // A hook that failed to install is null and is skipped; clearing each handle makes a second
    // call do nothing.
    if (*hook != nullptr) UnhookWindowsHookEx(*hook);
    *hook = nullptr;
  }
}

TkxPopupHookHandles GetPopupHookHandles() { return hooks; }
