// Image list storage; see image_list_object.h.
#include "platform/gdi/icons/image_list_object.h"

#include <algorithm>
#include <vector>

#include "platform/gdi/raster/bitmap_object.h"
#include "platform/gdi/objects/gdi_objects.h"
#include "platform/gdi/objects/handle_table.h"

namespace gdi {

// The grow step is raised to at least 1. No bitmap exists until the first Reserve.
ImageListObject::ImageListObject(int cx, int cy, UINT flags, int grow) :
    cx_(cx), cy_(cy), flags_(flags), grow_(std::max(1, grow)) {
  // Image 0 is a valid overlay, so -1 marks an empty slot.
  overlays_.fill(-1);
}

ImageListObject::~ImageListObject() {
  if (image_) DeleteObject(image_);
  if (mask_) DeleteObject(mask_);
}

// The handle is looked up on each call, so callers should fetch the object again after Reserve or
// Reset, which delete the old bitmap.
BitmapObject* ImageListObject::Image() const { return FindObject<BitmapObject>(image_); }
BitmapObject* ImageListObject::Mask() const { return mask_ ? FindObject<BitmapObject>(mask_) : nullptr; }

HBITMAP ImageListObject::NewImageBitmap(int width) const {
  // The mask drops bit 0, which is ILC_MASK: flags 0x21 select the 32-bit case.
  switch (flags_ & 0xFE) {
    case 0x20: return NewBitmap(width, cy_, 32, true, true);
    case 0x18:
    case 0x10: return NewBitmap(width, cy_, 24, true, true);
    case 0x08: return NewBitmap(width, cy_, 8, true, true);
    case 0x04: return NewBitmap(width, cy_, 4, true, true);
    default: return NewBitmap(width, cy_, 32, false, true);   // ILC_COLOR, ILC_COLORDDB: like the display
  }
}

namespace {

void CopyPixels(const PixelSurface& from, PixelSurface& to, int width) {
  std::vector<Pixel> row(static_cast<std::size_t>(width));
  for (int y = 0; y < std::min(from.Height(), to.Height()); ++y) {
    from.ReadSpan(y, 0, width, row.data());
    to.WriteSpan(y, 0, width, row.data());
  }
}

}  // namespace

bool ImageListObject::Reserve(int count) {
  if (count <= capacity_ && image_) return true;
  // Grows by at least the grow step: with capacity 4 and step 4, asking for 5 gives 8 and asking
  // for 20 gives 20.
  const int capacity = std::max(count, capacity_ + grow_);
  HBITMAP image = NewImageBitmap(capacity * cx_);
  HBITMAP mask = HasMask() ? NewBitmap(capacity * cx_, cy_, 1, false, true) : nullptr;
  // Both new bitmaps must exist before the old ones are touched, so a failure leaves the list's
  // images and capacity unchanged.
  if (!image || (HasMask() && !mask)) {
    if (image) DeleteObject(image);
    if (mask) DeleteObject(mask);
    return false;
  }
  if (image_) {
    // Only counted images are carried over. Cells beyond the count have no defined content until
    // SetCount clears them.
    CopyPixels(Image()->Surface(), FindObject<BitmapObject>(image)->Surface(), count_ * cx_);
    DeleteObject(image_);
  }
  if (mask_) {
    CopyPixels(Mask()->Surface(), FindObject<BitmapObject>(mask)->Surface(), count_ * cx_);
    DeleteObject(mask_);
  }
  image_ = image;
  mask_ = mask;
  capacity_ = capacity;
  return true;
}

void ImageListObject::SetCount(int count) {
  // Needs capacity for the new count, so Reserve comes first. Shrinking leaves old pixels behind,
  // which is why cells are cleared whenever they are counted again.
  if (count > count_) {
    const std::vector<Pixel> black(std::size_t(cx_), 0);
    for (int i = count_; i < count; ++i)
      for (int y = 0; y < cy_; ++y) {
        Image()->Surface().WriteSpan(y, i * cx_, cx_, black.data());
        if (mask_) Mask()->Surface().WriteSpan(y, i * cx_, cx_, black.data());
      }
  }
  count_ = count;
}

void ImageListObject::Reset(int cx, int cy) {
  if (image_) DeleteObject(image_);
  if (mask_) DeleteObject(mask_);
  image_ = mask_ = nullptr;
  cx_ = cx;
  cy_ = cy;
  // A capacity of 0 and null handles make the next Reserve allocate at the new size.
  count_ = capacity_ = 0;
}

void ImageListObject::CopyImage(int from, int to) {
  // Goes through a row buffer for the image and then the mask. Only the storage has to exist,
  // which lets ImageList_Copy use an uncounted slot.
  std::vector<Pixel> row(static_cast<std::size_t>(cx_));
  for (BitmapObject* b : {Image(), Mask()}) {
    if (!b) continue;
    for (int y = 0; y < cy_; ++y) {
      b->Surface().ReadSpan(y, from * cx_, cx_, row.data());
      b->Surface().WriteSpan(y, to * cx_, cx_, row.data());
    }
  }
}

bool ImageListObject::HasAlpha(int i) const {
  const BitmapObject* b = Image();
  if (!b || b->BitsPerPixel() != 32) return false;
  // Every image is drawn through this: the alpha bytes are or-ed a row at a time, which the
  // compiler vectorises, rather than tested pixel by pixel.
  Pixel alpha = 0;
  for (int y = 0; y < cy_ && alpha == 0; ++y) {
    const Pixel* row = b->Surface().Row32(y) + std::ptrdiff_t(i) * cx_;
    for (int x = 0; x < cx_; ++x) alpha |= row[x];
    // The shift leaves only the alpha bits for the loop test: 0x00FF8040 becomes 0 and the scan
    // goes on, while 0x80000000 becomes 0x80 and ends it.
    alpha >>= 24;
  }
  return alpha != 0;
}

}  // namespace gdi
