/*
 * Puts pictures into the PDF as compressed image objects and records where they are used.
 * AddImageDrawing either reuses the object already registered under the picture's name or
 * registers a new one, handing it the draw command, settings and shared caches before Xref
 * receives it. Writing then picks a bitmap, scaled, converted or as it is, builds the dictionary
 * and pixel data in the object's buffer, and fills in the data length last.
 */
#include "report/devices/pdf/rp_pdf_xobject.h"

#include <vector>

#include "platform/classes/type_info/publisher.h"
#include "platform/core/runtime/exceptions.h"
#include "platform/gdi/image_codecs/decoded_image.h"
#include "platform/ui/pictures/bitmap.h"
#include "platform/ui/graphics/canvas.h"
#include "platform/ui/pictures/picture.h"
#include "report/core/settings/rp_pdf_settings.h"
#include "report/output/draw_commands/rp_draw_image.h"
#include "report/devices/pdf/rp_pdf_pixel_cache.h"
#include "report/devices/pdf/rp_pdf_scaled_pictures.h"
#include "report/devices/pdf/rp_pdf_structure.h"
#include "report/devices/pdf/rp_pdf_utils.h"
#include "report/devices/pdf/rp_pdf_xref.h"

PR_IMPLEMENT_CLASS(TrpPDFXObject)

TrpPDFXObject::TrpPDFXObject() = default;
TrpPDFXObject::~TrpPDFXObject() = default;

void TrpPDFXObject::Write(TStream* Stream, Integer ObjectNumber) {
  inherited::Write(Stream, ObjectNumber);
  name_ = drawCommand_->ImageName();
  WriteImage();
  Settle();
}

// A picture of 4000 by 2000 that fails at full size is tried again at 1000 by 500. A failed
// attempt frees its bitmap; null after both makes WriteImage use its white pixel.
std::unique_ptr<TBitmap> TrpPDFXObject::ConvertToBitmap(TGraphic* Graphic) const {
  // Drawn whole; when that fails (a picture too large to draw at once), at a quarter of its size.
  for (double scale : {1.0, 0.25}) {
    try {
      auto bitmap = std::make_unique<TBitmap>();
      bitmap->SetPixelFormat(pf24bit);
      bitmap->SetSize(Integer(Graphic->Width() * scale), Integer(Graphic->Height() * scale));
      if (scale == 1.0)
        bitmap->Canvas()->Draw(0, 0, Graphic);
      else
        bitmap->Canvas()->StretchDraw(TRect{0, 0, bitmap->Width(), bitmap->Height()}, Graphic);
      return bitmap;
    } catch (const Exception&) {
    }
  }
  return nullptr;
}

// One side over the cell is enough, and an equal size does not count. At 96 pixels per inch a cell
// 25400 thousandths wide holds 96 pixels, so a picture 97 wide is larger.
bool IsLargerThanCell(const TrpDrawCommand* DrawCommand, Integer PixelWidth, Integer PixelHeight) {
  return TrpPDFUtils::MMThousandthsToScreenPixels(DrawCommand->Height()) < PixelHeight ||
         TrpPDFUtils::MMThousandthsToScreenPixels(DrawCommand->Width()) < PixelWidth;
}

// The caller must not delete the result. Without a shared cache the object makes one of its own
// and holds it as a member, so that the bitmap outlives this call. A failure gives null, and
// WriteImage does not then try a plain conversion.
TBitmap* TrpPDFXObject::ScaleToCell(TGraphic* Graphic) {
  if (scaledPictures_ == nullptr) {
    ownScaledPictures_ = std::make_unique<TrpPDFScaledPictures>();
    scaledPictures_ = ownScaledPictures_.get();
  }
  try {
    return scaledPictures_->Scaled(Graphic, TrpPDFUtils::MMThousandthsToScreenPixels(drawCommand_->Width()),
                                   TrpPDFUtils::MMThousandthsToScreenPixels(drawCommand_->Height()));
  } catch (const Exception&) {
    return nullptr;
  }
}

void TrpPDFXObject::WriteImage() {
  TGraphic* graphic = drawCommand_->Picture()->Graphic();
  // The picture's own bitmap, a converted or stand-in one, or one scaled to the cell.
  TBitmap* bitmap = nullptr;
  std::unique_ptr<TBitmap> own;
  // Scaled straight from the picture: a picture larger than its cell never becomes a bitmap of its
  // full size here.
  if (scaleImages_ && drawCommand_->Stretch() && IsLargerThanCell(drawCommand_, graphic->Width(), graphic->Height()))
    bitmap = ScaleToCell(graphic);
  else if ((bitmap = dynamic_cast<TBitmap*>(graphic)) == nullptr)
    bitmap = (own = ConvertToBitmap(graphic)).get();
  // The object's number may already be in use by a page, so a single white pixel is written rather
  // than no object.
  if (bitmap == nullptr) {
    own = std::make_unique<TBitmap>();
    own->SetPixelFormat(pf24bit);
    own->SetSize(1, 1);
    own->Canvas()->SetPixels(0, 0, clWhite);
    bitmap = own.get();
  }
  TMemoryStream* buffer = Buffer();
  WriteLineTo(buffer, std::to_string(ObjectNumber()) + " 0 obj");
  WriteLineTo(buffer, "<< /Type /XObject");
  WriteLineTo(buffer, "/Subtype /Image");
  WriteLineTo(buffer, "/Width " + std::to_string(bitmap->Width()));
  WriteLineTo(buffer, "/Height " + std::to_string(bitmap->Height()));
  WriteLineTo(buffer, "/Filter /FlateDecode");
  // WritePixels and ForEachRow make the same test on the format, and the three must agree: the
  // dictionary promises either packed single bits or three bytes a pixel.
  const bool oneBit = bitmap->PixelFormat() == pf1bit;
  WriteLineTo(buffer, oneBit ? "/ColorSpace /DeviceGray" : "/ColorSpace /DeviceRGB");
  WriteLineTo(buffer, oneBit ? "/BitsPerComponent 1" : "/BitsPerComponent 8");
  TrpPDFUtils::WriteText(buffer, "/Length ");
  // The compressed length is unknown until the pixels are written, so the place is remembered and
  // the blanks are overwritten at the end.
  const Int64 lengthPosition = buffer->Position();
  WriteLineTo(buffer, kPDFReservedBlanks);
  WriteLineTo(buffer, ">>");
  WriteLineTo(buffer, "stream");
  const Int64 dataStart = buffer->Position();
  WritePixels(bitmap);
  // Taken before the line break ahead of "endstream", which is not part of the data and must not
  // be counted in the length.
  const Int64 dataEnd = buffer->Position();
  WriteLineTo(buffer, "");
  WriteLineTo(buffer, "endstream");
  WriteLineTo(buffer, "endobj");
  WritePDFReservedNumber(buffer, lengthPosition, dataEnd - dataStart);
}

namespace {

// Hands Row each row of Bitmap's pixels, top to bottom, as the image object stores it (RowBytes).
template <class RowFunction>
void ForEachRow(TBitmap* Bitmap, std::size_t RowBytes, RowFunction Row) {
  // Row gets a pointer to RowBytes bytes that is good for that call alone, since the colour
  // branches reuse one row buffer. Going through ScanLine for each row also leaves out any padding
  // between rows.
  const Integer width = Bitmap->Width(), height = Bitmap->Height();
  if (Bitmap->PixelFormat() == pf1bit) {   // the scan lines' bits as stored
    for (Integer row = 0; row < height; ++row) Row(static_cast<const Byte*>(Bitmap->ScanLine(row)));
  } else if (Bitmap->PixelFormat() == pf24bit) {   // rows of blue, green, red: turned
    std::vector<Byte> rgb(RowBytes);
    for (Integer row = 0; row < height; ++row) {
      const auto* line = static_cast<const Byte*>(Bitmap->ScanLine(row));
      for (std::size_t x = 0; x < RowBytes; x += 3) {
        rgb[x] = line[x + 2];
        rgb[x + 1] = line[x + 1];
        rgb[x + 2] = line[x];
      }
      Row(rgb.data());
    }
  } else if (Bitmap->PixelFormat() == pf32bit) {   // rows of blue, green, red, unused: read in place
    std::vector<Byte> rgb(RowBytes);
    for (Integer row = 0; row < height; ++row) {
      const auto* line = static_cast<const Byte*>(Bitmap->ScanLine(row));
      for (std::size_t x = 0, from = 0; x < RowBytes; x += 3, from += 4) {
        rgb[x] = line[from + 2];
        rgb[x + 1] = line[from + 1];
        rgb[x + 2] = line[from];
      }
      Row(rgb.data());
    }
  } else {
    // Other formats are decoded whole first. A pixel holds red in bits 16 to 23, green in 8 to 15
    // and blue in 0 to 7, so 0xFF8000 gives the bytes FF, 80, 00.
    const gdi::DecodedImage image = Bitmap->ToImage();
    std::vector<Byte> rgb(RowBytes);
    for (Integer row = 0; row < height; ++row) {
      const std::uint32_t* pixel = &image.pixels[std::size_t(row) * std::size_t(width)];
      for (std::size_t x = 0; x < RowBytes; x += 3, ++pixel) {
        rgb[x] = Byte(*pixel >> 16);
        rgb[x + 1] = Byte(*pixel >> 8);
        rgb[x + 2] = Byte(*pixel);
      }
      Row(rgb.data());
    }
  }
}

}  // namespace

void TrpPDFXObject::WritePixels(TBitmap* Bitmap) {
  const bool oneBit = Bitmap->PixelFormat() == pf1bit;
  // Single bits are packed and rounded up to whole bytes: a width of 10 takes 2 bytes, against 30
  // in colour.
  const std::size_t rowBytes = oneBit ? std::size_t(Bitmap->Width() + 7) / 8 : std::size_t(Bitmap->Width()) * 3;
  const std::size_t rawBytes = rowBytes * std::size_t(Bitmap->Height());
  // The cache needs the raw pixels in one block, so larger pictures go row by row instead and
  // never exist uncompressed as a whole here.
  if (pixelCache_ != nullptr && rawBytes <= TrpPDFPixelCache::kMaxPictureBytes) {
    std::vector<Byte> raw;
    raw.reserve(rawBytes);
    ForEachRow(Bitmap, rowBytes, [&](const Byte* Row) { raw.insert(raw.end(), Row, Row + rowBytes); });
    TrpPDFUtils::WriteText(Buffer(), pixelCache_->Compress(std::move(raw), rowBytes, compressionLevel_));
    return;
  }
  // Row by row, straight into the buffer's compressed data.
  TrpPDFDeflateStream pixels(Buffer(), compressionLevel_, Int64(rawBytes));
  ForEachRow(Bitmap, rowBytes, [&](const Byte* Row) { pixels.Append(Row, rowBytes); });
  pixels.Finish();
}

// Returns null, with nothing registered, when there is no picture to draw. The result belongs to
// the image manager.
TrpPDFImage* AddImageDrawing(TrpPDFXref* Xref, TrpDrawImage* DrawCommand, const TrpPDFSettings* Settings) {
  const TPicture* picture = DrawCommand->Picture();
  if (picture == nullptr || picture->Graphic() == nullptr || picture->Graphic()->Empty()) return nullptr;
  auto image = std::make_unique<TrpPDFImage>();
  image->SetPageNo(Xref->PageCount());
  const std::string& name = DrawCommand->ImageName();
  if (Settings->CacheImages() && Xref->ImageManager()->HasImage(name)) {
    image->SetName(name);
    image->SetObjectNumber(Xref->ImageManager()->GetObjectNumber(name));
  } else {
    image->SetIsNew(true);
    // This is the number AddObject is expected to assign, so nothing else may be registered
    // between here and that call.
    image->SetObjectNumber(Xref->ObjectCount() + 1);
    // Without caching the number makes the name unique, so repeated drawings stay apart: "Logo" as
    // object 12 becomes "Logo12".
    image->SetName(Settings->CacheImages() ? name : name + std::to_string(image->ObjectNumber()));
    auto object = std::make_unique<TrpPDFXObject>();
    object->SetDrawCommand(DrawCommand);
    object->SetCompressionLevel(Settings->CompressionLevel());
    object->SetScaleImages(Settings->ScaleImages());
    object->SetPixelCache(Xref->PixelCache());
    object->SetScaledPictures(Xref->ScaledPictures());
    Xref->AddObject(std::move(object));
  }
  // The pointer is taken before the move, which leaves image empty.
  TrpPDFImage* added = image.get();
  Xref->ImageManager()->AddImage(std::move(image));
  return added;
}
