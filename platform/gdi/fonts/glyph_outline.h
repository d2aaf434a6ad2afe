// Glyph outlines for paths: text drawn while a context records a path (BeginPath) adds the
// outlines of its glyphs to the path instead of painting their pixels.
//
// The outline is the one the glyph's pixels are rendered from (the cairo font of the face, turned
// by the escapement, hinted as it is drawn), placed where the glyph's pixels would go: its origin
// on the baseline at the drawing position, moved as the face is raised or shifted
// (glyph_cache.h).  Its contours become closed figures of lines and Bezier curves, in the path's
// device coordinates.  A simulated bold's extra pixel column has no outline: the path follows the
// face's own strokes.
#pragma once

#include <cstdint>

#include "platform/gdi/shapes/polygon_fill.h"

typedef struct _cairo_scaled_font cairo_scaled_font_t;

namespace gdi {

class PathRecorder;

// Appends the contours of `glyph` of `font`, with the glyph's origin at `origin` (device
// coordinates, fixed-point), to `path` as closed figures.  A blank glyph adds nothing.
void AppendGlyphOutline(cairo_scaled_font_t* font, std::uint32_t glyph, FixPoint origin, PathRecorder& path);

}  // namespace gdi
