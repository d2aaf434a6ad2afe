/*
 * Answers the text and font messages for a window procedure, which goes on to its own switch only
 * when the result is false.
 */
#include "platform/window_classes/standard_controls/text_and_font_messages.h"

#include "platform/user/messages/def_window_proc.h"
#include "platform/user/messages/message_ids.h"
#include "platform/user/painting/painting.h"
#include "platform/user/windows/window_data.h"

bool HandleTextAndFontMessage(HWND w, UINT message, WPARAM wParam, LPARAM lParam, int FontIndex, LRESULT& Result) {
  switch (message) {
    case WM_SETTEXT:
      Result = DefWindowProcA(w, message, wParam, lParam);
      // No erase is requested, so the window's own paint has to cover the old text.
      InvalidateRect(w, nullptr, FALSE);
      return true;
    case WM_SETFONT:
      SetWindowLongPtrA(w, FontIndex, LONG_PTR(wParam));
      if (lParam != 0) InvalidateRect(w, nullptr, FALSE);
      Result = 0;
      return true;
    case WM_GETFONT: Result = LRESULT(GetWindowLongPtrA(w, FontIndex)); return true;
    default: return false;
  }
}
