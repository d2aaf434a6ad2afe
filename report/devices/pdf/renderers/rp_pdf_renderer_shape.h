// TrpPDFRendererShape: a shape command as a rectangle, rounded-rectangle or Bezier-ellipse path,
// filled and stroked ("B"), or only stroked ("S") with a clear brush.  Nothing is enclosed in
// "q" .. "Q": the line width, dash pattern and colours stay in force for what follows on the page.
#pragma once

#include "platform/core/runtime/units.h"
#include "report/devices/pdf/rp_pdf_renderer.h"

class TrpDrawShape;

class TrpPDFRendererShape : public TrpPDFRenderer {
  PR_CLASS(TrpPDFRendererShape, TrpPDFRenderer)

 public:
  TrpPDFRendererShape() = default;
  void SetDrawCommand(TrpDrawCommand* Value) override;
  TClass DrawCommandClass() const override;
  void Render() override;

  // The paths, in points from the page's bottom-left corner.
  void WriteRectangle();
  // Corners of an eighth of the shorter side (the command's own corner rounds are not used).
  void WriteRoundRect();
  // A circle's radius is half the shorter side, centred in the box.
  void WriteEllipse();

 private:
  // Line width, dash, stroke colour (the brush's when the pen is clear) and fill colour.
  void WriteStyle(double LineWidth);
  TrpDrawShape* drawCommand_ = nullptr;
};

// Started with the PDF writer: registers the shape renderer; at exit unregisters it.
extern const Unit rpPDFRendererShapeUnit;
