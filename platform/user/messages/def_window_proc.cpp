/*
 * Gives messages their default handling, with Default choosing the handler and both public entry
 * points differing only in the text width they pass. Many handlers do not act themselves but send
 * a further message: a press or key becomes WM_SYSCOMMAND, a right click WM_CONTEXTMENU, a
 * position change WM_MOVE and WM_SIZE, so a window can step in at each stage. Such a send can
 * destroy the window, so handlers that still need the record afterwards look it up again with
 * W(hwnd). Messages that no case takes go to DefaultPaintMessage, and 0 is the answer if that
 * declines too.
 */
#include "platform/user/messages/def_window_proc.h"

#include "platform/core/strings/cp874.h"
#include "platform/gdi/device_contexts/dc.h"
#include "platform/gdi/classic_look/sys_colors.h"
#include "platform/user/system/backend.h"
#include "platform/user/input/capture.h"
#include "platform/user/input/cursor.h"
#include "platform/user/input/focus.h"
#include "platform/user/input/input_processing.h"
#include "platform/user/messages/hooks.h"
#include "platform/user/input/input_state.h"
#include "platform/user/input/key_state.h"
#include "platform/user/messages/message_ids.h"
#include "platform/user/non_client/move_size.h"
#include "platform/user/non_client/non_client.h"
#include "platform/user/non_client/non_client_paint.h"
#include "platform/user/painting/painting.h"
#include "platform/user/messages/post_message.h"
#include "platform/user/non_client/scroll_bar.h"
#include "platform/user/messages/send_message.h"
#include "platform/user/system/system_metrics.h"
#include "platform/user/windows/text_copy.h"
#include "platform/user/input/virtual_keys.h"
#include "platform/user/painting/visible_region.h"
#include "platform/user/windows/window_class.h"
#include "platform/user/windows/window_links.h"
#include "platform/user/windows/window_pos.h"
#include "platform/user/windows/window_styles.h"
#include "platform/user/windows/window_table.h"
#include "platform/user/windows/window_tree.h"
#include "platform/user/messages/win_events.h"

namespace user {

namespace {

// Stands in lParam where the packed screen position would be; a handler reads it as (-1, -1) and
// knows that the request came from the keyboard.
constexpr LPARAM kKeyboardContextMenu = -1;

// A parent that has no parent of its own counts as none, so messages handed upwards stop below the
// root of the window tree.
HWND ParentOfChild(const Window* w) {
  return w->IsChild() && w->parent != nullptr && w->parent->parent != nullptr ? w->parent->handle : nullptr;
}

HWND RootOf(const Window* w) { return TopLevelOf(const_cast<Window*>(w))->handle; }

LRESULT SetText(HWND hwnd, LPARAM lParam, bool unicode) {
  Window* w = W(hwnd);
  if (lParam == 0) w->text.clear();
  else if (unicode) w->text = reinterpret_cast<const char16_t*>(lParam);
  else w->text = Cp874ToUtf16(reinterpret_cast<const char*>(lParam));
  if (w->IsTopLevel()) CurrentBackend().WindowChanged(hwnd);
  // WS_CAPTION is made of two bits, WS_BORDER and WS_DLGFRAME, so both must be set; a plain border
  // alone has no title to redraw. Child windows do not show the title and are left out.
  if ((w->style & WS_CAPTION) == WS_CAPTION) RedrawWindow(hwnd, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_NOCHILDREN);
  NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, hwnd, OBJID_WINDOW, CHILDID_SELF);
  return TRUE;
}

LRESULT GetText(const Window* w, WPARAM size, LPARAM buffer, bool unicode) {
  if (unicode) return CopyTextOut(w->text, reinterpret_cast<char16_t*>(buffer), int(size));
  auto* out = reinterpret_cast<char*>(buffer);
  if (out == nullptr || int(size) <= 0) return 0;
  // One byte is held back for the terminator: a size of 5 takes at most 4 characters, and the
  // count returned leaves the terminator out.
  const std::size_t n = Utf16ToCp874(w->text, out, std::size_t(int(size) - 1));
  out[n] = '\0';
  return LRESULT(n);
}

void ClampToTrackSize(HWND hwnd, WINDOWPOS* wp) {
  Window* w = W(hwnd);
  // Limits apply to a window with a sizing frame, or to one that is neither popup nor child.
  // Others keep the size they were given.
  if ((wp->flags & SWP_NOSIZE) || !((w->style & WS_THICKFRAME) || !(w->style & (WS_POPUP | WS_CHILD)))) return;
  MINMAXINFO mmi{};
  // The system limits are filled in before the window is asked, so a handler need change only the
  // fields it cares about.
  mmi.ptMaxSize = {GetSystemMetrics(SM_CXMAXIMIZED), GetSystemMetrics(SM_CYMAXIMIZED)};
  mmi.ptMinTrackSize = {GetSystemMetrics(SM_CXMINTRACK), GetSystemMetrics(SM_CYMINTRACK)};
  mmi.ptMaxTrackSize = {GetSystemMetrics(SM_CXMAXTRACK), GetSystemMetrics(SM_CYMAXTRACK)};
  SendFrom(hwnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi), false);
  // The minimum is applied last and wins if the two conflict. With limits 100 and 800, a width of
  // 2000 becomes 800 and 50 becomes 100; with a maximum of 80 and a minimum of 100 the result is
  // 100.
  wp->cx = std::max<int>(std::min<int>(wp->cx, mmi.ptMaxTrackSize.X), mmi.ptMinTrackSize.X);
  wp->cy = std::max<int>(std::min<int>(wp->cy, mmi.ptMaxTrackSize.Y), mmi.ptMinTrackSize.Y);
}

// WM_MOVE and WM_SIZE come from here, so a window that handles WM_WINDOWPOSCHANGED without passing
// it on does not get them by this path.
void PositionChanged(HWND hwnd, const WINDOWPOS* wp) {
  Window* w = W(hwnd);
  if (!(wp->flags & SWP_NOMOVE)) SendFrom(hwnd, WM_MOVE, 0, MAKELPARAM(w->client.Left, w->client.Top), false);
  // The WM_MOVE handler may have destroyed the window, so the record is fetched again before its
  // size is read.
  if ((w = W(hwnd)) == nullptr || (wp->flags & SWP_NOSIZE)) return;
  const WPARAM kind = (w->style & WS_MINIMIZE) ? SIZE_MINIMIZED : (w->style & WS_MAXIMIZE) ? SIZE_MAXIMIZED : SIZE_RESTORED;
  SendFrom(hwnd, WM_SIZE, kind, MAKELPARAM(w->client.Width(), w->client.Height()), false);
}

LRESULT SysCommand(HWND hwnd, WPARAM command, LPARAM lParam) {
  // A nonzero answer from a hook cancels the command.
  if (CallHooks(WH_CBT, HCBT_SYSCOMMAND, command, lParam) != 0) return 0;
  const TPoint at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  // The low four bits carry a hit code or sizing edge, not part of the command: SC_MOVE |
  // HTCAPTION is 0xF012 and masks to 0xF010. MoveSizeLoop is given the unmasked value, because it
  // needs those bits.
  switch (command & 0xFFF0) {
    case SC_MOVE:
    case SC_SIZE: MoveSizeLoop(hwnd, command, at); break;
    case SC_VSCROLL:
    case SC_HSCROLL: TrackScrollBar(hwnd, (command & 0xFFF0) == SC_VSCROLL, at); break;
    case SC_CLOSE: SendFrom(hwnd, WM_CLOSE, 0, 0, false); break;
    case SC_MINIMIZE: ShowWindow(hwnd, SW_MINIMIZE); break;
    case SC_MAXIMIZE: ShowWindow(hwnd, SW_SHOWMAXIMIZED); break;
    case SC_RESTORE: ShowWindow(hwnd, SW_RESTORE); break;
    default: break;   // SC_KEYMENU without a menu bar: nothing to open
  }
  return 0;
}

// A button pressed on a window a modal loop disables brings up the dialog over it, as a desktop
// does: the dialog is activated and takes the display's keyboard (a dialog the window manager
// minimised comes back).  Before, nothing answered the click, and a dialog minimised by the window
// manager left the window beneath taking nothing.
void BringUpDialogOver(HWND hwnd, UINT button) {
  if (button != WM_LBUTTONDOWN && button != WM_RBUTTONDOWN && button != WM_MBUTTONDOWN) return;
  const HWND dialog = DialogOver(hwnd);
  if (dialog == nullptr) return;
  // When the dialog is already the active window there is no activation to change, so the backend
  // is told directly to bring it forward.
  if (GetActiveWindow() != dialog) SetActiveWindow(dialog);
  else CurrentBackend().WindowActivated(dialog);
}

LRESULT SetCursorDefault(HWND hwnd, WPARAM wParam, LPARAM lParam) {
  Window* w = W(hwnd);
  // The parent is asked first, and a nonzero answer means that it has set the cursor. Since the
  // parent's default handling does the same, the question climbs to the outermost eligible parent.
  if (HWND parent = ParentOfChild(w); parent != nullptr && SendFrom(parent, WM_SETCURSOR, wParam, lParam, false))
    return TRUE;
  if ((w = W(hwnd)) == nullptr) return FALSE;
  // The hit code is sign-extended because some are negative: 0xFFFE must read as -2, which is
  // HTERROR.
  const int hit = std::int16_t(LOWORD(lParam));
  if (hit == HTCLIENT) {
    if (w->windowClass && w->windowClass->cursor) SetCursor(w->windowClass->cursor);
    return w->windowClass && w->windowClass->cursor;
  }
  if (hit == HTERROR) {
    BringUpDialogOver(hwnd, HIWORD(lParam));
    return FALSE;
  }
  // A size box on a window without a sizing frame cannot size it, so it gets the border's cursor.
  SetCursor(CursorForHitCode((hit == HTSIZE && !(w->style & WS_THICKFRAME)) ? HTBORDER : hit));
  return FALSE;
}

// A nonzero answer from the parent is final; without one the window is activated and the click
// still delivered.
LRESULT MouseActivateDefault(HWND hwnd, WPARAM wParam, LPARAM lParam) {
  if (HWND parent = ParentOfChild(W(hwnd)); parent != nullptr)
    if (const LRESULT r = SendFrom(parent, WM_MOUSEACTIVATE, wParam, lParam, false); r != 0) return r;
  return MA_ACTIVATE;
}

// Shift+F10 acts on the press, the applications key on its release, so each gives one request per
// stroke, key repeat of F10 aside.
void ContextMenuFromKeys(HWND hwnd, UINT message, WPARAM vk) {
  const bool shiftF10 = vk == VK_F10 && (message == WM_SYSKEYDOWN || message == WM_KEYDOWN) &&
                        IsKeyDown(KeyStateKind::Sync, VK_SHIFT);
  const bool apps = vk == VK_APPS && message == WM_KEYUP;
  if (shiftF10 || apps)
    SendFrom(hwnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hwnd), kKeyboardContextMenu, false);
}

LRESULT Keys(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  Window* w = W(hwnd);
  ContextMenuFromKeys(hwnd, message, wParam);
  // The context menu request may have destroyed the window.
  if ((w = W(hwnd)) == nullptr) return 0;
  // Alt+F4 and the menu keys go to the top-level window, so they work while a child has the focus.
  // F10 released with Shift held is left out, since that pair has already asked for the context
  // menu.
  if (message == WM_SYSKEYDOWN && wParam == VK_F4 && (HIWORD(lParam) & KF_ALTDOWN))
    SendFrom(RootOf(w), WM_SYSCOMMAND, SC_CLOSE, 0, false);
  else if (message == WM_SYSKEYUP &&
           ((wParam == VK_MENU && AltReleasedAlone()) || (wParam == VK_F10 && !IsKeyDown(KeyStateKind::Sync, VK_SHIFT))))
    SendFrom(RootOf(w), WM_SYSCOMMAND, SC_KEYMENU, 0, false);
  return 0;
}

LRESULT SysChar(HWND hwnd, WPARAM ch, LPARAM lParam) {
  Window* w = W(hwnd);
  // Without Alt this is no menu mnemonic, and Alt+Tab and Alt+Esc belong to window switching.
  if (!(HIWORD(lParam) & KF_ALTDOWN) || ch == u'\t' || ch == 0x1B) return 0;
  if (ch == u'\r' && (TopLevelOf(w)->style & WS_MINIMIZE)) {
    ShowWindow(RootOf(w), SW_RESTORE);
    return 0;
  }
  // The character travels in lParam, so the top-level window can look for a menu with that
  // mnemonic.
  SendFrom(RootOf(w), WM_SYSCOMMAND, SC_KEYMENU, LPARAM(ch), false);
  return 0;
}

// Whether the caption button `hit` is there and works: a window with one of the minimise and
// maximise boxes shows both, the other one greyed, and a greyed button (or a close button of a
// class without close) takes no press.
bool CaptionButtonEnabled(const Window* w, int hit) {
  switch (hit) {
    // A window without a class record counts as closable, as no class style forbids it.
    case HTCLOSE: return w->windowClass == nullptr || !(w->windowClass->style & CS_NOCLOSE);
    case HTMINBUTTON: return (w->style & WS_MINIMIZEBOX) != 0;
    case HTMAXBUTTON: return (w->style & WS_MAXIMIZEBOX) != 0;
    default: return false;
  }
}

// A press in the non-client area starts what the part under it does.  A child with no sizing frame
// of its own that answers a sizing code (a status bar's size grip) stands for the edge of its
// top-level window: that window is sized, when its frame sizes.
LRESULT NonClientPress(HWND hwnd, int hit, LPARAM lParam) {
  Window* w = W(hwnd);
  // A press on a child's caption starts no move: no later test accepts that code, so the answer is
  // 0.
  if (hit == HTCAPTION && !w->IsChild())
    return SendFrom(hwnd, WM_SYSCOMMAND, SC_MOVE | HTCAPTION, lParam, false);
  if (hit >= HTLEFT && hit <= HTBOTTOMRIGHT) {
    const HWND sized = w->IsChild() && !(w->style & WS_THICKFRAME) ? RootOf(w) : hwnd;
    if (sized != hwnd && !(W(sized)->style & WS_THICKFRAME)) return 0;
    // The hit codes from HTLEFT (10) to HTBOTTOMRIGHT (17) run in the same order as the sizing
    // edges 1 to 8, so a press at bottom right gives 17 - 10 + 1 = 8 in the low bits of SC_SIZE.
    return SendFrom(sized, WM_SYSCOMMAND, SC_SIZE | WPARAM(hit - HTLEFT + 1), lParam, false);
  }
  if (hit == HTVSCROLL) return SendFrom(hwnd, WM_SYSCOMMAND, SC_VSCROLL | HTVSCROLL, lParam, false);
  if (hit == HTHSCROLL) return SendFrom(hwnd, WM_SYSCOMMAND, SC_HSCROLL | HTHSCROLL, lParam, false);
  if (CaptionButtonEnabled(w, hit)) TrackCaptionButton(hwnd, hit);
  return 0;
}

LRESULT NonClientDoubleClick(HWND hwnd, int hit) {
  Window* w = W(hwnd);
  // Toggles between maximised and restored, only where the window has a maximise box.
  if (hit == HTCAPTION && (w->style & WS_MAXIMIZEBOX))
    return SendFrom(hwnd, WM_SYSCOMMAND, (w->style & WS_MAXIMIZE) ? SC_RESTORE : SC_MAXIMIZE, 0, false);
  if (hit == HTSYSMENU) return SendFrom(hwnd, WM_SYSCOMMAND, SC_CLOSE, 0, false);
  return 0;
}

// Sets the colours on the control's DC and returns the brush for its background. Edit and list
// boxes get the window colour, the rest the 3-D face. The brush belongs to the system and must not
// be deleted.
LRESULT CtlColor(UINT message, WPARAM dc) {
  const bool window = message == WM_CTLCOLOREDIT || message == WM_CTLCOLORLISTBOX;
  SetTextColor(reinterpret_cast<HDC>(dc), GetSysColor(COLOR_WINDOWTEXT));
  SetBkColor(reinterpret_cast<HDC>(dc), GetSysColor(window ? COLOR_WINDOW : COLOR_3DFACE));
  return reinterpret_cast<LRESULT>(GetSysColorBrush(window ? COLOR_WINDOW : COLOR_3DFACE));
}

// Flips WS_VISIBLE directly, without ShowWindow, so turning redraw on also marks a window visible
// that was hidden before. LayoutChanged must follow, since the style was changed behind the usual
// path.
void SetRedraw(HWND hwnd, bool on) {
  Window* w = W(hwnd);
  if (on) w->style |= WS_VISIBLE;
  else w->style &= ~WS_VISIBLE;
  LayoutChanged();
}

LRESULT Default(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, bool unicode) {
  Window* w = W(hwnd);
  if (w == nullptr) return 0;
  switch (message) {
    case WM_NCCREATE: {
      // The narrow and wide records have the same layout and differ only in the type their string
      // pointers point to, so one cast serves both and the width flag tells SetText how to read
      // the name.
      const auto* cs = reinterpret_cast<const CREATESTRUCTA*>(lParam);
      if (cs != nullptr && cs->lpszName != nullptr) SetText(hwnd, reinterpret_cast<LPARAM>(cs->lpszName), unicode);
      return TRUE;
    }
    case WM_NCCALCSIZE: {
      // With wParam set, lParam points to a larger record whose first rectangle is the new window;
      // otherwise it points to a single rectangle. Either way the window rectangle is replaced in
      // place by the client one.
      TRect* r = wParam ? &reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam)->rgrc[0] : reinterpret_cast<TRect*>(lParam);
      *r = ClientFromWindow(w->style, w->exStyle, *r);
      return 0;
    }
    case WM_NCHITTEST: return DefaultHitTest(w, {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
    case WM_SETTEXT: return SetText(hwnd, lParam, unicode);
    case WM_GETTEXT: return GetText(w, wParam, lParam, unicode);
    // The narrow length is counted in code page 874 bytes, to match what GetText writes.
    case WM_GETTEXTLENGTH: return unicode ? LRESULT(w->text.size()) : LRESULT(Cp874Length(w->text));
    case WM_CLOSE: DestroyWindow(hwnd); return 0;
    case WM_SYSCOMMAND: return SysCommand(hwnd, wParam, lParam);
    case WM_SYSCHAR: return SysChar(hwnd, wParam, lParam);
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYDOWN:
    case WM_SYSKEYUP: return Keys(hwnd, message, wParam, lParam);
    case WM_RBUTTONUP: {
      TPoint pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      // WM_CONTEXTMENU takes screen coordinates, while this message carries client ones.
      // WM_NCRBUTTONUP already has screen coordinates and passes its lParam on as it is.
      ClientToScreen(hwnd, &pt);
      SendFrom(hwnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hwnd), MAKELPARAM(pt.X, pt.Y), false);
      return 0;
    }
    case WM_NCLBUTTONDOWN: return NonClientPress(hwnd, int(wParam), lParam);
    case WM_NCLBUTTONDBLCLK: return NonClientDoubleClick(hwnd, int(wParam));
    case WM_NCRBUTTONUP:
      SendFrom(hwnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hwnd), lParam, false);
      return 0;
    case WM_CONTEXTMENU:
    case WM_MOUSEWHEEL:
    case WM_MOUSEHWHEEL:
    case WM_APPCOMMAND:
      // Unhandled, these climb from child to parent through each parent's own default handling,
      // until ParentOfChild finds none.
      if (HWND parent = ParentOfChild(w); parent != nullptr) return SendFrom(parent, message, wParam, lParam, unicode);
      return 0;
    case WM_SETCURSOR: return SetCursorDefault(hwnd, wParam, lParam);
    case WM_MOUSEACTIVATE: return MouseActivateDefault(hwnd, wParam, lParam);
    case WM_ACTIVATE:
      // A minimised window has no client area to type into, so activating it leaves the focus
      // alone.
      if (LOWORD(wParam) != WA_INACTIVE && !(w->style & WS_MINIMIZE)) SetFocus(hwnd);
      return 0;
    case WM_NCACTIVATE:
      // The caption is drawn as this message last asked, not as the activation stands: a window
      // that keeps WM_NCACTIVATE(FALSE) from here stays drawn active.  The new state shows at once.
      w->captionActive = wParam != 0;
      // The region value 1 stands for the whole frame, as in WM_NCPAINT.
      if (IsShownOnScreen(w)) PaintNonClient(hwnd, reinterpret_cast<HRGN>(1));
      return TRUE;
    case WM_WINDOWPOSCHANGING: ClampToTrackSize(hwnd, reinterpret_cast<WINDOWPOS*>(lParam)); return 0;
    case WM_WINDOWPOSCHANGED: PositionChanged(hwnd, reinterpret_cast<const WINDOWPOS*>(lParam)); return 0;
    case WM_CANCELMODE:
      // Capture held by another window is left alone.
      if (GetCapture() == hwnd) ReleaseCapture();
      return 0;
    case WM_SETREDRAW: SetRedraw(hwnd, wParam != 0); return 0;
    case WM_IME_CHAR:
      (unicode ? PostMessageW : PostMessageA)(hwnd, WM_CHAR, wParam, lParam);
      return 0;
    case WM_QUERYENDSESSION:
    case WM_QUERYOPEN: return TRUE;
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC: return CtlColor(message, wParam);
    default: break;
  }
  LRESULT result = 0;
  if (DefaultPaintMessage(hwnd, message, wParam, lParam, result)) return result;
  return 0;
}

}  // namespace

}  // namespace user

LRESULT DefWindowProcA(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return user::Default(hwnd, message, wParam, lParam, false);
}

LRESULT DefWindowProcW(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return user::Default(hwnd, message, wParam, lParam, true);
}
