// Glyph rendering into spans; see glyph_cache.h.
#include "platform/gdi/fonts/glyph_cache.h"

#include <cairo.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "platform/gdi/fonts/realized_font.h"

namespace gdi {
namespace {

constexpr int kMargin = 2;   // hinting may put ink a little outside the reported extents
constexpr int kInkThreshold = 128;    // without antialiasing
constexpr int kAnyCoverage = 1;       // with antialiasing

bool IsAntialiased(cairo_scaled_font_t* font) {
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_scaled_font_get_font_options(font, options);
  const bool smooth = cairo_font_options_get_antialias(options) != CAIRO_ANTIALIAS_NONE;
  cairo_font_options_destroy(options);
  return smooth;
}

void AppendSpans(const unsigned char* row, int width, int y, int left, int threshold, GlyphMask& mask) {
  for (int x = 0; x < width;) {
    if (row[x] < threshold) {
      ++x;
      continue;
    }
    const int start = x;
    while (x < width && row[x] >= threshold) ++x;
    mask.spans.push_back({y, left + start, left + x});
    mask.box = mask.box.Right > mask.box.Left
                   ? TRect{std::min<LONG>(mask.box.Left, left + start), mask.box.Top,
                           std::max<LONG>(mask.box.Right, left + x), y + 1}
                   : TRect{left + start, y, left + x, y + 1};
  }
}

// Pixels a glyph of a fitted face moves right so that its ink, starting left of its origin, starts
// at it: only for a glyph that merely leans back (less than a quarter of its ink width left of the
// origin: sara ai maimalai's curl), never for one made to reach over the character before it
// (sara am's nikhahit) nor for a combining mark (no advance).
int ShiftIntoAdvance(cairo_scaled_font_t* measure, std::uint32_t glyph) {
  cairo_glyph_t g{glyph, 0, 0};
  cairo_text_extents_t e;
  cairo_scaled_font_glyph_extents(measure, &g, 1, &e);
  const int left = int(std::floor(e.x_bearing)), right = int(std::ceil(e.x_bearing + e.width));
  const bool leansBack = left < 0 && -left * 4 < right - left && e.x_advance > 0;
  return leansBack ? -left : 0;
}

// Pixels a glyph of a simulated bold moves right.  Its advance is the bold file's, its strokes the
// regular ones one pixel wider (realized_font.h), so the room a real bold glyph fills lay all after
// the strokes: a gap after every "/", "|" or "J" of a bold path or name.  The room is shared on
// both sides instead, in whole pixels, so a glyph whose strokes nearly fill its advance stays; a
// combining mark (no advance) never moves.
int CentreInBoldAdvance(cairo_scaled_font_t* measure, std::uint32_t glyph) {
  cairo_glyph_t g{glyph, 0, 0};
  cairo_text_extents_t e;
  cairo_scaled_font_glyph_extents(measure, &g, 1, &e);
  if (e.x_advance <= 0 || e.width <= 0) return 0;
  const int left = int(std::floor(e.x_bearing)), right = int(std::ceil(e.x_bearing + e.width)) + 1;
  const int after = int(std::lround(e.x_advance)) - right;
  return std::max(0, (after - left) / 2);
}

// The coverage a rendered coverage is kept as: raised by a gamma of 1.4 (255 (c / 255)^(1 / 1.4)),
// so that the strokes of small text, thinner than a pixel (a 9-pixel Thai em's), keep dark
// rather than mid-grey; none and full coverage stay as they are.
const std::array<std::uint8_t, 256>& DarkenedCoverage() {
  static const std::array<std::uint8_t, 256> table = [] {
    std::array<std::uint8_t, 256> t{};
    for (int c = 0; c < 256; ++c) t[std::size_t(c)] = std::uint8_t(std::lround(255 * std::pow(c / 255.0, 1 / 1.4)));
    return t;
  }();
  return table;
}

// Keeps the rendered coverage under the mask's box (the surface's pixel (0, 0) is the point
// (left, top) of the glyph's frame), darkened.
void KeepCoverage(const unsigned char* data, int stride, int left, int top, GlyphMask& mask) {
  const TRect& b = mask.box;
  const int width = b.Right - b.Left;
  const auto& darkened = DarkenedCoverage();
  mask.coverage.resize(std::size_t(width) * std::size_t(b.Bottom - b.Top));
  for (int y = b.Top; y < b.Bottom; ++y) {
    const unsigned char* from = data + std::ptrdiff_t(y - top) * stride + (b.Left - left);
    std::uint8_t* to = mask.coverage.data() + std::ptrdiff_t(y - b.Top) * width;
    for (int x = 0; x < width; ++x) to[x] = darkened[from[x]];
  }
}

// A simulated bold's pixel: each glyph's ink widened by one pixel to the right, so a pixel takes the
// larger coverage of itself and its left neighbour.
void Embolden(GlyphMask& mask) {
  for (Span& span : mask.spans) ++span.x1;
  const int width = mask.box.Right - mask.box.Left;
  ++mask.box.Right;
  if (mask.coverage.empty()) return;
  std::vector<std::uint8_t> wider(std::size_t(width + 1) * std::size_t(mask.box.Bottom - mask.box.Top));
  for (std::size_t row = 0; row < wider.size() / std::size_t(width + 1); ++row)
    for (int x = 0; x <= width; ++x) {
      const std::uint8_t* from = mask.coverage.data() + row * std::size_t(width);
      wider[row * std::size_t(width + 1) + std::size_t(x)] =
          std::max(x < width ? from[x] : std::uint8_t(0), x > 0 ? from[x - 1] : std::uint8_t(0));
    }
  mask.coverage = std::move(wider);
}

}  // namespace

const GlyphMask& GlyphCache::Mask(int face, std::uint32_t glyph) {
  const std::uint64_t key = std::uint64_t(face) << 32 | glyph;
  auto it = masks_.find(key);
  if (it == masks_.end()) it = masks_.emplace(key, Render(face, glyph)).first;
  return it->second;
}

GlyphMask RenderGlyph(cairo_scaled_font_t* font, std::uint32_t glyph) {
  GlyphMask mask;
  cairo_glyph_t g{glyph, 0, 0};
  cairo_text_extents_t e;
  cairo_scaled_font_glyph_extents(font, &g, 1, &e);
  if (e.width <= 0 || e.height <= 0) return mask;
  const int left = int(std::floor(e.x_bearing)) - kMargin, top = int(std::floor(e.y_bearing)) - kMargin;
  const int width = int(std::ceil(e.x_bearing + e.width)) + kMargin - left;
  const int height = int(std::ceil(e.y_bearing + e.height)) + kMargin - top;
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, width, height);
  cairo_t* cr = cairo_create(surface);
  cairo_set_scaled_font(cr, font);
  g.x = -left;
  g.y = -top;
  cairo_show_glyphs(cr, &g, 1);
  cairo_destroy(cr);
  cairo_surface_flush(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  const bool smooth = IsAntialiased(font);
  if (data && cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS) {
    for (int y = 0; y < height; ++y)
      AppendSpans(data + std::ptrdiff_t(y) * stride, width, top + y, left, smooth ? kAnyCoverage : kInkThreshold, mask);
    if (smooth) KeepCoverage(data, stride, left, top, mask);
  }
  cairo_surface_destroy(surface);
  return mask;
}

const GlyphMask& GlyphMaskMemo::Get(cairo_scaled_font_t* font, std::uint32_t glyph) {
  auto [it, added] = masks_.try_emplace({font, glyph});
  if (added) it->second = RenderGlyph(font, glyph);
  return it->second;
}

cairo_scaled_font_t* GlyphCache::DrawFont(int face, std::uint32_t glyph) const {
  const FontFace& f = font_.Face(face);
  return IsMarkGlyph(f, glyph) ? f.markDraw : f.draw;
}

TPoint GlyphCache::DrawOffset(int face, std::uint32_t glyph) const {
  const FontFace& f = font_.Face(face);
  const int along = f.fitted ? ShiftIntoAdvance(f.measure, glyph) : f.emboldened ? CentreInBoldAdvance(f.measure, glyph) : 0;
  if (along == 0 && f.raise == 0) return {0, 0};
  // The offset (along the baseline, up from it) turned by the escapement like the glyph.
  const double angle = font_.Escapement() * std::numbers::pi / 1800.0;
  const double c = std::cos(angle), s = std::sin(angle);
  return {LONG(std::lround(along * c - f.raise * s)), LONG(std::lround(-along * s - f.raise * c))};
}

GlyphMask GlyphCache::Render(int face, std::uint32_t glyph) const {
  const FontFace& f = font_.Face(face);
  GlyphMask mask = RenderGlyph(DrawFont(face, glyph), glyph);
  if (mask.box.Right <= mask.box.Left) return mask;
  if (f.emboldened) Embolden(mask);
  const TPoint d = DrawOffset(face, glyph);
  if (d.X == 0 && d.Y == 0) return mask;
  for (Span& span : mask.spans) {
    span.y += d.Y;
    span.x0 += d.X;
    span.x1 += d.X;
  }
  mask.box = TRect{mask.box.Left + d.X, mask.box.Top + d.Y, mask.box.Right + d.X, mask.box.Bottom + d.Y};
  return mask;
}

}  // namespace gdi
