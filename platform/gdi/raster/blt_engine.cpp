// Blits with stretching and raster operations; see blt_engine.h.
#include "platform/gdi/raster/blt_engine.h"

#include <algorithm>
#include <cstring>
#include <map>

#include "platform/gdi/raster/bitmap_object.h"
#include "platform/gdi/device_contexts/device_context.h"
#include "platform/gdi/raster/dib_format.h"
#include "platform/gdi/objects/gdi_constants.h"
#include "platform/gdi/shapes/paint.h"
#include "platform/gdi/raster/raster_ops.h"
#include "platform/gdi/raster/rop_engine.h"

namespace gdi {
namespace {

// Nearest takes a single source pixel, And and Or fold together every pixel that falls onto a
// destination pixel, and Average weights them by overlap. Only Average reads the weights as
// numbers; the others use just how many there are.
enum class Combine { Nearest, And, Or, Average };

// For each destination index of the clipped range, the source indexes that feed it and their
// weights.  Only the range the clip lets through is built: a stretch onto millions of pixels of
// which a few show costs the few.
struct AxisMap {
  int from = 0;                           // the first destination index built
  std::vector<int> first;                 // first source index per destination index from `from` on
  // An empty list marks a destination index with no source pixel inside the image, so test for
  // that before using First.
  std::vector<std::vector<std::int64_t>> weights;   // one weight per source index from first on
  std::int64_t total = 1;                 // the sum of weights for Average
  int minSource = 0, maxSource = -1;      // inclusive range touched (within the image)

  int First(int i) const { return first[std::size_t(i - from)]; }
  const std::vector<std::int64_t>& Weights(int i) const { return weights[std::size_t(i - from)]; }
};

// The axis for destination indexes from .. to - 1 of dstLen.
AxisMap BuildAxis(int dstLen, int from, int to, int srcStart, int srcLen, int imageLen, bool mirror, Combine combine) {
  AxisMap m;
  m.from = from;
  m.first.resize(std::size_t(to - from));
  m.weights.resize(std::size_t(to - from));
  // Starting with the range reversed lets BlitRows see that no index found a source pixel:
  // maxSource then stays below minSource.
  m.minSource = INT32_MAX;
  m.total = combine == Combine::Average ? std::int64_t(srcLen) : 1;
  for (int i = from; i < to; ++i) {
    // Mirroring only turns the destination index round: with dstLen 4, index 0 takes what index 3
    // takes unmirrored.
    const int k = mirror ? dstLen - 1 - i : i;
    std::vector<std::int64_t>& w = m.weights[std::size_t(i - from)];
    int first = 0;
    if (combine == Combine::Average) {
      // Destination pixel k covers source units [k * srcLen, (k + 1) * srcLen) where each source
      // pixel spans dstLen units.
      const std::int64_t lo = std::int64_t(k) * srcLen, hi = lo + srcLen;
      // With srcLen 3 and dstLen 2, pixel 0 covers units 0 to 3 and takes weight 2 from source
      // pixel 0 and 1 from source pixel 1; pixel 1 covers units 3 to 6 and takes 1 and 2 from
      // source pixels 1 and 2. These units keep every overlap a whole number.
      first = int(lo / dstLen);
      for (std::int64_t s = first; s * dstLen < hi; ++s) {
        const std::int64_t a = std::max(lo, s * dstLen), b = std::min(hi, (s + 1) * dstLen);
        w.push_back(b - a);
      }
    } else {
      // Both bounds round up, so neighbouring ranges meet without gap or overlap when shrinking: 5
      // pixels onto 2 gives 0 to 2, then 3 to 4.
      std::int64_t lo = (std::int64_t(k) * srcLen + dstLen - 1) / dstLen;
      std::int64_t hi = ((std::int64_t(k) + 1) * srcLen + dstLen - 1) / dstLen;
      // Rounding down picks one pixel instead: 5 onto 2 gives source pixels 0 and 2.
      if (combine == Combine::Nearest || hi <= lo) lo = std::int64_t(k) * srcLen / dstLen, hi = lo + 1;
      first = int(lo);
      w.assign(std::size_t(hi - lo), 1);
    }
    // Source index in the image, dropping what lies outside it.
    first += srcStart;
    while (!w.empty() && first < 0) w.erase(w.begin()), ++first;
    while (!w.empty() && first + int(w.size()) > imageLen) w.pop_back();
    m.first[std::size_t(i - from)] = first;
    if (!w.empty()) {
      m.minSource = std::min(m.minSource, first);
      m.maxSource = std::max(m.maxSource, first + int(w.size()) - 1);
    }
  }
  return m;
}

Combine CombineFor(int stretchMode, int dstLen, int srcLen) {
  // A mirrored blit of unchanged size also comes through here and needs no combining in any mode.
  if (dstLen == srcLen) return Combine::Nearest;
  switch (stretchMode) {
    case HALFTONE: return Combine::Average;
    case BLACKONWHITE: return dstLen < srcLen ? Combine::And : Combine::Nearest;
    case WHITEONBLACK: return dstLen < srcLen ? Combine::Or : Combine::Nearest;
    default: return Combine::Nearest;
  }
}

// The combined source value of one destination pixel.
bool SourceValue(const AxisMap& ax, const AxisMap& ay, int i, int j, Combine cx, Combine cy,
                 const std::map<int, std::vector<Pixel>>& rows, int rowOffset, Pixel& out) {
  const auto& wx = ax.Weights(i);
  const auto& wy = ay.Weights(j);
  if (wx.empty() || wy.empty()) return false;
  // The buffered rows start at image column rowOffset, so fx becomes an index into them, while fy
  // stays an image row because it is the key of the map.
  const int fx = ax.First(i) - rowOffset, fy = ay.First(j);
  if (cx == Combine::Average || cy == Combine::Average) {
    std::int64_t sum[4] = {0, 0, 0, 0};
    for (std::size_t r = 0; r < wy.size(); ++r) {
      const std::vector<Pixel>& row = rows.at(fy + int(r));
      for (std::size_t c = 0; c < wx.size(); ++c) {
        const std::int64_t w = wx[c] * wy[r];
        const Pixel p = row[std::size_t(fx) + c];
        // All four bytes are averaged, the alpha byte like the colours.
        for (int k = 0; k < 4; ++k) sum[k] += w * ((p >> (8 * k)) & 0xFF);
      }
    }
    const std::int64_t total = ax.total * ay.total;
    out = 0;
    // Adding half the total rounds to nearest: with a total of 3, a sum of 254 gives 255 / 3 = 85,
    // where plain division would give 84.
    for (int k = 0; k < 4; ++k) out |= Pixel((sum[k] + total / 2) / total) << (8 * k);
    return true;
  }
  const bool isOr = cx == Combine::Or || cy == Combine::Or;
  // The starting value must leave the first pixel unchanged: no bits set for Or, all bits set for
  // And. An axis left at Nearest adds just one index to the same loop.
  Pixel acc = isOr ? 0 : ~Pixel(0);
  for (std::size_t r = 0; r < wy.size(); ++r) {
    const std::vector<Pixel>& row = rows.at(fy + int(r));
    for (std::size_t c = 0; c < wx.size(); ++c) acc = isOr ? (acc | row[std::size_t(fx) + c]) : (acc & row[std::size_t(fx) + c]);
  }
  out = acc;
  return true;
}

}  // namespace

BltSource SourceFromBitmap(BitmapObject& bitmap, DeviceContext& destination, COLORREF background) {
  BltSource s;
  s.width = bitmap.Width();
  s.height = bitmap.Height();
  // This pointer owns nothing, so the bitmap must outlive the returned source unless the copy
  // below replaces it.
  std::shared_ptr<PixelSurface> surface(std::shared_ptr<PixelSurface>(), &bitmap.Surface());
  if (destination.Target() == &bitmap) {
    // Copy first, so a blit within one surface reads the pixels as they were before it.
    const PixelSurface& from = bitmap.Surface();
    std::shared_ptr<PixelSurface> copy(PixelSurface::Create(from.Width(), from.Height(), from.BitsPerPixel(), true, from.Palette()).release());
    // The empty result has no read function, which is how a caller can tell that the copy failed;
    // SourceFromDC turns it into nullopt.
    if (!copy) return {};
    for (int y = 0; y < from.Height(); ++y)
      std::memcpy(copy->Row(y), from.Row(y), std::size_t(std::min(from.Stride(), copy->Stride())));
    s.snapshot = copy;
    surface = copy;
  }
  // The destination must have a target by now; SourceFromDC checks that before it calls.
  const PixelSurface& dstSurface = destination.Target()->Surface();
  const bool monoTarget = dstSurface.BitsPerPixel() == 1;
  if (monoTarget && surface->BitsPerPixel() != 1) {
    const Pixel key = ColorRefToPixel(background & 0xFFFFFF);
    const Pixel white = dstSurface.Representable(0xFFFFFF), black = dstSurface.Representable(0);
    s.read = [surface, key, white, black](int y, int x, int n, Pixel* out) {
      surface->ReadSpan(y, x, n, out);
      // The top byte is masked off before the comparison, so a pixel's alpha plays no part in
      // matching the key.
      for (int i = 0; i < n; ++i) out[i] = (out[i] & 0xFFFFFF) == key ? white : black;
    };
  } else if (!monoTarget && bitmap.IsMonochrome()) {
    // Both colours are fixed when the source is made; changing them on the destination afterwards
    // does not affect its reads.
    const Pixel fore = dstSurface.Representable(ColorRefToPixel(ResolveColor(destination, destination.State().textColor)));
    const Pixel back = dstSurface.Representable(ColorRefToPixel(ResolveColor(destination, destination.State().bkColor)));
    s.read = [surface, fore, back](int y, int x, int n, Pixel* out) {
      surface->ReadSpan(y, x, n, out);
      for (int i = 0; i < n; ++i) out[i] = (out[i] & 0xFFFFFF) ? back : fore;
    };
  } else {
    s.read = [surface](int y, int x, int n, Pixel* out) { surface->ReadSpan(y, x, n, out); };
  }
  return s;
}

std::optional<BltSource> SourceFromDC(DeviceContext& source, DeviceContext& destination) {
  BitmapObject* bitmap = source.Target();
  if (!bitmap || !destination.Target()) return std::nullopt;
  BltSource s = SourceFromBitmap(*bitmap, destination, ResolveColor(source, source.State().bkColor));
  if (!s.read) return std::nullopt;
  return s;
}

BltSource SourceFromDib(const DibFormat& format, const void* bits) {
  BltSource s;
  s.width = format.Width();
  s.height = format.Height();
  // The format is captured by value but the bits only by pointer, so the rows must stay in place
  // until the last read. Row y counts from the top, and DibFormat::Row allows for bottom-up
  // storage.
  s.read = [format, bits](int y, int x, int n, Pixel* out) { format.ReadPixels(format.Row(bits, y), x, n, out); };
  return s;
}

void BlitRows(DeviceContext& dst, int dx, int dy, int dw, int dh, const BltSource* src, int sx, int sy, int sw, int sh,
              int stretchMode, const RowOp& op) {
  BitmapObject* target = dst.Target();
  if (!target || dw == 0 || dh == 0 || (src && (sw == 0 || sh == 0))) return;
  // Normalise: destination left/top with positive extents; mirroring when the signs differ.
  const bool mirrorX = src && ((dw < 0) != (sw < 0)), mirrorY = src && ((dh < 0) != (sh < 0));
  // The mirror flags above need the original signs, so they are taken before this step. A width of
  // -10 at x 50 becomes 10 at x 40.
  if (dw < 0) dx += dw, dw = -dw;
  if (dh < 0) dy += dh, dh = -dh;
  if (sw < 0) sx += sw, sw = -sw;
  if (sh < 0) sy += sh, sh = -sh;

  PixelSurface& surface = target->Surface();
  const bool unscaled = src && dw == sw && dh == sh && !mirrorX && !mirrorY;
  // For an unscaled blit, dx - sx is where source column 0 lands. With dx 10, dw 20, sx -3 and a
  // source 8 wide, the drawn columns run from 13 up to 21, so read is not asked for columns
  // outside the image.
  TRect drawn{dx, dy, dx + dw, dy + dh};
  if (unscaled) {
    // One source pixel per destination pixel: only where the source image has pixels.
    drawn = {std::max(dx, dx - sx), std::max(dy, dy - sy), std::min(dx + dw, dx - sx + src->width),
             std::min(dy + dh, dy - sy + src->height)};
  }
  const RegionData area = dst.EffectiveClip().Intersect(drawn);
  if (area.IsEmpty()) return;
  std::vector<Pixel> d, s;
  if (unscaled) {
    for (const TRect& r : area.Rects())
      for (int y = r.Top; y < r.Bottom; ++y) {
        const int n = r.Right - r.Left;
        s.resize(std::size_t(n));
        d.resize(std::size_t(n));
        // Offsets are taken from the unclipped corner, so clipping hides part of the picture
        // without shifting the rest.
        src->read(sy + (y - dy), sx + (r.Left - dx), n, s.data());
        surface.ReadSpan(y, r.Left, n, d.data());
        // No valid mask is needed, since the drawn rectangle was already cut to the source image.
        op(y, r.Left, n, s.data(), nullptr, d.data());
        surface.WriteSpan(y, r.Left, n, d.data());
      }
    return;
  }

  AxisMap ax, ay;
  Combine cx = Combine::Nearest, cy = Combine::Nearest;
  if (src) {
    cx = CombineFor(stretchMode, dw, sw);
    cy = CombineFor(stretchMode, dh, sh);
    // This matters when HALFTONE changes one length and keeps the other: the unchanged axis then
    // gives each index one pixel carrying the full weight.
    if (cx == Combine::Average || cy == Combine::Average) cx = cy = Combine::Average;
    // The axes are built over the bounding box of the clipped area, so each of its rectangles can
    // index them.
    const TRect shown = area.Box();
    ax = BuildAxis(dw, shown.Left - dx, shown.Right - dx, sx, sw, src->width, mirrorX, cx);
    ay = BuildAxis(dh, shown.Top - dy, shown.Bottom - dy, sy, sh, src->height, mirrorY, cy);
    if (ax.maxSource < ax.minSource || ay.maxSource < ay.minSource) return;
  }

  std::vector<std::uint8_t> valid;
  std::map<int, std::vector<Pixel>> rows;   // the source rows feeding the current destination row
  for (const TRect& r : area.Rects()) {
    for (int y = r.Top; y < r.Bottom; ++y) {
      const int n = r.Right - r.Left;
      if (src) {
        const int j = y - dy;
        const auto& wy = ay.Weights(j);
        // A row with no source inside the image is neither read nor written.
        if (wy.empty()) continue;
        const int firstRow = ay.First(j), endRow = firstRow + int(wy.size());
        // Rows still needed from the previous destination row stay buffered, so when enlarging, a
        // source row is read once for a run of destination rows.
        for (auto it = rows.begin(); it != rows.end();)
          it = it->first < firstRow || it->first >= endRow ? rows.erase(it) : std::next(it);
        for (int row = firstRow; row < endRow; ++row) {
          if (rows.count(row)) continue;
          std::vector<Pixel>& buffer = rows[row];
          // Only the columns the axis touches are held, both ends included; element 0 is image
          // column minSource.
          buffer.resize(std::size_t(ax.maxSource - ax.minSource + 1));
          src->read(row, ax.minSource, int(buffer.size()), buffer.data());
        }
        s.resize(std::size_t(n));
        // The flags are cleared for each row because s is not: where valid stays 0, s may hold a
        // leftover value that op must not use.
        valid.assign(std::size_t(n), 0);
        if (cx == Combine::Nearest && cy == Combine::Nearest) {
          const std::vector<Pixel>& source = rows[firstRow];
          for (int x = 0; x < n; ++x) {
            const int i = r.Left + x - dx;
            if (ax.Weights(i).empty()) continue;
            s[std::size_t(x)] = source[std::size_t(ax.First(i) - ax.minSource)];
            valid[std::size_t(x)] = 1;
          }
        } else {
          for (int x = 0; x < n; ++x)
            valid[std::size_t(x)] = SourceValue(ax, ay, r.Left + x - dx, j, cx, cy, rows, ax.minSource, s[std::size_t(x)]);
        }
      }
      d.resize(std::size_t(n));
      // The whole run is written back, so pixels that op leaves alone must first be read into d.
      surface.ReadSpan(y, r.Left, n, d.data());
      op(y, r.Left, n, src ? s.data() : nullptr, src ? valid.data() : nullptr, d.data());
      surface.WriteSpan(y, r.Left, n, d.data());
    }
  }
}

void Blit(DeviceContext& dst, int dx, int dy, int dw, int dh, const BltSource* src, int sx, int sy, int sw, int sh,
          std::uint8_t rop, int stretchMode) {
  // Full raster operation codes carry this byte in bits 16 to 23, hence the shift.
  const bool usesPattern = RopUsesPattern(DWORD(rop) << 16);
  PaintSource pattern = usesPattern ? BrushPaint(dst, dst.State().brush) : PaintSource{};
  if (usesPattern && pattern.none) return;   // a null brush paints nothing
  // Dropping an unused source also drops its limits: a PATCOPY given a source still fills the
  // whole rectangle, not just the part where the source has pixels.
  if (!RopUsesSource(DWORD(rop) << 16)) src = nullptr;
  pattern.opaque.clear();   // blits paint hatches whole, whatever the background mode
  if (src == nullptr) {
    // No source: the rop runs on the target's rows in place, as a fill does, without the span
    // copies (a cleared paint buffer, a solid PatBlt, a focus rectangle's checkerboard).
    if (dw < 0) dx += dw, dw = -dw;
    if (dh < 0) dy += dh, dh = -dh;
    return PaintRect(dst, {dx, dy, dx + dw, dy + dh}, pattern, rop);
  }
  // These buffers live outside the callback so that rows can share them.
  std::vector<Pixel> p;
  std::vector<std::uint8_t> unused;
  BlitRows(dst, dx, dy, dw, dh, src, sx, sy, sw, sh, stretchMode,
           [&](int y, int x, int n, const Pixel* s, const std::uint8_t* valid, Pixel* d) {
             // The pattern's mask is not passed on, as pattern.opaque was cleared above; only the
             // source's valid flags go to ApplyRop3.
             const std::uint8_t* noMask;
             const Pixel* pp = PatternRow(pattern, y, x, n, p, unused, &noMask);
             ApplyRop3(rop, d, s, pp, pattern.solid, valid, n);
           });
}

}  // namespace gdi
