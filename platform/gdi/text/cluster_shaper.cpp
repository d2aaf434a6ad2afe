// Shaping mark clusters with HarfBuzz; see cluster_shaper.h.
#include "platform/gdi/text/cluster_shaper.h"

#include <cairo.h>
#include <hb.h>

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "platform/gdi/fonts/glyph_cache.h"
#include "platform/gdi/fonts/realized_font.h"
#include "platform/gdi/text/text_units.h"

namespace gdi {
namespace {

void AppendUtf16(std::u16string& text, char32_t c) {
  if (c < 0x10000) return text.push_back(char16_t(c));
  text.push_back(char16_t(0xD800 + ((c - 0x10000) >> 10)));
  text.push_back(char16_t(0xDC00 + ((c - 0x10000) & 0x3FF)));
}

// Ink pixels of the marks placed so far, (x, y) packed into one number.
class InkSet {
 public:
  void Add(const GlyphMask& mask, int dx, int dy) {
    for (const Span& span : mask.spans)
      for (int x = span.x0; x < span.x1; ++x) pixels_.insert(Key(x + dx, span.y + dy));
  }
  bool Has(int x, int y) const { return pixels_.count(Key(x, y)) != 0; }

 private:
  static std::int64_t Key(int x, int y) { return std::int64_t(x) << 32 | std::uint32_t(y); }
  std::unordered_set<std::int64_t> pixels_;
};

// Whether a mark placed at (dx, dy) meets the marks it stacks on, which lie beyond it in the
// direction `toward` (1 down, -1 up): a pixel of the mark on theirs, or one of theirs in the next
// row that way under a pixel of the mark or diagonally beside one.
bool Meets(const GlyphMask& mark, int dx, int dy, int toward, const InkSet& ink) {
  for (const Span& span : mark.spans)
    for (int x = span.x0 + dx - 1; x <= span.x1 + dx; ++x) {
      const int y = span.y + dy;
      const bool inside = x >= span.x0 + dx && x < span.x1 + dx;
      if ((inside && ink.Has(x, y)) || ink.Has(x, y + toward)) return true;
    }
  return false;
}

// Moves each combining mark away from the marks before it on the same base (up for a mark above the
// base's middle, down for one below it) until a clear row of pixels lies between: at small sizes
// the font's offsets, rounded, can put a tone mark on its vowel.  The first mark on a base keeps the
// font's place.
void SeparateMarks(const FontFace& f, const InkFonts& ink, std::vector<PlacedGlyph>& placed) {
  InkSet stacked;
  int baseMiddle = 0;   // doubled, so that it needs no rounding
  for (std::size_t i = 0; i < placed.size(); ++i) {
    const bool mark = IsMarkGlyph(f, placed[i].glyph);
    const GlyphMask mask = ink.Render(mark ? ink.marks : ink.letters, placed[i].glyph);
    if (mask.box.Bottom <= mask.box.Top) continue;
    const int middle = mask.box.Top + mask.box.Bottom + 2 * placed[i].dy;
    if (!mark) {
      baseMiddle = middle;
      stacked = InkSet();
      continue;
    }
    const int toward = middle < baseMiddle ? 1 : -1;
    while (Meets(mask, placed[i].dx, placed[i].dy, toward, stacked)) placed[i].dy -= toward;
    stacked.Add(mask, placed[i].dx, placed[i].dy);
  }
}

// Above kLargestSeparatedEm (printers, large type): raises each mark above the baseline clear of
// the above marks before it on the same base, by ink boxes, until a gap of kStackGapPerMille of
// the em lies between; some faces' offsets put a tone mark on an above vowel, which small sizes
// mend pixel by pixel (SeparateMarks).  The PDF writer keeps the same gap.
void LiftStackedMarks(const FontFace& f, const InkFonts& ink, double ppemY, std::vector<PlacedGlyph>& placed) {
  const int gap = std::max(1, int(std::lround(ppemY * kStackGapPerMille / 1000)));
  std::vector<TRect> above;   // the above marks placed so far on the current base
  for (PlacedGlyph& g : placed) {
    if (!IsMarkGlyph(f, g.glyph)) {
      above.clear();
      continue;
    }
    TRect box = OutlineInkBox(ink.For(f, g.glyph), g.glyph);
    if (box.Bottom <= box.Top) continue;
    OffsetRect(&box, g.dx, g.dy);
    if (box.Bottom > 0) continue;   // on or below the baseline
    for (const TRect& below : above)
      if (box.Left < below.Right && below.Left < box.Right && box.Bottom > below.Top - gap) {
        const int lift = box.Bottom - (below.Top - gap);
        g.dy -= lift;
        OffsetRect(&box, 0, -lift);
      }
    above.push_back(box);
  }
}

}  // namespace

TRect OutlineInkBox(cairo_scaled_font_t* font, std::uint32_t glyph) {
  cairo_glyph_t g{glyph, 0, 0};
  cairo_text_extents_t ink;
  cairo_scaled_font_glyph_extents(font, &g, 1, &ink);
  if (ink.width <= 0 || ink.height <= 0) return TRect{};
  return TRect{int(std::floor(ink.x_bearing)), int(std::floor(ink.y_bearing)),
               int(std::ceil(ink.x_bearing + ink.width)), int(std::ceil(ink.y_bearing + ink.height))};
}

cairo_scaled_font_t* InkFonts::For(const FontFace& f, std::uint32_t glyph) const {
  return IsMarkGlyph(f, glyph) ? marks : letters;
}

GlyphMask InkFonts::Render(cairo_scaled_font_t* font, std::uint32_t glyph) const {
  return memo ? memo->Get(font, glyph) : RenderGlyph(font, glyph);
}

const std::vector<PlacedGlyph>& ClusterShaper::Shape(std::u16string_view cluster) {
  auto it = shaped_.find(cluster);
  if (it == shaped_.end()) it = shaped_.emplace(std::u16string(cluster), Run(cluster)).first;
  return it->second;
}

std::vector<PlacedGlyph> ClusterShaper::Run(std::u16string_view cluster) const {
  std::vector<PlacedGlyph> placed;
  int face = -1;
  std::u16string characters;   // the cluster with its escaped characters as themselves
  for (std::size_t i = 0; i < cluster.size();) {
    const char32_t c = DecodeUnit(cluster, i);
    AppendUtf16(characters, c);
    const CharInfo& info = font_.Char(c);
    if (info.face == CharInfo::kNoFace) continue;
    if (face >= 0 && info.face != face) return placed;
    face = info.face;
  }
  if (face < 0) return placed;
  const FontFace& f = font_.Face(face);
  const double ppemX = font_.PixelsPerEm() * font_.XScale() * f.scale;
  return ShapeWithFace(f, face, ppemX, font_.PixelsPerEm() * f.scale, InkFonts{f.measure, f.markMeasure},
                       characters);
}

std::vector<PlacedGlyph> ShapeWithFace(const FontFace& f, int face, double ppemX, double ppemY, const InkFonts& ink,
                                       std::u16string_view text) {
  std::vector<PlacedGlyph> placed;
  hb_buffer_t* buffer = hb_buffer_create();
  hb_buffer_add_utf16(buffer, reinterpret_cast<const std::uint16_t*>(text.data()), int(text.size()), 0,
                      int(text.size()));
  hb_buffer_guess_segment_properties(buffer);
  hb_shape(f.shaper, buffer, nullptr, 0);
  unsigned count = 0;
  const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
  const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, &count);
  const double xScale = ppemX / f.unitsPerEm;
  const double yScale = ppemY / f.unitsPerEm;
  long pen = 0;
  for (unsigned i = 0; i < count; ++i) {
    placed.push_back({face, infos[i].codepoint, int(std::lround((pen + positions[i].x_offset) * xScale)),
                      int(std::lround(-positions[i].y_offset * yScale))});
    pen += positions[i].x_advance;
  }
  hb_buffer_destroy(buffer);
  if (ppemY <= kLargestSeparatedEm) SeparateMarks(f, ink, placed);
  else LiftStackedMarks(f, ink, ppemY, placed);
  return placed;
}

}  // namespace gdi
