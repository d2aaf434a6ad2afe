/*
 * Opens, tracks and ends drawing contexts on windows. The Get functions turn flags and regions
 * into a clip in surface coordinates and reach MakeWindowDC, which sizes the shared top-level
 * surface, cuts the visible region and records the context in a per-thread list. EndWindowDC looks
 * the context up there, frees it and presents the touched area, so a window context is only found
 * on the thread that opened it.
 */
#include "platform/user/painting/window_dc.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "platform/gdi/device_contexts/dc.h"
#include "platform/gdi/objects/gdi_objects.h"
#include "platform/gdi/device_contexts/surface_dc.h"
#include "platform/gdi/objects/handle_table.h"
#include "platform/gdi/device_contexts/region_object.h"
#include "platform/user/system/backend.h"
#include "platform/user/painting/desktop_overlay.h"
#include "platform/user/painting/visible_region.h"
#include "platform/user/windows/window_links.h"
#include "platform/user/windows/window_styles.h"
#include "platform/user/painting/window_surface.h"
#include "platform/user/windows/window_table.h"
#include "platform/user/windows/window_tree.h"

namespace user {

namespace {

struct OpenDC {
  HDC dc;
  HWND hwnd;
  HWND topLevel;
  TRect area;   // what the DC may touch, surface coordinates
};

// The window contexts this thread has open: a handful at a time (a paint's, a measuring call's),
// so a list searched from the newest, which allocates nothing once grown, rather than a map that
// allocates a node for every paint.
std::vector<OpenDC>& OpenDCs() {
  thread_local std::vector<OpenDC> open;
  return open;
}

// Searches from the back; a reverse iterator's base() is one past its element, hence the step
// back.
std::vector<OpenDC>::iterator FindOpenDC(HDC dc) {
  std::vector<OpenDC>& open = OpenDCs();
  const auto newest = std::find_if(open.rbegin(), open.rend(), [dc](const OpenDC& o) { return o.dc == dc; });
  return newest == open.rend() ? open.end() : std::prev(newest.base());
}

// The surface is created or brought to the window's current size each time a context is opened.
WindowSurface& EnsureSurface(Window* top) {
  if (top->surface == nullptr)
    top->surface = std::make_unique<WindowSurface>(top->rect.Width(), top->rect.Height());
  else
    top->surface->Resize(top->rect.Width(), top->rect.Height());
  return *top->surface;
}

std::optional<gdi::RegionData> RegionArg(HRGN region) {
  const gdi::RegionObject* r = gdi::FindObject<gdi::RegionObject>(region);
  if (r == nullptr) return std::nullopt;
  return r->Data();
}

}  // namespace

HDC MakeWindowDC(HWND hwnd, bool windowArea, bool clipChildren, bool clipSiblings,
                 const std::optional<gdi::RegionData>& clip) {
  Window* w = W(hwnd);
  if (w == nullptr || w->parent == nullptr) return nullptr;
  Window* top = TopLevelOf(w);
  WindowSurface& surface = EnsureSurface(top);
  gdi::RegionData visible = VisibleRegion(w, {windowArea, clipChildren, clipSiblings});
  if (clip) visible = visible.Intersect(*clip);
  const TPoint origin = SurfaceOrigin(w, windowArea);
  // Must be read before visible is moved into the new context.
  const TRect area = visible.Box();
  HDC handle = gdi::CreateSurfaceDC(surface.Bitmap(), origin, std::move(visible));
  if (handle == nullptr) return nullptr;
  OpenDCs().push_back({handle, hwnd, top->handle, area});
  return handle;
}

bool EndWindowDC(HDC dc) {
  const auto it = FindOpenDC(dc);
  if (it == OpenDCs().end()) return false;
  // Copied because erase invalidates the iterator, and the entry is still needed for presenting.
  const OpenDC entry = *it;
  OpenDCs().erase(it);
  gdi::FreeSurfaceDC(dc);
  // The top-level window may have been destroyed while the context was open, and an empty area has
  // nothing to show.
  if (W(entry.topLevel) != nullptr && !IsRectEmpty(&entry.area)) CurrentBackend().Present(entry.topLevel, entry.area);
  return true;
}

}  // namespace user

using namespace user;

HDC GetDC(HWND hwnd) {
  if (hwnd == nullptr) return CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
  return GetDCEx(hwnd, nullptr, DCX_CACHE);
}

HDC GetDCEx(HWND hwnd, HRGN region, DWORD flags) {
  // The desktop shows nothing of the program's: its context is the display's, for measuring,
  // unless it is taken to draw over the locked screen.
  if (hwnd == GetDesktopWindow() && (flags & DCX_LOCKWINDOWUPDATE) != 0)
    if (HDC overlay = OpenDesktopOverlayDC()) return overlay;
  if (hwnd == nullptr || hwnd == GetDesktopWindow()) return GetDC(nullptr);
  Window* w = W(hwnd);
  if (w == nullptr) return nullptr;
  std::optional<gdi::RegionData> clip;
  const TPoint origin = SurfaceOrigin(w, false);
  if (flags & DCX_INTERSECTUPDATE) clip = w->update.Offsetted(origin.X, origin.Y);
  if (auto r = RegionArg(region); r && (flags & (DCX_INTERSECTRGN | DCX_EXCLUDERGN))) {
    // The region is in the window's (DCX_WINDOW) or client coordinates.
    const TPoint o = SurfaceOrigin(w, (flags & DCX_WINDOW) != 0);
    const gdi::RegionData shifted = r->Offsetted(o.X, o.Y);
    // With both flags set, intersecting wins. Excluding without an earlier clip starts from a huge
    // rectangle, 67108864 units each way, so there is something to cut; MakeWindowDC then bounds
    // it by the visible region. Excluding (0, 0, 10, 10) at origin (4, 23) leaves a hole from (4,
    // 23) to (14, 33).
    if (flags & DCX_INTERSECTRGN) clip = clip ? clip->Intersect(shifted) : shifted;
    else clip = (clip ? *clip : gdi::RegionData(Rect(-(1 << 26), -(1 << 26), 1 << 26, 1 << 26))).Subtract(shifted);
  }
  // The clip already holds the update region, so emptying it here does not change what this
  // context may draw on.
  if ((flags & DCX_VALIDATE) && (flags & DCX_INTERSECTUPDATE)) w->update = {};
  // The two clip flags only add clipping: VisibleRegion still honours the window's own styles.
  return MakeWindowDC(hwnd, (flags & DCX_WINDOW) != 0, (flags & DCX_CLIPCHILDREN) != 0,
                      (flags & DCX_CLIPSIBLINGS) != 0, clip);
}

HDC GetWindowDC(HWND hwnd) { return GetDCEx(hwnd, nullptr, DCX_WINDOW | DCX_CACHE); }

int ReleaseDC(HWND, HDC dc) {
  // Tries window contexts, then the desktop overlay's; what remains, such as the display context
  // from GetDC(nullptr), is deleted as an ordinary one.
  if (EndWindowDC(dc) || CloseDesktopOverlayDC(dc)) return 1;
  return DeleteDC(dc) ? 1 : 0;
}

HWND WindowFromDC(HDC dc) {
  const auto it = FindOpenDC(dc);
  return it == OpenDCs().end() ? nullptr : it->hwnd;
}
