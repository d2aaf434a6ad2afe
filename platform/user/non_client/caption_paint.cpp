/*
 * Draws a window's title bar from the rectangles of a FrameLayout. PaintCaption works from back to
 * front: the bar, a line beneath it, the icon, the text and the buttons. An empty rectangle in the
 * layout means that the part is absent, which both the painters and TextArea rely on. DrawCaption
 * shares the bar and text painters but takes its rectangle and look from the caller's arguments.
 */
#include "platform/user/non_client/caption_paint.h"

#include "platform/gdi/raster/blt.h"
#include "platform/gdi/device_contexts/dc.h"
#include "platform/gdi/shapes/draw.h"
#include "platform/gdi/fonts/fonts.h"
#include "platform/gdi/classic_look/frame_control.h"
#include "platform/gdi/objects/gdi_constants.h"
#include "platform/gdi/objects/gdi_objects.h"
#include "platform/gdi/icons/icon.h"
#include "platform/gdi/classic_look/sys_colors.h"
#include "platform/gdi/text/text_constants.h"
#include "platform/gdi/text/text_out.h"
#include "platform/user/messages/message_ids.h"
#include "platform/user/non_client/non_client_metrics.h"
#include "platform/user/system/system_metrics.h"
#include "platform/user/system/system_parameters.h"
#include "platform/user/windows/window_class.h"
#include "platform/user/windows/window_table.h"
#include "platform/user/windows/window_styles.h"

namespace user {

namespace {

// Gradient vertices take 16 bits per colour channel, so the 8-bit value moves to the high byte:
// 255 becomes 65280.
TRIVERTEX Vertex(LONG x, LONG y, COLORREF c) {
  return {x, y, COLOR16(GetRValue(c) << 8), COLOR16(GetGValue(c) << 8), COLOR16(GetBValue(c) << 8), 0};
}

void PaintBar(HDC dc, const TRect& bar, bool active, bool gradient) {
  const int from = active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION;
  if (!gradient) {
    FillRect(dc, &bar, GetSysColorBrush(from));
    return;
  }
  const int to = active ? COLOR_GRADIENTACTIVECAPTION : COLOR_GRADIENTINACTIVECAPTION;
  // Two opposite corners describe the rectangle. With the horizontal mode the colour runs from the
  // left edge to the right and is the same from top to bottom.
  const TRIVERTEX v[2] = {Vertex(bar.Left, bar.Top, GetSysColor(from)), Vertex(bar.Right, bar.Bottom, GetSysColor(to))};
  const GRADIENT_RECT mesh{0, 1};
  GradientFill(dc, v, 2, &mesh, 1, GRADIENT_FILL_RECT_H);
}

// The small icon, centred vertically in the bar at the system-menu box's left.
void PaintIcon(HDC dc, const Window* w, const FrameLayout& f) {
  if (IsRectEmpty(&f.sysMenu) || w->windowClass == nullptr) return;
  // A class without a small icon falls back to its ordinary one, which is drawn at the small size.
  HICON icon = w->windowClass->smallIcon ? w->windowClass->smallIcon : w->windowClass->icon;
  if (icon == nullptr) return;
  const int cx = GetSystemMetrics(SM_CXSMICON), cy = GetSystemMetrics(SM_CYSMICON);
  // With a caption 18 high and an icon 16 high, the icon starts 1 pixel below the top.
  const int y = f.caption.Top + (f.caption.Height() - cy) / 2;
  DrawIconEx(dc, f.sysMenu.Left, y, icon, cx, cy, 0, nullptr, DI_NORMAL);
}

// Where the text may go: after the icon box, before the leftmost button.
TRect TextArea(const FrameLayout& f) {
  TRect r = f.caption;
  r.Left = IsRectEmpty(&f.sysMenu) ? f.caption.Left + 2 : f.sysMenu.Right + 3;
  // Takes the smallest limit, so the order of the buttons does not matter. With a bar ending at
  // 200 and buttons starting at 182 and 150, the text area ends first at 180, then at 148.
  for (const TRect* button : {&f.closeButton, &f.maxButton, &f.minButton})
    if (!IsRectEmpty(button) && button->Left - 2 < r.Right) r.Right = button->Left - 2;
  return r;
}

bool GradientCaptions() {
  // Starts as FALSE, so the caption is painted in one colour if the query leaves the value
  // untouched.
  UINT gradient = FALSE;
  SystemParametersInfoA(SPI_GETGRADIENTCAPTIONS, 0, &gradient, 0);
  return gradient != FALSE;
}

// The text left-aligned in area, vertically centred and clipped to it.
void PaintTextIn(HDC dc, const std::u16string& text, const TRect& area, bool smallFont, bool active) {
  if (text.empty()) return;
  const NONCLIENTMETRICSA m = NonClientMetrics();
  HFONT font = CreateFontIndirectA(smallFont ? &m.lfSmCaptionFont : &m.lfCaptionFont);
  HGDIOBJ old = SelectObject(dc, font);
  TEXTMETRICW tm{};
  GetTextMetricsW(dc, &tm);
  SetTextColor(dc, GetSysColor(active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
  SetBkMode(dc, TRANSPARENT);
  const int y = area.Top + (area.Height() - tm.tmHeight) / 2;
  // Clipping to the area cuts a long title off before the buttons instead of letting it run
  // beneath them.
  ExtTextOutW(dc, area.Left, y, ETO_CLIPPED, &area, text.data(), UINT(text.size()), nullptr);
  // The old font goes back first, because a font must not be deleted while it is selected into a
  // device context.
  SelectObject(dc, old);
  DeleteObject(font);
}

void PaintButton(HDC dc, TRect r, UINT kind, bool enabled, bool pushed) {
  if (IsRectEmpty(&r)) return;
  // A disabled button is still drawn, only greyed; leaving it out altogether is up to the layout,
  // through an empty rectangle.
  DrawFrameControl(dc, &r, DFC_CAPTION, kind | (enabled ? 0 : DFCS_INACTIVE) | (pushed ? DFCS_PUSHED : 0));
}

void PaintButtons(HDC dc, const Window* w, const FrameLayout& f) {
  // CS_NOCLOSE belongs to the window class, so it greys the close button of each window of that
  // class.
  const bool noClose = w->windowClass != nullptr && (w->windowClass->style & CS_NOCLOSE);
  PaintButton(dc, f.closeButton, DFCS_CAPTIONCLOSE, !noClose, w->pressedCaptionButton == HTCLOSE);
  // In the maximized state the same button shows the restore symbol, while its enabled look still
  // follows WS_MAXIMIZEBOX alone.
  PaintButton(dc, f.maxButton, (w->style & WS_MAXIMIZE) ? DFCS_CAPTIONRESTORE : DFCS_CAPTIONMAX,
              (w->style & WS_MAXIMIZEBOX) != 0, w->pressedCaptionButton == HTMAXBUTTON);
  PaintButton(dc, f.minButton, (w->style & WS_MINIMIZE) ? DFCS_CAPTIONRESTORE : DFCS_CAPTIONMIN,
              (w->style & WS_MINIMIZEBOX) != 0, w->pressedCaptionButton == HTMINBUTTON);
}

}  // namespace

void PaintCaption(HDC dc, const Window* w, const FrameLayout& f, bool active) {
  if (IsRectEmpty(&f.caption)) return;
  PaintBar(dc, f.caption, active, GradientCaptions());
  // This one-pixel row lies just below the caption rectangle, from Bottom to Bottom + 1, so the
  // bar does not cover it.
  const TRect line = Rect(f.caption.Left, f.caption.Bottom, f.caption.Right, f.caption.Bottom + 1);
  FillRect(dc, &line, GetSysColorBrush(COLOR_3DFACE));
  PaintIcon(dc, w, f);
  PaintTextIn(dc, w->text, TextArea(f), (w->exStyle & WS_EX_TOOLWINDOW) != 0, active);
  PaintButtons(dc, w, f);
}

}  // namespace user

// Paints a caption bar into any rectangle, without icon or buttons. The window supplies only the
// text: if it is unknown, the bar is still drawn and the call returns TRUE. Active colours,
// gradient and small font come from the flags, not from the window's state or the system setting.
BOOL DrawCaption(HWND hwnd, HDC dc, const TRect* rect, UINT flags) {
  if (dc == nullptr || rect == nullptr) return FALSE;
  const bool active = (flags & DC_ACTIVE) != 0;
  user::PaintBar(dc, *rect, active, (flags & DC_GRADIENT) != 0);
  const user::Window* w = user::W(hwnd);
  if ((flags & DC_TEXT) == 0 || w == nullptr) return TRUE;
  const TRect area = Rect(rect->Left + 2, rect->Top, rect->Right, rect->Bottom);
  user::PaintTextIn(dc, w->text, area, (flags & DC_SMALLCAP) != 0, active);
  return TRUE;
}
