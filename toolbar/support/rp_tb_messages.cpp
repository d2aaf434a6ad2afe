/*
 * Pumps or drops queued messages and renders windows into a caller's DC. PrintWindowParts draws
 * the frame, then the client, then uses PrintOne as the enumeration callback to send WM_PRINT to
 * related windows, which print their own content in turn. Since all of them draw into one DC,
 * every step that moves the origin or clips is bracketed by SaveDC and RestoreDC.
 */
#include "toolbar/support/rp_tb_messages.h"

#include "platform/gdi/device_contexts/clip.h"
#include "platform/gdi/device_contexts/dc.h"
#include "platform/ui/controls/control.h"
#include "platform/user/messages/message_ids.h"
#include "platform/user/messages/message_loop.h"
#include "platform/user/messages/post_message.h"
#include "platform/user/messages/send_message.h"
#include "platform/user/windows/window_pos.h"
#include "platform/user/windows/window_styles.h"
#include "platform/user/windows/window_tree.h"

namespace {

struct PrintTarget {
  HWND Wnd;
  HDC DC;
  LPARAM Flags;
  bool Owned;   // enumerating top-level windows: print those Wnd owns
};

// Prints one child or owned window at its place in Wnd's client area; the enumeration goes on.
BOOL PrintOne(HWND Window, LPARAM Param) {
  // Param points at a local of PrintWindowParts, which is valid because the enumeration finishes
  // before that function returns.
  const auto& target = *reinterpret_cast<const PrintTarget*>(Param);
  // EnumChildWindows also visits deeper descendants; the parent test leaves those to their own
  // parent's WM_PRINT, so they are not printed twice.
  const HWND related = target.Owned ? GetWindow(Window, GW_OWNER) : GetParent(Window);
  if (related != target.Wnd || IsWindowVisible(Window) == FALSE) return TRUE;
  TRect r{};
  GetWindowRect(Window, &r);
  MapWindowPoints(nullptr, target.Wnd, reinterpret_cast<TPoint*>(&r), 2);
  const int saved = SaveDC(target.DC);
  // A child at (10, 20) gets the origin (-10, -20), so its own (0, 0) lands there. The clip below
  // is set after the shift and is therefore in the child's coordinates.
  OffsetWindowOrgEx(target.DC, -r.Left, -r.Top, nullptr);
  IntersectClipRect(target.DC, 0, 0, r.Right - r.Left, r.Bottom - r.Top);
  SendMessage(Window, WM_PRINT, reinterpret_cast<WPARAM>(target.DC), target.Flags);
  RestoreDC(target.DC, saved);
  return TRUE;
}

// Sends Message with the DC, its window origin moved by Offset when Move, the DC's state kept.
void SendWithOrigin(HWND Wnd, UINT Message, HDC DC, TPoint Offset, bool Move, LPARAM LParam) {
  const int saved = SaveDC(DC);
  if (Move) OffsetWindowOrgEx(DC, -Offset.X, -Offset.Y, nullptr);
  SendMessage(Wnd, Message, reinterpret_cast<WPARAM>(DC), LParam);
  RestoreDC(DC, saved);
}

}  // namespace

void DispatchPaintMessages() {
  MSG msg{};
  // Only peeks: a WM_PAINT stays pending until its window validates the update region, which
  // happens while the message is dispatched.
  while (PeekMessageA(&msg, nullptr, WM_PAINT, WM_PAINT, PM_NOREMOVE) != FALSE) {
    const BOOL got = GetMessageA(&msg, nullptr, WM_PAINT, WM_PAINT);
    if (got == -1) return;
    // GetMessage returns WM_QUIT whatever the filter, so it can arrive here instead of the paint.
    if (got == 0) {
      PostQuitMessage(static_cast<int>(msg.wParam));
      return;
    }
    DispatchMessageA(&msg);
  }
}

void DiscardMessages(UINT First, UINT Last) {
  MSG msg{};
  while (PeekMessageA(&msg, nullptr, First, Last, PM_REMOVE) != FALSE) {
    // A quit message passes the filter too. The return is needed after posting it again, because
    // the next peek would fetch it once more without end.
    if (msg.message == WM_QUIT) {
      PostQuitMessage(static_cast<int>(msg.wParam));
      return;
    }
  }
}

void PrintWindowParts(HWND Wnd, TMessage& Message, TrpTBNCPaintProc NCPaintProc, void* AppData) {
  auto* dc = reinterpret_cast<HDC>(Message.WParam);
  const LPARAM flags = Message.LParam;
  // Set before the visibility test, so the message counts as answered even when nothing is drawn.
  Message.Result = 1;
  if ((flags & PRF_CHECKVISIBLE) != 0 && IsWindowVisible(Wnd) == FALSE) return;
  const int saved = SaveDC(dc);
  const bool nonClient = (flags & PRF_NONCLIENT) != 0;
  if (nonClient && NCPaintProc != nullptr) {
    const int frameSaved = SaveDC(dc);
    NCPaintProc(Wnd, dc, AppData);
    RestoreDC(dc, frameSaved);
  }
  TRect window{};
  GetWindowRect(Wnd, &window);
  TPoint client{0, 0};
  ClientToScreen(Wnd, &client);
  // The client's place inside the window: a window at (100, 100) with its client at (108, 130)
  // gives (8, 30).
  const TPoint offset{client.X - window.Left, client.Y - window.Top};
  if ((flags & PRF_CLIENT) != 0) {
    if ((flags & PRF_ERASEBKGND) != 0) SendWithOrigin(Wnd, WM_ERASEBKGND, dc, offset, nonClient, 0);
    SendWithOrigin(Wnd, WM_PRINTCLIENT, dc, offset, nonClient, flags);
    OffsetWindowOrgEx(dc, -offset.X, -offset.Y, nullptr);
    if ((flags & PRF_CHILDREN) != 0) {
      // Children get a fixed set of flags, while owned windows below get the caller's; PrintOne
      // itself skips hidden ones.
      PrintTarget children{Wnd, dc, PRF_NONCLIENT | PRF_CLIENT | PRF_ERASEBKGND | PRF_CHILDREN, false};
      EnumChildWindows(Wnd, &PrintOne, reinterpret_cast<LPARAM>(&children));
    }
    if ((flags & PRF_OWNED) != 0) {
      PrintTarget owned{Wnd, dc, flags, true};
      EnumWindows(&PrintOne, reinterpret_cast<LPARAM>(&owned));
    }
  }
  RestoreDC(dc, saved);
}

void PrintClientByPaint(TControl* Control, TMessage& Message) {
  auto* dc = reinterpret_cast<HDC>(Message.WParam);
  const int saved = SaveDC(dc);
  // Relies on the control's WM_PAINT handler drawing into a DC passed in WParam.
  Control->Perform(WM_PAINT, Message.WParam, 0);
  RestoreDC(dc, saved);
}
