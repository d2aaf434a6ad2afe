// Painting laid-out text on a device context: glyphs, the background box, and bars (underline,
// strike-out, accelerator underline), all in the font's escapement.
//
// Geometry: the painter works in the text's own frame, x along the baseline direction and y down
// across it, with (0, 0) the top-left corner of the text's cell box (tmHeight high, the run's
// width wide; the baseline is at y = tmAscent).  The frame's origin sits on the logical reference
// point plus an offset (the alignment), and turns about it by the escapement; frame points land
// on the nearest pixel.  Without escapement everything is integer.
//
// Paths: while the context records a path, glyphs add their outlines (glyph_outline.h) and boxes
// (the bars) their rectangles to it, unclipped, and nothing is painted.
//
// Pixels: text ignores the binary mix (SetROP2) and copies its colours.  Glyph pixels are the glyph
// masks' (glyph_cache.h), an antialiased font's blended with what is there by their coverage (on a
// surface with a colour table: copied where the coverage is at least half); boxes and bars cover
// the pixels whose centres are inside them (polygon_fill.h).  Everything is limited to the
// context's clip and, when given, to a clip rectangle in logical coordinates (ExtTextOut's
// ETO_CLIPPED, DrawText's rectangle).
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/gdi/objects/gdi_types.h"
#include "platform/gdi/raster/pixel_surface.h"
#include "platform/gdi/device_contexts/region_data.h"

namespace gdi {

class DeviceContext;
class RealizedFont;

class TextPainter {
 public:
  // reference: logical point the frame hangs on; offset: frame origin relative to it (frame units).
  TextPainter(DeviceContext& dc, RealizedFont& font, TPoint reference, TPoint offset, const TRect* clip);

  // The context records a path: glyphs and boxes go into it.
  bool Recording() const;
  // Fills the frame rectangle (left, top) .. (right, bottom).
  void FillBox(int left, int top, int right, int bottom, COLORREF color);
  // Draws each character of text at its offset x[i] along the baseline.
  void DrawGlyphs(std::u16string_view text, const std::vector<int>& x, COLORREF color);
  // The logical point `distance` units from `from` along the baseline direction.
  TPoint Along(TPoint from, int distance) const;
  // Surface coordinates of the frame's origin (the cell box's top-left corner before turning).
  double OriginX() const { return originX_; }
  double OriginY() const { return originY_; }

 private:
  TPoint FramePoint(double x, double y) const;   // surface coordinates
  // coverage: an antialiased glyph's (glyph_cache.h), blended in; empty: every span pixel painted.
  void PaintSpans(const std::vector<Span>& spans, TRect box, TPoint at, Pixel pixel,
                  const std::vector<std::uint8_t>& coverage = {});
  void DrawCluster(std::u16string_view cluster, int x, Pixel pixel);
  // One glyph of a face with its origin at the surface point `at`: painted, or its outline recorded.
  void DrawGlyph(int face, std::uint32_t glyph, TPoint at, Pixel pixel);

  DeviceContext& dc_;
  RealizedFont& font_;
  double originX_, originY_;   // surface coordinates of the frame origin
  double cos_ = 1, sin_ = 0;
  bool upright_ = true;
  RectList clip_;   // surface rectangles drawing may touch
  int ascent_;
};

}  // namespace gdi
