// TrpPDFRendererLine: a line command as one stroked segment along an edge of its box, lying half
// the command's weight (points) inside, and for a double line a second one two weights further in.
// The pen's colour and style are used, its width is not.  Nothing is enclosed in "q" .. "Q".
#pragma once

#include "platform/core/runtime/units.h"
#include "report/devices/pdf/rp_pdf_renderer.h"

class TrpDrawLine;

class TrpPDFRendererLine : public TrpPDFRenderer {
  PR_CLASS(TrpPDFRendererLine, TrpPDFRenderer)

 public:
  TrpPDFRendererLine() = default;
  void SetDrawCommand(TrpDrawCommand* Value) override;
  TClass DrawCommandClass() const override;
  void Render() override;

 private:
  // The segment Inset points inside the command's edge.
  void WriteSegment(double Inset);
  TrpDrawLine* drawCommand_ = nullptr;
};

// Started with the PDF writer: registers the line renderer; at exit unregisters it.
extern const Unit rpPDFRendererLineUnit;
