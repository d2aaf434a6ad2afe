// Where a window shows on its top-level window's surface: its client (or whole window) area,
// clipped by every ancestor's client area, by window regions, by the siblings above it when it or
// an ancestor has WS_CLIPSIBLINGS, and by its own visible children when it has WS_CLIPCHILDREN
// (or the caller asks for it).  Coordinates are the surface's (the top-level window's window
// coordinates).
#pragma once

#include "platform/gdi/device_contexts/region_data.h"
#include "platform/user/windows/window.h"

namespace user {

struct VisibleRequest {
  bool windowArea = false;     // the whole window, not only the client area
  bool clipChildren = false;   // also without WS_CLIPCHILDREN
  bool clipSiblings = false;   // also without WS_CLIPSIBLINGS
};

// Kept per window until the next LayoutChanged.
gdi::RegionData VisibleRegion(const Window* w, VisibleRequest request);
// Called by every change that can change a visible region: a window's rectangles, window region,
// visibility, clipping styles or frame, the tree and its z-order.  Regions kept from before it are
// computed anew.
void LayoutChanged();
// The window's (or client area's) corner on its top-level window's surface.
TPoint SurfaceOrigin(const Window* w, bool windowArea);

}  // namespace user
