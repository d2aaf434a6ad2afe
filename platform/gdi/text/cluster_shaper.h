// Placing combining marks on their base character.
//
// A cluster is a character followed by the combining marks that belong to it (Thai: a consonant
// with its above or below vowel and tone mark).  When one face has every character of a cluster,
// the cluster is shaped with HarfBuzz, which puts marks where the font's own positioning (or
// HarfBuzz's Thai rules) says, stacked and shifted clear of tall consonants.  Glyph offsets are
// rounded to whole pixels; they are relative to the cluster's origin and never change its
// advance, which stays the sum of its characters' advances.  A mark stacked on another mark (a tone
// mark on an above vowel) then keeps a clear row of pixels between their ink, moved away where the
// rounded offsets would make them touch, so that tone marks stay legible at the forms' 8 to 10
// point sizes; at larger ems (printers) it is raised clear of the other's ink box instead.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/gdi/objects/geometry.h"

typedef struct _cairo_scaled_font cairo_scaled_font_t;

namespace gdi {

class RealizedFont;
struct FontFace;
struct GlyphMask;
class GlyphMaskMemo;

struct PlacedGlyph {
  int face;
  unsigned glyph;
  int dx;   // pixels along the baseline from the cluster's origin
  int dy;   // pixels downward from the baseline
};

// The face at one size, unrotated, as its glyphs' pixels are drawn: its letters, and its combining
// marks (realized_font.h: a fitted face's marks are drawn unhinted); with a memo, each glyph's mask
// is rendered once.
struct InkFonts {
  cairo_scaled_font_t* letters;
  cairo_scaled_font_t* marks;
  GlyphMaskMemo* memo = nullptr;
  cairo_scaled_font_t* For(const FontFace& f, std::uint32_t glyph) const;
  GlyphMask Render(cairo_scaled_font_t* font, std::uint32_t glyph) const;
};

// Above this em size in pixels, rounding no longer puts a mark on the one it stacks on, and glyph
// shapes no longer change with hinting: marks keep the font's places, and ink is measured from the
// outlines instead of rendered masks (the PDF writer measures at an em of 1000 pixels).
inline constexpr double kLargestSeparatedEm = 64;
// Above it, a mark stacked on an above mark keeps this gap (thousandths of the em) between their
// ink boxes, as the PDF writer's marks do.
inline constexpr int kStackGapPerMille = 40;

// The ink box of a glyph from its outline (no mask rendered), its origin on the baseline, y down,
// widened to whole pixels; empty for a glyph without ink.
TRect OutlineInkBox(cairo_scaled_font_t* font, std::uint32_t glyph);

// Shapes text with one face (index `face` in the font's list) at the given horizontal and vertical
// em sizes in pixels, offsets rounded and marks kept apart as above;
// `ink` is the face at those sizes, whose glyphs' pixels decide the marks' separation.
std::vector<PlacedGlyph> ShapeWithFace(const FontFace& f, int face, double ppemX, double ppemY, const InkFonts& ink,
                                       std::u16string_view text);

class ClusterShaper {
 public:
  explicit ClusterShaper(RealizedFont& font) : font_(font) {}
  // The glyphs of a cluster, or an empty list when its characters come from different faces (the
  // caller then draws each character's own glyph at the cluster's origin).
  const std::vector<PlacedGlyph>& Shape(std::u16string_view cluster);

 private:
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::u16string_view s) const { return std::hash<std::u16string_view>()(s); }
  };
  std::vector<PlacedGlyph> Run(std::u16string_view cluster) const;

  RealizedFont& font_;
  std::unordered_map<std::u16string, std::vector<PlacedGlyph>, Hash, std::equal_to<>> shaped_;
};

}  // namespace gdi
