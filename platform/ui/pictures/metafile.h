// TMetafile: a picture recorded for a reference device, or a metafile read from a file or stream.
//
// Recording: a TMetafileCanvas bound to a metafile and a reference device context draws on a white
// picture of the metafile's Width x Height in the reference device's pixels (its resolution, so
// fonts and lines come out as on that device); when the canvas is freed the picture becomes the
// metafile's.  Drawing a metafile stretches its picture onto the target rectangle with the
// canvas's copy mode (SRCAND leaves the target where the picture is white).
//
// Files (docs/format-enhanced-metafile.md): a recording is saved as an enhanced metafile holding
// the picture at the reference device's resolution, with the creator and description.  Reading an
// enhanced metafile plays its records onto a white picture of its bounds' size (Width x Height),
// which draws as a recording does; the bytes read are kept and saved unchanged.  One whose records
// hold no picture draws nothing: it is empty, whatever its bounds, and no picture is made.  Placeable and
// plain metafiles are kept and saved unchanged but not played (they draw nothing).  Anything else,
// or an enhanced metafile the reader refuses, raises EInvalidGraphic and leaves the metafile as it
// was; no bytes at all give an empty metafile.  Copies (Assign) share the bytes and the picture.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/gdi/objects/gdi_types.h"
#include "platform/ui/graphics/canvas.h"
#include "platform/ui/pictures/enhanced_metafile.h"
#include "platform/ui/graphics/graphic.h"

class TBitmap;

class TMetafile : public TGraphic {
  PR_CLASS(TMetafile, TGraphic)

 public:
  TMetafile();
  ~TMetafile() override;
  void Assign(TPersistent* Source) override;

  // No size, or read from a file whose records draw nothing.
  bool Empty() const override { return width_ == 0 || height_ == 0 || (recording_ == nullptr && bytes_ != nullptr); }
  Integer Width() const override { return width_; }
  void SetWidth(Integer Value) override;
  Integer Height() const override { return height_; }
  void SetHeight(Integer Value) override;
  const std::string& CreatedBy() const { return createdBy_; }
  const std::string& Description() const { return description_; }
  // The picture drawn: recorded through a canvas or played from an enhanced metafile read; nil
  // when there is none.
  TBitmap* Recording() const { return recording_.get(); }

  void LoadFromStream(TStream* Stream) override;
  void SaveToStream(TStream* Stream) override;
  // CF_ENHMETAFILE: the file bytes.
  void SaveToClipboardFormat(Word& AFormat, HANDLE& AData, HPALETTE& APalette) override;
  void LoadFromClipboardFormat(Word AFormat, HANDLE AData, HPALETTE APalette) override;

 protected:
  void Draw(TCanvas* ACanvas, const TRect& Rect) override;

 private:
  friend class TMetafileCanvas;
  void TakeRecording(std::unique_ptr<TBitmap> Picture, const EmfReferenceDevice& Device, const std::string& CreatedBy,
                     const std::string& Description);

  Integer width_ = 0;
  Integer height_ = 0;
  std::string createdBy_;
  std::string description_;
  // The device a recording was made for (written into its file form).
  EmfReferenceDevice device_;
  std::shared_ptr<const std::vector<Byte>> bytes_;   // the bytes read, shared by copies; nil for none
  std::unique_ptr<TBitmap> recording_;
};

class TMetafileCanvas : public TCanvas {
  PR_CLASS(TMetafileCanvas, TCanvas)

 public:
  TMetafileCanvas(TMetafile* Metafile, HDC ReferenceDevice);
  TMetafileCanvas(TMetafile* Metafile, HDC ReferenceDevice, const std::string& CreatedBy,
                  const std::string& Description);
  // Hands the picture drawn to the metafile.
  ~TMetafileCanvas() override;

 private:
  TMetafile* metafile_;
  std::string createdBy_;
  std::string description_;
  HDC dc_;
  HGDIOBJ previousBitmap_;
};
