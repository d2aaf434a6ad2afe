/*
 * Shows a dotted outline by giving one reusable black window a region made of single pixels.
 * ShowResizeOutline creates the window when needed, places it over the rectangle and then sets a
 * region built for that place. Hiding keeps the window for the next outline; its handle is
 * forgotten only when the window is destroyed.
 */
#include "platform/user/non_client/resize_outline.h"

#include <algorithm>
#include <vector>

#include "platform/gdi/device_contexts/dc.h"
#include "platform/gdi/shapes/draw.h"
#include "platform/gdi/objects/gdi_constants.h"
#include "platform/gdi/objects/gdi_objects.h"
#include "platform/gdi/device_contexts/region.h"
#include "platform/user/messages/def_window_proc.h"
#include "platform/user/painting/look_through_window.h"
#include "platform/user/messages/message_ids.h"
#include "platform/user/painting/painting.h"
#include "platform/user/windows/window_pos.h"
#include "platform/user/windows/window_region.h"
#include "platform/user/windows/window_styles.h"
#include "platform/user/windows/window_tree.h"

namespace {

constexpr char kResizeOutlineClass[] = "ResizeOutlineWindow";

// Returns a reference so that the creating code and the window procedure can both change the one
// handle.
HWND& OutlineWindow() {
  static HWND window = nullptr;
  return window;
}

LRESULT ResizeOutlineWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT answer = 0;
  if (user::AnswerLookThroughMessage(message, answer)) return answer;
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT paint{};
      HDC dc = BeginPaint(hwnd, &paint);
      // The whole paint rectangle is filled; the dots come from the window's region, not from this
      // drawing.
      FillRect(dc, &paint.rcPaint, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
      EndPaint(hwnd, &paint);
      return 0;
    }
    // Clearing the handle lets the next outline create a new window instead of using a dead one.
    case WM_NCDESTROY: OutlineWindow() = nullptr; break;
  }
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

HWND EnsureOutlineWindow() {
  if (OutlineWindow() == nullptr) OutlineWindow() = user::CreateLookThroughWindow(kResizeOutlineClass, &ResizeOutlineWindowProc);
  return OutlineWindow();
}

// The dotted pixels of the rings of R, in window coordinates (R's top-left at 0, 0).
HRGN CreateOutlineRegion(const TRect& R, int Rings) {
  std::vector<TRect> pixels;
  const auto dot = [&](int x, int y) {
    // The parity is taken from screen coordinates, so the dots stay fixed on the screen while the
    // outline moves. Negative sums work too, since an even one still leaves remainder 0.
    if (((R.Left + x) + (R.Top + y)) % 2 == 0) pixels.push_back(TRect{x, y, x + 1, y + 1});
  };
  const int w = R.Right - R.Left, h = R.Bottom - R.Top;
  // Stops once the rings have met in the middle: a width of 5 allows at most three, a width of 4
  // two.
  for (int k = 0; k < Rings && 2 * k < w && 2 * k < h; ++k) {
    const int left = k, top = k, right = w - 1 - k, bottom = h - 1 - k;
    for (int x = left; x <= right; ++x) {
      dot(x, top);
      if (bottom != top) dot(x, bottom);
    }
    // Starts below the top row and ends above the bottom one, so no corner is added twice.
    for (int y = top + 1; y < bottom; ++y) {
      dot(left, y);
      if (right != left) dot(right, y);
    }
  }
  // One block holds the header followed by the rectangles. A 3 by 3 outline at (0, 0) with one
  // ring has its four corners as dots, so 32 + 4 * 16 = 96 bytes.
  std::vector<char> buffer(sizeof(RGNDATAHEADER) + pixels.size() * sizeof(TRect));
  auto* data = reinterpret_cast<RGNDATA*>(buffer.data());
  data->rdh = RGNDATAHEADER{sizeof(RGNDATAHEADER), RDH_RECTANGLES, DWORD(pixels.size()),
                            DWORD(pixels.size() * sizeof(TRect)), TRect{0, 0, w, h}};
  std::copy(pixels.begin(), pixels.end(), reinterpret_cast<TRect*>(data->Buffer));
  return ExtCreateRegion(nullptr, DWORD(buffer.size()), data);
}

}  // namespace

namespace user {

void ShowResizeOutline(const TRect& R, int Rings) {
  if (R.Right <= R.Left || R.Bottom <= R.Top || Rings < 1) return HideResizeOutline();
  HWND window = EnsureOutlineWindow();
  if (window == nullptr) return;
  SetWindowPos(window, HWND_TOPMOST, R.Left, R.Top, R.Right - R.Left, R.Bottom - R.Top,
               SWP_NOACTIVATE | SWP_SHOWWINDOW);
  // Rebuilt on each call, even for a pure move, because shifting R by one pixel swaps which pixels
  // are dots.
  SetWindowRgn(window, CreateOutlineRegion(R, Rings), TRUE);
}

void HideResizeOutline() {
  if (OutlineWindow() != nullptr) ShowWindow(OutlineWindow(), SW_HIDE);
}

HWND ResizeOutlineWindow() { return OutlineWindow(); }

}  // namespace user
