// TrpPDFScaledPictures: a document's pictures scaled straight to the cells they print in.
//
// A picture larger than its stretched cell is written at the cell's size in screen pixels.  It is
// scaled from its own pixels to that size at once, every source pixel weighed (area averaging), with
// no bitmap of its full size made on the way: an 8192 x 8192 picture costs what reading its pixels
// once costs, not a second copy of 256 MB.  Where it has transparency, it is laid on white, as drawn
// on a new bitmap (the image object has no alpha): each source pixel before it is averaged, a band
// of rows at a time, so a transparent pixel's hidden colour never darkens a cell it shares.
//
// The picture scaled last stays, so a picture printed again at the same size (a data image naming
// one file on every record) is scaled once.  The same picture means the very same pixels (a copy of
// a picture shares them), never merely equal ones; to tell, the cache holds a bitmap sharing the last
// picture's pixels, so they live until another picture is scaled.  A picture whose pixels no bitmap
// takes over (a metafile, an icon) draws itself into the cell, every time.
#pragma once

#include <memory>

#include "platform/core/runtime/types.h"

class TBitmap;
class TGraphic;

class TrpPDFScaledPictures {
 public:
  TrpPDFScaledPictures();
  ~TrpPDFScaledPictures();
  TrpPDFScaledPictures(const TrpPDFScaledPictures&) = delete;
  TrpPDFScaledPictures& operator=(const TrpPDFScaledPictures&) = delete;

  // Graphic (not empty) at Width x Height, 24 bits a pixel; valid until the next call.
  TBitmap* Scaled(TGraphic* Graphic, Integer Width, Integer Height);
  // How many pictures were scaled; a picture found again is not counted.
  Integer ScaledCount() const { return scaledCount_; }

 private:
  std::unique_ptr<TBitmap> source_;   // shares the pixels of the picture scaled last, when a bitmap took them
  std::unique_ptr<TBitmap> scaled_;
  Integer width_ = 0;
  Integer height_ = 0;
  Integer scaledCount_ = 0;
};
