// The capture loop shared by moving and sizing, and the desktop context of the outline mode.
#include "platform/user/input/capture.h"
#include "platform/user/input/cursor.h"
#include "platform/user/input/key_state.h"
#include "platform/user/input/virtual_keys.h"
#include "platform/user/messages/message_ids.h"
#include "platform/user/messages/message_loop.h"
#include "platform/user/messages/post_message.h"
#include "platform/user/painting/painting.h"
#include "platform/user/painting/window_dc.h"
#include "platform/user/windows/window_styles.h"
#include "platform/user/windows/window_tree.h"
#include "toolbar/docking/rp_tb_dockable_window.h"
#include "toolbar/docking/rp_tb_drag_support.h"

TrpTBOutlineScreen::TrpTBOutlineScreen(bool Wanted) {
  if (!Wanted) return;
  // The XOR outline is erased by drawing it again, which works only if the pixels beneath stay
  // unchanged; the lock keeps other windows from painting there.
  LockWindowUpdate(GetDesktopWindow());
  // DCX_LOCKWINDOWUPDATE lets this DC draw in spite of the lock just taken.
  dc_ = GetDCEx(GetDesktopWindow(), nullptr, DCX_WINDOW | DCX_CACHE | DCX_LOCKWINDOWUPDATE);
}

TrpTBOutlineScreen::~TrpTBOutlineScreen() {
  if (dc_ == nullptr) return;
  ReleaseDC(GetDesktopWindow(), dc_);
  LockWindowUpdate(nullptr);
}

HCURSOR DockSlideCursor(bool LeftRight) { return LoadCursorA(nullptr, LeftRight ? IDC_SIZENS : IDC_SIZEWE); }

TPoint DragMessagePoint() {
  const DWORD pos = GetMessagePos();
  // Signed extraction matters on monitors left of or above the primary one: a low word of 0xFFF6
  // is x = -10, not 65526.
  return TPoint{GET_X_LPARAM(LPARAM(pos)), GET_Y_LPARAM(LPARAM(pos))};
}

namespace {

enum class DragLoopStep { Go, Drop, Cancel };

DragLoopStep DragLoopKey(const MSG& Msg, bool& CtrlDown, const std::function<void()>& CtrlChanged) {
  if (Msg.message != WM_KEYDOWN && Msg.message != WM_KEYUP) return DragLoopStep::Go;
  if (Msg.wParam == VK_ESCAPE) return DragLoopStep::Cancel;
  if (Msg.wParam != VK_CONTROL || !CtrlChanged) return DragLoopStep::Go;
  const bool down = GetKeyState(VK_CONTROL) < 0;
  // Auto-repeat sends WM_KEYDOWN over and over while Ctrl is held; comparing with the last known
  // state reports each change once.
  if (down == CtrlDown) return DragLoopStep::Go;
  CtrlDown = down;
  CtrlChanged();
  return DragLoopStep::Go;
}

}  // namespace

bool RunDragLoop(HWND Wnd, TPoint Start, const std::function<void(TPoint)>& Moved,
                 const std::function<void()>& CtrlChanged) {
  bool ctrlDown = GetKeyState(VK_CONTROL) < 0;
  TPoint last = Start;
  MSG msg{};
  // The caller must already have captured the mouse to Wnd, or the loop returns false at once. The
  // test runs again after every message, so a callback or dispatched message that loses the
  // capture ends the drag.
  while (GetCapture() == Wnd) {
    const BOOL got = GetMessageA(&msg, nullptr, 0, 0);
    if (got == -1) return false;
    if (got == 0) {
      // GetMessage has consumed WM_QUIT here, so it is posted again for the outer message loop to
      // end on.
      PostQuitMessage(int(msg.wParam));
      return false;
    }
    if (msg.message >= WM_KEYFIRST && msg.message <= WM_KEYLAST) {
      if (DragLoopKey(msg, ctrlDown, CtrlChanged) == DragLoopStep::Cancel) return false;
      continue;
    }
    if (msg.message == WM_MOUSEMOVE) {
      // Windows can send WM_MOUSEMOVE without real movement, so a repeated point, the starting one
      // included, is dropped.
      if (msg.pt.X != last.X || msg.pt.Y != last.Y) {
        last = msg.pt;
        Moved(last);
      }
      continue;
    }
    if (msg.message == WM_LBUTTONDOWN || msg.message == WM_LBUTTONDBLCLK) return false;
    if (msg.message == WM_LBUTTONUP) return true;
    if (msg.message >= WM_RBUTTONDOWN && msg.message <= WM_MBUTTONDBLCLK) continue;
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  return false;
}
