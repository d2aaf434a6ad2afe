// Device-context calls; see dc.h.
#include "platform/gdi/device_contexts/dc.h"

#include <cstring>
#include <memory>

#include "platform/gdi/raster/bitmap_object.h"
#include "platform/gdi/objects/brush_object.h"
#include "platform/gdi/device_contexts/device_context.h"
#include "platform/gdi/objects/gdi_constants.h"
#include "platform/gdi/objects/handle_table.h"
#include "platform/gdi/objects/palette_object.h"
#include "platform/gdi/objects/pen_object.h"
#include "platform/gdi/shapes/paint.h"
#include "platform/gdi/shapes/path_recorder.h"
#include "platform/gdi/raster/raster_ops.h"
#include "platform/gdi/device_contexts/region_object.h"

using namespace gdi;

namespace {

// Sets a DcState field and returns its old value, or `failure` for an invalid context.
template <class T, class V>
T Exchange(HDC dc, T DcState::*field, V value, T failure) {
  DeviceContext* c = FindDC(dc);
  if (!c) return failure;
  // The old value is read before the write because the setters return it. Range checks are left to
  // the callers, which do them before coming here.
  const T old = c->State().*field;
  c->State().*field = T(value);
  return old;
}

// The reading counterpart of Exchange: the field is chosen by member pointer, and `failure` is
// returned when the handle is no device context.
template <class T>
T Read(HDC dc, T DcState::*field, T failure) {
  const DeviceContext* c = FindDC(dc);
  return c ? c->State().*field : failure;
}

// Shared by the window, viewport and brush origins and by the current position. The clip cache
// needs no refresh here, because EffectiveClip is built from the surface origin and device
// coordinates and uses none of these fields.
BOOL SetOrigin(HDC dc, TPoint DcState::*field, int x, int y, TPoint* old, bool relative) {
  DeviceContext* c = FindDC(dc);
  if (!c) return 0;
  TPoint& org = c->State().*field;
  // The old value must be handed out before the next line overwrites it through the reference.
  if (old) *old = org;
  // Relative from (5, 5) with x 3 and y -2 gives (8, 3); absolute gives (3, -2).
  org = relative ? TPoint{org.X + x, org.Y + y} : TPoint{x, y};
  return 1;
}

BOOL GetOrigin(HDC dc, TPoint DcState::*field, TPoint* out) {
  const DeviceContext* c = FindDC(dc);
  if (!c || !out) return 0;
  *out = c->State().*field;
  return 1;
}

}  // namespace

HDC CreateCompatibleDC(HDC reference) {
  DeviceCaps caps = ScreenCaps();
  if (reference) {
    const DeviceContext* ref = FindDC(reference);
    // A bad reference makes the call fail; it doesn't fall back to the screen's capabilities.
    if (!ref) return nullptr;
    caps = ref->Caps();
  }
  return AddObject<HDC>(std::make_unique<DeviceContext>(DeviceContext::Type::Memory, caps));
}

HDC CreateDCA(const char* driver, const char* device, const char*, const void*) {
  // The name counts as the device only when the driver is null, so another driver with the device
  // "DISPLAY" is refused. The comparison is case-sensitive.
  const bool display = (driver && std::strcmp(driver, "DISPLAY") == 0) ||
                       (!driver && device && std::strcmp(device, "DISPLAY") == 0);
  if (!display) return nullptr;
  return AddObject<HDC>(std::make_unique<DeviceContext>(DeviceContext::Type::Display, ScreenCaps()));
}

// FindDC comes first so that the handle of another kind of object, such as a pen, is refused
// instead of being deleted.
BOOL DeleteDC(HDC dc) { return FindDC(dc) && HandleTable::Instance().Delete(dc); }

int SaveDC(HDC dc) {
  DeviceContext* c = FindDC(dc);
  return c ? c->Save() : 0;
}

BOOL RestoreDC(HDC dc, int level) {
  DeviceContext* c = FindDC(dc);
  return c && c->Restore(level);
}

// Looks up the object's kind and passes it to the matching select method of the context, which
// returns the handle that was selected before. Regions are the exception: they are copied into the
// clip and not held by the context.
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object) {
  DeviceContext* c = FindDC(dc);
  GdiObject* o = HandleTable::Instance().Find(object);
  // Both handles must be valid before anything changes.
  if (!c || !o) return nullptr;
  void* old = nullptr;
  switch (o->Kind()) {
    case ObjectKind::Pen:
    // Both pen kinds share one slot, so selecting either replaces the other.
    case ObjectKind::ExtPen: old = c->SelectPen(static_cast<PenObject*>(o)); break;
    case ObjectKind::Brush: old = c->SelectBrush(static_cast<BrushObject*>(o)); break;
    case ObjectKind::Font: old = c->SelectFont(o); break;
    case ObjectKind::Bitmap: old = c->SelectBitmap(static_cast<BitmapObject*>(o)); break;
    case ObjectKind::Region: {
      // Selecting a region sets the clip region to a copy of it and returns its complexity.
      const RegionObject* rgn = static_cast<RegionObject*>(o);
      // The clip gets its own copy of the data, so later changes to the region object, or its
      // deletion, don't affect the context.
      c->State().clip = rgn->Data();
      c->ClipChanged();
      // The complexity is an integer carried in the handle type; callers mustn't treat it as an
      // object to select back.
      return reinterpret_cast<HGDIOBJ>(static_cast<std::intptr_t>(rgn->Data().Complexity()));
    }
    // Kinds without a case are refused and leave the context as it was.
    default: return nullptr;
  }
  return old;
}

HGDIOBJ GetCurrentObject(HDC dc, UINT type) {
  const DeviceContext* c = FindDC(dc);
  if (!c) return nullptr;
  const DcState& s = c->State();
  const GdiObject* o = nullptr;
  switch (type) {
    case OBJ_PEN:
    // Either type value returns whichever pen is selected, whatever its own kind.
    case OBJ_EXTPEN: o = static_cast<const GdiObject*>(s.pen); break;
    case OBJ_BRUSH: o = static_cast<const GdiObject*>(s.brush); break;
    case OBJ_FONT: o = s.font; break;
    // The bitmap comes from Target and not from the state, so a surface context reports its
    // surface and a display context reports null.
    case OBJ_BITMAP: o = static_cast<const GdiObject*>(c->Target()); break;
    case OBJ_PAL: o = static_cast<const GdiObject*>(s.palette); break;
    default: return nullptr;
  }
  return o ? HandleTable::HandleOf(o) : nullptr;
}

COLORREF SetTextColor(HDC dc, COLORREF color) { return Exchange(dc, &DcState::textColor, color, CLR_INVALID); }
COLORREF GetTextColor(HDC dc) { return Read(dc, &DcState::textColor, CLR_INVALID); }
COLORREF SetBkColor(HDC dc, COLORREF color) { return Exchange(dc, &DcState::bkColor, color, CLR_INVALID); }
COLORREF GetBkColor(HDC dc) { return Read(dc, &DcState::bkColor, CLR_INVALID); }

int SetBkMode(HDC dc, int mode) {
  // An unknown mode returns 0 and keeps the current one. The other mode setters below follow the
  // same pattern, so 0 stands for both a bad value and a bad context.
  return mode == TRANSPARENT || mode == OPAQUE ? Exchange(dc, &DcState::bkMode, mode, 0) : 0;
}
int GetBkMode(HDC dc) { return Read(dc, &DcState::bkMode, 0); }
// The check accepts the whole range from R2_BLACK to R2_WHITE, both included.
int SetROP2(HDC dc, int rop2) { return rop2 >= R2_BLACK && rop2 <= R2_WHITE ? Exchange(dc, &DcState::rop2, rop2, 0) : 0; }
int GetROP2(HDC dc) { return Read(dc, &DcState::rop2, 0); }
int SetStretchBltMode(HDC dc, int mode) {
  return mode >= BLACKONWHITE && mode <= HALFTONE ? Exchange(dc, &DcState::stretchMode, mode, 0) : 0;
}
int GetStretchBltMode(HDC dc) { return Read(dc, &DcState::stretchMode, 0); }
int SetPolyFillMode(HDC dc, int mode) {
  return mode == ALTERNATE || mode == WINDING ? Exchange(dc, &DcState::polyFillMode, mode, 0) : 0;
}
int GetPolyFillMode(HDC dc) { return Read(dc, &DcState::polyFillMode, 0); }
int SetArcDirection(HDC dc, int direction) {
  return direction == AD_COUNTERCLOCKWISE || direction == AD_CLOCKWISE
             ? Exchange(dc, &DcState::arcDirection, direction, 0)
             : 0;
}
int GetArcDirection(HDC dc) { return Read(dc, &DcState::arcDirection, 0); }
// There is only one mode, so the previous mode returned on success is MM_TEXT too. Nothing is
// stored.
int SetMapMode(HDC dc, int mode) { return FindDC(dc) && mode == MM_TEXT ? MM_TEXT : 0; }
int GetMapMode(HDC dc) { return FindDC(dc) ? MM_TEXT : 0; }
COLORREF SetDCBrushColor(HDC dc, COLORREF color) { return Exchange(dc, &DcState::dcBrushColor, color, CLR_INVALID); }
COLORREF GetDCBrushColor(HDC dc) { return Read(dc, &DcState::dcBrushColor, CLR_INVALID); }
COLORREF SetDCPenColor(HDC dc, COLORREF color) { return Exchange(dc, &DcState::dcPenColor, color, CLR_INVALID); }
COLORREF GetDCPenColor(HDC dc) { return Read(dc, &DcState::dcPenColor, CLR_INVALID); }

// The origin calls differ only in the field they name and in the last argument, which makes the
// Offset forms add to the current value.
BOOL SetWindowOrgEx(HDC dc, int x, int y, TPoint* old) { return SetOrigin(dc, &DcState::windowOrg, x, y, old, false); }
BOOL GetWindowOrgEx(HDC dc, TPoint* org) { return GetOrigin(dc, &DcState::windowOrg, org); }
BOOL OffsetWindowOrgEx(HDC dc, int dx, int dy, TPoint* old) {
  return SetOrigin(dc, &DcState::windowOrg, dx, dy, old, true);
}
BOOL SetViewportOrgEx(HDC dc, int x, int y, TPoint* old) {
  return SetOrigin(dc, &DcState::viewportOrg, x, y, old, false);
}
BOOL GetViewportOrgEx(HDC dc, TPoint* org) { return GetOrigin(dc, &DcState::viewportOrg, org); }
BOOL OffsetViewportOrgEx(HDC dc, int dx, int dy, TPoint* old) {
  return SetOrigin(dc, &DcState::viewportOrg, dx, dy, old, true);
}
BOOL SetBrushOrgEx(HDC dc, int x, int y, TPoint* old) { return SetOrigin(dc, &DcState::brushOrg, x, y, old, false); }
BOOL GetBrushOrgEx(HDC dc, TPoint* org) { return GetOrigin(dc, &DcState::brushOrg, org); }

BOOL LPtoDP(HDC dc, TPoint* points, int count) {
  const DeviceContext* c = FindDC(dc);
  // A null array is accepted when count is zero or negative; the call then succeeds without
  // touching anything.
  if (!c || (count > 0 && !points)) return 0;
  for (int i = 0; i < count; ++i) points[i] = c->ToDevice(points[i]);
  return 1;
}

BOOL DPtoLP(HDC dc, TPoint* points, int count) {
  const DeviceContext* c = FindDC(dc);
  if (!c || (count > 0 && !points)) return 0;
  // Points are converted in place, each one independently, so the caller's logical or device
  // values are overwritten.
  for (int i = 0; i < count; ++i) points[i] = c->ToLogical(points[i]);
  return 1;
}

BOOL GetDCOrgEx(HDC dc, TPoint* org) {
  const DeviceContext* c = FindDC(dc);
  if (!c || !org) return 0;
  *org = c->Origin();
  return 1;
}

BOOL MoveToEx(HDC dc, int x, int y, TPoint* old) {
  DeviceContext* c = FindDC(dc);
  // An open path records the point in device coordinates, so a later change of origin doesn't move
  // it, while the current position below stays logical. With an invalid context this line is
  // skipped and SetOrigin returns 0.
  if (c && c->Path() && c->Path()->IsOpen()) c->Path()->MoveTo(ToFix(c->ToDevice({x, y})));
  return SetOrigin(dc, &DcState::position, x, y, old, false);
}
BOOL GetCurrentPositionEx(HDC dc, TPoint* position) { return GetOrigin(dc, &DcState::position, position); }

int GetDeviceCaps(HDC dc, int index) {
  const DeviceContext* c = FindDC(dc);
  if (!c) return 0;
  const DeviceCaps& k = c->Caps();
  // Separates the screen from other technologies for the paper measures and the refresh rate
  // below.
  const bool display = k.technology == DT_RASDISPLAY;
  switch (index) {
    case DRIVERVERSION: return 0x4000;
    case TECHNOLOGY: return k.technology;
    // Millimetres from pixels, with 25.4 mm to the inch written as 254 / 10. At 1920 pixels and 96
    // per inch this is 487680 / 960 = 508. Multiplying first keeps the precision; the division
    // drops any fraction.
    case HORZSIZE: return k.horzRes * 254 / (k.logPixelsX * 10);
    case VERTSIZE: return k.vertRes * 254 / (k.logPixelsY * 10);
    case HORZRES: return k.horzRes;
    case VERTRES: return k.vertRes;
    case DESKTOPHORZRES: return k.horzRes;
    case DESKTOPVERTRES: return k.vertRes;
    case BITSPIXEL: return k.bitsPixel;
    case PLANES: return 1;
    case NUMBRUSHES:
    case NUMPENS:
    // Eight bits per pixel gives 256 and one bit gives 2. Deeper formats report -1, the usual
    // answer for too many to count.
    case NUMCOLORS: return k.bitsPixel > 8 ? -1 : 1 << k.bitsPixel;
    case NUMMARKERS: return 0;
    case NUMFONTS: return 0;
    case PDEVICESIZE: return 0;
    case CURVECAPS: return 0xFF;       // circles, pies, chords, ellipses, wide, styled, wide styled, interiors
    case LINECAPS: return 0xFE;        // polylines, markers, wide, styled, wide styled, interiors
    case POLYGONALCAPS: return 0xFF;   // polygons, rectangles, wide, styled, interiors
    case TEXTCAPS: return 0x7807;      // character/stroke output, underline, strike-out, raster fonts, scaling
    case CLIPCAPS: return 1;           // clips to rectangles and regions
    case RASTERCAPS:
      return RC_BITBLT | RC_BITMAP64 | RC_GDI20_OUTPUT | RC_DI_BITMAP | RC_DIBTODEV | RC_BIGFONT |
             RC_STRETCHBLT | RC_FLOODFILL | RC_STRETCHDIB;
    case ASPECTX:
    case ASPECTY: return 36;
    case ASPECTXY: return 51;
    case LOGPIXELSX: return k.logPixelsX;
    case LOGPIXELSY: return k.logPixelsY;
    case SIZEPALETTE:
    case NUMRESERVED: return 0;
    case COLORRES: return 24;
    // The physical page size and offsets are meaningful only for devices with paper, so a display
    // reports 0.
    case PHYSICALWIDTH: return display ? 0 : k.physicalWidth;
    case PHYSICALHEIGHT: return display ? 0 : k.physicalHeight;
    case PHYSICALOFFSETX: return display ? 0 : k.physicalOffsetX;
    case PHYSICALOFFSETY: return display ? 0 : k.physicalOffsetY;
    case SCALINGFACTORX:
    case SCALINGFACTORY: return 0;
    case VREFRESH: return display ? 60 : 0;
    case BLTALIGNMENT: return 0;
    case SHADEBLENDCAPS: return SB_CONST_ALPHA | SB_PIXEL_ALPHA | SB_GRAD_RECT;
    default: return 0;
  }
}

COLORREF GetNearestColor(HDC dc, COLORREF color) {
  const DeviceContext* c = FindDC(dc);
  // ResolveColor gets the whole context and not just the colour, and CLR_INVALID marks an invalid
  // handle.
  return c ? ResolveColor(*c, color) : CLR_INVALID;
}

BOOL GdiFlush() { return 1; }
