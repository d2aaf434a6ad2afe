/*
 * Stores a colour key, a constant alpha and flags on a layered window and applies them later, one
 * pixel at a time, when the window is composed over what lies behind it. Setting the attributes
 * changes no pixel of the surface; ComposePixel reads them afresh on each call. Every entry point
 * looks the window up through Layered, so without WS_EX_LAYERED the attribute calls fail and
 * ComposePixel returns its pixel unchanged.
 */
#include "platform/user/painting/layered_window.h"

#include "platform/gdi/raster/blt.h"
#include "platform/gdi/raster/raster_ops.h"
#include "platform/user/system/backend.h"
#include "platform/user/painting/window_dc.h"
#include "platform/user/windows/window_pos.h"
#include "platform/user/windows/window_styles.h"
#include "platform/user/windows/window_table.h"

namespace {

user::Window* Layered(HWND hwnd) {
  user::Window* w = user::W(hwnd);
  return w != nullptr && (w->exStyle & WS_EX_LAYERED) ? w : nullptr;
}

// The 127 rounds the division to nearest: src 1 over dst 0 at alpha 128 gives (128 + 127) / 255 =
// 1 instead of 0. Alpha 255 yields exactly src and alpha 0 exactly dst.
BYTE Mix(BYTE src, BYTE dst, BYTE alpha) { return BYTE((src * alpha + dst * (255 - alpha) + 127) / 255); }

}  // namespace

BOOL SetLayeredWindowAttributes(HWND hwnd, COLORREF key, BYTE alpha, DWORD flags) {
  user::Window* w = Layered(hwnd);
  if (w == nullptr) return FALSE;
  w->layeredKey = key;
  w->layeredAlpha = alpha;
  // Other bits are dropped. With neither flag set the key and alpha stay stored but have no effect
  // on composition.
  w->layeredFlags = flags & (LWA_COLORKEY | LWA_ALPHA);
  if (w->IsTopLevel()) user::CurrentBackend().WindowChanged(hwnd);
  return TRUE;
}

BOOL GetLayeredWindowAttributes(HWND hwnd, COLORREF* key, BYTE* alpha, DWORD* flags) {
  const user::Window* w = Layered(hwnd);
  if (w == nullptr) return FALSE;
  if (key != nullptr) *key = w->layeredKey;
  if (alpha != nullptr) *alpha = w->layeredAlpha;
  if (flags != nullptr) *flags = w->layeredFlags;
  return TRUE;
}

BOOL UpdateLayeredWindow(HWND hwnd, HDC, const TPoint* position, const TSize* size, HDC source,
                         const TPoint* sourcePoint, COLORREF key, const BLENDFUNCTION* blend, DWORD flags) {
  user::Window* w = Layered(hwnd);
  if (w == nullptr) return FALSE;
  // Whichever of position and size is null is filled in from the current rectangle, so a pure move
  // keeps the size and a pure resize keeps the corner.
  if (position != nullptr || size != nullptr) {
    const TPoint at = position ? *position : TPoint{w->rect.Left, w->rect.Top};
    const TSize extent = size ? *size : TSize{w->rect.Width(), w->rect.Height()};
    SetWindowPos(hwnd, nullptr, at.X, at.Y, extent.cx, extent.cy, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
    // SetWindowPos sends messages whose handlers may destroy the window or clear its layered
    // style, so the old pointer cannot be used again.
    if ((w = Layered(hwnd)) == nullptr) return FALSE;
  }
  if (source != nullptr) {
    const TPoint from = sourcePoint ? *sourcePoint : TPoint{0, 0};
    HDC dc = user::MakeWindowDC(hwnd, true, false, false, std::nullopt);
    // The copy fills the whole window rectangle, frame included, at the size set above.
    BitBlt(dc, 0, 0, w->rect.Width(), w->rect.Height(), source, from.X, from.Y, SRCCOPY);
    user::EndWindowDC(dc);
  }
  w->layeredKey = key;
  // Without ULW_ALPHA or without a blend the alpha becomes 255, which leaves pixels as they are.
  w->layeredAlpha = blend && (flags & ULW_ALPHA) ? blend->SourceConstantAlpha : 255;
  w->layeredFlags = ((flags & ULW_COLORKEY) ? LWA_COLORKEY : 0) | ((flags & ULW_ALPHA) ? LWA_ALPHA : 0);
  return TRUE;
}

namespace user {

COLORREF ComposePixel(HWND hwnd, COLORREF pixel, COLORREF behind) {
  const Window* w = Layered(hwnd);
  if (w == nullptr) return pixel;
  // The key is tested before the alpha, so a matching pixel is fully transparent whatever the
  // alpha. The mask leaves the top byte of both COLORREFs out of the comparison.
  if ((w->layeredFlags & LWA_COLORKEY) && (pixel & 0xFFFFFF) == (w->layeredKey & 0xFFFFFF)) return behind;
  if (!(w->layeredFlags & LWA_ALPHA)) return pixel;
  const BYTE a = w->layeredAlpha;
  return RGB(Mix(GetRValue(pixel), GetRValue(behind), a), Mix(GetGValue(pixel), GetGValue(behind), a),
             Mix(GetBValue(pixel), GetBValue(behind), a));
}

}  // namespace user
