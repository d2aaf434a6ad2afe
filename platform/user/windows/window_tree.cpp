/*
 * Builds, destroys, re-parents and searches the tree of windows held by the one WindowTable.
 * Creation adds a record, links it under its parent and then runs hooks and creation messages, any
 * of which can refuse the window. Destruction marks the whole subtree, sends WM_DESTROY downwards
 * and then frees from the leaves upwards. Hooks and window procedures may destroy windows, so code
 * that calls out keeps the handle and looks its Window pointer up again with W() afterwards.
 * Enumerations likewise work on copied handle lists.
 */
#include "platform/user/windows/window_tree.h"

#include <algorithm>

#include "platform/core/strings/cp874.h"
#include "platform/core/runtime/win_errors.h"
#include "platform/os/files/os_error.h"
#include "platform/os/system/thread.h"
#include "platform/user/system/backend.h"
#include "platform/user/input/capture.h"
#include "platform/user/input/caret.h"
#include "platform/user/clipboard/drop_files.h"
#include "platform/user/input/focus.h"
#include "platform/user/messages/hooks.h"
#include "platform/user/messages/message_ids.h"
#include "platform/user/messages/message_queue.h"
#include "platform/user/painting/painting.h"
#include "platform/user/messages/send_message.h"
#include "platform/user/system/system_metrics.h"
#include "platform/user/messages/timers.h"
#include "platform/user/painting/visible_region.h"
#include "platform/user/windows/window_class.h"
#include "platform/user/windows/window_free_listeners.h"
#include "platform/user/windows/window_links.h"
#include "platform/user/windows/window_pos.h"
#include "platform/user/windows/window_styles.h"
#include "platform/user/painting/window_surface.h"
#include "platform/user/windows/window_table.h"
#include "platform/user/messages/win_events.h"

namespace user {

namespace {

// What both forms of CreateWindowEx hand over; the text fields keep the caller's form.
struct CreateRequest {
  DWORD exStyle;
  WindowClass* windowClass;
  const char* classA;
  const char16_t* classW;
  const char* nameA;
  const char16_t* nameW;
  bool unicode;
  DWORD style;
  int x, y, width, height;
  HWND parent;
  HMENU menu;
  HINSTANCE instance;
  void* param;
};

// Returns false so that a bool function can record the error and leave in one statement.
bool Fail(DWORD error) {
  SetLastError(error);
  return false;
}

// Finds the parent and the owner of a new window.
bool ResolveParent(const CreateRequest& r, Window*& parent, Window*& owner) {
  WindowTable& table = WindowTable::Instance();
  owner = nullptr;
  // A message-only window hangs from its own root, whatever its style says, and has no owner.
  if (r.parent == HWND_MESSAGE) {
    parent = table.MessageRoot();
    return true;
  }
  Window* given = r.parent ? W(r.parent) : nullptr;
  // A null handle means no parent was asked for, while a non-null handle that finds no window is
  // an error.
  if (r.parent != nullptr && given == nullptr) return Fail(ERROR_INVALID_WINDOW_HANDLE);
  if (r.style & WS_CHILD) {
    if (given == nullptr) return Fail(ERROR_TLW_WITH_WSCHILD);
    parent = given;
    return true;
  }
  parent = table.Desktop();
  // The given window cannot be the parent of a top-level window, so it becomes the owner instead.
  // A control passed here is replaced by the top-level window that contains it.
  owner = given ? TopLevelOf(given) : nullptr;
  return true;
}

// A window that is neither child nor popup is an overlapped one and gets a caption even if the
// caller asked for none: style 0 becomes WS_CLIPSIBLINGS | WS_CAPTION.
DWORD AdjustedStyle(DWORD style) {
  if ((style & (WS_CHILD | WS_POPUP)) == 0) style |= WS_CLIPSIBLINGS | WS_CAPTION;
  return style;
}

// WS_EX_WINDOWEDGE is derived from the frame styles in both directions, so the caller's own
// setting of that bit has no effect.
DWORD AdjustedExStyle(DWORD exStyle, DWORD style) {
  if ((exStyle & WS_EX_DLGMODALFRAME) || (style & (WS_THICKFRAME | WS_DLGFRAME)))
    exStyle |= WS_EX_WINDOWEDGE;
  else
    exStyle &= ~WS_EX_WINDOWEDGE;
  return exStyle;
}

// CW_USEDEFAULT: top-level windows open at (26, 26) with three quarters of the work area.
void ApplyDefaults(CreateRequest& r) {
  const bool topLevel = (r.style & WS_CHILD) == 0;
  const TRect work = WorkArea();
  // The test on x decides both coordinates, so a y passed along with a default x is replaced too.
  if (r.x == CW_USEDEFAULT) {
    r.x = topLevel ? work.Left + 26 : 0;
    r.y = topLevel ? work.Top + 26 : 0;
  }
  // Width likewise decides for height. A work area of 1024 by 740 gives 1024 * 3 / 4 = 768 by 740
  // * 3 / 4 = 555, while a child gets 0 by 0.
  if (r.width == CW_USEDEFAULT) {
    r.width = topLevel ? work.Width() * 3 / 4 : 0;
    r.height = topLevel ? work.Height() * 3 / 4 : 0;
  }
}

// Frees a window that never got its first message (a CBT hook refused it).
void FreeUnborn(Window* w) {
  // Undoes the counting and linking done in Create. Removal from the table comes last because the
  // steps before it still use the record.
  w->windowClass->windows--;
  UnlinkWindow(w);
  WindowTable::Instance().Remove(w->handle);
}

void NotifyParents(HWND child, UINT event) {
  Window* w = W(child);
  if (w == nullptr || !w->IsChild() || (w->exStyle & WS_EX_NOPARENTNOTIFY)) return;
  const WPARAM wParam = MAKEWPARAM(int(event), int(w->id));
  // The walk ends below the root, which has no parent. For a button in a child panel of a
  // top-level window, the panel is told, then the top-level window, where the walk stops because
  // that window is not a child.
  for (Window* p = w->parent; p != nullptr && p->parent != nullptr; p = p->parent) {
    const HWND next = p->handle;
    SendFrom(next, WM_PARENTNOTIFY, wParam, reinterpret_cast<LPARAM>(child), false);
    // The handler may have destroyed the ancestor just told, so the climb goes on from a fresh
    // lookup.
    p = W(next);
    if (p == nullptr || !p->IsChild() || (p->exStyle & WS_EX_NOPARENTNOTIFY)) break;
  }
}

// Takes the request by value, so defaults and adjusted styles can be written into it without
// touching the caller's data. A null result can come from a failed check, a refusal by a hook or
// message, or a handler that destroyed the window midway.
HWND Create(CreateRequest r) {
  if (r.windowClass == nullptr) {
    SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
    return nullptr;
  }
  Window* parent = nullptr;
  Window* owner = nullptr;
  if (!ResolveParent(r, parent, owner)) return nullptr;
  ApplyDefaults(r);
  MessageQueue::Current();   // a thread that owns windows has a queue from then on
  // The style goes first because the caption it may add includes WS_DLGFRAME, which the extended
  // style is then derived from.
  r.style = AdjustedStyle(r.style);
  r.exStyle = AdjustedExStyle(r.exStyle, r.style);

  auto record = std::make_unique<Window>();
  record->windowClass = r.windowClass;
  record->thread = GetCurrentThreadId();
  // Visibility is held back until the creation messages have succeeded; r.style keeps the bit for
  // the ShowWindow at the end.
  record->style = r.style & ~WS_VISIBLE;
  record->exStyle = r.exStyle;
  record->owner = owner;
  // The wide procedure is used only when the caller came through the wide form and the class has
  // one. Otherwise the class's ordinary procedure is used, with the class's own Unicode flag.
  const bool wideOfBoth = r.unicode && r.windowClass->wideProc != nullptr;
  record->proc = wideOfBoth ? r.windowClass->wideProc : r.windowClass->proc;
  record->unicode = wideOfBoth || r.windowClass->unicode;
  record->id = reinterpret_cast<LONG_PTR>(r.menu);
  record->instance = r.instance;
  record->extra.assign(std::size_t(r.windowClass->windowExtraBytes), std::byte{0});
  Window* w = WindowTable::Instance().Add(std::move(record));
  // Nothing has been counted or linked yet, so there is nothing to undo here.
  if (w == nullptr) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  // Balanced by the decrement in FreeUnborn or FreeWindow, one of which ends every counted window.
  r.windowClass->windows++;
  LinkWindow(w, parent, HWND_TOP);
  const HWND h = w->handle;

  // Both forms carry the same numbers and differ in their texts. The window procedure gets the one
  // matching the CreateWindowEx form that was called.
  CREATESTRUCTA csA{r.param, r.instance, r.menu, r.parent, r.height, r.width, r.y, r.x, LONG(r.style),
                    r.nameA, r.classA, r.exStyle};
  CREATESTRUCTW csW{r.param, r.instance, r.menu, r.parent, r.height, r.width, r.y, r.x, LONG(r.style),
                    r.nameW, r.classW, r.exStyle};
  if (HasHooks(WH_CBT)) {
    // Hooks see the ANSI structure, so a wide name is converted for them. The string must outlive
    // the CallHooks call, and a missing name stays null rather than becoming empty.
    std::string nameA = r.nameA ? r.nameA : (r.nameW ? Utf16ToCp874(r.nameW) : "");
    CREATESTRUCTA hookCs = csA;
    hookCs.lpszName = (r.nameA || r.nameW) ? nameA.c_str() : nullptr;
    CBT_CREATEWNDA cbt{&hookCs, HWND_TOP};
    if (CallHooks(WH_CBT, HCBT_CREATEWND, reinterpret_cast<WPARAM>(h), reinterpret_cast<LPARAM>(&cbt)) != 0) {
      // The hook may already have destroyed the window itself, in which case there is no record
      // left to free.
      if ((w = W(h)) != nullptr) FreeUnborn(w);
      return nullptr;
    }
    // Position and size are all that a hook can change; its edits to other fields of the copy are
    // dropped.
    csA.x = csW.x = hookCs.x;
    csA.y = csW.y = hookCs.y;
    csA.cx = csW.cx = hookCs.cx;
    csA.cy = csW.cy = hookCs.cy;
  }
  const LPARAM cs = r.unicode ? reinterpret_cast<LPARAM>(&csW) : reinterpret_cast<LPARAM>(&csA);
  int cx = csA.cx, cy = csA.cy;
  if ((r.style & WS_THICKFRAME) || !(r.style & (WS_POPUP | WS_CHILD))) {
    const MINMAXINFO mmi = AskMinMaxInfo(h);
    // The minimum is applied last and so wins over a smaller maximum: a width of 50 with maximum
    // 40 and minimum 100 becomes 100. The creation structure keeps the unclamped size.
    cx = std::max<int>(std::min<int>(cx, mmi.ptMaxTrackSize.X), mmi.ptMinTrackSize.X);
    cy = std::max<int>(std::min<int>(cy, mmi.ptMaxTrackSize.Y), mmi.ptMinTrackSize.Y);
  }
  if ((w = W(h)) == nullptr) return nullptr;
  // Negative sizes become 0. The client area equals the whole window until WM_NCCALCSIZE has been
  // answered.
  w->rect = w->client = Bounds(csA.x, csA.y, std::max(cx, 0), std::max(cy, 0));
  LayoutChanged();

  if (SendFrom(h, WM_NCCREATE, 0, cs, r.unicode) == 0) {
    DestroyWindow(h);
    return nullptr;
  }
  if ((w = W(h)) == nullptr) return nullptr;
  // Set only once WM_NCCREATE has been accepted.
  w->created = true;
  // The procedure receives the window rectangle and shrinks it in place to the client area. A
  // local copy is passed because the record may be gone when the call returns.
  TRect client = w->rect;
  SendFrom(h, WM_NCCALCSIZE, FALSE, reinterpret_cast<LPARAM>(&client), false);
  if ((w = W(h)) == nullptr) return nullptr;
  w->client = client;
  LayoutChanged();
  // Only -1 refuses the window here, whereas WM_NCCREATE refuses with 0.
  if (SendFrom(h, WM_CREATE, 0, cs, r.unicode) == -1) {
    DestroyWindow(h);
    return nullptr;
  }
  SendSizeAndMove(h);
  NotifyParents(h, WM_CREATE);
  if ((r.style & WS_VISIBLE) && W(h) != nullptr) ShowWindow(h, SW_SHOW);
  // Showing the window or telling its parents can also end in its destruction, so the handle is
  // checked once more.
  return W(h) ? h : nullptr;
}

// Marks the subtree before any of its destruction messages go out, so a handler that calls
// DestroyWindow on a window in it gets TRUE at once instead of starting a second teardown.
void MarkDestroying(Window* w) {
  w->destroying = true;
  for (Window* c : w->children) MarkDestroying(c);
}

// Copies handles out of a live list, so callers can run code that changes the list or frees its
// windows.
std::vector<HWND> Handles(const std::vector<Window*>& list) {
  std::vector<HWND> handles;
  for (Window* w : list) handles.push_back(w->handle);
  return handles;
}

// Parents hear WM_DESTROY before their children, and at that point the children still exist.
void SendDestroy(HWND h) {
  SendFrom(h, WM_DESTROY, 0, 0, false);
  Window* w = W(h);
  if (w == nullptr) return;
  for (HWND child : Handles(w->children)) SendDestroy(child);
}

// Children go first, the reverse of SendDestroy. For a window P with child C the order is
// WM_DESTROY to P, WM_DESTROY to C, WM_NCDESTROY to C, WM_NCDESTROY to P.
void FreeWindow(HWND h) {
  Window* w = W(h);
  if (w == nullptr) return;
  for (HWND child : Handles(w->children)) FreeWindow(child);
  SendFrom(h, WM_NCDESTROY, 0, 0, false);
  if ((w = W(h)) == nullptr) return;
  DropTargetWindowFreed(h);
  KillWindowTimers(h);
  DestroyCaretOf(h);
  // Read before unlinking, since it depends on the window's place in the tree.
  const bool topLevel = w->IsTopLevel();
  // Windows still owned by this one would be left pointing at a freed record. DestroyWindow has
  // already tried to destroy them, but one belonging to another thread survives that.
  for (Window* other : WindowTable::Instance().Desktop()->children)
    if (other->owner == w) other->owner = nullptr;
  if (w->windowClass) w->windowClass->windows--;
  UnlinkWindow(w);
  WindowTable::Instance().Remove(h);
  TellWindowFreed(h);
  if (topLevel) {
    AssertWindowTreeSound();
    CurrentBackend().WindowDestroyed(h);
  }
}

// Skips windows that died since the list was taken. The answer is false only when the callback
// stopped the walk, so an empty list gives true.
bool EnumList(const std::vector<HWND>& handles, WNDENUMPROC proc, LPARAM lParam) {
  for (HWND h : handles)
    if (W(h) != nullptr && !proc(h, lParam)) return false;
  return true;
}

// Each child is followed directly by its own descendants before its next sibling.
void CollectDescendants(const Window* w, std::vector<HWND>& out) {
  for (Window* c : w->children) {
    out.push_back(c->handle);
    CollectDescendants(c, out);
  }
}

Window* CheckedWindow(HWND hwnd) {
  Window* w = W(hwnd);
  if (w == nullptr) SetLastError(ERROR_INVALID_WINDOW_HANDLE);
  return w;
}

}  // namespace

void SendSizeAndMove(HWND h) {
  Window* w = W(h);
  if (w == nullptr) return;
  w->sizeSent = true;
  // Minimized is tested first, so a window carrying both style bits reports SIZE_MINIMIZED.
  const WPARAM kind = (w->style & WS_MINIMIZE) ? SIZE_MINIMIZED : (w->style & WS_MAXIMIZE) ? SIZE_MAXIMIZED : SIZE_RESTORED;
  SendFrom(h, WM_SIZE, kind, MAKELPARAM(w->client.Width(), w->client.Height()), false);
  if ((w = W(h)) == nullptr) return;
  SendFrom(h, WM_MOVE, 0, MAKELPARAM(w->client.Left, w->client.Top), false);
}

}  // namespace user

using namespace user;

HWND CreateWindowExA(DWORD exStyle, const char* className, const char* windowName, DWORD style, int x, int y,
                     int width, int height, HWND parent, HMENU menu, HINSTANCE instance, void* param) {
  // The converted name lives in this frame until Create returns, since the request only points to
  // it. A class atom is not text and is passed through as the same pointer value.
  const std::u16string classW =
      className && !IS_INTRESOURCE(className) ? Cp874ToUtf16(className) : std::u16string();
  return Create({exStyle, WindowClass::Find(className), className,
                 IS_INTRESOURCE(className) ? reinterpret_cast<const char16_t*>(className) : classW.c_str(), windowName,
                 nullptr, false, style, x, y, width, height, parent, menu, instance, param});
}

HWND CreateWindowExW(DWORD exStyle, const char16_t* className, const char16_t* windowName, DWORD style, int x,
                     int y, int width, int height, HWND parent, HMENU menu, HINSTANCE instance, void* param) {
  const std::string classA = className && !IS_INTRESOURCE(className) ? Utf16ToCp874(className) : std::string();
  return Create({exStyle, WindowClass::Find(className),
                 IS_INTRESOURCE(className) ? reinterpret_cast<const char*>(className) : classA.c_str(), className,
                 nullptr, windowName, true, style, x, y, width, height, parent, menu, instance, param});
}

BOOL DestroyWindow(HWND h) {
  Window* w = CheckedWindow(h);
  // A window without a parent is a root of the tree and cannot be destroyed this way.
  if (w == nullptr || w->parent == nullptr) return FALSE;
  if (w->thread != GetCurrentThreadId()) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  // Destruction is already under way further up the call stack.
  if (w->destroying) return TRUE;
  if (CallHooks(WH_CBT, HCBT_DESTROYWND, reinterpret_cast<WPARAM>(h), 0) != 0) return FALSE;
  NotifyParents(h, WM_DESTROY);
  if ((w = W(h)) != nullptr && w->IsVisibleFlag())
    SetWindowPos(h, nullptr, 0, 0, 0, 0,
                 SWP_HIDEWINDOW | SWP_NOACTIVATE | SWP_NOZORDER | SWP_NOMOVE | SWP_NOSIZE);
  if ((w = W(h)) == nullptr) return TRUE;
  // Owned windows go before their owner. They are collected first because destroying them changes
  // the desktop's child list.
  std::vector<HWND> owned;
  for (Window* other : WindowTable::Instance().Desktop()->children)
    if (other->owner == w) owned.push_back(other->handle);
  for (HWND o : owned) DestroyWindow(o);
  if ((w = W(h)) == nullptr) return TRUE;
  // From here on there is no turning back: marking precedes the event, the focus and capture
  // release and the messages, all of which can run other code.
  MarkDestroying(w);
  NotifyWinEvent(EVENT_OBJECT_DESTROY, h, OBJID_WINDOW, CHILDID_SELF);
  ReleaseFocusWithin(h);
  ReleaseCaptureWithin(h);
  SendDestroy(h);
  FreeWindow(h);
  return TRUE;
}

// A root of the tree has a record but no parent, and does not count as a window here.
BOOL IsWindow(HWND hwnd) {
  Window* w = W(hwnd);
  return w != nullptr && w->parent != nullptr;
}

HWND GetDesktopWindow() { return WindowTable::Instance().Desktop()->handle; }

HWND GetParent(HWND hwnd) {
  Window* w = CheckedWindow(hwnd);
  if (w == nullptr) return nullptr;
  if (w->IsChild()) return w->parent ? w->parent->handle : nullptr;
  return w->owner ? w->owner->handle : nullptr;
}

HWND SetParent(HWND hwnd, HWND newParent) {
  Window* w = CheckedWindow(hwnd);
  Window* target = newParent ? CheckedWindow(newParent) : WindowTable::Instance().Desktop();
  if (w == nullptr || target == nullptr || w->parent == nullptr) return nullptr;
  // Linking a window below its own descendant would close a loop and cut the branch off from the
  // desktop.
  if (IsAncestor(w, target)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  const HWND oldParent = w->parent->handle;
  const bool wasVisible = w->IsVisibleFlag();
  const bool wasTopLevel = w->IsTopLevel();
  // The window is hidden in its old place and shown again in the new one, so each parent deals
  // with its own part of the change.
  if (wasVisible)
    SetWindowPos(hwnd, nullptr, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOACTIVATE | SWP_NOZORDER | SWP_NOMOVE | SWP_NOSIZE);
  // Hiding sends messages that may have destroyed either window.
  if ((w = W(hwnd)) == nullptr || (target = newParent ? W(newParent) : WindowTable::Instance().Desktop()) == nullptr)
    return nullptr;
  // The rectangles keep their numbers: they are now read in the new parent's client coordinates.
  UnlinkWindow(w);
  w->owner = nullptr;
  LinkWindow(w, target, HWND_TOP);
  // Crossing between top level and child makes the old surface unusable for the new role, and the
  // backend must forget a window that is no longer top-level.
  if (w->IsTopLevel() != wasTopLevel) {
    w->surface.reset();
    if (wasTopLevel) CurrentBackend().WindowDestroyed(hwnd);
  }
  if (wasVisible)
    SetWindowPos(hwnd, nullptr, 0, 0, 0, 0, SWP_SHOWWINDOW | SWP_NOACTIVATE | SWP_NOZORDER | SWP_NOMOVE | SWP_NOSIZE);
  return oldParent;
}

HWND GetAncestor(HWND hwnd, UINT flags) {
  Window* w = CheckedWindow(hwnd);
  if (w == nullptr || w->parent == nullptr) return nullptr;
  switch (flags) {
    case GA_PARENT: return w->parent->handle;
    case GA_ROOT: return TopLevelOf(w)->handle;
    // Climbs from owner to owner: for a button in a dialog owned by a main window, the root is the
    // dialog and the answer is the main window.
    case GA_ROOTOWNER: {
      Window* root = TopLevelOf(w);
      while (root->owner != nullptr) root = root->owner;
      return root->handle;
    }
    default: SetLastError(ERROR_INVALID_PARAMETER); return nullptr;
  }
}

HWND GetWindow(HWND hwnd, UINT command) {
  Window* w = CheckedWindow(hwnd);
  if (w == nullptr) return nullptr;
  // This and the next two commands need no siblings, so they also work on a window without a
  // parent.
  if (command == GW_CHILD) return w->children.empty() ? nullptr : w->children.front()->handle;
  if (command == GW_OWNER) return w->owner ? w->owner->handle : nullptr;
  if (command == GW_ENABLEDPOPUP) {
    for (Window* other : WindowTable::Instance().Desktop()->children)
      if (other->owner == w && other->IsVisibleFlag() && !other->IsDisabledFlag()) return other->handle;
    return nullptr;
  }
  if (w->parent == nullptr) return nullptr;
  const std::vector<Window*>& siblings = w->parent->children;
  // Always found, because a linked window is in its parent's list. The front of the list is the
  // top of the Z order.
  const auto at = std::find(siblings.begin(), siblings.end(), w);
  switch (command) {
    case GW_HWNDFIRST: return siblings.front()->handle;
    case GW_HWNDLAST: return siblings.back()->handle;
    case GW_HWNDNEXT: return at + 1 == siblings.end() ? nullptr : (*(at + 1))->handle;
    case GW_HWNDPREV: return at == siblings.begin() ? nullptr : (*(at - 1))->handle;
    default: SetLastError(ERROR_INVALID_PARAMETER); return nullptr;
  }
}

HWND GetTopWindow(HWND hwnd) { return GetWindow(hwnd ? hwnd : GetDesktopWindow(), GW_CHILD); }

HWND GetNextWindow(HWND hwnd, UINT command) { return GetWindow(hwnd, command); }

BOOL IsChild(HWND parent, HWND hwnd) {
  Window* p = W(parent);
  Window* w = W(hwnd);
  if (p == nullptr || w == nullptr || w == p) return FALSE;
  // The climb ends at the first window that is not a child, so a top-level window is not a child
  // of the desktop here, and ownership does not count.
  for (; w != nullptr && w->IsChild(); w = w->parent)
    if (w->parent == p) return TRUE;
  return FALSE;
}

BOOL EnumWindows(WNDENUMPROC proc, LPARAM lParam) {
  return EnumList(Handles(WindowTable::Instance().Desktop()->children), proc, lParam);
}

// With a null parent the walk covers everything below the desktop, nested children included,
// unlike EnumWindows, which stops at the top level.
BOOL EnumChildWindows(HWND parent, WNDENUMPROC proc, LPARAM lParam) {
  Window* p = parent ? CheckedWindow(parent) : WindowTable::Instance().Desktop();
  if (p == nullptr) return FALSE;
  std::vector<HWND> all;
  CollectDescendants(p, all);
  return EnumList(all, proc, lParam);
}

BOOL EnumThreadWindows(DWORD threadId, WNDENUMPROC proc, LPARAM lParam) {
  std::vector<HWND> mine;
  for (Window* w : WindowTable::Instance().Desktop()->children)
    if (w->thread == threadId) mine.push_back(w->handle);
  return EnumList(mine, proc, lParam);
}

// A null argument matches anything, but a class name that is not registered matches nothing. The
// first match in the desktop's list wins.
HWND FindWindowA(const char* className, const char* windowName) {
  WindowClass* wanted = className ? WindowClass::Find(className) : nullptr;
  if (className != nullptr && wanted == nullptr) return nullptr;
  for (Window* w : WindowTable::Instance().Desktop()->children) {
    if (wanted != nullptr && w->windowClass != wanted) continue;
    // Titles are compared whole and with case, after conversion to code page 874.
    if (windowName != nullptr && Utf16ToCp874(w->text) != windowName) continue;
    return w->handle;
  }
  return nullptr;
}

DWORD GetWindowThreadProcessId(HWND hwnd, DWORD* processId) {
  const TThreadID thread = WindowTable::Instance().ThreadOf(hwnd);
  // All windows live in this process, so an unknown handle is the one case that gives 0 for both
  // ids.
  if (processId != nullptr) *processId = thread ? GetCurrentProcessId() : 0;
  return thread;
}
