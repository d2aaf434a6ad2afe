// TrpPDFRendererImage: a picture command as a reference to its image object (made or reused through
// AddImageDrawing), placed by a "cm" matrix and enclosed in "q" .. "Q".  A picture larger than its
// cell and not stretched is clipped to the cell; the border follows the picture.
//
// Placement (points from the page's bottom-left corner): at its natural size (its pixels at the
// screen's resolution) a picture hangs from the cell's top-left corner, or sits at the cell's
// centre; stretched it fills the cell, or with its aspect kept it touches the cell's top (or is
// centred).
#pragma once

#include <string>

#include "platform/core/runtime/units.h"
#include "report/devices/pdf/rp_pdf_renderer.h"

class TrpDrawImage;

class TrpPDFRendererImage : public TrpPDFRenderer {
  PR_CLASS(TrpPDFRendererImage, TrpPDFRenderer)

 public:
  TrpPDFRendererImage() = default;
  void SetDrawCommand(TrpDrawCommand* Value) override;
  TClass DrawCommandClass() const override;
  // Nothing for a command without picture or with an empty one.
  void Render() override;

  // X, Y, Width and Height of the picture's placement.
  void CalcPlacement();
  bool IsLargerThanCell() const;
  void WriteClipPath();
  void WriteImage(const std::string& Name);

  double X() const { return x_; }
  double Y() const { return y_; }
  double Width() const { return width_; }
  double Height() const { return height_; }

 private:
  TrpDrawImage* drawCommand_ = nullptr;
  double y_ = 0, height_ = 0, x_ = 0, width_ = 0;
};

// Started with the PDF writer: registers the image renderer; at exit unregisters it.
extern const Unit rpPDFRendererImageUnit;
