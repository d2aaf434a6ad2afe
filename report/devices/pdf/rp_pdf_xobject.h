// TrpPDFXObject: the image object of a picture drawn on a page (a PDF image XObject, its pixels
// Flate-compressed), and the records that tie each drawing of a picture to its image object.
//
// The object encodes the picture when it is registered and keeps its whole text until the end of
// the document, settled into storage of its own size (TrpPDFBufferedObject::Settle).  One-bit pictures are written as DeviceGray of one bit per
// pixel, every other picture as DeviceRGB of eight bits per component; rows top to bottom.  A
// picture scaled to its cell is scaled straight from its own pixels by the document's scaled
// pictures (rp_pdf_scaled_pictures.h), with no full-size bitmap made on the way.  A picture that
// cannot become a bitmap is written as one white pixel, so the object the drawing's record promised
// exists and every later number stays right.
#pragma once

#include <memory>
#include <string>

#include "report/core/types/rp_types.h"
#include "report/devices/pdf/rp_pdf_object.h"

class TBitmap;
class TGraphic;
class TrpDrawCommand;
class TrpDrawImage;
class TrpPDFImage;
class TrpPDFPixelCache;
class TrpPDFScaledPictures;
class TrpPDFSettings;
class TrpPDFXref;

class TrpPDFXObject : public TrpPDFBufferedObject {
  PR_CLASS(TrpPDFXObject, TrpPDFBufferedObject)

 public:
  TrpPDFXObject();
  ~TrpPDFXObject() override;

  void SetDrawCommand(TrpDrawImage* Value) { drawCommand_ = Value; }
  void SetCompressionLevel(TrpCompressionLevel Value) { compressionLevel_ = Value; }
  void SetScaleImages(bool Value) { scaleImages_ = Value; }
  // The document's cache of compressed pixels; nil: every picture is compressed anew.
  void SetPixelCache(TrpPDFPixelCache* Value) { pixelCache_ = Value; }
  // The document's pictures scaled to their cells; nil: each picture is scaled anew.
  void SetScaledPictures(TrpPDFScaledPictures* Value) { scaledPictures_ = Value; }
  // The base Write, then the whole image object into the buffer.
  void Write(TStream* Stream, Integer ObjectNumber) override;
  const std::string& Name() const { return name_; }

 private:
  void WriteImage();
  // A bitmap of a graphic that is no bitmap (a recorded picture, JPEG, icon); nil when it cannot
  // be drawn.
  std::unique_ptr<TBitmap> ConvertToBitmap(TGraphic* Graphic) const;
  // Graphic at the cell's size in screen pixels (owned by the scaled pictures); nil when it cannot
  // be drawn.
  TBitmap* ScaleToCell(TGraphic* Graphic);
  void WritePixels(TBitmap* Bitmap);

  TrpCompressionLevel compressionLevel_ = TrpCompressionLevel::clDefault;
  TrpDrawImage* drawCommand_ = nullptr;
  std::string name_;
  bool scaleImages_ = true;
  TrpPDFPixelCache* pixelCache_ = nullptr;
  TrpPDFScaledPictures* scaledPictures_ = nullptr;
  // Without the document's: this object's own.
  std::unique_ptr<TrpPDFScaledPictures> ownScaledPictures_;
};

// Records one drawing of DrawCommand's picture on the page being written and answers the record
// (owned by the table's image manager): the name the page's resources give the picture and the
// image object it shows, a new one registered and encoded now unless reuse is on and a picture of
// the same image name was written before.  Nil, and nothing recorded, when the command has no
// picture or an empty one.  The image renderer names the picture in its operators by the record's
// name.
TrpPDFImage* AddImageDrawing(TrpPDFXref* Xref, TrpDrawImage* DrawCommand, const TrpPDFSettings* Settings);

// Whether a picture of PixelWidth x PixelHeight exceeds the command's cell in screen pixels.
bool IsLargerThanCell(const TrpDrawCommand* DrawCommand, Integer PixelWidth, Integer PixelHeight);
