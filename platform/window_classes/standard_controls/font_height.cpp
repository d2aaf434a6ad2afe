/*
 * Measures a font by selecting it into the window's DC just long enough to read its text metrics,
 * then puts the old font back.
 */
#include "platform/window_classes/standard_controls/font_height.h"

#include <algorithm>

#include "platform/gdi/device_contexts/dc.h"
#include "platform/gdi/fonts/fonts.h"
#include "platform/user/painting/window_dc.h"

int WindowFontHeight(HWND Window, HGDIOBJ Font) {
  HDC dc = GetDC(Window);
  HGDIOBJ old = Font != nullptr ? SelectObject(dc, Font) : nullptr;
  TEXTMETRICA metrics{};
  GetTextMetricsA(dc, &metrics);
  if (old != nullptr) SelectObject(dc, old);
  ReleaseDC(Window, dc);
  return std::max(int(metrics.tmHeight), 1);
}
