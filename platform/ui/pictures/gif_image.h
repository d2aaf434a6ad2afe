// TGIFImage: a GIF picture (87a or 89a), shown as the file's first frame.
//
// The file's bytes are kept as loaded, and saving writes them back unchanged (this layer decodes
// GIF but has no encoder, so a GIF is never made from another picture).  Loading decodes the first
// frame at once, so a broken file raises EInvalidGraphic when it is loaded, not when it is drawn.
// Copies (Assign) share the bytes and the decoded frame (bitmap.h): nothing is decoded or copied
// again.
// The frame is the whole logical screen: pixels no frame colour covers and the frame's transparent
// colour are fully transparent, and drawing blends them away; a frame without transparency is
// copied.  In a component stream "Data" holds the GIF file.
#pragma once

#include <memory>
#include <vector>

#include "platform/ui/graphics/graphic.h"

class TBitmap;

class TGIFImage : public TGraphic {
  PR_CLASS(TGIFImage, TGraphic)

 public:
  TGIFImage();
  ~TGIFImage() override;
  void Assign(TPersistent* Source) override;

  bool Empty() const override { return data_ == nullptr || data_->empty(); }
  Integer Width() const override;
  void SetWidth(Integer Value) override;
  Integer Height() const override;
  void SetHeight(Integer Value) override;

  void LoadFromStream(TStream* Stream) override;
  void SaveToStream(TStream* Stream) override;

 protected:
  void AssignTo(TPersistent* Dest) override;
  void Draw(TCanvas* ACanvas, const TRect& Rect) override;
  bool GetTransparent() const override { return hasAlpha_; }

 private:
  std::shared_ptr<const std::vector<Byte>> data_;   // the GIF file as loaded; nil for an empty image
  std::unique_ptr<TBitmap> bitmap_;  // its first frame, 32 bits with straight alpha
  bool hasAlpha_ = false;            // some pixel of the frame is transparent
};
