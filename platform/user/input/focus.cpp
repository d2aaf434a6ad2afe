/*
 * Moves the activation and the keyboard focus between windows, both kept as handles in InputState.
 * ActivateWindow and ChangeFocus do the work, and the public functions check their arguments and
 * then go through these two. Both store the new state first and send messages afterwards, and a
 * handler may destroy windows or move the state again. The code therefore holds on to handles,
 * looks the window up again after a message, and stops when the stored state no longer names its
 * target.
 */
#include "platform/user/input/focus.h"

#include <atomic>

#include "platform/core/runtime/win_errors.h"
#include "platform/os/files/os_error.h"
#include "platform/user/system/backend.h"
#include "platform/user/input/key_state.h"
#include "platform/user/messages/hooks.h"
#include "platform/user/messages/message_ids.h"
#include "platform/user/messages/send_message.h"
#include "platform/user/windows/window_links.h"
#include "platform/user/windows/window_pos.h"
#include "platform/user/windows/window_styles.h"
#include "platform/user/windows/window_table.h"
#include "platform/user/messages/win_events.h"

namespace user {

namespace {

bool Activatable(const Window* w) {
  // A WS_CHILD window can sit directly on the desktop and pass the parent test, so IsChild is
  // asked separately.
  return w != nullptr && w->IsTopLevel() && w->parent == WindowTable::Instance().Desktop() && !w->IsChild() &&
         !(w->exStyle & WS_EX_NOACTIVATE) && w->IsVisibleFlag() && !w->IsDisabledFlag() && !w->destroying;
}

void BroadcastActivateApp(bool active, HWND except) {
  // The handles are collected before anything is sent, because a WM_ACTIVATEAPP handler may
  // create, destroy or reorder windows and so change the list being walked.
  std::vector<HWND> targets;
  for (Window* w : WindowTable::Instance().Desktop()->children)
    if (w->thread == GetCurrentThreadId() && w->handle != except) targets.push_back(w->handle);
  for (HWND h : targets) SendFrom(h, WM_ACTIVATEAPP, active, active ? 0 : LPARAM(GetCurrentThreadId()), false);
}

WPARAM ActivateParam(WORD state, HWND h) {
  Window* w = W(h);
  // The high word tells the receiver whether the window is minimized.
  return MAKEWPARAM(state, w != nullptr && (w->style & WS_MINIMIZE) ? 1 : 0);
}

void ChangeFocus(HWND to) {
  InputState& s = InputState::Instance();
  const HWND from = s.focus;
  if (from == to) return;
  // Set before WM_KILLFOCUS, so GetFocus inside that handler already answers with the new window.
  s.focus = to;
  ++s.keyboardMoves;
  if (from != nullptr && W(from) != nullptr) SendFrom(from, WM_KILLFOCUS, reinterpret_cast<WPARAM>(to), 0, false);
  // The WM_KILLFOCUS handler may have moved the focus on or destroyed the target; in that case the
  // nested change has the last word and no WM_SETFOCUS is sent for this one.
  if (to != nullptr && s.focus == to && W(to) != nullptr) {
    SendFrom(to, WM_SETFOCUS, reinterpret_cast<WPARAM>(from), 0, false);
    if (s.focus == to && W(to) != nullptr) NotifyWinEvent(EVENT_OBJECT_FOCUS, to, OBJID_CLIENT, CHILDID_SELF);
  }
}

}  // namespace

bool ActivateWindow(HWND h, bool byMouse) {
  InputState& s = InputState::Instance();
  const HWND old = s.active;
  if (old == h) return true;
  // The hook is asked before any state changes, so a refusal leaves the old window active with no
  // message sent.
  if (HasHooks(WH_CBT)) {
    CBTACTIVATESTRUCT cbt{byMouse, old};
    if (CallHooks(WH_CBT, HCBT_ACTIVATE, reinterpret_cast<WPARAM>(h), reinterpret_cast<LPARAM>(&cbt)) != 0)
      return false;
  }
  s.active = h;
  ++s.keyboardMoves;
  if (old != nullptr && W(old) != nullptr) {
    SendFrom(old, WM_NCACTIVATE, FALSE, 0, false);
    // Looked up again, since the window may have been destroyed while handling WM_NCACTIVATE.
    if (W(old) != nullptr) SendFrom(old, WM_ACTIVATE, ActivateParam(WA_INACTIVE, old), reinterpret_cast<LPARAM>(h), false);
  }
  // Activating nothing means that the application as a whole loses the activation, so its windows
  // are told and the focus is dropped.
  if (h == nullptr) {
    if (s.appActive) {
      s.appActive = false;
      BroadcastActivateApp(false, nullptr);
    }
    ChangeFocus(nullptr);
    return true;
  }
  if (!s.appActive) {
    s.appActive = true;
    // Keys let go while another program had the keyboard (a modifier held as the window manager
    // minimised the window): they are up from now, not held until pressed again.
    ApplyReleasesMissed();
    BroadcastActivateApp(true, nullptr);
  }
  // The messages to the old window and the broadcast may have activated another window or
  // destroyed this one; going on would raise and notify the wrong window.
  if (s.active != h || W(h) == nullptr) return false;
  Window* w = W(h);
  // The front of the list is the topmost window, so one already there needs no move.
  // SWP_NOACTIVATE keeps the raise from starting another activation.
  if (!w->parent->children.empty() && w->parent->children.front() != w)
    SetWindowPos(h, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  if (W(h) == nullptr || s.active != h) return false;
  SendFrom(h, WM_NCACTIVATE, TRUE, 0, false);
  if (W(h) != nullptr && s.active == h)
    SendFrom(h, WM_ACTIVATE, ActivateParam(byMouse ? WA_CLICKACTIVE : WA_ACTIVE, h), reinterpret_cast<LPARAM>(old), false);
  // The window's WM_ACTIVATE handling placed the focus; a focus left in another window goes.
  Window* focus = W(s.focus);
  // A focus inside the new window is kept, while one elsewhere, or on a window that no longer
  // exists, is cleared.
  if (s.active == h && (focus == nullptr || !IsAncestor(W(h), focus))) ChangeFocus(nullptr);
  if (s.active == h) CurrentBackend().WindowActivated(h);
  if (s.active == h && W(h) != nullptr) NotifyWinEvent(EVENT_SYSTEM_FOREGROUND, h, OBJID_WINDOW, CHILDID_SELF);
  return true;
}

void ActivateNextWindow(HWND hidden) {
  Window* gone = W(hidden);
  // An owned window, such as a dialog, hands the activation back to its owner even when other
  // windows lie above that owner.
  if (gone != nullptr && gone->owner != nullptr && Activatable(gone->owner)) {
    ActivateWindow(gone->owner->handle, false);
    return;
  }
  for (Window* w : WindowTable::Instance().Desktop()->children)
    if (w->handle != hidden && Activatable(w)) {
      ActivateWindow(w->handle, false);
      return;
    }
  ActivateWindow(nullptr, false);
}

void ReleaseFocusWithin(HWND h) {
  InputState& s = InputState::Instance();
  Window* root = W(h);
  Window* focus = W(s.focus);
  if (root != nullptr && focus != nullptr && IsAncestor(root, focus)) ChangeFocus(nullptr);
  // The activation moves on only when the window itself was active; losing a focused child leaves
  // it alone.
  if (s.active == h) ActivateNextWindow(h);
}

HWND DialogOver(HWND hwnd) {
  const Window* disabled = W(hwnd);
  if (disabled == nullptr || !disabled->IsDisabledFlag()) return nullptr;
  // While a modal loop runs every other shown window of its thread is disabled: what stays enabled
  // with a caption is the loop's dialog, or a window shown over it since.
  for (const Window* w : WindowTable::Instance().Desktop()->children)
    if (w != disabled && w->thread == disabled->thread && Activatable(w) && (w->style & WS_CAPTION) == WS_CAPTION)
      return w->handle;
  return nullptr;
}

void SetApplicationActive(bool active) {
  InputState& s = InputState::Instance();
  if (active == s.appActive) return;
  if (!active) {
    // The appActive flag is not touched here, because ActivateWindow compares it to decide whether
    // to broadcast WM_ACTIVATEAPP.
    ActivateWindow(nullptr, false);
    return;
  }
  for (Window* w : WindowTable::Instance().Desktop()->children)
    if (Activatable(w)) {
      ActivateWindow(w->handle, false);
      return;
    }
}

}  // namespace user

using namespace user;

HWND SetFocus(HWND hwnd) {
  InputState& s = InputState::Instance();
  const HWND old = s.focus;
  if (hwnd == nullptr) {
    ChangeFocus(nullptr);
    return old;
  }
  Window* w = W(hwnd);
  if (w == nullptr || w->parent == nullptr || w->thread != GetCurrentThreadId()) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return nullptr;
  }
  // A disabled window on the chain or a minimized top-level window refuses the focus, without
  // setting an error code.
  if (!IsEnabledChain(w) || (TopLevelOf(w)->style & WS_MINIMIZE)) return nullptr;
  if (CallHooks(WH_CBT, HCBT_SETFOCUS, reinterpret_cast<WPARAM>(hwnd), reinterpret_cast<LPARAM>(old)) != 0)
    return nullptr;
  // The hook may have destroyed the window, so the pointer from before the call cannot be used.
  if ((w = W(hwnd)) == nullptr) return nullptr;
  Window* top = TopLevelOf(w);
  if (s.active != top->handle && Activatable(top)) ActivateWindow(top->handle, false);
  if (W(hwnd) == nullptr) return nullptr;
  // Read after the activation, whose WM_ACTIVATE handling may already have moved the focus. If it
  // landed on this very window, ChangeFocus has nothing left to do, and the focus from before the
  // call is returned instead.
  const HWND before = s.focus;
  ChangeFocus(hwnd);
  return before == hwnd ? old : before;
}

HWND GetFocus() { return InputState::Instance().focus; }

HWND SetActiveWindow(HWND hwnd) {
  const HWND old = InputState::Instance().active;
  Window* w = W(hwnd);
  if (hwnd != nullptr && (w == nullptr || !w->IsTopLevel() || w->IsChild())) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return nullptr;
  }
  return ActivateWindow(hwnd, false) ? old : nullptr;
}

HWND GetActiveWindow() { return InputState::Instance().active; }

BOOL SetForegroundWindow(HWND hwnd) {
  Window* w = W(hwnd);
  if (w == nullptr) return FALSE;
  return ActivateWindow(TopLevelOf(w)->handle, false);
}

HWND GetForegroundWindow() { return InputState::Instance().active; }

namespace {
std::atomic<bool> foregroundLocked{false};
}  // namespace

BOOL LockSetForegroundWindow(UINT lockCode) {
  if (lockCode != LSFW_LOCK && lockCode != LSFW_UNLOCK) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  foregroundLocked = lockCode == LSFW_LOCK;
  return TRUE;
}

bool ForegroundLocked() { return foregroundLocked; }

BOOL EnableWindow(HWND hwnd, BOOL enable) {
  Window* w = W(hwnd);
  if (w == nullptr || w->parent == nullptr) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  const bool wasDisabled = w->IsDisabledFlag();
  if (enable && wasDisabled) {
    w->style &= ~WS_DISABLED;
    SendFrom(hwnd, WM_ENABLE, TRUE, 0, false);
  } else if (!enable && !wasDisabled) {
    // Sent while the window is still enabled, so it can end a running mode first. The handler may
    // destroy the window, hence the new lookup that follows.
    SendFrom(hwnd, WM_CANCELMODE, 0, 0, false);
    if ((w = W(hwnd)) == nullptr) return FALSE;
    w->style |= WS_DISABLED;
    Window* focus = W(InputState::Instance().focus);
    // A disabled window must not keep the keyboard, and neither may a child inside it, so the
    // focus goes before WM_ENABLE arrives.
    if (focus != nullptr && IsAncestor(w, focus)) ChangeFocus(nullptr);
    SendFrom(hwnd, WM_ENABLE, FALSE, 0, false);
  }
  // True just when the state changed: enabling a disabled window compares true with true,
  // disabling an enabled one false with false. A repeated call raises no event.
  if ((enable != FALSE) == wasDisabled && W(hwnd) != nullptr)
    NotifyWinEvent(EVENT_OBJECT_STATECHANGE, hwnd, OBJID_WINDOW, CHILDID_SELF);
  return wasDisabled;
}

BOOL IsWindowEnabled(HWND hwnd) {
  Window* w = W(hwnd);
  // Looks at the window's own flag, so a child of a disabled parent still counts as enabled here.
  return w != nullptr && !w->IsDisabledFlag();
}
