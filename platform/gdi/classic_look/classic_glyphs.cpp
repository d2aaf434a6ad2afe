// Classic-look glyph grids; see classic_glyphs.h.
#include "platform/gdi/classic_look/classic_glyphs.h"

#include <algorithm>

#include "platform/gdi/raster/bitmap.h"
#include "platform/gdi/device_contexts/dc.h"
#include "platform/gdi/shapes/draw.h"
#include "platform/gdi/shapes/ellipse_shape.h"
#include "platform/gdi/objects/gdi_objects.h"
#include "platform/gdi/objects/pens_brushes.h"

namespace gdi {
namespace {

// The 7 x 7 classic check mark, a stroke three pixels tall.
constexpr const char* kCheck[7] = {"......#", ".....##", "#...###", "##.###.", "#####..", ".###...", "..#...."};

// The help symbol, 6 x 9.
constexpr const char* kHelp[9] = {".####.", "##..##", "....##", "...##.", "..##..", "..##..", "......", "..##..",
                                  "..##.."};

// Needs h strings of at least w characters each; only '#' becomes role 1.
GlyphGrid FromRows(const char* const* rows, int w, int h) {
  GlyphGrid g(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) g.Set(x, y, rows[y][x] == '#' ? 1 : 0);
  return g;
}

GlyphGrid FromRegion(const RegionData& r, int w, int h, std::uint8_t value) {
  GlyphGrid g(w, h);
  for (const TRect& rect : r.Rects()) g.FillRect(rect.Left, rect.Top, rect.Right, rect.Bottom, value);
  return g;
}

// A frame of the box with a top border `top` pixels thick and 1-pixel sides.
void Frame(GlyphGrid& g, int x0, int y0, int x1, int y1, int top) {
  g.FillRect(x0, y0, x1, y0 + top, 1);
  g.FillRect(x0, y1 - 1, x1, y1, 1);
  g.FillRect(x0, y0, x0 + 1, y1, 1);
  g.FillRect(x1 - 1, y0, x1, y1, 1);
}

}  // namespace

GlyphGrid CheckMark(int size) {
  const GlyphGrid base = FromRows(kCheck, 7, 7);
  if (size == 7) return base;
  GlyphGrid g(size, size);
  // For x < size, x * 7 / size stays within 0 to 6, which matters because At does no bounds check.
  // Size 14 doubles each source cell; size 3 samples columns 0, 2 and 4. A size of zero or less
  // gives an empty grid.
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) g.Set(x, y, base.At(x * 7 / size, y * 7 / size));
  return g;
}

GlyphGrid RadioCircle(int n, bool checked) {
  if (n <= 0) return {};
  const TRect box{0, 0, n, n}, limit{0, 0, n, n};
  const RegionData disc = EllipsePixels(box, limit);
  // The disc is peeled twice: its boundary is the outer ring, the boundary of what remains is the
  // inner ring, and the rest is interior. The three sets do not overlap, so each cell has one role
  // before the dot is added.
  const RegionData outer = disc.Boundary();
  const RegionData rest = disc.Subtract(outer);
  const RegionData inner = rest.Boundary();
  GlyphGrid g = FromRegion(rest.Subtract(inner), n, n, kInterior);
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      const bool upperLeft = x + y <= n - 1;
      if (outer.Contains(x, y)) g.Set(x, y, upperLeft ? kOuterUpperLeft : kOuterLowerRight);
      else if (inner.Contains(x, y)) g.Set(x, y, upperLeft ? kInnerUpperLeft : kInnerLowerRight);
    }
  if (checked) {
    // The dot comes last so that it replaces the roles beneath it. For n = 12, d and o are both 4
    // and the dot's box spans cells 4 to 7; for n below 3 the box is still one pixel.
    const int d = std::max(1, n / 3), o = (n - d) / 2;
    const RegionData dot = EllipsePixels({o, o, o + d, o + d}, limit);
    for (const TRect& r : dot.Rects()) g.FillRect(r.Left, r.Top, r.Right, r.Bottom, kDot);
  }
  return g;
}

GlyphGrid Arrow(ArrowDirection direction, int depth) {
  depth = std::max(1, depth);
  const int base = 2 * depth - 1;
  const bool vertical = direction == ArrowDirection::Up || direction == ArrowDirection::Down;
  GlyphGrid g(vertical ? base : depth, vertical ? depth : base);
  for (int k = 0; k < depth; ++k) {
    // Row (or column) k from the tip is 2k + 1 pixels long, centred.
    const int along = direction == ArrowDirection::Up || direction == ArrowDirection::Left ? k : depth - 1 - k;
    // The centre index is depth - 1: with depth 4, k = 0 sets only i = 3 and k = 3 sets 0 to 6. Up
    // and Left have their tip at index 0, the other two at depth - 1.
    for (int i = depth - 1 - k; i <= depth - 1 + k; ++i) vertical ? g.Set(i, along, 1) : g.Set(along, i, 1);
  }
  return g;
}

GlyphGrid CaptionGlyph(CaptionSymbol symbol, int size) {
  const int k = std::max(4, size);
  GlyphGrid g(k, k - 1);
  switch (symbol) {
    case CaptionSymbol::Close:
      // Two diagonals two pixels thick: row j has pixels j, j + 1 and k - 2 - j, k - 1 - j.
      for (int j = 0; j < k - 1; ++j) {
        g.Set(j, j, 1), g.Set(j + 1, j, 1);
        g.Set(k - 2 - j, j, 1), g.Set(k - 1 - j, j, 1);
      }
      break;
    case CaptionSymbol::Minimize: g.FillRect(0, k - 3, k - 2, k - 1, 1); break;
    case CaptionSymbol::Maximize: Frame(g, 0, 0, k, k - 1, 2); break;
    case CaptionSymbol::Restore:
      // For k = 8 the back frame covers columns 2 to 7 and rows 0 to 4, the front one columns 0 to
      // 5 and rows 2 to 6. The back frame must be drawn first, since the clearing step cuts away
      // its hidden part.
      Frame(g, 2, 0, k, k - 3, 2);
      g.FillRect(0, 2, k - 2, k - 1, 0);   // the front window hides the back one
      Frame(g, 0, 2, k - 2, k - 1, 2);
      break;
    // Stays 6 x 9 whatever the size, so callers must take the dimensions from the returned grid.
    case CaptionSymbol::Help: return FromRows(kHelp, 6, 9);
  }
  return g;
}

GlyphGrid Bullet(int diameter) {
  diameter = std::max(1, diameter);
  const TRect box{0, 0, diameter, diameter};
  return FromRegion(EllipsePixels(box, box), diameter, diameter, 1);
}

HBRUSH CreateCheckerboardBrush() {
  static const WORD rows[8] = {0xAAAA, 0x5555, 0xAAAA, 0x5555, 0xAAAA, 0x5555, 0xAAAA, 0x5555};
  HBITMAP pattern = CreateBitmap(8, 8, 1, 1, rows);
  HBRUSH brush = CreatePatternBrush(pattern);
  DeleteObject(pattern);   // the brush keeps its own copy
  return brush;
}

HBRUSH CheckerboardBrush() {
  static const HBRUSH brush = CreateCheckerboardBrush();
  return brush;
}

void FillCheckerboard(HDC dc, const TRect& r, COLORREF even, COLORREF odd) {
  HBRUSH brush = CheckerboardBrush();
  // A monochrome pattern brush takes its colours from the context as it paints, so they are set
  // before FillRect and put back afterwards for the caller.
  const COLORREF text = SetTextColor(dc, odd);
  const COLORREF back = SetBkColor(dc, even);
  FillRect(dc, &r, brush);
  SetTextColor(dc, text);
  SetBkColor(dc, back);
}

void PaintGlyph(HDC dc, int x, int y, const GlyphGrid& grid, const COLORREF* colors, int count) {
  std::vector<HBRUSH> brushes(std::size_t(count), nullptr);
  // Role 0 never gets a brush, so colors[0] is not read; colors must hold count entries.
  for (int r = 1; r < count; ++r)
    if (colors[r] != CLR_INVALID) brushes[std::size_t(r)] = CreateSolidBrush(colors[r]);
  for (int row = 0; row < grid.height; ++row) {
    // Equal neighbours are merged into one rectangle: a row of roles 0 1 1 1 0 costs a single
    // FillRect, three pixels wide.
    for (int col = 0; col < grid.width;) {
      const std::uint8_t role = grid.At(col, row);
      int end = col + 1;
      while (end < grid.width && grid.At(end, row) == role) ++end;
      if (role > 0 && role < count && brushes[role]) {
        const TRect run{x + col, y + row, x + end, y + row + 1};
        ::FillRect(dc, &run, brushes[role]);
      }
      col = end;
    }
  }
  for (HBRUSH b : brushes)
    if (b) DeleteObject(b);
}

}  // namespace gdi
