// What the window layer and the backends need from the drawing layer: device contexts on a window
// surface, and the surfaces' pixels for presenting and saving.
//
// A window's drawing goes to its top-level window's surface, a 32-bit bitmap.  A surface context
// draws on such a bitmap with its device (0, 0) at `origin` (the client or window area's corner on
// the surface), limited to `visible` (surface coordinates: the parts of the window not covered by
// children or siblings, and the update region while painting).  The bitmap cannot be deleted while
// a context draws on it.
#pragma once

#include <optional>
#include <string>

#include "platform/gdi/objects/gdi_types.h"
#include "platform/gdi/device_contexts/region_data.h"

typedef struct _cairo_surface cairo_surface_t;

namespace gdi {

// A context on `surface` (screen capabilities), limited to `visible` when given; nullptr when the
// bitmap is not valid.
HDC CreateSurfaceDC(HBITMAP surface, TPoint origin, std::optional<RegionData> visible = std::nullopt);
// Ends a context from CreateSurfaceDC.  Contexts are made and ended on every paint, so one per
// thread is kept, reset, for the next CreateSurfaceDC to return again: a released handle may come
// back from a later call.  Any other is deleted.
void FreeSurfaceDC(HDC dc);
// Moves the context on its surface and limits it; `visible` null means the whole surface.  The
// clip region and the rest of the state are kept.
BOOL SetSurfaceDCPlacement(HDC dc, TPoint origin, HRGN visible);
// Whether a drawing call reached the context since the last call (or since it was made), which is
// then forgotten: a context kept open only to measure text says false.  False for any other DC.
bool TakeSurfaceDCDrawnOn(HDC dc);

// The cairo surface of a 32-bit top-down bitmap (nullptr for other bitmaps), marked dirty so cairo
// sees what the drawing calls changed.  Call cairo_surface_flush before drawing calls touch it
// again after cairo drew on it.
cairo_surface_t* CairoSurfaceOf(HBITMAP bitmap);
// Writes a bitmap as PNG (alpha ignored: opaque pixels); false on any failure.
bool WriteBitmapPng(HBITMAP bitmap, const std::string& path);

}  // namespace gdi
