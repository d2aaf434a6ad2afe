#include "platform/user/painting/desktop_overlay.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/gdi/device_contexts/surface_dc.h"
#include "platform/user/painting/window_surface.h"
#include "platform/user/system/system_metrics.h"

namespace user {
namespace {

struct Overlay {
  std::unique_ptr<WindowSurface> surface;
  TPoint origin{};  // the virtual screen's top-left corner
  std::vector<HDC> open;
};

Overlay& TheOverlay() {
  static Overlay overlay;
  return overlay;
}

// Made on first use, and again at the screen's size when that changed.
WindowSurface& OverlaySurface() {
  Overlay& o = TheOverlay();
  const int width = GetSystemMetrics(SM_CXVIRTUALSCREEN), height = GetSystemMetrics(SM_CYVIRTUALSCREEN);
  o.origin = TPoint{GetSystemMetrics(SM_XVIRTUALSCREEN), GetSystemMetrics(SM_YVIRTUALSCREEN)};
  if (o.surface == nullptr) o.surface = std::make_unique<WindowSurface>(width, height);
  else if (o.surface->Width() != width || o.surface->Height() != height) o.surface->Resize(width, height);
  return *o.surface;
}

}  // namespace

HDC OpenDesktopOverlayDC() {
  WindowSurface& surface = OverlaySurface();
  const TPoint origin = TheOverlay().origin;
  HDC dc = gdi::CreateSurfaceDC(surface.Bitmap(), TPoint{-origin.X, -origin.Y});
  if (dc != nullptr) TheOverlay().open.push_back(dc);
  return dc;
}

bool CloseDesktopOverlayDC(HDC dc) {
  std::vector<HDC>& open = TheOverlay().open;
  const auto it = std::find(open.begin(), open.end(), dc);
  if (it == open.end()) return false;
  open.erase(it);
  gdi::FreeSurfaceDC(dc);
  return true;
}

COLORREF DesktopOverlayPixel(TPoint screen) {
  const Overlay& o = TheOverlay();
  if (o.surface == nullptr) return 0;
  return o.surface->Pixel(screen.X - o.origin.X, screen.Y - o.origin.Y);
}

}  // namespace user
