// Drawing the classic caption bar (non_client.h gives its layout): the bar in the active or
// inactive caption colour (a horizontal gradient to COLOR_GRADIENT(IN)ACTIVECAPTION when
// SPI_GETGRADIENTCAPTIONS is on), the line under it in COLOR_3DFACE, the class's small icon in the
// system-menu box, the window text in the caption font of the non-client metrics (the small
// caption font for tool windows) in COLOR_CAPTIONTEXT / COLOR_INACTIVECAPTIONTEXT, clipped two
// pixels before the first button, and the close, maximise / restore and minimise / restore buttons
// drawn by DrawFrameControl (DFC_CAPTION): pushed while the mouse holds them, inactive when the
// class has CS_NOCLOSE or the window lacks the matching WS_MAXIMIZEBOX / WS_MINIMIZEBOX.
#pragma once

#include "platform/user/non_client/non_client.h"

namespace user {

void PaintCaption(HDC dc, const Window* w, const FrameLayout& frame, bool active);

}  // namespace user

// DrawCaption flags.
inline constexpr UINT DC_ACTIVE = 0x0001, DC_SMALLCAP = 0x0002, DC_ICON = 0x0004, DC_TEXT = 0x0008,
                      DC_INBUTTON = 0x0010, DC_GRADIENT = 0x0020;

// Paints a caption bar of the window into rect: the active or inactive caption colour (with
// DC_GRADIENT a horizontal gradient to its gradient colour) and, with DC_TEXT, the window's text
// in the caption font (DC_SMALLCAP: the small caption font) and caption text colour, vertically
// centred two pixels in from the left and clipped to the bar.  DC_ICON and DC_INBUTTON are
// accepted and draw nothing more.
BOOL DrawCaption(HWND hwnd, HDC dc, const TRect* rect, UINT flags);
