/*
 * Wraps a 32-bit bitmap that holds the decoded pixels, plus a flag telling whether their alpha
 * matters. Loading and assigning set both together, and saving and drawing choose their path by
 * the flag. Size and emptiness come straight from the bitmap, and changes are reported through
 * Changed once the bitmap is updated.
 */
#include "platform/ui/pictures/png_image.h"

#include <algorithm>

#include "platform/classes/type_info/publisher.h"
#include "platform/classes/streams/stream.h"
#include "platform/gdi/image_codecs/decoded_image.h"
#include "platform/gdi/image_codecs/decoded_image_draw.h"
#include "platform/gdi/image_codecs/png_codec.h"
#include "platform/ui/pictures/bitmap.h"
#include "platform/ui/graphics/canvas.h"
#include "platform/ui/pictures/graphic_streams.h"
#include "platform/ui/graphics/graphics_errors.h"

PR_IMPLEMENT_CLASS(TPngImage)

TPngImage::TPngImage() : bitmap_(std::make_unique<TBitmap>()) { bitmap_->SetPixelFormat(pf32bit); }

TPngImage::~TPngImage() = default;

bool TPngImage::Empty() const { return bitmap_->Empty(); }

Integer TPngImage::Width() const { return bitmap_->Width(); }

Integer TPngImage::Height() const { return bitmap_->Height(); }

void TPngImage::SetWidth(Integer Value) {
  bitmap_->SetWidth(Value);
  Changed(this);
}

void TPngImage::SetHeight(Integer Value) {
  bitmap_->SetHeight(Value);
  Changed(this);
}

void TPngImage::Assign(TPersistent* Source) {
  if (auto* png = dynamic_cast<TPngImage*>(Source)) {
    bitmap_->Assign(png->bitmap_.get());
    hasAlpha_ = png->hasAlpha_;
    Changed(this);
    return;
  }
  if (auto* bitmap = dynamic_cast<TBitmap*>(Source)) {
    gdi::DecodedImage image = bitmap->ToImage();
    // Assigned bitmaps become fully opaque: a pixel 0x00112233 turns into 0xFF112233. The palette
    // and indices are dropped so that the pixels alone describe the image.
    for (auto& p : image.pixels) p |= gdi::kOpaqueBlack;
    image.sourceBitsPerPixel = 32;
    image.palette.clear();
    image.indices.clear();
    bitmap_->LoadFromImage(image);
    hasAlpha_ = false;
    Changed(this);
    return;
  }
  inherited::Assign(Source);
}

void TPngImage::AssignTo(TPersistent* Dest) {
  if (auto* bitmap = dynamic_cast<TBitmap*>(Dest)) return bitmap->Assign(bitmap_.get());
  inherited::AssignTo(Dest);
}

void TPngImage::LoadFromStream(TStream* Stream) {
  const std::vector<Byte> bytes = ReadRest(Stream);
  // Decoding finishes before the bitmap is touched, so a file that fails to decode leaves the
  // previous picture in place.
  auto decoded = gdi::DecodePng(bytes);
  // Cancelled, the run that reads the picture is ending: the picture stays empty.
  if (decoded.status == gdi::CodecStatus::Cancelled) return;
  if (!decoded) throw EInvalidGraphic("PNG image is not valid: " + decoded.message);
  gdi::DecodedImage image = std::move(decoded.value);
  image.sourceBitsPerPixel = 32;
  // Alpha is the top byte: 0x80FF0000 sets the flag, while a file with an alpha channel of only
  // 0xFF counts as opaque.
  hasAlpha_ = std::any_of(image.pixels.begin(), image.pixels.end(), [](std::uint32_t p) { return (p >> 24) != 0xFF; });
  bitmap_->LoadFromImage(image);
  Changed(this);
}

void TPngImage::SaveToStream(TStream* Stream) {
  if (Empty()) return;
  gdi::DecodedImage image = bitmap_->ToImage();
  // With the flag clear, whatever alpha the bitmap holds is overridden, so the encoder sees opaque
  // pixels.
  if (!hasAlpha_)
    for (auto& p : image.pixels) p |= gdi::kOpaqueBlack;
  const auto encoded = gdi::EncodePng(image);
  if (!encoded) throw EInvalidGraphic("PNG image is not valid: " + encoded.message);
  Stream->WriteBuffer(encoded.value.data(), Integer(encoded.value.size()));
}

void TPngImage::Draw(TCanvas* ACanvas, const TRect& Rect) {
  if (Empty()) return;
  if (!hasAlpha_) return ACanvas->StretchDraw(Rect, bitmap_.get());
  // The blend below draws on the raw device handle and not through canvas methods, so the canvas
  // must have a valid handle first.
  ACanvas->RequiredState({csHandleValid});
  gdi::DrawDecodedImage(ACanvas->Handle(), Rect, bitmap_->ToImage(), gdi::ImageScaling::Nearest);
}
