// TrpPDFTextCapture: the text a command draws at a printer's resolution (rich text, a bar code's
// caption) kept as PDF text runs in its fonts instead of glyph pixels, so that readers select,
// search and extract it and draw it sharp at any resolution.
//
// The command is laid out on a canvas of Dpi pixels per inch whose origin lies at the command's
// top-left corner, (Left, Top) in PDF user space (points, y upward).  A run's baseline starts at
// its cell's left edge, the font's ascent below the cell's top; its size is the font's pixels per
// em as points.  A run that is turned, or holds a character code page 874 lacks, stays pixels.
#pragma once

#include <string>
#include <vector>

#include "platform/core/runtime/types.h"
#include "platform/gdi/text/text_capture.h"
#include "platform/ui/graphics/colors.h"

class TCanvas;
class TStream;
class TrpPDFXref;

class TrpPDFTextCapture : public gdi::TextCapture {
 public:
  TrpPDFTextCapture(double Left, double Top, Integer Dpi);

  bool TakeRun(const gdi::CapturedRun& Run) override;

  bool Empty() const { return runs_.empty(); }
  // Each run kept as a text object ("BT" .. "ET"): its colour, a text matrix at its baseline that
  // scales the font's whole-point size to the run's size, and its font runs (WritePDFTextRuns),
  // the fonts registered in Xref as measured on Canvas (the printer's).
  void Write(TStream* Content, TrpPDFXref* Xref, TCanvas* Canvas) const;

 private:
  struct KeptRun {
    std::string Bytes;   // code page 874
    std::string Face;
    bool Bold = false, Italic = false;
    Integer Charset = 0;
    double Size = 0;     // points
    double X = 0, Y = 0; // the baseline's start, points
    TColor Color = clBlack;
  };

  double left_;
  double top_;
  double scale_;   // points a pixel
  std::vector<KeptRun> runs_;
};
