#include "report/devices/pdf/rp_pdf_scaled_pictures.h"

#include <algorithm>

#include "platform/core/runtime/exceptions.h"
#include "platform/gdi/device_contexts/dc.h"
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

// The source rows read at a time when a picture with transparency is scaled: its memory stays
// bounded whatever the picture's height.
constexpr Integer kBandRows = 64;

// The first Rows rows of Band (32 bits, straight alpha) laid on white, in place.
void LayOnWhite(TBitmap& Band, Integer Rows) {
  for (Integer y = 0; y < Rows; ++y) {
    auto* row = static_cast<Byte*>(Band.ScanLine(y));
    for (Integer x = 0; x < Band.Width(); ++x) {
      Byte* pixel = row + x * 4;   // blue, green, red, alpha, as the rows store them
      const unsigned alpha = pixel[3];
      for (int channel = 0; channel < 3; ++channel)
        pixel[channel] = Byte((pixel[channel] * alpha + 255 * (255 - alpha) + 127) / 255);
      pixel[3] = 255;
    }
  }
}

// A bitmap of Width x Height, 24 bits a pixel, for a scaled picture.
std::unique_ptr<TBitmap> OpaqueBitmap(Integer Width, Integer Height) {
  auto target = std::make_unique<TBitmap>();
  target->SetPixelFormat(pf24bit);
  target->SetSize(Width, Height);
  return target;
}

// Source's From rectangle scaled into Target's To rectangle, every source pixel weighed.
void HalftoneCopy(TBitmap& Target, const TRect& To, TCanvas* Source, const TRect& From) {
  SetStretchBltMode(Target.Canvas()->Handle(), HALFTONE);
  Target.Canvas()->CopyRect(To, Source, From);
}

// Pixels (32 bits, straight alpha) at Width x Height laid on white.  Each source pixel is laid on
// white before it is averaged, so a transparent pixel's hidden colour (black in most files) does not
// darken its neighbours.  A band of source rows at a time is copied, laid on white and scaled across
// to Width; the columns so made (Width x the picture's height) are then scaled to Height.  Averaging
// is separable, so the two steps weigh every source pixel as one would, and no bitmap of the
// picture's full size is made.
std::unique_ptr<TBitmap> ScaleOnWhite(TBitmap& Pixels, Integer Width, Integer Height) {
  const Integer sourceWidth = Pixels.Width(), sourceHeight = Pixels.Height();
  TBitmap band;
  band.SetPixelFormat(pf32bit);
  band.SetSize(sourceWidth, std::min(kBandRows, sourceHeight));
  const std::unique_ptr<TBitmap> columns = OpaqueBitmap(Width, sourceHeight);
  for (Integer top = 0; top < sourceHeight; top += kBandRows) {
    const Integer rows = std::min(kBandRows, sourceHeight - top);
    band.Canvas()->Draw(0, -top, &Pixels);
    LayOnWhite(band, rows);
    HalftoneCopy(*columns, TRect{0, top, Width, top + rows}, band.Canvas(), TRect{0, 0, sourceWidth, rows});
  }
  std::unique_ptr<TBitmap> scaled = OpaqueBitmap(Width, Height);
  HalftoneCopy(*scaled, TRect{0, 0, Width, Height}, columns->Canvas(), TRect{0, 0, Width, sourceHeight});
  return scaled;
}

// Graphic at Width x Height, 24 bits a pixel: Pixels (Graphic's own, or nil) averaged over every
// source pixel, or Graphic drawing itself into the cell.
std::unique_ptr<TBitmap> ScalePicture(TGraphic* Graphic, TBitmap* Pixels, Integer Width, Integer Height) {
  // A bitmap's transparency is a colour it leaves out in drawing; a picture's is its alpha.
  if (Pixels != nullptr && Graphic->Transparent() && dynamic_cast<TBitmap*>(Graphic) == nullptr)
    return ScaleOnWhite(*Pixels, Width, Height);
  std::unique_ptr<TBitmap> scaled = OpaqueBitmap(Width, Height);
  SetStretchBltMode(scaled->Canvas()->Handle(), HALFTONE);
  scaled->Canvas()->StretchDraw(TRect{0, 0, Width, Height}, Pixels != nullptr ? static_cast<TGraphic*>(Pixels) : Graphic);
  return scaled;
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
