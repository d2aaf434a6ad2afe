// Image list calls; see image_list.h and image_list_object.h.
#include "platform/gdi/icons/image_list.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/gdi/raster/bitmap_object.h"
#include "platform/gdi/raster/blt_engine.h"
#include "platform/gdi/device_contexts/device_context.h"
#include "platform/gdi/objects/gdi_constants.h"
#include "platform/gdi/objects/gdi_objects.h"
#include "platform/gdi/objects/handle_table.h"
#include "platform/gdi/icons/icon.h"
#include "platform/gdi/icons/icon_object.h"
#include "platform/gdi/icons/image_list_object.h"
#include "platform/gdi/shapes/paint.h"
#include "platform/gdi/raster/pixel_math.h"
#include "platform/gdi/classic_look/sys_colors.h"

using namespace gdi;

namespace {

// Callers below test the result for null and return their own failure value before touching the
// list.
ImageListObject* Find(HIMAGELIST list) { return FindObject<ImageListObject>(list); }

// Copies the top-left cx x cy of `image` (and its mask) into slot i.  maskColor, when it is not
// CLR_NONE, makes the mask from that colour instead and blackens those pixels.
void StoreImage(ImageListObject& list, int i, const BitmapObject& image, int column, const BitmapObject* mask,
                COLORREF maskColor) {
  // Only the part of the source that exists is read. Replacing an image in a 16-pixel list from a
  // 10-pixel-wide bitmap gives w = 10, and columns 10 to 15 keep the zeros filled in below.
  const int w = std::min(list.Cx(), image.Width() - column * list.Cx());
  const int h = std::min(list.Cy(), image.Height());
  std::vector<Pixel> pixels(std::size_t(list.Cx())), bits(std::size_t(list.Cx()));
  const Pixel key = ColorRefToPixel(maskColor & 0xFFFFFF);
  BitmapObject* target = list.Image();
  BitmapObject* targetMask = list.Mask();
  for (int y = 0; y < list.Cy(); ++y) {
    // Clearing both buffers for every row means that whatever the source does not cover ends up
    // black with a clear mask bit, so it draws as opaque black and not as the previous row's
    // pixels.
    std::fill(pixels.begin(), pixels.end(), 0);
    std::fill(bits.begin(), bits.end(), 0);
    if (y < h) {
      image.Surface().ReadSpan(y, column * list.Cx(), w, pixels.data());
      if (mask && y < mask->Height()) mask->Surface().ReadSpan(y, column * list.Cx(), std::min(w, mask->Width() - column * list.Cx()), bits.data());
    }
    // The comparison ignores the alpha byte. Without a mask bitmap the step is skipped, so such a
    // list keeps the key colour in its images.
    if (maskColor != CLR_NONE && targetMask)
      for (int x = 0; x < w; ++x)
        if ((pixels[std::size_t(x)] & 0xFFFFFF) == key) pixels[std::size_t(x)] = 0, bits[std::size_t(x)] = 0xFFFFFF;
    // The whole cell is written, not just w pixels, so nothing of an image that held the slot
    // before survives.
    target->Surface().WriteSpan(y, i * list.Cx(), list.Cx(), pixels.data());
    if (targetMask) targetMask->Surface().WriteSpan(y, i * list.Cx(), list.Cx(), bits.data());
  }
}

// The source is cut into cells from the left: a 50-pixel-wide bitmap in a 16-pixel list gives 3
// images, and the last 2 columns are ignored. A mask handle that does not resolve fails the call,
// while a null one is accepted.
int AddImages(HIMAGELIST handle, HBITMAP image, HBITMAP mask, COLORREF maskColor) {
  ImageListObject* list = Find(handle);
  const BitmapObject* img = FindObject<BitmapObject>(image);
  const BitmapObject* msk = mask ? FindObject<BitmapObject>(mask) : nullptr;
  if (!list || !img || (mask && !msk)) return -1;
  const int n = img->Width() / list->Cx();
  // Room must be made before the count changes, because SetCount writes into the new cells without
  // allocating. If Reserve fails, the list is as it was.
  if (n <= 0 || !list->Reserve(list->Count() + n)) return -1;
  const int first = list->Count();
  // SetCount blackens the cells it adds, so it has to come before StoreImage and not after it.
  list->SetCount(first + n);
  for (int k = 0; k < n; ++k) StoreImage(*list, first + k, *img, k, msk, maskColor);
  return first;
}

// Blends each colour channel with rounding and keeps the image's alpha byte, which the alpha
// branch of DrawImage still needs. With image 200 and colour 100, quarters 2 gives (200 + 100 + 1)
// / 2 = 150, and 1 gives (600 + 100 + 2) / 4 = 175. Callers test for 0 themselves, since it would
// be treated here like 1.
Pixel Mix(Pixel image, Pixel color, int quarters) {
  Pixel out = image & 0xFF000000;
  for (int k = 0; k < 3; ++k) {
    const std::uint32_t a = (image >> (8 * k)) & 0xFF, b = (color >> (8 * k)) & 0xFF;
    const std::uint32_t v = quarters == 2 ? (a + b + 1) / 2 : (3 * a + b + 2) / 4;
    out |= v << (8 * k);
  }
  return out;
}

// Settles colours, mask and blend mode once, then lets BlitRows call back for runs of destination
// pixels, which are composed in place. The overlay, if the style names one, is drawn afterwards by
// a second call to this function.
BOOL DrawImage(ImageListObject& list, int index, DeviceContext& c, int x, int y, int dx, int dy, COLORREF background,
               COLORREF foreground, UINT style) {
  if (index < 0 || index >= list.Count()) return 0;
  // With no surface to draw on, a valid index still counts as success.
  if (!c.Target()) return 1;
  // Zero or negative extents mean the whole image, and larger ones are cut to the cell so that the
  // neighbouring image is not drawn too.
  const int w = dx > 0 ? std::min(dx, list.Cx()) : list.Cx();
  const int h = dy > 0 ? std::min(dy, list.Cy()) : list.Cy();
  const TPoint p = c.ToSurface(TPoint{x, y});
  const PixelSurface& image = list.Image()->Surface();
  // With ILD_IMAGE, or in a list without a mask, the mask bits stay 0 below and every pixel counts
  // as image.
  const PixelSurface* mask = (list.Mask() && !(style & ILD_IMAGE)) ? &list.Mask()->Surface() : nullptr;
  const PixelSurface& target = c.Target()->Surface();
  // The default must be replaced before the next test, because the list's own background may be
  // CLR_NONE, its initial value, and that makes the draw transparent.
  if (background == CLR_DEFAULT) background = list.Background();
  const bool transparent = (style & ILD_TRANSPARENT) || background == CLR_NONE;
  const Pixel back = transparent ? 0 : target.Representable(ColorRefToPixel(background & 0xFFFFFF));
  const bool alpha = list.HasAlpha(index);
  // ILD_BLEND50 wins when both blend bits are set.
  const int quarters = (style & ILD_BLEND50) ? 2 : (style & ILD_BLEND25) ? 1 : 0;
  // CLR_NONE is left alone here: the blends below test for it and mix with the destination pixel
  // instead, so the value of fore does not matter then.
  if (foreground == CLR_DEFAULT) foreground = GetSysColor(COLOR_HIGHLIGHT);
  const Pixel fore = ColorRefToPixel(foreground & 0xFFFFFF);
  const Pixel maskFore = target.Representable(ColorRefToPixel(ResolveColor(c, c.State().textColor)));
  const Pixel maskBack = target.Representable(ColorRefToPixel(ResolveColor(c, c.State().bkColor)));
  // Both buffers live outside the callback so that their storage is reused from run to run.
  std::vector<Pixel> img, bits;
  BlitRows(c, p.X, p.Y, w, h, nullptr, 0, 0, 0, 0, COLORONCOLOR,
           [&](int row, int col, int n, const Pixel*, const std::uint8_t*, Pixel* d) {
             // Turns surface coordinates back into a position in the strip. With images 16 wide,
             // index 2, p.X = 100 and col = 103, ix is 32 + 3 = 35.
             const int iy = row - p.Y, ix = index * list.Cx() + (col - p.X);
             img.resize(std::size_t(n));
             // Assigned zeros on every run, so that without a mask no pixel is taken as masked and
             // no bits are left from the run before.
             bits.assign(std::size_t(n), 0);
             image.ReadSpan(iy, ix, n, img.data());
             if (mask) mask->ReadSpan(iy, ix, n, bits.data());
             const auto masked = [&](int k) { return (bits[std::size_t(k)] & 0xFFFFFF) != 0; };
             // This comes first, so ILD_MASK also overrides per-pixel alpha and blending.
             if (style & ILD_MASK) {
               for (int k = 0; k < n; ++k) d[k] = masked(k) ? maskBack : maskFore;
             } else if (alpha) {
               // Neither the mask nor the background colour is used here. Mixing changes only the
               // colour and leaves the alpha, so a blended image keeps its soft edges.
               for (int k = 0; k < n; ++k)
                 d[k] = StraightOver(quarters ? Mix(img[std::size_t(k)], foreground == CLR_NONE ? d[k] : fore, quarters) : img[std::size_t(k)], d[k]);
             } else if (transparent && quarters == 0) {
               // The usual draw (an opaque image over its mask): image pixels where the mask is clear.
               for (int k = 0; k < n; ++k)
                 if (!masked(k)) d[k] = img[std::size_t(k)] & 0x00FFFFFF;
             } else {
               // Covers an opaque background and the blended draws. Masked pixels are never
               // blended: they take the background or leave the destination alone.
               for (int k = 0; k < n; ++k) {
                 if (masked(k)) {
                   if (!transparent) d[k] = back;
                   continue;
                 }
                 const Pixel v = img[std::size_t(k)] & 0x00FFFFFF;
                 d[k] = quarters ? Mix(v, foreground == CLR_NONE ? d[k] : fore, quarters) : v;
               }
             }
           });
  // The overlay number sits in bits 8 to 11: INDEXTOOVERLAYMASK(3) is 0x300, which shifts down to
  // 3. Number 0 gives -1 from Overlay, so a style without those bits draws none.
  const int overlay = list.Overlay(int((style & ILD_OVERLAYMASK) >> 8));
  // The style passed on has no overlay bits, so the recursion ends after one level. An overlay
  // index that is no longer below the count fails the range check in that call, and its result is
  // ignored.
  if (overlay >= 0 && !(style & ILD_MASK))
    DrawImage(list, overlay, c, x, y, dx, dy, CLR_NONE, CLR_NONE, ILD_TRANSPARENT);
  return 1;
}

}  // namespace

HIMAGELIST ImageList_Create(int cx, int cy, UINT flags, int initial, int grow) {
  if (cx <= 0 || cy <= 0 || initial < 0) return nullptr;
  auto list = std::make_unique<ImageListObject>(cx, cy, flags, grow);
  // At least one slot is allocated even for an initial size of 0, so a new list has its bitmaps
  // from the start. On failure the unique_ptr releases the list.
  if (!list->Reserve(std::max(1, initial))) return nullptr;
  return AddObject<HIMAGELIST>(std::move(list));
}

// A handle that does not resolve to an image list is refused here and not passed on to the handle
// table.
BOOL ImageList_Destroy(HIMAGELIST list) { return Find(list) && HandleTable::Instance().Delete(list); }

int ImageList_GetImageCount(HIMAGELIST list) {
  const ImageListObject* l = Find(list);
  return l ? l->Count() : 0;
}

BOOL ImageList_SetImageCount(HIMAGELIST list, UINT count) {
  ImageListObject* l = Find(list);
  // Raising the count adds black, opaque images. Lowering it keeps the storage, so capacity does
  // not shrink.
  if (!l || !l->Reserve(int(count))) return 0;
  l->SetCount(int(count));
  return 1;
}

BOOL ImageList_GetIconSize(HIMAGELIST list, int* cx, int* cy) {
  const ImageListObject* l = Find(list);
  if (!l || !cx || !cy) return 0;
  *cx = l->Cx();
  *cy = l->Cy();
  return 1;
}

BOOL ImageList_SetIconSize(HIMAGELIST list, int cx, int cy) {
  ImageListObject* l = Find(list);
  if (!l || cx <= 0 || cy <= 0) return 0;
  // Reset drops the bitmaps because their layout depends on the cell size, and Reserve builds new
  // ones. The background colour and the overlay table are kept.
  l->Reset(cx, cy);
  return l->Reserve(1);
}

COLORREF ImageList_SetBkColor(HIMAGELIST list, COLORREF color) {
  ImageListObject* l = Find(list);
  // CLR_NONE is also the answer for a list without a background colour, so callers cannot tell a
  // bad handle from it.
  if (!l) return CLR_NONE;
  const COLORREF old = l->Background();
  l->SetBackground(color);
  return old;
}

COLORREF ImageList_GetBkColor(HIMAGELIST list) {
  const ImageListObject* l = Find(list);
  return l ? l->Background() : CLR_NONE;
}

UINT ImageList_GetFlags(HIMAGELIST list) {
  const ImageListObject* l = Find(list);
  return l ? l->Flags() : 0;
}

int ImageList_Add(HIMAGELIST list, HBITMAP image, HBITMAP mask) { return AddImages(list, image, mask, CLR_NONE); }

int ImageList_AddMasked(HIMAGELIST list, HBITMAP image, COLORREF maskColor) {
  return AddImages(list, image, nullptr, maskColor);
}

BOOL ImageList_Replace(HIMAGELIST list, int index, HBITMAP image, HBITMAP mask) {
  ImageListObject* l = Find(list);
  const BitmapObject* img = FindObject<BitmapObject>(image);
  const BitmapObject* msk = mask ? FindObject<BitmapObject>(mask) : nullptr;
  // Unlike ImageList_ReplaceIcon, -1 is not accepted here. Only the leftmost cell of the bitmap is
  // used.
  if (!l || !img || (mask && !msk) || index < 0 || index >= l->Count()) return 0;
  StoreImage(*l, index, *img, 0, msk, CLR_NONE);
  return 1;
}

int ImageList_ReplaceIcon(HIMAGELIST list, int index, HICON icon) {
  ImageListObject* l = Find(list);
  const IconObject* i = FindObject<IconObject>(icon);
  if (!l || !i || index < -1 || index >= l->Count()) return -1;
  if (index == -1) {
    // This precedes the fetching of the list's bitmaps below, since growing replaces them.
    if (!l->Reserve(l->Count() + 1)) return -1;
    index = l->Count();
    l->SetCount(index + 1);
  }
  // The icon's image and mask, scaled to the list's size.
  const BitmapObject* mask = FindObject<BitmapObject>(i->Mask());
  const BitmapObject* color = i->Color() ? FindObject<BitmapObject>(i->Color()) : nullptr;
  const TSize size = i->Size();
  std::vector<Pixel> row(std::size_t(size.cx));
  for (int y = 0; y < l->Cy(); ++y) {
    // Scales by picking the nearest source row at or above: for a 32-pixel icon in a 16-pixel
    // list, row 5 reads row 10. Columns are picked the same way.
    const int sy = y * size.cy / l->Cy();
    for (const bool isMask : {false, true}) {
      BitmapObject* target = isMask ? l->Mask() : l->Image();
      if (!target) continue;
      const BitmapObject* from = isMask || !color ? mask : color;
      // For a monochrome icon 32 high, the image for source row 10 is therefore read from row 42
      // of the mask bitmap, and the mask itself from row 10.
      const int fromRow = (!isMask && !color) ? sy + size.cy : sy;   // monochrome icons keep the image below
      from->Surface().ReadSpan(fromRow, 0, size.cx, row.data());
      for (int x = 0; x < l->Cx(); ++x) target->Surface().SetPixel(index * l->Cx() + x, y, row[std::size_t(x * size.cx / l->Cx())]);
    }
  }
  return index;
}

BOOL ImageList_Remove(HIMAGELIST list, int index) {
  ImageListObject* l = Find(list);
  if (!l || index < -1 || index >= l->Count()) return 0;
  if (index == -1) {
    l->SetCount(0);
    return 1;
  }
  // Closes the gap in ascending order, so each image is read before it is overwritten. Removing
  // image 1 of 4 copies 2 to 1 and 3 to 2, and the count then drops to 3.
  for (int k = index; k + 1 < l->Count(); ++k) l->CopyImage(k + 1, k);
  l->SetCount(l->Count() - 1);
  return 1;
}

BOOL ImageList_Copy(HIMAGELIST destination, int to, HIMAGELIST source, int from, UINT flags) {
  ImageListObject* l = Find(destination);
  // Copies work only within one list, and both indices must already be in use.
  if (!l || destination != source || to < 0 || from < 0 || to >= l->Count() || from >= l->Count()) return 0;
  if (flags & ILCF_SWAP) {
    // Through a spare slot past the end.
    if (!l->Reserve(l->Count() + 1)) return 0;
    // The spare slot is never counted, so what stays in it is not visible, and SetCount blackens
    // it if the list later grows over it.
    const int spare = l->Count();
    l->CopyImage(to, spare);
    l->CopyImage(from, to);
    l->CopyImage(spare, from);
    return 1;
  }
  // ILCF_MOVE is 0, so this is the case without the swap bit. The source image stays in place.
  l->CopyImage(from, to);
  return 1;
}

HIMAGELIST ImageList_Duplicate(HIMAGELIST list) {
  const ImageListObject* l = Find(list);
  if (!l) return nullptr;
  // The same flags give the copy the same bitmap depth and the same choice of mask. The grow step
  // is 4, whatever the original uses.
  HIMAGELIST copy = ImageList_Create(l->Cx(), l->Cy(), l->Flags(), std::max(1, l->Count()), 4);
  ImageListObject* c = Find(copy);
  if (!c) return nullptr;
  c->SetCount(l->Count());
  // Cell i of the original strip is passed as column i, so the layout carries over unchanged.
  for (int i = 0; i < l->Count(); ++i) StoreImage(*c, i, *l->Image(), i, l->Mask(), CLR_NONE);
  c->SetBackground(l->Background());
  for (int n = 1; n <= 15; ++n) c->SetOverlay(n, l->Overlay(n));
  return copy;
}

BOOL ImageList_SetOverlayImage(HIMAGELIST list, int image, int overlay) {
  ImageListObject* l = Find(list);
  // SetOverlay does not check its slot number, so the range 1 to 15 is enforced here. An image of
  // -1 clears the slot.
  if (!l || overlay < 1 || overlay > 15 || image < -1 || image >= l->Count()) return 0;
  l->SetOverlay(overlay, image);
  return 1;
}

BOOL ImageList_GetImageInfo(HIMAGELIST list, int index, IMAGEINFO* info) {
  const ImageListObject* l = Find(list);
  if (!l || !info || index < 0 || index >= l->Count()) return 0;
  *info = {l->ImageHandle(), l->MaskHandle(), 0, 0, Bounds(index * l->Cx(), 0, l->Cx(), l->Cy())};
  return 1;
}

HICON ImageList_GetIcon(HIMAGELIST list, int index, UINT) {
  const ImageListObject* l = Find(list);
  if (!l || index < 0 || index >= l->Count()) return nullptr;
  HBITMAP mask = NewBitmap(l->Cx(), l->Cy(), 1, false, true);
  HBITMAP color = NewBitmap(l->Cx(), l->Cy(), 32, false, true);
  // Either allocation can fail alone, so the one that succeeded has to be released.
  if (!mask || !color) {
    if (mask) DeleteObject(mask);
    if (color) DeleteObject(color);
    return nullptr;
  }
  std::vector<Pixel> row(std::size_t(l->Cx()));
  for (int y = 0; y < l->Cy(); ++y) {
    l->Image()->Surface().ReadSpan(y, index * l->Cx(), l->Cx(), row.data());
    FindObject<BitmapObject>(color)->Surface().WriteSpan(y, 0, l->Cx(), row.data());
    if (l->Mask()) {
      l->Mask()->Surface().ReadSpan(y, index * l->Cx(), l->Cx(), row.data());
      FindObject<BitmapObject>(mask)->Surface().WriteSpan(y, 0, l->Cx(), row.data());
    }
  }
  const ICONINFO info{1, 0, 0, mask, color};
  HICON icon = CreateIconIndirect(&info);
  // The icon owns copies of the bitmaps, so these two are temporary and are deleted whether or not
  // the icon was made.
  DeleteObject(mask);
  DeleteObject(color);
  return icon;
}

BOOL ImageList_Draw(HIMAGELIST list, int index, HDC dc, int x, int y, UINT style) {
  // Zero extents draw the whole image, and the two CLR_DEFAULT values select the list's background
  // and the highlight colour.
  return ImageList_DrawEx(list, index, dc, x, y, 0, 0, CLR_DEFAULT, CLR_DEFAULT, style);
}

BOOL ImageList_DrawEx(HIMAGELIST list, int index, HDC dc, int x, int y, int dx, int dy, COLORREF background,
                      COLORREF foreground, UINT style) {
  ImageListObject* l = Find(list);
  DeviceContext* c = FindDC(dc);
  if (!l || !c) return 0;
  return DrawImage(*l, index, *c, x, y, dx, dy, background, foreground, style);
}
