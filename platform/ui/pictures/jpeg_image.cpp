/*
 * Holds a JPEG as compressed bytes, as a bitmap, or as both, and derives the missing form on
 * demand: DIBNeeded decodes, Compress encodes, and each returns at once when its result is there.
 * Size and drawing go through DIBNeeded, saving through Compress. The plain and the component
 * stream forms share LoadBytes and SaveToStream and differ only in the length prefix.
 */
#include "platform/ui/pictures/jpeg_image.h"

#include <algorithm>

#include "platform/classes/streams/memory_stream.h"
#include "platform/classes/type_info/publisher.h"
#include "platform/classes/streams/stream.h"
#include "platform/gdi/image_codecs/decoded_image.h"
#include "platform/gdi/image_codecs/jpeg_codec.h"
#include "platform/ui/pictures/bitmap.h"
#include "platform/ui/graphics/canvas.h"
#include "platform/ui/pictures/graphic_streams.h"
#include "platform/ui/graphics/graphics_errors.h"

PR_IMPLEMENT_CLASS(TJPEGImage)

TJPEGImage::TJPEGImage() = default;

TJPEGImage::~TJPEGImage() = default;

// Const, so that Width and Height can call it; it fills the mutable bitmap_. That is set last, so
// a failed decode leaves it null, and even asking for the size can raise EInvalidGraphic.
void TJPEGImage::DIBNeeded() const {
  if (bitmap_ != nullptr || data_ == nullptr) return;
  auto decoded = gdi::DecodeJpeg(*data_);
  if (!decoded) throw EInvalidGraphic("JPEG error: " + decoded.message);
  gdi::DecodedImage image = std::move(decoded.value);
  image.sourceBitsPerPixel = 24;
  auto bitmap = std::make_unique<TBitmap>();
  bitmap->LoadFromImage(image);
  bitmap_ = std::move(bitmap);
}

void TJPEGImage::Compress() {
  // Bytes already held are not encoded again, so the quality and greyscale settings take effect
  // only when a bitmap without bytes is compressed.
  if (data_ != nullptr || bitmap_ == nullptr || bitmap_->Empty()) return;
  gdi::JpegOptions options;
  options.quality = quality_;
  options.grayscale = grayscale_;
  auto encoded = gdi::EncodeJpeg(bitmap_->ToImage(), options);
  if (!encoded) throw EInvalidGraphic("JPEG error: " + encoded.message);
  data_ = std::make_shared<const std::vector<Byte>>(std::move(encoded.value));
}

Integer TJPEGImage::Width() const {
  DIBNeeded();
  return bitmap_ != nullptr ? bitmap_->Width() : 0;
}

Integer TJPEGImage::Height() const {
  DIBNeeded();
  return bitmap_ != nullptr ? bitmap_->Height() : 0;
}

void TJPEGImage::SetWidth(Integer Value) {
  if (Value != Width()) throw EInvalidGraphicOperation("Cannot change the size of a JPEG image");
}

void TJPEGImage::SetHeight(Integer Value) {
  if (Value != Height()) throw EInvalidGraphicOperation("Cannot change the size of a JPEG image");
}

// Out-of-range values are moved to the nearest limit rather than refused: 0 becomes 1 and 250
// becomes 100.
void TJPEGImage::SetCompressionQuality(Integer Value) { quality_ = std::clamp(Value, 1, 100); }

void TJPEGImage::SetGrayscale(bool Value) {
  if (grayscale_ == Value) return;
  grayscale_ = Value;
  Changed(this);
}

void TJPEGImage::Assign(TPersistent* Source) {
  if (auto* jpeg = dynamic_cast<TJPEGImage*>(Source)) {
    data_ = jpeg->data_;
    bitmap_.reset();
    // If the source has not been decoded yet, neither is the copy; it decodes the shared bytes
    // when its bitmap is needed.
    if (jpeg->bitmap_ != nullptr) {
      bitmap_ = std::make_unique<TBitmap>();
      bitmap_->Assign(jpeg->bitmap_.get());
    }
    quality_ = jpeg->quality_;
    grayscale_ = jpeg->grayscale_;
    Changed(this);
    return;
  }
  if (auto* bitmap = dynamic_cast<TBitmap*>(Source)) {
    // The old bytes belong to the former picture. If they stayed, Compress would return early and
    // saving would write that picture.
    data_.reset();
    bitmap_ = std::make_unique<TBitmap>();
    bitmap_->Assign(bitmap);
    Changed(this);
    return;
  }
  inherited::Assign(Source);
}

void TJPEGImage::AssignTo(TPersistent* Dest) {
  if (auto* bitmap = dynamic_cast<TBitmap*>(Dest)) {
    DIBNeeded();
    bitmap->Assign(bitmap_.get());
    return;
  }
  inherited::AssignTo(Dest);
}

void TJPEGImage::LoadBytes(std::vector<Byte> Bytes) {
  // Empty input is allowed and clears the image, which is how a component stream's zero length is
  // read back.
  if (!Bytes.empty() && !gdi::IsJpegSignature(Bytes)) throw EInvalidGraphic("JPEG error: not a JPEG file");
  std::shared_ptr<const std::vector<Byte>> bytes;
  if (!Bytes.empty()) bytes = std::make_shared<const std::vector<Byte>>(std::move(Bytes));
  // Decoded now: a broken file is refused while its name is known, and the image keeps what it
  // held before.
  TJPEGImage loaded;
  // The trial image shares the bytes by pointer, so the file is not copied for the test.
  loaded.data_ = bytes;
  loaded.DIBNeeded();
  // Both forms are replaced together, so the bitmap always matches the bytes; after empty input
  // both are null.
  data_ = std::move(bytes);
  bitmap_ = std::move(loaded.bitmap_);
  Changed(this);
}

void TJPEGImage::LoadFromStream(TStream* Stream) { LoadBytes(ReadRest(Stream)); }

void TJPEGImage::SaveToStream(TStream* Stream) {
  Compress();
  if (data_ != nullptr) Stream->WriteBuffer(data_->data(), Integer(data_->size()));
}

void TJPEGImage::ReadData(TStream* Stream) { LoadBytes(ReadSized(Stream)); }

void TJPEGImage::WriteData(TStream* Stream) {
  // The length goes in front of the data, so the file is gathered in memory first to learn its
  // size. An empty image writes a length of 0.
  TMemoryStream bytes;
  SaveToStream(&bytes);
  WriteSized(Stream, bytes);
}

void TJPEGImage::Draw(TCanvas* ACanvas, const TRect& Rect) {
  DIBNeeded();
  if (bitmap_ != nullptr) ACanvas->StretchDraw(Rect, bitmap_.get());
}
