/*
 * Turns a shape command into one PDF path and paints it. Render picks the path by shape type:
 * WriteStyle comes first, as PDF takes no style operators once a path is begun, then one of the
 * path methods, and last the painting operator. The path methods only build the outline and paint
 * nothing themselves, so each must be followed by "S" or "B". Every outline ends where it began,
 * as neither operator closes an open path.
 */
#include "report/devices/pdf/renderers/rp_pdf_renderer_shape.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/classes/type_info/publisher.h"
#include "platform/ui/graphics/brush.h"
#include "platform/ui/graphics/pen.h"
#include "report/core/types/rp_units.h"
#include "report/output/draw_commands/rp_draw_shape.h"
#include "report/devices/pdf/rp_pdf_utils.h"

PR_IMPLEMENT_CLASS(TrpPDFRendererShape)

namespace {

// "x y" of a point, the numbers in the writer's form.
std::string ShapePoint(double X, double Y) { return TrpPDFUtils::FormatNumber(X) + " " + TrpPDFUtils::FormatNumber(Y); }

}  // namespace

void TrpPDFRendererShape::SetDrawCommand(TrpDrawCommand* Value) {
  TrpPDFRenderer::SetDrawCommand(Value);
  drawCommand_ = dynamic_cast<TrpDrawShape*>(Value);
}

TClass TrpPDFRendererShape::DrawCommandClass() const { return TrpDrawShape::StaticClass(); }

void TrpPDFRendererShape::Render() {
  const double penWidth = TrpPDFUtils::PixelsToPoints(drawCommand_->Pen()->Width(), ScreenPixelsPerInch());
  switch (drawCommand_->ShapeType()) {
    case stRectangle:
    case stSquare:
      // With a clear pen a rectangle's outline gets width 0, which PDF draws as the thinnest line
      // the device can make. The rounded shapes and ellipses keep the pen's width in that case.
      WriteStyle(drawCommand_->Pen()->Style() == psClear ? 0 : penWidth);
      WriteRectangle();
      break;
    case stRoundRect:
    case stRoundSquare:
      WriteStyle(penWidth);
      WriteRoundRect();
      break;
    case stEllipse:
    case stCircle:
      WriteStyle(penWidth);
      WriteEllipse();
      break;
  }
  WriteLine(drawCommand_->Brush()->Style() == bsClear ? "S" : "B");
}

void TrpPDFRendererShape::WriteStyle(double LineWidth) {
  const TPen* pen = drawCommand_->Pen();
  // "B" strokes as well as fills, so a clear pen is imitated by stroking in the fill's colour,
  // which makes the outline merge with the inside.
  const TColor stroke = pen->Style() == psClear ? drawCommand_->Brush()->Color() : pen->Color();
  WriteLine(FormatNumber(LineWidth) + " w");
  WriteLine(TrpPDFUtils::DashPattern(pen->Style()));
  WriteLine(TrpPDFUtils::ColorToPDF(stroke) + " RG");
  WriteLine(TrpPDFUtils::ColorToPDF(drawCommand_->Brush()->Color()) + " rg");
}

void TrpPDFRendererShape::WriteRectangle() {
  const double w = TrpPDFUtils::MMThousandthsToPoints(drawCommand_->Width());
  const double h = TrpPDFUtils::MMThousandthsToPoints(drawCommand_->Height());
  const double yb = PageHeight() - TrpPDFUtils::MMThousandthsToPoints(drawCommand_->Top() + drawCommand_->Height());
  // "re" takes the bottom-left corner, then width and height, which is why yb is worked out from
  // Top plus Height.
  WriteLine(ShapePoint(TrpPDFUtils::MMThousandthsToPoints(drawCommand_->Left()), yb) + " " + ShapePoint(w, h) + " re");
}

void TrpPDFRendererShape::WriteRoundRect() {
  const double l = TrpPDFUtils::MMThousandthsToPoints(drawCommand_->Left());
  const double w = TrpPDFUtils::MMThousandthsToPoints(drawCommand_->Width());
  const double h = TrpPDFUtils::MMThousandthsToPoints(drawCommand_->Height());
  const double yb = PageHeight() - TrpPDFUtils::MMThousandthsToPoints(drawCommand_->Top() + drawCommand_->Height());
  // A box of 80 by 40 points gets corners of 40 / 8 = 5 points.
  const double xr = l + w, yt = yb + h, r = std::min(w, h) / 8;
  WriteLine(ShapePoint(l + r, yb) + " m");
  WriteLine(ShapePoint(xr - r, yb) + " l");
  // "v" takes the current point as the curve's first control point. The two points given are the
  // second control point, here the box's sharp corner, and the end of the curve, so the side
  // before must stop exactly r short of the corner.
  WriteLine(ShapePoint(xr, yb) + " " + ShapePoint(xr, yb + r) + " v");
  WriteLine(ShapePoint(xr, yt - r) + " l");
  WriteLine(ShapePoint(xr, yt) + " " + ShapePoint(xr - r, yt) + " v");
  WriteLine(ShapePoint(l + r, yt) + " l");
  WriteLine(ShapePoint(l, yt) + " " + ShapePoint(l, yt - r) + " v");
  WriteLine(ShapePoint(l, yb + r) + " l");
  WriteLine(ShapePoint(l, yb) + " " + ShapePoint(l + r, yb) + " v");
}

void TrpPDFRendererShape::WriteEllipse() {
  const double l = TrpPDFUtils::MMThousandthsToPoints(drawCommand_->Left());
  const double t = TrpPDFUtils::MMThousandthsToPoints(drawCommand_->Top());
  const double w = TrpPDFUtils::MMThousandthsToPoints(drawCommand_->Width());
  const double h = TrpPDFUtils::MMThousandthsToPoints(drawCommand_->Height());
  double rx = w / 2, ry = h / 2;
  // In a box of 80 by 40 a circle gets a radius of 20; the centre below still comes from the whole
  // box, so the spare width is shared by both sides.
  if (drawCommand_->ShapeType() == stCircle) rx = ry = std::min(w, h) / 2;
  // The control points of a quarter circle lie tan(pi/8) * 4/3 of the radius out along the tangent.
  const double kappa = std::tan(std::numbers::pi / 8) * 4 / 3;
  // The factor is about 0.5523, so a radius of 20 gives control points 11.05 points out from the
  // quarter's ends.
  const double kx = TrpPDFUtils::RoundTo(kappa * rx, 2), ky = TrpPDFUtils::RoundTo(kappa * ry, 2);
  const double cx = l + w / 2, cy = PageHeight() - t - h / 2;
  auto curve = [this](double X1, double Y1, double X2, double Y2, double X3, double Y3) {
    WriteLine(ShapePoint(X1, Y1) + " " + ShapePoint(X2, Y2) + " " + ShapePoint(X3, Y3) + " c");
  };
  // The four quarters run from the bottom point through right, top and left back to the bottom,
  // each starting where the last one ended.
  WriteLine(ShapePoint(cx, cy - ry) + " m");
  curve(cx + kx, cy - ry, cx + rx, cy - ky, cx + rx, cy);
  curve(cx + rx, cy + ky, cx + kx, cy + ry, cx, cy + ry);
  curve(cx - kx, cy + ry, cx - rx, cy + ky, cx - rx, cy);
  curve(cx - rx, cy - ky, cx - kx, cy - ry, cx, cy - ry);
}

const Unit rpPDFRendererShapeUnit = {"rpPDFRendererShape",
                                     [] { TrpPDFRendererManager::RegisterRenderer(TrpPDFRendererShape::StaticClass()); },
                                     [] { TrpPDFRendererManager::UnRegisterRenderer(TrpPDFRendererShape::StaticClass()); }};
