/*
 * Keeps a GIF in two halves that loading fills together: the file's bytes, which decide whether
 * the image is empty and are what saving writes, and a 32-bit bitmap, which gives the size and is
 * what drawing and assignment to a bitmap use. A flag set while loading picks the drawing path,
 * plain stretching or blending. No member changes before the decoder has accepted the bytes.
 */
#include "platform/ui/pictures/gif_image.h"

#include <algorithm>

#include "platform/classes/type_info/publisher.h"
#include "platform/classes/streams/stream.h"
#include "platform/gdi/image_codecs/decoded_image.h"
#include "platform/gdi/image_codecs/decoded_image_draw.h"
#include "platform/gdi/image_codecs/gif_codec.h"
#include "platform/ui/pictures/bitmap.h"
#include "platform/ui/graphics/canvas.h"
#include "platform/ui/pictures/graphic_streams.h"
#include "platform/ui/graphics/graphics_errors.h"

PR_IMPLEMENT_CLASS(TGIFImage)

TGIFImage::TGIFImage() : bitmap_(std::make_unique<TBitmap>()) { bitmap_->SetPixelFormat(pf32bit); }

// Defined here, where TBitmap is a complete type, because unique_ptr needs the whole class to
// delete it.
TGIFImage::~TGIFImage() = default;

Integer TGIFImage::Width() const { return bitmap_->Width(); }

Integer TGIFImage::Height() const { return bitmap_->Height(); }

// The present width is accepted and does nothing; nothing is ever stored.
void TGIFImage::SetWidth(Integer Value) {
  if (Value != Width()) throw EInvalidGraphicOperation("Cannot change the size of a GIF image");
}

void TGIFImage::SetHeight(Integer Value) {
  if (Value != Height()) throw EInvalidGraphicOperation("Cannot change the size of a GIF image");
}

void TGIFImage::Assign(TPersistent* Source) {
  if (auto* gif = dynamic_cast<TGIFImage*>(Source)) {
    // Only the pointer is copied. The bytes behind it are const, and a later load gives one image
    // a new pointer without touching the other's bytes.
    data_ = gif->data_;
    bitmap_->Assign(gif->bitmap_.get());
    hasAlpha_ = gif->hasAlpha_;
    Changed(this);
    return;
  }
  inherited::Assign(Source);
}

void TGIFImage::AssignTo(TPersistent* Dest) {
  if (auto* bitmap = dynamic_cast<TBitmap*>(Dest)) return bitmap->Assign(bitmap_.get());
  inherited::AssignTo(Dest);
}

void TGIFImage::LoadFromStream(TStream* Stream) {
  std::vector<Byte> bytes = ReadRest(Stream);
  auto decoded = gdi::DecodeGif(bytes);
  if (!decoded) throw EInvalidGraphic("GIF image is not valid: " + decoded.message);
  gdi::DecodedImage image = std::move(decoded.value);
  // The frame is drawn as 32-bit pixels; its colour table stays out of the bitmap.
  image.sourceBitsPerPixel = 32;
  image.palette.clear();
  image.indices.clear();
  // One alpha byte below 0xFF is enough: 0x00FFFFFF sets the flag, 0xFF000000 does not.
  hasAlpha_ = std::any_of(image.pixels.begin(), image.pixels.end(), [](std::uint32_t p) { return (p >> 24) != 0xFF; });
  bitmap_->LoadFromImage(image);
  data_ = std::make_shared<const std::vector<Byte>>(std::move(bytes));
  Changed(this);
}

void TGIFImage::SaveToStream(TStream* Stream) {
  if (!Empty()) Stream->WriteBuffer(data_->data(), Integer(data_->size()));
}

void TGIFImage::Draw(TCanvas* ACanvas, const TRect& Rect) {
  if (Empty()) return;
  if (!hasAlpha_) return ACanvas->StretchDraw(Rect, bitmap_.get());
  ACanvas->RequiredState({csHandleValid});
  gdi::DrawDecodedImage(ACanvas->Handle(), Rect, bitmap_->ToImage(), gdi::ImageScaling::Nearest);
}
