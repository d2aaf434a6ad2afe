/*
 * An image list that fills itself through the ImageList API and draws itself through DrawGlyph.
 * Methods that alter images end in Change, which passes the report to the base class only while
 * the lock count is 0; bulk work therefore locks, adds image by image and reports once on
 * unlocking. Images of another list are read through GetImageInfo, which hands out copies.
 */
#include "controls/foundation/graphics/kx_image_list.h"

#include <algorithm>

#include "controls/foundation/graphics/kx_glyph.h"
#include "controls/foundation/graphics/kx_graphics_routines.h"
#include "platform/classes/type_info/publisher.h"
#include "platform/gdi/raster/bitmap.h"
#include "platform/gdi/raster/copy_image.h"
#include "platform/gdi/objects/gdi_objects.h"
#include "platform/gdi/icons/image_list.h"
#include "platform/ui/pictures/bitmap.h"
#include "platform/ui/graphics/canvas.h"

PR_IMPLEMENT_CLASS(TkxImageList)

namespace {

// Target takes the rectangle of the list's bitmap (a copy of it is read, never the list's own).
void CopyImageRect(HBITMAP ListBitmap, const TRect& R, TBitmap* Target) {
  // A bitmap can be selected into only one device context at a time, so drawing from a copy cannot
  // collide with a context that holds the list's bitmap.
  TBitmap copy;
  copy.SetHandle(CopyBitmapHandle(ListBitmap));
  Target->SetSize(R.Width(), R.Height());
  Target->Canvas()->CopyRect({0, 0, R.Width(), R.Height()}, copy.Canvas(), R);
}

}  // namespace

void TkxImageList::UnlockChanges(bool Change) {
  // Locks nest: after two locks the first unlock leaves the count at 1 and its report is swallowed
  // by Change, the second reaches 0 and is heard. Surplus unlocks leave the count at 0.
  if (lockCount_ > 0) --lockCount_;
  if (Change) this->Change();
}

void TkxImageList::Change() {
  // A report made while locked is dropped, not remembered, so whoever unlocks has to ask for one.
  if (lockCount_ == 0) TDragImageList::Change();
}

UINT TkxImageList::CreationFlags() const { return ILC_COLOR32 | ILC_MASK; }

Integer TkxImageList::AddImage(TBitmap* Image, TBitmap* Mask) {
  const HBITMAP opaque = Mask == nullptr ? CreateBitmap(Width(), Height(), 1, 1, nullptr) : nullptr;
  const Integer index = ImageList_Add(Handle(), Image->Handle(), Mask != nullptr ? Mask->Handle() : opaque);
  // ImageList_Add copies the pixels, so the temporary mask can go at once, and the bitmaps passed
  // in stay the caller's.
  if (opaque != nullptr) DeleteObject(opaque);
  Change();
  return index;
}

void TkxImageList::CopyImages(TCustomImageList* Source, Integer First, Integer Last) {
  LockChanges();
  TBitmap image, mask;
  image.SetPixelFormat(pf32bit);
  image.SetSize(Width(), Height());
  mask.SetPixelFormat(pf1bit);
  mask.SetSize(Width(), Height());
  // With 5 source images, Last -1 and Last 9 both give 4. An empty source gives -1 and the loop
  // does not run.
  const Integer last = Last < 0 ? Source->Count() - 1 : std::min(Last, Source->Count() - 1);
  for (Integer i = std::max<Integer>(First, 0); i <= last; ++i) {
    // The same two bitmaps serve every round, since adding copies their pixels.
    GetImageInfo(Source->Handle(), i, &mask, &image);
    AddImage(&image, &mask);
  }
  UnlockChanges(true);
}

void TkxImageList::Assign(TPersistent* Source) {
  auto* source = dynamic_cast<TCustomImageList*>(Source);
  // Assigning the list to itself must stop here, because Clear below would empty the very images
  // to be copied.
  if (source == nullptr || source == this) return;
  LockChanges();
  SetSize(source->Width(), source->Height());
  SetAllocBy(source->AllocBy());
  SetBkColor(source->BkColor());
  SetBlendColor(source->BlendColor());
  SetDrawingStyle(source->DrawingStyle());
  SetImageType(source->ImageType());
  Clear();
  // CopyImages takes a second lock inside this one, so its closing report stays silent and only
  // the unlock below is heard.
  CopyImages(source, 0, -1);
  UnlockChanges(true);
}

void TkxImageList::GetImageInfo(HIMAGELIST List, Integer Index, TBitmap* Mask, TBitmap* Image) {
  // All images of a list share the same bitmaps, so for the whole strip image 0 is asked. When the
  // query fails, as for an empty list, the targets keep what they had.
  IMAGEINFO info{};
  if (!ImageList_GetImageInfo(List, Index == -1 ? 0 : Index, &info)) return;
  const std::pair<TBitmap*, HBITMAP> targets[] = {{Mask, info.hbmMask}, {Image, info.hbmImage}};
  for (const auto& [target, listBitmap] : targets) {
    if (target == nullptr || listBitmap == nullptr) continue;
    if (Index == -1) target->SetHandle(CopyBitmapHandle(listBitmap));
    else CopyImageRect(listBitmap, info.rcImage, target);
  }
}

Integer TkxImageList::GetImageBitsPerPixel(HIMAGELIST List) {
  IMAGEINFO info{};
  BITMAP bitmap{};
  if (!ImageList_GetImageInfo(List, 0, &info) || !ReadBitmapInfo(info.hbmImage, bitmap)) return 0;
  return bitmap.bmBitsPixel;
}

void TkxImageList::DoDraw(Integer Index, TCanvas* Canvas, Integer X, Integer Y, UINT, bool Enabled) {
  // The glyph and the area are the same rectangle, so nothing around the image is touched. The
  // null glyph makes the renderer take the image from this list.
  const TRect r{X, Y, X + Width(), Y + Height()};
  DrawGlyph(Canvas->Handle(), r, r, nullptr, this, Index, Enabled ? gdmNormal : gdmDisabled, false, nullptr, clNone,
            true);
}

bool ReplaceImageListImage(TkxImageList* List, Integer Index, TBitmap* Image, TBitmap* Mask) {
  const bool replaced =
      ImageList_Replace(List->Handle(), Index, Image->Handle(), Mask != nullptr ? Mask->Handle() : nullptr) != 0;
  List->Change();
  return replaced;
}

HBITMAP CopyBitmapHandle(HBITMAP Bitmap) {
  // Zero sizes mean the bitmap's own size. The new handle belongs to the caller, who deletes it or
  // hands it on.
  return static_cast<HBITMAP>(CopyImage(Bitmap, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
}
