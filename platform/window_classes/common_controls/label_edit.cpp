/*
 * Runs an EDIT child laid over an item's label. OpenLabelEdit leaves the window and its original
 * procedure in the caller's variables, and the caller's subclass hands its messages to
 * LabelEditMessage. When that calls end, the caller takes the text with TakeBackLabelEdit and then
 * destroys the window with CloseLabelEdit, in that order.
 */
#include "platform/window_classes/common_controls/label_edit.h"

#include "platform/user/input/focus.h"
#include "platform/user/input/virtual_keys.h"
#include "platform/user/messages/send_message.h"
#include "platform/user/painting/painting.h"
#include "platform/user/windows/window_class.h"
#include "platform/user/windows/window_data.h"
#include "platform/user/windows/window_pos.h"
#include "platform/user/windows/window_state.h"
#include "platform/user/windows/window_styles.h"
#include "platform/user/windows/window_tree.h"
#include "platform/window_classes/edit/edit_window.h"

bool OpenLabelEdit(HWND parent, HGDIOBJ font, const std::string& text, const TRect& bounds, WNDPROC subclass,
                   HWND& edit, LONG_PTR& ownProc) {
  RegisterEditClass();
  edit = CreateWindowExA(0, "EDIT", text.c_str(), WS_CHILD | WS_BORDER | ES_AUTOHSCROLL, bounds.Left, bounds.Top,
                         bounds.Right - bounds.Left, bounds.Bottom - bounds.Top, parent, nullptr, nullptr, nullptr);
  if (edit == nullptr) return false;
  SendMessageA(edit, WM_SETFONT, WPARAM(font), 0);
  ownProc = SetWindowLongPtrA(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(subclass));
  SendMessageA(edit, EM_SETSEL, 0, -1);
  ShowWindow(edit, SW_SHOW);
  SetFocus(edit);
  return true;
}

LRESULT LabelEditMessage(HWND edit, UINT message, WPARAM wParam, LPARAM lParam, LONG_PTR ownProc,
                         const std::function<void(bool cancel)>& end) {
  // The old value may stand for a procedure of the other character set: called through the layer.
  const auto own = [&] { return CallWindowProcA(reinterpret_cast<WNDPROC>(ownProc), edit, message, wParam, lParam); };
  switch (message) {
    case WM_GETDLGCODE: return DLGC_WANTALLKEYS | own();
    case WM_KEYDOWN:
      if (wParam == VK_RETURN || wParam == VK_ESCAPE) {
        // The callback may destroy the edit, so nothing touches the window after it.
        end(wParam == VK_ESCAPE);
        return 0;
      }
      break;
    case WM_CHAR:
      if (wParam == '\r' || wParam == 0x1B) return 0;
      break;
    case WM_KILLFOCUS: {
      // The EDIT procedure runs first because end may destroy the window; its answer is kept for
      // the return.
      const LRESULT result = own();
      end(false);
      return result;
    }
  }
  return own();
}

std::string TakeBackLabelEdit(HWND edit, LONG_PTR ownProc) {
  const int length = GetWindowTextLengthA(edit);
  // One more byte holds the terminator GetWindowTextA writes: a length of 3 needs 4 bytes, and the
  // resize drops the last.
  std::string text(std::size_t(length) + 1, '\0');
  GetWindowTextA(edit, text.data(), length + 1);
  text.resize(std::size_t(length));
  SetWindowLongPtrA(edit, GWLP_WNDPROC, ownProc);
  return text;
}

void CloseLabelEdit(HWND edit, HWND parent) {
  // Moving the focus sends WM_KILLFOCUS to the edit, which should have its own procedure back by
  // now.
  if (GetFocus() == edit) SetFocus(parent);
  DestroyWindow(edit);
  InvalidateRect(parent, nullptr, TRUE);
}
