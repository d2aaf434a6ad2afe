// The pixels of each glyph a realized font draws, rendered once and kept as runs.
//
// A glyph is rendered by cairo into an 8-bit mask with its origin on a whole pixel.  Without
// antialiasing (the fonts' default) pixels at or above half coverage are ink (they are all 0 or 255
// then).  With antialiasing (a font created with antialiased quality, realized_font.h) every pixel
// of some coverage is ink, and the mask keeps each pixel's coverage for blending the text colour
// over what is there.  The ink is kept as horizontal spans relative to the glyph's origin on the
// baseline, already in the font's escapement, raised as its face is (a fallback face fitted into
// the font's cell) and widened by a pixel for a simulated bold, so drawing a glyph is copying its
// spans at an integer position.
#pragma once

#include <cstdint>
#include <map>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/gdi/objects/geometry.h"
#include "platform/gdi/device_contexts/region_data.h"

typedef struct _cairo_scaled_font cairo_scaled_font_t;

namespace gdi {

class RealizedFont;

struct GlyphMask {
  std::vector<Span> spans;   // relative to the origin; y grows downward
  TRect box;                 // bounds of the spans (empty for blank glyphs)
  // An antialiased glyph's coverage (1 .. 255 on its spans, 0 elsewhere) of each pixel of box, row
  // by row; empty for a glyph without antialiasing, whose span pixels are all fully covered.
  std::vector<std::uint8_t> coverage;
};

// The ink of one glyph of a cairo font, its origin on the baseline at (0, 0), antialiased as the
// font's options say.
GlyphMask RenderGlyph(cairo_scaled_font_t* font, std::uint32_t glyph);

// Masks rendered for one measurement that meets the same glyphs again (fitting a face into a cell
// shapes and measures the stacks of each trial size, which share letters and marks).  The fonts
// must outlive the memo.
class GlyphMaskMemo {
 public:
  const GlyphMask& Get(cairo_scaled_font_t* font, std::uint32_t glyph);

 private:
  std::map<std::pair<cairo_scaled_font_t*, std::uint32_t>, GlyphMask> masks_;
};

class GlyphCache {
 public:
  explicit GlyphCache(RealizedFont& font) : font_(font) {}
  const GlyphMask& Mask(int face, std::uint32_t glyph);
  // The face's font a glyph's pixels are rendered from (its marks' or its letters').
  cairo_scaled_font_t* DrawFont(int face, std::uint32_t glyph) const;
  // Where a glyph of a face is drawn relative to its origin: moved up as the face is raised and
  // right as a fitted face's leaning glyph is shifted or a simulated bold's strokes are centred in
  // their bold advance, both turned by the escapement.
  TPoint DrawOffset(int face, std::uint32_t glyph) const;

 private:
  GlyphMask Render(int face, std::uint32_t glyph) const;

  RealizedFont& font_;
  std::unordered_map<std::uint64_t, GlyphMask> masks_;
};

}  // namespace gdi
