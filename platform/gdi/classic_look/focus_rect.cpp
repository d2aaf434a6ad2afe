// DrawFocusRect; see focus_rect.h.
#include "platform/gdi/classic_look/focus_rect.h"

#include "platform/gdi/raster/blt.h"
#include "platform/gdi/classic_look/classic_glyphs.h"
#include "platform/gdi/device_contexts/dc.h"
#include "platform/gdi/objects/gdi_objects.h"
#include "platform/gdi/raster/raster_ops.h"

// Draws the border as up to four PATINVERT strips with the shared checkerboard brush selected,
// then reselects the previous brush; an empty rectangle draws nothing and still succeeds.
BOOL DrawFocusRect(HDC dc, const TRect* rect) {
  if (!rect || GetObjectType(dc) == 0) return 0;
  const TRect& r = *rect;
  if (IsRectEmpty(&r)) return 1;
  HBRUSH brush = gdi::CheckerboardBrush();
  HGDIOBJ old = SelectObject(dc, brush);
  const LONG w = r.Width(), h = r.Height();
  PatBlt(dc, r.Left, r.Top, w, 1, PATINVERT);
  if (h > 1) PatBlt(dc, r.Left, r.Bottom - 1, w, 1, PATINVERT);
  // The sides leave out the corner rows, because a pixel XORed twice would change back.
  if (h > 2) {
    PatBlt(dc, r.Left, r.Top + 1, 1, h - 2, PATINVERT);
    if (w > 1) PatBlt(dc, r.Right - 1, r.Top + 1, 1, h - 2, PATINVERT);
  }
  SelectObject(dc, old);
  return 1;
}
