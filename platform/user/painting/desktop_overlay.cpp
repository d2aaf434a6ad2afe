#include "platform/user/painting/desktop_overlay.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

#include "platform/gdi/device_contexts/surface_dc.h"
#include "platform/gdi/raster/bitmap_object.h"
#include "platform/gdi/raster/pixel_surface.h"
#include "platform/user/painting/window_surface.h"
#include "platform/user/system/system_metrics.h"

namespace user {
namespace {

struct Overlay {
  std::unique_ptr<WindowSurface> surface;
  TPoint origin{};  // the virtual screen's top-left corner
  std::vector<HDC> open;
  // What a display last showed: the pixels as of the last TakeDesktopOverlayChange, how many of
  // them were drawn (in all and per row), and whether a DC closed since had been drawn on.
  std::vector<std::uint32_t> shown;
  std::vector<std::uint32_t> drawnInRow;
  std::vector<std::uint32_t> blankRow;  // a row of zeros, to compare rows with
  std::size_t drawnCount = 0;
  bool touched = false;
};

Overlay& TheOverlay() {
  static Overlay overlay;
  return overlay;
}

// Made on first use, and again at the screen's size when that changed.  Its pixels take memory only
// where drawn: most runs open it only to measure text.
WindowSurface& OverlaySurface() {
  Overlay& o = TheOverlay();
  const int width = GetSystemMetrics(SM_CXVIRTUALSCREEN), height = GetSystemMetrics(SM_CYVIRTUALSCREEN);
  o.origin = TPoint{GetSystemMetrics(SM_XVIRTUALSCREEN), GetSystemMetrics(SM_YVIRTUALSCREEN)};
  if (o.surface == nullptr)
    o.surface = std::make_unique<WindowSurface>(width, height, WindowSurface::Pixels::OnDemand);
  else if (o.surface->Width() != width || o.surface->Height() != height) o.surface->Resize(width, height);
  return *o.surface;
}

constexpr std::uint32_t kColourBits = 0x00FFFFFF;

const std::uint32_t* OverlayRow(const Overlay& o, int y) {
  return reinterpret_cast<const std::uint32_t*>(o.surface->Object()->Surface().Row(y));
}

// Whether row y has no colour drawn.  The overlay is mostly blank (an outline at most): a row of
// zeros is told by the library's compare, a row with alpha left behind by a pass of ORs, and only
// rows with colour now or when last shown are compared pixel by pixel (the whole screen so took
// some 8 ms a look, a look at each move of a dragged outline).
bool RowBlank(const Overlay& o, int y) {
  const std::uint32_t* row = OverlayRow(o, y);
  if (std::memcmp(row, o.blankRow.data(), o.blankRow.size() * sizeof(std::uint32_t)) == 0) return true;
  std::uint32_t any = 0;
  for (int x = 0, width = o.surface->Width(); x < width; ++x) any |= row[x];
  return (any & kColourBits) == 0;
}

// Grows `changed` by the pixels of row y that differ from what was shown, and takes them as shown.
void CompareRow(Overlay& o, int y, TRect& changed) {
  const int width = o.surface->Width();
  const std::uint32_t* row = OverlayRow(o, y);
  std::uint32_t* shown = o.shown.data() + std::size_t(y) * std::size_t(width);
  for (int x = 0; x < width; ++x) {
    const std::uint32_t now = row[x] & kColourBits;
    if (now == shown[x]) continue;
    const int drawn = (now != 0) - (shown[x] != 0);
    o.drawnCount += drawn;
    o.drawnInRow[std::size_t(y)] += drawn;
    shown[x] = now;
    changed = TRect{std::min<LONG>(changed.Left, x), std::min<LONG>(changed.Top, y),
                    std::max<LONG>(changed.Right, x + 1), std::max<LONG>(changed.Bottom, y + 1)};
  }
}

}  // namespace

HDC OpenDesktopOverlayDC() {
  WindowSurface& surface = OverlaySurface();
  const TPoint origin = TheOverlay().origin;
  HDC dc = gdi::CreateSurfaceDC(surface.Bitmap(), TPoint{-origin.X, -origin.Y});
  if (dc == nullptr) return nullptr;
  TheOverlay().open.push_back(dc);
  return dc;
}

bool CloseDesktopOverlayDC(HDC dc) {
  std::vector<HDC>& open = TheOverlay().open;
  const auto it = std::find(open.begin(), open.end(), dc);
  if (it == open.end()) return false;
  open.erase(it);
  TheOverlay().touched |= gdi::TakeSurfaceDCDrawnOn(dc);
  gdi::FreeSurfaceDC(dc);
  return true;
}

COLORREF DesktopOverlayPixel(TPoint screen) {
  const Overlay& o = TheOverlay();
  if (o.surface == nullptr) return 0;
  return o.surface->Pixel(screen.X - o.origin.X, screen.Y - o.origin.Y);
}

TRect TakeDesktopOverlayChange() {
  Overlay& o = TheOverlay();
  bool drawn = std::exchange(o.touched, false);
  for (HDC dc : o.open) drawn |= gdi::TakeSurfaceDCDrawnOn(dc);
  if (!drawn || o.surface == nullptr) return TRect{};
  const int width = o.surface->Width(), height = o.surface->Height();
  if (o.shown.size() != std::size_t(width) * std::size_t(height)) {
    o.shown.assign(std::size_t(width) * std::size_t(height), 0);
    o.drawnInRow.assign(std::size_t(height), 0);
    o.blankRow.assign(std::size_t(width), 0);
    o.drawnCount = 0;
  }
  TRect changed{width, height, 0, 0};
  for (int y = 0; y < height; ++y)
    if (o.drawnInRow[std::size_t(y)] != 0 || !RowBlank(o, y)) CompareRow(o, y, changed);
  if (changed.Left >= changed.Right) return TRect{};
  return TRect{changed.Left + o.origin.X, changed.Top + o.origin.Y, changed.Right + o.origin.X,
               changed.Bottom + o.origin.Y};
}

bool DesktopOverlayDrawn() { return TheOverlay().drawnCount > 0; }

void XorDesktopOverlayInto(const TRect& area, std::uint32_t* pixels, int stride) {
  const Overlay& o = TheOverlay();
  if (o.surface == nullptr) return;
  const int left = std::max<int>(area.Left - o.origin.X, 0), top = std::max<int>(area.Top - o.origin.Y, 0);
  const int right = std::min<int>(area.Right - o.origin.X, o.surface->Width());
  const int bottom = std::min<int>(area.Bottom - o.origin.Y, o.surface->Height());
  for (int y = top; y < bottom; ++y) {
    const std::uint32_t* from = OverlayRow(o, y);
    auto* to = reinterpret_cast<std::uint32_t*>(reinterpret_cast<std::uint8_t*>(pixels) +
                                                std::ptrdiff_t(y + o.origin.Y - area.Top) * stride);
    for (int x = left; x < right; ++x) to[x + o.origin.X - area.Left] ^= from[x] & kColourBits;
  }
}

}  // namespace user
