/*
 * Registers the menu window class when needed, creates the window and draws the caller's view in
 * it. The window is created hidden, given its view and only then shown, so its first visible paint
 * has something to draw. Painting looks the menu up by handle each time, since it may have been
 * destroyed while the window is open.
 */
#include "platform/user/menus/menu_window.h"

#include "platform/user/menus/menu_paint.h"
#include "platform/user/messages/message_ids.h"
#include "platform/user/painting/painting.h"
#include "platform/user/menus/track_popup_menu.h"
#include "platform/user/messages/def_window_proc.h"
#include "platform/user/windows/window_class.h"
#include "platform/user/windows/window_data.h"
#include "platform/user/windows/window_pos.h"
#include "platform/user/windows/window_state.h"
#include "platform/user/windows/window_styles.h"
#include "platform/user/windows/window_tree.h"

namespace user {

namespace {

const PopupMenuView* ViewOf(HWND hwnd) { return WindowStateOf<const PopupMenuView>(hwnd); }

void Paint(HWND hwnd) {
  PAINTSTRUCT paint{};
  // BeginPaint and EndPaint enclose every outcome, so the update region is cleared even when
  // nothing can be drawn; otherwise WM_PAINT would keep coming.
  HDC dc = BeginPaint(hwnd, &paint);
  const PopupMenuView* view = ViewOf(hwnd);
  const Menu* menu = view != nullptr ? MenuTable::Instance().Find(view->menu) : nullptr;
  // The layout was measured for a given number of items. If items were added or removed since, the
  // counts differ and nothing is drawn, rather than pairing items with the wrong places.
  if (menu != nullptr && menu->items.size() == view->layout.items.size())
    PaintPopupMenu(dc, PopupPaintContext{*menu, view->layout, *view->fonts, view->owner, view->highlighted});
  EndPaint(hwnd, &paint);
}

LRESULT MenuWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_MOUSEACTIVATE: return MA_NOACTIVATE;
    // Reports the background as already erased, leaving all drawing to WM_PAINT.
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: Paint(hwnd); return 0;
    case MN_GETHMENU: {
      const PopupMenuView* view = ViewOf(hwnd);
      // No view is attached yet while CreateWindowExA runs, so the answer is 0 then.
      return view != nullptr ? reinterpret_cast<LRESULT>(view->menu) : 0;
    }
    default: return DefWindowProcA(hwnd, message, wParam, lParam);
  }
}

}  // namespace

HWND CreateMenuWindow(PopupMenuView& view, const TRect& rect) {
  const WNDCLASSEXA menuClass =
      ClassRecord(kMenuWindowClass, &MenuWindowProc, CS_SAVEBITS | CS_DBLCLKS, int(sizeof(LONG_PTR)));
  if (!EnsureClassRegistered(menuClass)) return nullptr;
  HWND window = CreateWindowExA(WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, kMenuWindowClass, "", WS_POPUP,
                                rect.Left, rect.Top, rect.Width(), rect.Height(), nullptr, nullptr, nullptr, nullptr);
  if (window == nullptr) return nullptr;
  AttachWindowState(window, &view);
  SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
  return window;
}

}  // namespace user
