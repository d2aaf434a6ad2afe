/*
 * Turns shapes given in device pixels, y downwards, into PDF drawing operators in points, y
 * upwards, collected in lines_. Each shape first sets its colours through UseFill and UseStroke,
 * which add a line only when the setting differs from the last one kept in fill_ and stroke_. The
 * lines therefore depend on those before them and must stay in order.
 */
#include "report/devices/pdf/rp_pdf_module_shapes.h"

#include <cmath>
#include <numbers>
#include <utility>

#include "report/devices/pdf/rp_pdf_renderer.h"
#include "report/devices/pdf/rp_pdf_utils.h"

// A point is 1/72 inch: at 300 dpi a pixel is 0.24 points. Dpi must not be 0.
TrpPDFModuleShapes::TrpPDFModuleShapes(double Left, double Top, Integer Dpi)
    : left_(Left), top_(Top), scale_(72.0 / Dpi) {}

double TrpPDFModuleShapes::X(double Pixels) const { return left_ + Pixels * scale_; }

// Subtracts because PDF's y grows upwards: with top_ 800 at 300 dpi, pixel 100 lies at 776.
double TrpPDFModuleShapes::Y(double Pixels) const { return top_ - Pixels * scale_; }

std::string TrpPDFModuleShapes::Point(double XPixels, double YPixels) const {
  return TrpPDFRenderer::FormatNumber(X(XPixels)) + " " + TrpPDFRenderer::FormatNumber(Y(YPixels));
}

void TrpPDFModuleShapes::UseFill(TColor Color) {
  std::string colour = TrpPDFUtils::ColorToPDF(Color) + " rg";
  if (colour == fill_) return;
  lines_.push_back(colour);
  fill_ = std::move(colour);
}

// Width and colour form one key, so a change in either writes both again.
void TrpPDFModuleShapes::UseStroke(TColor Color, Integer PenWidth) {
  std::string stroke = TrpPDFRenderer::FormatNumber(PenWidth * scale_) + " w " + TrpPDFUtils::ColorToPDF(Color) + " RG";
  if (stroke == stroke_) return;
  lines_.push_back(stroke);
  stroke_ = std::move(stroke);
}

void TrpPDFModuleShapes::FillRect(const TRect& Rect, TColor Color) {
  if (Rect.Right <= Rect.Left || Rect.Bottom <= Rect.Top) return;
  UseFill(Color);
  // The "re" operator starts from the lower left corner, hence Rect.Bottom, and grows upwards by a
  // positive height.
  lines_.push_back(Point(Rect.Left, Rect.Bottom) + " " + TrpPDFRenderer::FormatNumber((Rect.Right - Rect.Left) * scale_) +
                   " " + TrpPDFRenderer::FormatNumber((Rect.Bottom - Rect.Top) * scale_) + " re f");
}

void TrpPDFModuleShapes::FillPolygon(const TPoint* Points, Integer Count, TColor Color) {
  // Fewer than three points enclose no area; leaving before UseFill also keeps an unused colour
  // out of the lines.
  if (Count < 3) return;
  UseFill(Color);
  lines_.push_back(Point(Points[0].X, Points[0].Y) + " m");
  for (Integer i = 1; i < Count; ++i) lines_.push_back(Point(Points[i].X, Points[i].Y) + " l");
  lines_.push_back("h f");
}

void TrpPDFModuleShapes::Ellipse(const TRect& Box, TColor Fill, TColor Stroke, Integer PenWidth) {
  UseFill(Fill);
  if (PenWidth > 0) UseStroke(Stroke, PenWidth);
  // Four quarter curves, their control points tan(pi/8) * 4/3 of the radius out along the tangent.
  const double kappa = std::tan(std::numbers::pi / 8) * 4 / 3;
  // Dividing by 2.0 keeps half pixels: edges 0 and 5 give a centre of 2.5.
  const double cx = (Box.Left + Box.Right) / 2.0, cy = (Box.Top + Box.Bottom) / 2.0;
  const double rx = (Box.Right - Box.Left) / 2.0, ry = (Box.Bottom - Box.Top) / 2.0;
  const double kx = kappa * rx, ky = kappa * ry;
  const auto curve = [this](double X1, double Y1, double X2, double Y2, double X3, double Y3) {
    lines_.push_back(Point(X1, Y1) + " " + Point(X2, Y2) + " " + Point(X3, Y3) + " c");
  };
  // Starts at the top and runs through right, bottom and left back to the top. With a radius of
  // 100 the control points lie about 55.2 along the tangent.
  lines_.push_back(Point(cx, cy - ry) + " m");
  curve(cx + kx, cy - ry, cx + rx, cy - ky, cx + rx, cy);
  curve(cx + rx, cy + ky, cx + kx, cy + ry, cx, cy + ry);
  curve(cx - kx, cy + ry, cx - rx, cy + ky, cx - rx, cy);
  curve(cx - rx, cy - ky, cx - kx, cy - ry, cx, cy - ry);
  // "b" closes, fills and strokes; the stroke is centred on the outline, so half the pen falls
  // outside Box.
  lines_.push_back(PenWidth > 0 ? "b" : "f");
}
