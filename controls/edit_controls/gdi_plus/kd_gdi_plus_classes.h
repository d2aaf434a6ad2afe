// GDI+ images and the PNG picture class.
//
// TkdGPImage wraps a GDI+ bitmap: decoded from a stream, or made over a pixel array (32-bit,
// premultiplied alpha, GDI+'s format 0xE200B) that images share: copies of an image made from
// pixels share its array, which lives while any of them does.  Decoded images keep the memory block
// they were read from for their whole life, so GDI+ may read it at any time.  TkdGPNullImage stands
// in while GDI+ is unavailable: its memory is ordinary, and every image of it stays empty.
//
// TkdPNGImage is a picture (TGraphic) over a TkdGPImage: it loads whatever GDI+ decodes (a "BM"
// stream through the platform's bitmap, so a 24-bit one is opaque and a 32-bit one keeps its
// alpha), saves PNG, and draws with GDI+'s scaling and alpha.  While GDI+ is available it is the
// picture class for the extension "png" ("PNG graphics"), in place of the platform's TPngImage,
// which takes the extension back at shutdown.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "controls/edit_controls/gdi_plus/kd_gdi_plus_api.h"
#include "platform/classes/components/interface.h"
#include "platform/ui/graphics/graphic.h"

class TBitmap;
class TStream;

// 32-bit pixels (blue, green, red, alpha bytes), rows top-down without padding.
using TkdGPBits = std::shared_ptr<std::vector<std::uint32_t>>;

class TkdGPImage : public TkdGPBase {
  PR_CLASS(TkdGPImage, TkdGPBase)

 public:
  TkdGPImage() = default;
  ~TkdGPImage() override;

  // The GDI+ image, null when this image holds none.
  GpImage* Handle() const { return Handle_; }
  // The pixel array the image was made over; null for decoded images.
  const TkdGPBits& Bits() const { return Bits_; }

  // Decodes the stream's bytes from its position to its end; EAssertionFailed "Invalid operation
  // in GDI+" for data GDI+ does not decode.
  virtual void LoadFromIStream(TStream* Stream);
  // The bitmap's pixels (premultiplied; opaque unless the bitmap is 32-bit).
  virtual void CreateFromBitmap(TBitmap* Bitmap);
  // An image over `Bits` (Width x Height premultiplied pixels, shared, not copied); without
  // HasAlpha every pixel's alpha becomes 255 first.
  virtual void CreateFromBits(Integer Width, Integer Height, const TkdGPBits& Bits, bool HasAlpha);
  // With GDI+ and at least 14 bytes left: a "BM" stream through the platform's bitmap, anything
  // else decoded by GDI+.  Otherwise the image stays empty.
  virtual void CreateFromStream(TStream* Stream);
  // A copy of Source (which holds an image): a GDI+ clone when Source was decoded, else an image
  // over Source's own pixel array.
  void CreateAsCopy(TkdGPImage* Source);

 private:
  GpImage* Handle_ = nullptr;
  TkdGPBits Bits_;
  TInterfacePtr<IStream> Block_;   // the bytes a decoded image was read from
};

class TkdGPNullImage : public TkdGPImage {
  PR_CLASS(TkdGPNullImage, TkdGPImage)

 public:
  TkdGPNullImage() = default;
  static void* operator new(std::size_t Size) { return ::operator new(Size); }
  static void operator delete(void* Block) { ::operator delete(Block); }
};

// The class new images are made of: TkdGPImage while GDI+ is available (since the start-up
// procedure), else TkdGPNullImage.
TClass GPImageClass();
// The PNG encoder found at start-up; all zero until then.
const CLSID& PNGEncoderClsid();

class TkdPNGImage : public TGraphic {
  PR_CLASS(TkdPNGImage, TGraphic)

 public:
  TkdPNGImage();
  ~TkdPNGImage() override;

  void Assign(TPersistent* Source) override;
  bool Empty() const override;
  Integer Width() const override;
  // Ignored: a picture keeps the size of its pixels.
  void SetWidth(Integer Value) override;
  Integer Height() const override;
  void SetHeight(Integer Value) override;

  // A zero-byte stream empties the picture; any other is decoded (EAssertionFailed "Invalid
  // operation in GDI+" for data GDI+ does not decode).
  void LoadFromStream(TStream* Stream) override;
  // PNG; an empty picture writes nothing.
  void SaveToStream(TStream* Stream) override;

  // A new 32-bit bitmap of the picture (straight alpha); empty for an empty picture.
  virtual std::unique_ptr<TBitmap> GetAsBitmap();
  virtual void AssignBitmap(TBitmap* Bitmap);
  virtual void StretchDrawDC(HDC DC, const TRect& DestRect);
  virtual void StretchDrawDCPart(HDC DC, const TRect& DestRect, const TRect& SourceRect);
  // Stretches the source rectangle into the destination; a destination wider (higher) than a source
  // of more than one pixel takes one pixel less of the source, so the edge is not blended with the
  // pixel beyond it.
  virtual void DrawOnGraphics(GpGraphics* Graphics, const TRect& DestRect, const TRect& SourceRect);

  TkdGPImage* GPImage() const { return GPImage_.get(); }

 protected:
  void AssignTo(TPersistent* Dest) override;
  void Draw(TCanvas* ACanvas, const TRect& Rect) override;
  bool GetTransparent() const override { return true; }

 private:
  using TImagePtr = std::unique_ptr<TkdGPImage, TObjectDeleter>;
  void SetGPImage(TImagePtr Value);
  TImagePtr CopyOfImage(TkdGPImage* Source) const;

  TImagePtr GPImage_;
};

// The start-up procedure (PNG encoder, image class, TkdPNGImage registered when GDI+ is
// available) and its shutdown twin; the unit registers them with the loader.
void InitGdiPlusClasses();
void FinalizeGdiPlusClasses();
extern const Unit kdGDIPlusClassesUnit;
