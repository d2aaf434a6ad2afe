// TrpPDFModuleShapes: a bar code's dark modules as PDF paths (bars and PDF417 modules as `re`,
// MaxiCode's hexagons as closed polygons, its rings as stroked ellipses of four curves), so that
// they stay sharp at whatever resolution a reader renders the page.
//
// The symbol is laid out in pixels of a canvas of Dpi pixels per inch whose origin lies at the
// command's top-left corner; a pixel (x, y) becomes the point (Left + x * 72 / Dpi,
// Top - y * 72 / Dpi), Left and Top being the corner in PDF user space (points, y upward).  The
// operators are kept until Lines is read: the renderer writes them after the picture of the rest.
// A fill colour (`rg`) or stroke colour and width (`RG`, `w`) is written only when it changes.
#pragma once

#include <string>
#include <vector>

#include "report/output/draw_commands/rp_module_shapes.h"

class TrpPDFModuleShapes : public IrpModuleShapes {
 public:
  TrpPDFModuleShapes(double Left, double Top, Integer Dpi);

  void FillRect(const TRect& Rect, TColor Color) override;
  void FillPolygon(const TPoint* Points, Integer Count, TColor Color) override;
  void Ellipse(const TRect& Box, TColor Fill, TColor Stroke, Integer PenWidth) override;

  // The operator lines so far, each without its line end.
  const std::vector<std::string>& Lines() const { return lines_; }

 private:
  double X(double Pixels) const;
  double Y(double Pixels) const;
  std::string Point(double X, double Y) const;
  void UseFill(TColor Color);
  void UseStroke(TColor Color, Integer PenWidth);

  double left_;
  double top_;
  double scale_;
  std::vector<std::string> lines_;
  std::string fill_;
  std::string stroke_;
};
