// The desktop overlay: what the program draws on the screen itself, over every window, through a
// desktop DC taken with DCX_LOCKWINDOWUPDATE (the XOR outline of a window being moved or sized
// while the desktop's updates are locked).  Every top-level window here paints into a surface of
// its own, so the overlay is a screen-sized surface of its own too (screen coordinates, starting
// black); drawing with XOR twice leaves it black again.  It is kept for tests to read; the display
// backends do not show it.
#pragma once

#include "platform/user/windows/user_types.h"

namespace user {

// A DC on the overlay in screen coordinates (nullptr when it cannot be made).
HDC OpenDesktopOverlayDC();
// Ends a DC from OpenDesktopOverlayDC; false for any other DC.
bool CloseDesktopOverlayDC(HDC dc);
// 0x00RRGGBB of the overlay at a screen point (0 where nothing is drawn or outside the screen).
COLORREF DesktopOverlayPixel(TPoint screen);

}  // namespace user
