/*
 * Strokes a line command along one edge of its box. Render sets width, dash and colour, lets
 * WriteSegment add one or two segments to the current path, and paints them together with a single
 * "S".
 */
#include "report/devices/pdf/renderers/rp_pdf_renderer_line.h"

#include "platform/classes/type_info/publisher.h"
#include "platform/ui/graphics/pen.h"
#include "report/output/draw_commands/rp_draw_line.h"
#include "report/devices/pdf/rp_pdf_utils.h"

PR_IMPLEMENT_CLASS(TrpPDFRendererLine)

void TrpPDFRendererLine::SetDrawCommand(TrpDrawCommand* Value) {
  TrpPDFRenderer::SetDrawCommand(Value);
  drawCommand_ = dynamic_cast<TrpDrawLine*>(Value);
}

TClass TrpPDFRendererLine::DrawCommandClass() const { return TrpDrawLine::StaticClass(); }

void TrpPDFRendererLine::Render() {
  const double weight = drawCommand_->Weight();
  // The style goes out before the first "m", since PDF allows no such operators between building a
  // path and painting it.
  WriteLine(FormatNumber(weight) + " w");
  WriteLine(TrpPDFUtils::DashPattern(drawCommand_->Pen()->Style()));
  WriteLine(TrpPDFUtils::ColorToPDF(drawCommand_->Pen()->Color()) + " RG");
  // A stroke spreads evenly to both sides of its path, so an inset of half the weight puts its
  // outer side on the box's edge.
  WriteSegment(weight / 2);
  // With a weight of 1 the first stroke covers 0 to 1 point inside the edge and the second,
  // centred at 2.5, covers 2 to 3, which leaves a gap as wide as a stroke.
  if (drawCommand_->LineStyle() == lsDouble) WriteSegment(2 * weight + weight / 2);
  WriteLine("S");
}

void TrpPDFRendererLine::WriteSegment(double Inset) {
  const double xl = TrpPDFUtils::MMThousandthsToPoints(drawCommand_->Left());
  const double xr = xl + TrpPDFUtils::MMThousandthsToPoints(drawCommand_->Width());
  const double yb = PageHeight() - TrpPDFUtils::MMThousandthsToPoints(drawCommand_->Top() + drawCommand_->Height());
  const double yt = yb + TrpPDFUtils::MMThousandthsToPoints(drawCommand_->Height());
  // Horizontal lines run left to right at y, vertical ones bottom to top at x.
  auto segment = [this](double X1, double Y1, double X2, double Y2) {
    WriteLine(FormatNumber(X1) + " " + FormatNumber(Y1) + " m");
    WriteLine(FormatNumber(X2) + " " + FormatNumber(Y2) + " l");
  };
  switch (drawCommand_->LinePosition()) {
    case lpTop: segment(xl, yt - Inset, xr, yt - Inset); break;
    case lpBottom: segment(xl, yb + Inset, xr, yb + Inset); break;
    case lpLeft: segment(xl + Inset, yb, xl + Inset, yt); break;
    case lpRight: segment(xr - Inset, yb, xr - Inset, yt); break;
  }
}

const Unit rpPDFRendererLineUnit = {"rpPDFRendererLine",
                                    [] { TrpPDFRendererManager::RegisterRenderer(TrpPDFRendererLine::StaticClass()); },
                                    [] { TrpPDFRendererManager::UnRegisterRenderer(TrpPDFRendererLine::StaticClass()); }};
