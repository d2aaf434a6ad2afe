#include "report/devices/pdf/rp_pdf_scaled_pictures.h"

#include "platform/core/runtime/exceptions.h"
#include "platform/gdi/device_contexts/dc.h"
#include "platform/gdi/image_codecs/decoded_image.h"
#include "platform/gdi/objects/gdi_constants.h"
#include "platform/ui/graphics/canvas.h"
#include "platform/ui/pictures/bitmap.h"

namespace {

// A bitmap of Graphic's own pixels (shared, not copied); nil for a graphic whose pixels no bitmap
// takes over.
std::unique_ptr<TBitmap> SharedPixels(TGraphic* Graphic) {
  auto pixels = std::make_unique<TBitmap>();
  try {
    pixels->Assign(Graphic);
  } catch (const Exception&) {
    return nullptr;
  }
  return pixels;
}

// Scaled (32 bits, straight alpha) laid on white, as drawn on a new bitmap, in 24 bits a pixel.
std::unique_ptr<TBitmap> OnWhite(TBitmap& Scaled) {
  auto laid = std::make_unique<TBitmap>();
  laid->SetPixelFormat(pf24bit);
  laid->SetSize(Scaled.Width(), Scaled.Height());
  const gdi::DecodedImage image = Scaled.ToImage();
  for (Integer y = 0; y < image.height; ++y) {
    auto* row = static_cast<Byte*>(laid->ScanLine(y));
    for (Integer x = 0; x < image.width; ++x) {
      const std::uint32_t pixel = image.Pixel(x, y);
      const std::uint32_t alpha = pixel >> 24;
      for (int channel = 0; channel < 3; ++channel)   // blue, green, red, as the rows store them
        row[x * 3 + channel] = Byte((((pixel >> (8 * channel)) & 0xFF) * alpha + 255 * (255 - alpha) + 127) / 255);
    }
  }
  return laid;
}

// Graphic at Width x Height, 24 bits a pixel: Pixels (Graphic's own, or nil) averaged over every
// source pixel, or Graphic drawing itself into the cell.
std::unique_ptr<TBitmap> ScalePicture(TGraphic* Graphic, TBitmap* Pixels, Integer Width, Integer Height) {
  // A bitmap's transparency is a colour it leaves out in drawing; a picture's is its alpha.
  const bool alpha = Pixels != nullptr && Graphic->Transparent() && dynamic_cast<TBitmap*>(Graphic) == nullptr;
  auto scaled = std::make_unique<TBitmap>();
  scaled->SetPixelFormat(alpha ? pf32bit : pf24bit);
  scaled->SetSize(Width, Height);
  TCanvas* canvas = scaled->Canvas();
  SetStretchBltMode(canvas->Handle(), HALFTONE);
  canvas->StretchDraw(TRect{0, 0, Width, Height}, Pixels != nullptr ? static_cast<TGraphic*>(Pixels) : Graphic);
  return alpha ? OnWhite(*scaled) : std::move(scaled);
}

}  // namespace

TrpPDFScaledPictures::TrpPDFScaledPictures() = default;
TrpPDFScaledPictures::~TrpPDFScaledPictures() = default;

TBitmap* TrpPDFScaledPictures::Scaled(TGraphic* Graphic, Integer Width, Integer Height) {
  std::unique_ptr<TBitmap> pixels = SharedPixels(Graphic);
  if (pixels != nullptr && source_ != nullptr && pixels->SharesPixelsWith(*source_) && Width == width_ &&
      Height == height_)
    return scaled_.get();
  source_.reset();
  scaled_ = ScalePicture(Graphic, pixels.get(), Width, Height);
  ++scaledCount_;
  source_ = std::move(pixels);
  width_ = Width;
  height_ = Height;
  return scaled_.get();
}
