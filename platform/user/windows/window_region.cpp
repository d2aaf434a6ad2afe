/*
 * Gives a window a shape and reads it back. The shape is kept as region data in the Window record,
 * apart from the GDI handle it came from; setting it copies the data in and consumes the handle,
 * reading it copies the data out into a region the caller supplies.
 */
#include "platform/user/windows/window_region.h"

#include "platform/gdi/objects/gdi_objects.h"
#include "platform/gdi/objects/handle_table.h"
#include "platform/gdi/device_contexts/region_object.h"
#include "platform/user/painting/painting.h"
#include "platform/user/painting/visible_region.h"
#include "platform/user/windows/window_links.h"
#include "platform/user/windows/window_pos.h"
#include "platform/user/windows/window_styles.h"
#include "platform/user/windows/window_table.h"

namespace {
constexpr int kError = 0;   // ERROR
}  // namespace

int SetWindowRgn(HWND hwnd, HRGN region, BOOL redraw) {
  user::Window* w = user::W(hwnd);
  if (w == nullptr) return kError;
  const gdi::RegionObject* r = gdi::FindObject<gdi::RegionObject>(region);
  // An unknown handle fails before anything changes, whereas a null one is a valid request to
  // remove the region.
  if (region != nullptr && r == nullptr) return kError;
  if (r != nullptr) {
    w->windowRegion = std::make_unique<gdi::RegionData>(r->Data());
    // The data has been copied, so the handle is deleted here, and only on success.
    DeleteObject(region);
  } else {
    w->windowRegion.reset();
  }
  user::LayoutChanged();
  // What the window covered before may show its parent now; the window repaints in its new shape.
  if (redraw && user::IsShownOnScreen(w))
    SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
                 SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  return 1;
}

int GetWindowRgn(HWND hwnd, HRGN region) {
  user::Window* w = user::W(hwnd);
  gdi::RegionObject* r = gdi::FindObject<gdi::RegionObject>(region);
  // On failure the caller's region keeps its old contents.
  if (w == nullptr || r == nullptr || w->windowRegion == nullptr) return kError;
  r->Data() = *w->windowRegion;
  return r->Data().Complexity();
}
