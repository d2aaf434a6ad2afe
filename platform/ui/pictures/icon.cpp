/*
 * Holds an icon as file bytes, as a handle, or as both. Loading stores the bytes and reads only
 * the directory for the size; Handle decodes them into a handle when one is first asked for, as
 * drawing does. An icon set by handle starts without bytes, and saving makes them. Whichever form
 * is replaced, the other must be dropped too, because Handle prefers an existing handle and saving
 * prefers existing bytes.
 */
#include "platform/ui/pictures/icon.h"

#include <span>

#include "platform/classes/type_info/publisher.h"
#include "platform/classes/streams/stream.h"
#include "platform/gdi/raster/bitmap.h"
#include "platform/gdi/image_codecs/decoded_image.h"
#include "platform/gdi/objects/gdi_objects.h"
#include "platform/gdi/image_codecs/ico_codec.h"
#include "platform/gdi/icons/icon.h"
#include "platform/ui/pictures/bitmap.h"
#include "platform/ui/graphics/canvas.h"
#include "platform/ui/pictures/graphic_streams.h"
#include "platform/ui/graphics/graphics_errors.h"
#include "platform/user/system/system_metrics.h"

PR_IMPLEMENT_CLASS(TIcon)

HICON CreateIconFromPixels(const std::vector<std::uint32_t>& Pixels, Integer Width, Integer Height, bool IsIcon,
                           Integer HotX, Integer HotY) {
  // The colour image keeps its alpha; the mask marks the fully transparent pixels.
  HBITMAP color = CreateBitmap(Width, Height, 1, 32, Pixels.data());
  // Mask rows are padded to whole 16-bit words, as CreateBitmap expects: a width of 17 gives (32 /
  // 16) * 2 = 4 bytes.
  const std::size_t maskStride = ((std::size_t(Width) + 15) / 16) * 2;
  std::vector<Byte> maskBits(maskStride * std::size_t(Height), 0);
  // The leftmost pixel is the highest bit of its byte, so a transparent pixel at x = 10 sets 0x20
  // in the row's second byte. Partly transparent pixels leave their mask bit clear.
  for (Integer y = 0; y < Height; ++y)
    for (Integer x = 0; x < Width; ++x)
      if ((Pixels[std::size_t(y) * std::size_t(Width) + std::size_t(x)] >> 24) == 0)
        maskBits[std::size_t(y) * maskStride + std::size_t(x) / 8] |= Byte(0x80 >> (x % 8));
  HBITMAP mask = CreateBitmap(Width, Height, 1, 1, maskBits.data());
  const ICONINFO info{IsIcon ? TRUE : FALSE, DWORD(HotX), DWORD(HotY), mask, color};
  HICON icon = CreateIconIndirect(&info);
  // CreateIconIndirect copies both bitmaps, so the originals still have to be deleted here.
  DeleteObject(color);
  DeleteObject(mask);
  return icon;
}

TIcon::~TIcon() { FreeHandle(); }

// Clearing handle_ makes a second call harmless and lets Handle decode again if there are bytes.
void TIcon::FreeHandle() {
  if (handle_ != nullptr) DestroyIcon(handle_);
  handle_ = nullptr;
}

void TIcon::SetWidth(Integer Value) {
  if (Value != width_) throw EInvalidGraphicOperation("Cannot change the size of an icon");
}

void TIcon::SetHeight(Integer Value) {
  if (Value != height_) throw EInvalidGraphicOperation("Cannot change the size of an icon");
}

// Decodes on first use and keeps the result. When decoding fails handle_ stays null, so the next
// call tries, and raises, again.
HICON TIcon::Handle() {
  if (handle_ == nullptr && !data_.empty()) {
    const int size = GetSystemMetrics(SM_CXICON);
    const auto decoded = gdi::DecodeIcon(data_, size, size, 32);
    if (!decoded) throw EInvalidGraphic("Icon image is not valid");
    handle_ = CreateIconFromPixels(decoded.value.pixels, decoded.value.width, decoded.value.height);
  }
  return handle_;
}

// The icon owns Value from here on: FreeHandle destroys it when it is replaced or the icon goes
// away. A null Value empties the icon.
void TIcon::SetHandle(HICON Value) {
  FreeHandle();
  data_.clear();
  handle_ = Value;
  width_ = height_ = 0;
  ICONINFO info{};
  if (Value != nullptr && GetIconInfo(Value, &info)) {
    BITMAP bm{};
    GetObjectA(info.hbmMask, sizeof bm, &bm);
    width_ = bm.bmWidth;
    // Without a colour bitmap the mask holds two pictures one above the other, so a 32 by 64 mask
    // means a 32 by 32 icon.
    height_ = info.hbmColor != nullptr ? bm.bmHeight : bm.bmHeight / 2;
    // GetIconInfo makes new bitmaps for its caller, which would leak if they were not deleted.
    DeleteObject(info.hbmMask);
    if (info.hbmColor != nullptr) DeleteObject(info.hbmColor);
  }
  Changed(this);
}

HICON TIcon::ReleaseHandle() {
  // Fetched before data_ is cleared, since the handle may still have to be decoded from it. The
  // caller then owns the handle; clearing handle_ keeps the destructor from destroying it.
  HICON result = Handle();
  handle_ = nullptr;
  data_.clear();
  width_ = height_ = 0;
  return result;
}

void TIcon::Assign(TPersistent* Source) {
  auto* icon = dynamic_cast<TIcon*>(Source);
  if (icon == nullptr && Source != nullptr) return inherited::Assign(Source);
  FreeHandle();
  data_.clear();
  width_ = height_ = 0;
  // The bytes are preferred to the handle: the copy can then be saved as the same file, and it
  // decodes its own handle when needed.
  if (icon != nullptr && !icon->data_.empty()) {
    LoadBytes(icon->data_);
    return;
  }
  if (icon != nullptr && icon->handle_ != nullptr) {
    // Each icon destroys its handle, so the two must not share one.
    SetHandle(CopyIcon(icon->handle_));
    return;
  }
  Changed(this);
}

void TIcon::LoadBytes(std::vector<Byte> Bytes) {
  const int size = GetSystemMetrics(SM_CXICON);
  const auto directory = gdi::ReadIconDirectory(Bytes);
  if (!directory || directory.value.type != gdi::IconFileType::Icon) throw EInvalidGraphic("Icon image is not valid");
  // Handle passes the same size and depth to the decoder as are used for this choice.
  const auto& entry = directory.value.entries[gdi::ChooseIconEntry(directory.value, size, size, 32)];
  // The checks above come first, so refused bytes do not cost the icon its present handle. The old
  // handle has to go, or Handle would return it instead of decoding the new bytes.
  FreeHandle();
  data_ = std::move(Bytes);
  width_ = entry.width;
  height_ = entry.height;
  Changed(this);
}

void TIcon::LoadFromStream(TStream* Stream) { LoadBytes(ReadRest(Stream)); }

void TIcon::SaveToStream(TStream* Stream) {
  if (data_.empty() && handle_ != nullptr) {
    // An icon given as a handle: write its picture as a one-entry file.
    TBitmap picture;
    picture.SetPixelFormat(pf32bit);
    picture.SetSize(width_, height_);
    DrawIconEx(picture.Canvas()->Handle(), 0, 0, handle_, width_, height_, 0, nullptr, DI_NORMAL);
    const gdi::DecodedImage image = picture.ToImage();
    const auto encoded = gdi::EncodeIcon(std::span<const gdi::DecodedImage>(&image, 1), gdi::IconFileType::Icon);
    if (!encoded) throw EInvalidGraphic("Icon image is not valid");
    // Kept, so that later saves write the same bytes without drawing and encoding again.
    data_ = encoded.value;
  }
  if (!data_.empty()) Stream->WriteBuffer(data_.data(), Integer(data_.size()));
}

void TIcon::Draw(TCanvas* ACanvas, const TRect& Rect) {
  DrawIconEx(ACanvas->Handle(), Rect.Left, Rect.Top, Handle(), Rect.Width(), Rect.Height(), 0, nullptr, DI_NORMAL);
}
