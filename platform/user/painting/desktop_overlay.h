// The desktop overlay: what the program draws on the screen itself, over every window, through a
// desktop DC taken with DCX_LOCKWINDOWUPDATE (the XOR outline of a window being moved or sized
// while the desktop's updates are locked).  Every top-level window here paints into a surface of
// its own, so the overlay is a screen-sized surface of its own too (screen coordinates, starting
// black); drawing with XOR twice leaves it black again.  Tests read it; a display shows it over its
// windows by mixing it with XOR into what it presents (TakeDesktopOverlayChange tells what to
// present again).
#pragma once

#include <cstdint>

#include "platform/user/windows/user_types.h"

namespace user {

// A DC on the overlay in screen coordinates (nullptr when it cannot be made).
HDC OpenDesktopOverlayDC();
// Ends a DC from OpenDesktopOverlayDC; false for any other DC.
bool CloseDesktopOverlayDC(HDC dc);
// 0x00RRGGBB of the overlay at a screen point (0 where nothing is drawn or outside the screen).
COLORREF DesktopOverlayPixel(TPoint screen);
// The screen rectangle whose overlay pixels changed since the last call (empty when none).  Only
// compares when a drawing call reached an overlay DC since the last call, so a DC kept open for
// measuring (the screen canvas's) costs nothing.
TRect TakeDesktopOverlayChange();
// Whether any overlay pixel is drawn (not black), as of the last TakeDesktopOverlayChange.
bool DesktopOverlayDrawn();
// XORs the overlay's colours of the screen rectangle `area` into `pixels` (32-bit 0x00RRGGBB,
// `stride` bytes a row, the first pixel at area's top-left); the alpha byte is left alone.
void XorDesktopOverlayInto(const TRect& area, std::uint32_t* pixels, int stride);

}  // namespace user
