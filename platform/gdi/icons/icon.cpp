// Icons; see icon.h and icon_object.h.
#include "platform/gdi/icons/icon.h"

#include <algorithm>
#include <memory>

#include "platform/gdi/raster/bitmap_object.h"
#include "platform/gdi/raster/blt_engine.h"
#include "platform/gdi/device_contexts/device_context.h"
#include "platform/gdi/shapes/draw.h"
#include "platform/gdi/objects/gdi_constants.h"
#include "platform/gdi/objects/gdi_objects.h"
#include "platform/gdi/objects/handle_table.h"
#include "platform/gdi/icons/icon_object.h"
#include "platform/gdi/raster/pixel_math.h"
#include "platform/gdi/raster/raster_ops.h"
#include "platform/gdi/classic_look/sys_colors.h"

namespace gdi {

// Keeps each icon as its own pair of bitmaps, a 1-bit mask and an optional 32-bit colour image,
// and draws it. CreateIconIndirect copies the caller's bitmaps through CopyAs and hands the copies
// to the IconObject, whose destructor deletes them. An icon without a colour image holds two
// halves in its mask, the AND mask above and the image below, which both Size and DrawIconEx rely
// on.
IconObject::~IconObject() {
  DeleteObject(mask_);
  if (color_) DeleteObject(color_);
}

// Without a colour image the mask is twice the icon's height: a 32 x 64 mask gives 32 x 32.
TSize IconObject::Size() const {
  const BitmapObject* m = FindObject<BitmapObject>(mask_);
  if (!m) return {};
  return {m->Width(), color_ ? m->Height() : m->Height() / 2};
}

namespace {

// A device-bitmap copy of a bitmap in `bits` bits per pixel (1 or 32), alpha kept at 32.
HBITMAP CopyAs(HBITMAP source, int bits) {
  const BitmapObject* from = FindObject<BitmapObject>(source);
  if (!from) return nullptr;
  HBITMAP copy = NewBitmap(from->Width(), from->Height(), bits, false, true);
  BitmapObject* to = FindObject<BitmapObject>(copy);
  if (!to) return nullptr;
  // Rows pass through a Pixel buffer, so source and copy may differ in depth.
  std::vector<Pixel> row(std::size_t(from->Width()));
  for (int y = 0; y < from->Height(); ++y) {
    from->Surface().ReadSpan(y, 0, from->Width(), row.data());
    to->Surface().WriteSpan(y, 0, from->Width(), row.data());
  }
  return copy;
}

// Stops at the first nonzero alpha byte. A 32-bit image whose alpha is zero throughout counts as
// having none, and is drawn with its mask.
bool HasAlpha(const BitmapObject& b) {
  if (b.BitsPerPixel() != 32) return false;
  for (int y = 0; y < b.Height(); ++y)
    for (int x = 0; x < b.Width(); ++x)
      if (b.Surface().Row32(y)[x] >> 24) return true;
  return false;
}

}  // namespace
}  // namespace gdi

using namespace gdi;

HICON CreateIconIndirect(const ICONINFO* info) {
  if (!info || !FindObject<BitmapObject>(info->hbmMask)) return nullptr;
  HBITMAP mask = CopyAs(info->hbmMask, 1);
  HBITMAP color = info->hbmColor ? CopyAs(info->hbmColor, 32) : nullptr;
  // A null colour copy is a failure only if a colour bitmap was given; whichever copy was made is
  // deleted.
  if (!mask || (info->hbmColor && !color)) {
    if (mask) DeleteObject(mask);
    if (color) DeleteObject(color);
    return nullptr;
  }
  return AddObject<HICON>(std::make_unique<IconObject>(mask, color, *info));
}

BOOL GetIconInfo(HICON icon, ICONINFO* info) {
  const IconObject* i = FindObject<IconObject>(icon);
  if (!i || !info) return 0;
  *info = {i->IsIcon(), i->HotspotX(), i->HotspotY(), CopyAs(i->Mask(), 1), i->Color() ? CopyAs(i->Color(), 32) : nullptr};
  return 1;
}

HICON CopyIcon(HICON icon) {
  const IconObject* i = FindObject<IconObject>(icon);
  if (!i) return nullptr;
  // Lends the icon's own handles; CreateIconIndirect copies them, so the two icons share no
  // bitmap.
  const ICONINFO info{i->IsIcon(), i->HotspotX(), i->HotspotY(), i->Mask(), i->Color()};
  return CreateIconIndirect(&info);
}

BOOL DestroyIcon(HICON icon) {
  // Delete accepts a handle of any kind, so the typed lookup comes first.
  return FindObject<IconObject>(icon) && HandleTable::Instance().Delete(icon);
}

BOOL DrawIconEx(HDC dc, int x, int y, HICON icon, int cx, int cy, UINT, HBRUSH flickerFree, UINT flags) {
  DeviceContext* c = FindDC(dc);
  const IconObject* i = FindObject<IconObject>(icon);
  if (!c || !i) return 0;
  const TSize size = i->Size();
  // Width and height default separately: a 16 x 16 icon with cx 0 and cy 48 is drawn 16 x 48
  // without DI_DEFAULTSIZE.
  if (cx == 0) cx = (flags & DI_DEFAULTSIZE) ? kStandardIconSize : size.cx;
  if (cy == 0) cy = (flags & DI_DEFAULTSIZE) ? kStandardIconSize : size.cy;
  const TPoint p = c->ToSurface(TPoint{x, y});
  if (flickerFree) {
    // FillRect takes the caller's coordinates, while the blits below take the surface point p.
    const TRect area{x, y, x + cx, y + cy};
    FillRect(dc, &area, flickerFree);
  }
  if (!c->Target()) return 1;
  BitmapObject* mask = FindObject<BitmapObject>(i->Mask());
  BitmapObject* color = i->Color() ? FindObject<BitmapObject>(i->Color()) : nullptr;
  const int mode = COLORONCOLOR;
  // With DI_MASK alone even an image with alpha goes on to the mask path.
  if (color && (flags & DI_IMAGE) && HasAlpha(*color)) {
    const BltSource s = SourceFromBitmap(*color, *c, 0);
    BlitRows(*c, p.X, p.Y, cx, cy, &s, 0, 0, size.cx, size.cy, mode,
             [](int, int, int n, const Pixel* src, const std::uint8_t* valid, Pixel* d) {
               for (int k = 0; k < n; ++k)
                 if (!valid || valid[k]) d[k] = StraightOver(src[k], d[k]);
             });
    return 1;
  }
  // The masks are read with black text on white, as the platform draws icons.
  const COLORREF text = c->State().textColor, back = c->State().bkColor;
  // Mask bits of 1 read as white and keep the destination under SRCAND; bits of 0 read as black
  // and clear it, ready for the image to be XORed in. The colours belong to the caller's device
  // context, so every path from here must reach the restore below.
  c->State().textColor = 0x000000;
  c->State().bkColor = 0xFFFFFF;
  if (flags & DI_MASK) {
    const BltSource s = SourceFromBitmap(*mask, *c, 0xFFFFFF);
    Blit(*c, p.X, p.Y, cx, cy, &s, 0, 0, size.cx, size.cy, Rop3Index(SRCAND), mode);
  }
  if (flags & DI_IMAGE) {
    // Without the mask pass nothing has been cleared to black, so the image is copied instead of
    // XORed.
    const std::uint8_t rop = Rop3Index((flags & DI_MASK) ? SRCINVERT : SRCCOPY);
    const BltSource s = SourceFromBitmap(color ? *color : *mask, *c, 0xFFFFFF);
    // A mask-only icon takes its image from the lower half: with a 32 x 64 mask, from row 32 on.
    Blit(*c, p.X, p.Y, cx, cy, &s, 0, color ? 0 : size.cy, size.cx, size.cy, rop, mode);
  }
  c->State().textColor = text;
  c->State().bkColor = back;
  return 1;
}

BOOL DrawIcon(HDC dc, int x, int y, HICON icon) {
  return DrawIconEx(dc, x, y, icon, 0, 0, 0, nullptr, DI_NORMAL | DI_COMPAT | DI_DEFAULTSIZE);
}
