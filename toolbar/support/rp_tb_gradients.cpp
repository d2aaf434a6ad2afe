/*
 * Draws gradients and a noisy, brushed-looking texture, keeping computed results in two caches of
 * 16 slots that are reused in turn. FillRectGradient uses the blending library, or
 * FillRectGradientSteps with a cached colour table when GradientFill is absent. DrawTexture
 * fetches eight one-pixel-high bitmaps for its colour and amplitude, then TileRow repeats one of
 * them along each row, picked by the fixed noise data. The caches are static and unlocked, so
 * calls must not run concurrently.
 */
#include "toolbar/support/rp_tb_gradients.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <random>
#include <utility>

#include "platform/core/runtime/scope_exit.h"
#include "platform/gdi/device_contexts/clip.h"
#include "platform/gdi/device_contexts/dc.h"
#include "platform/gdi/objects/gdi_constants.h"
#include "platform/gdi/objects/gdi_objects.h"
#include "platform/gdi/raster/bitmap.h"
#include "platform/gdi/raster/blt.h"
#include "platform/gdi/raster/raster_ops.h"
#include "platform/gdi/shapes/draw.h"
#include "platform/user/painting/window_dc.h"
#include "toolbar/support/rp_tb_colors.h"
#include "toolbar/support/rp_tb_gdi_colors.h"
#include "toolbar/support/rp_tb_scratch.h"

namespace {

constexpr Integer kCacheSlots = 16;
constexpr Integer kNoiseProfiles = 8;
constexpr Integer kTextureRows = 1024;

// A table is found by its length and its two end colours as asked (falling channels stop short of
// the end colour, so the entries themselves cannot tell).
struct GradientSlot {
  // An unused slot has an empty table, which never matches a lookup because the requested length
  // is at least 1.
  COLORREF start = 0, end = 0;
  std::vector<TColor> table;
};

struct GradientCache {
  std::array<GradientSlot, kCacheSlots> slots;
  Integer next = 0;
};

GradientCache& Gradients() {
  static GradientCache cache;
  return cache;
}

// Spreads N entries over N - 1 intervals, adding d / 2 to round. From 0 to 255 with N = 5 this
// gives 0, 64, 128, 191, 255. Falling from 255 to 0, the last is 255 + (2 - 1020) / 4 = 1, as
// truncation goes toward zero. A single entry gets the midpoint.
Integer GradientChannel(Integer Start, Integer End, Integer I, Integer N) {
  if (N <= 1) return Start + (End - Start) / 2;
  const Integer d = N - 1;
  return Start + (d / 2 + I * (End - Start)) / d;   // C++ division truncates toward zero
}

TColor GradientEntry(COLORREF Start, COLORREF End, Integer I, Integer N) {
  Integer rgb = 0;
  for (int shift = 0; shift <= 16; shift += 8)
    rgb |= GradientChannel(Integer((Start >> shift) & 0xFF), Integer((End >> shift) & 0xFF), I, N) << shift;
  return rgb;
}

// A vertex channel carries its component in the high byte: 0x123456 gives red 0x5600, green 0x3400
// and blue 0x1200.
TRIVERTEX Vertex(Integer X, Integer Y, COLORREF C) {
  return {X, Y, COLOR16((C & 0xFF) << 8), COLOR16(C & 0xFF00), COLOR16((C >> 8) & 0xFF00), 0};
}

// Noise profiles and the per-row choice of profile and shift, made once.
struct TextureData {
  std::array<std::vector<Integer>, kNoiseProfiles> profiles;
  std::array<Integer, kTextureRows> rowProfile{};
  std::array<Integer, kTextureRows> rowShift{};

  TextureData() {
    // The order and number of draws matter as much as the seed: an extra one changes every value
    // after it.
    std::mt19937 random(0x7E57);   // any uniform sequence serves; a fixed seed keeps pictures stable
    const auto below = [&random](Integer n) { return Integer(random() % unsigned(n)); };
    const auto unit = [&random] { return double(random()) / 4294967296.0; };
    for (auto& profile : profiles) {
      // n is 50 to 100 and each point adds two entries, so a profile has an even length of 100 to
      // 200.
      const Integer n = (below(101) + 100) / 2;
      std::array<double, 7> phase{};
      for (double& p : phase) p = unit();
      for (Integer j = 0; j < n; ++j) AddPoint(profile, 2 * std::numbers::pi * j / n, phase);
    }
    for (Integer i = 0; i < kTextureRows; ++i) {
      rowProfile[i] = below(kNoiseProfiles);
      const Integer size = Integer(profiles[rowProfile[i]].size());
      // The shift is even on even rows and odd on odd ones. As profile entries alternate lower and
      // higher values, neighbouring rows have them in opposite columns, and the even width keeps
      // this up from tile to tile.
      rowShift[i] = (below(size) & ~1) + (i % 2);
      if (rowShift[i] >= size) rowShift[i] -= 2;
    }
  }

  static Integer Wave(double Theta, const double* Phase) {
    const double v = 150 * std::sin(Theta) + 100 * std::sin(2 * std::numbers::pi * Phase[0] + 2 * Theta) +
                     50 * std::sin(2 * std::numbers::pi * Phase[1] + 3 * Theta) +
                     20 * std::sin(2 * std::numbers::pi * Phase[2] + 4 * Theta);
    return std::clamp(Integer(std::lround(v)), -255, 255);
  }

  // Adds the two waves as a lower and a higher value at most 300 apart. For 255 and -101 the gap
  // is 356, so the midpoint 77 gives -73 and 227.
  static void AddPoint(std::vector<Integer>& Profile, double Theta, const std::array<double, 7>& Phase) {
    const Integer c1 = Wave(Theta, &Phase[0]), c2 = Wave(Theta, &Phase[3]);
    if (std::abs(c1 - c2) <= 300) {
      Profile.push_back(std::min(c1, c2));
      Profile.push_back(std::max(c1, c2));
    } else {
      const Integer m = (c1 + c2) / 2;
      Profile.push_back(m - 150);
      Profile.push_back(m + 150);
    }
  }
};

const TextureData& Texture() {
  static const TextureData data;
  return data;
}

struct TextureEntry {
  COLORREF swapped = 0;
  Integer amplitude = 0;
  std::array<HBITMAP, kNoiseProfiles> rows{};
};

struct TextureCache {
  std::array<TextureEntry, kCacheSlots> entries;
  Integer next = 0;
  Integer used = 0;
};

TextureCache& Textures() {
  static auto* cache = new TextureCache();   // row bitmaps are not deleted at exit
  return *cache;
}

void FreeRows(TextureEntry& Entry) {
  for (HBITMAP& row : Entry.rows)
    if (row != nullptr) DeleteObject(std::exchange(row, nullptr));
}

HBITMAP MakeTextureRow(HDC Screen, const std::vector<Integer>& Profile, COLORREF C, Integer Amplitude) {
  const Integer width = Integer(Profile.size());
  HBITMAP row = CreateCompatibleBitmap(Screen, width, 1);
  HDC dc = CreateCompatibleDC(Screen);
  HGDIOBJ old = SelectObject(dc, row);
  for (Integer k = 0; k < width; ++k) {
    COLORREF pixel = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
      const Integer channel = Integer((C >> shift) & 0xFF);
      // Amplitude is in 256ths of the profile value: channel 200, profile 150 and amplitude 64
      // give 60800 / 256 = 237. The upper limit of 239 also darkens brighter channels when the
      // amplitude is 0.
      pixel |= COLORREF(std::clamp((256 * channel + Profile[k] * Amplitude) / 256, 0, 239)) << shift;
    }
    SetPixelV(dc, k, 0, pixel);
  }
  SelectObject(dc, old);
  DeleteDC(dc);
  return row;
}

// The returned reference points into the cache, so it holds only until its slot is reused or the
// cache is cleared.
const TextureEntry& TextureRows(COLORREF C, Integer Amplitude) {
  TextureCache& cache = Textures();
  const COLORREF swapped = SwapRB(C);
  for (Integer i = cache.used - 1; i >= 0; --i) {
    const TextureEntry& entry = cache.entries[i];
    if (entry.swapped == swapped && entry.amplitude == Amplitude) return entry;
  }
  TextureEntry& entry = cache.entries[cache.next];
  cache.next = (cache.next + 1) % kCacheSlots;
  // When next wraps from 15 to 0 all slots are filled, so used becomes 16 and stays there until
  // the cache is cleared.
  cache.used = std::max(cache.used, cache.next == 0 ? kCacheSlots : cache.next);
  FreeRows(entry);
  entry.swapped = swapped;
  entry.amplitude = Amplitude;
  HDC screen = GetDC(nullptr);   // rows are colour bitmaps, as the screen is
  for (Integer p = 0; p < kNoiseProfiles; ++p) entry.rows[p] = MakeTextureRow(screen, Texture().profiles[p], C, Amplitude);
  ReleaseDC(nullptr, screen);
  return entry;
}

void TileRow(HDC DC, HDC RowDC, const TextureEntry& Entry, const TRect& R, Integer Y, TPoint Origin) {
  const TextureData& data = Texture();
  // 65536 is a multiple of 1024, so adding it leaves the remainder alone but keeps rows above the
  // origin from going negative: -1 gives row 1023.
  const Integer i = (Y - Origin.Y + 65536) % kTextureRows;
  const Integer p = data.rowProfile[i];
  const Integer width = Integer(data.profiles[p].size());
  HGDIOBJ old = SelectObject(RowDC, Entry.rows[p]);
  for (Integer x = Origin.X - data.rowShift[i]; x < R.Right; x += width)
    if (x + width > R.Left) BitBlt(DC, x, Y, width, 1, RowDC, 0, 0, SRCCOPY);
  SelectObject(RowDC, old);
}

}  // namespace

// Returns a slot index for GradientTable. It stays good until later misses come round to the slot
// and overwrite it, so fetch and use the table promptly.
Integer GetGradientTable(Integer N, TColor StartColor, TColor EndColor) {
  GradientCache& cache = Gradients();
  const COLORREF start = ColorToRGB(StartColor), end = ColorToRGB(EndColor);
  const Integer n = std::max(N, 1);
  for (Integer i = kCacheSlots - 1; i >= 0; --i) {
    const GradientSlot& slot = cache.slots[i];
    if (Integer(slot.table.size()) == n && slot.start == start && slot.end == end) return i;
  }
  const Integer slot = cache.next;
  cache.next = (cache.next + 1) % kCacheSlots;
  cache.slots[slot].start = start;
  cache.slots[slot].end = end;
  auto& table = cache.slots[slot].table;
  table.resize(n);
  for (Integer i = 0; i < n; ++i) table[i] = GradientEntry(start, end, i, n);
  return slot;
}

const std::vector<TColor>& GradientTable(Integer Index) { return Gradients().slots[Index].table; }

void FillRectGradientSteps(HDC DC, const TRect& R, TColor StartColor, TColor EndColor, bool Vertical) {
  TRect box{};
  GetClipBox(DC, &box);
  const Integer n = Vertical ? R.Bottom - R.Top : R.Right - R.Left;
  if (n <= 0) return;
  const std::vector<TColor>& table = GradientTable(GetGradientTable(n, StartColor, EndColor));
  // Only steps inside the clip box are painted, though the table covers the full length so colours
  // keep their place. With R.Top 10, height 20 and a clip of 15..22, i runs from 5 to 11.
  const Integer first = std::max(0, (Vertical ? box.Top : box.Left) - (Vertical ? R.Top : R.Left));
  const Integer last = std::min(n, (Vertical ? box.Bottom - R.Top : box.Right - R.Left));
  for (Integer i = first; i < last; ++i) {
    const TRect step = Vertical ? TRect{R.Left, R.Top + i, R.Right, R.Top + i + 1}
                                : TRect{R.Left + i, R.Top, R.Left + i + 1, R.Bottom};
    FillRectColor(DC, step, table[i]);
  }
}

void FillRectGradient(HDC DC, const TRect& R, TColor StartColor, TColor EndColor, bool Vertical) {
  if (RectVisible(DC, &R) == FALSE) return;
  const GradientFillProc gradientFill = BlendingApi().GradientFill;
  if (gradientFill == nullptr) {
    FillRectGradientSteps(DC, R, StartColor, EndColor, Vertical);
    return;
  }
  const TRIVERTEX vertices[2] = {Vertex(R.Left, R.Top, ColorToRGB(StartColor)),
                                 Vertex(R.Right, R.Bottom, ColorToRGB(EndColor))};
  const GRADIENT_RECT mesh{0, 1};
  gradientFill(DC, vertices, 2, &mesh, 1, Vertical ? GRADIENT_FILL_RECT_V : GRADIENT_FILL_RECT_H);
}

void DrawTexture(HDC DC, const TPoint* Origin, const TRect& R, TColor C, Integer Amplitude) {
  if (C == clNone || RectVisible(DC, &R) == FALSE) return;
  const TextureEntry& entry = TextureRows(ColorToRGB(C), Amplitude);
  TRect area{};
  GetClipBox(DC, &area);
  area = TRect{std::max(area.Left, R.Left), std::max(area.Top, R.Top), std::min(area.Right, R.Right),
               std::min(area.Bottom, R.Bottom)};
  const int saved = SaveDC(DC);
  // Tiles can stick out of the area on the left and right, and this clip cuts them off; RestoreDC
  // brings back the caller's clip.
  IntersectClipRect(DC, area.Left, area.Top, area.Right, area.Bottom);
  HDC rowDC = CreateCompatibleDC(DC);
  // The pattern is anchored to Origin and not to R, so neighbouring rectangles drawn with the same
  // origin join without a seam.
  for (Integer y = area.Top; y < area.Bottom; ++y) TileRow(DC, rowDC, entry, area, y, Origin ? *Origin : TPoint{0, 0});
  DeleteDC(rowDC);
  RestoreDC(DC, saved);
}

void ClearTextureCache() {
  TextureCache& cache = Textures();
  for (TextureEntry& entry : cache.entries) FreeRows(entry);
  // The old keys remain in the entries, but with used at 0 the lookup no longer reaches them and
  // cannot return deleted bitmaps.
  cache.next = cache.used = 0;
}
