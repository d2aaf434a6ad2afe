// Glyph outlines for paths; see glyph_outline.h.
#include "platform/gdi/fonts/glyph_outline.h"

#include <cairo.h>

#include <cmath>

#include "platform/gdi/shapes/path_recorder.h"

namespace gdi {
namespace {

FixPoint Fixed(const cairo_path_data_t& point, FixPoint origin) {
  return {origin.x + std::llround(point.point.x * kFix), origin.y + std::llround(point.point.y * kFix)};
}

}  // namespace

void AppendGlyphOutline(cairo_scaled_font_t* font, std::uint32_t glyph, FixPoint origin, PathRecorder& path) {
  // A context on a one-pixel surface only collects the path; nothing is drawn.
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
  cairo_t* cr = cairo_create(surface);
  cairo_set_scaled_font(cr, font);
  const cairo_glyph_t g{glyph, 0, 0};
  cairo_glyph_path(cr, &g, 1);
  cairo_path_t* outline = cairo_copy_path(cr);
  if (outline->status == CAIRO_STATUS_SUCCESS) {
    // A figure starts at the first line or curve after a move: cairo ends every closed contour
    // with a move back to its start, which must not leave a figure of one point.
    FixPoint current = origin;
    bool moved = false;
    const auto startFigure = [&] {
      if (moved) path.MoveTo(current);
      moved = false;
    };
    for (int i = 0; i < outline->num_data; i += outline->data[i].header.length) {
      const cairo_path_data_t* data = &outline->data[i];
      switch (data->header.type) {
        case CAIRO_PATH_MOVE_TO:
          current = Fixed(data[1], origin);
          moved = true;
          break;
        case CAIRO_PATH_LINE_TO: {
          startFigure();
          const FixPoint to = Fixed(data[1], origin);
          path.LineTo(current, to);
          current = to;
          break;
        }
        case CAIRO_PATH_CURVE_TO: {
          startFigure();
          const FixPoint to = Fixed(data[3], origin);
          path.BezierTo(current, Fixed(data[1], origin), Fixed(data[2], origin), to);
          current = to;
          break;
        }
        case CAIRO_PATH_CLOSE_PATH: path.CloseFigure(); break;
      }
    }
  }
  cairo_path_destroy(outline);
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
}

}  // namespace gdi
