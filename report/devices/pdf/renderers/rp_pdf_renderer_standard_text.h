// TrpPDFRendererStandardText: a single-line text, also a turned one.  The baseline lies the font's
// ascent below the box's top, rounded to two decimals; a right-aligned or centred text is placed by
// its printer width, widened by the few pixels the printer device adds (7 % of an inch's pixels at
// 100 dpi or less, 1 % above).  A turned text turns the coordinate system about its start point.
#pragma once

#include "report/devices/pdf/renderers/rp_pdf_renderer_custom_text.h"

class TrpPDFRendererStandardText : public TrpPDFRendererCustomText {
  PR_CLASS(TrpPDFRendererStandardText, TrpPDFRendererCustomText)

 public:
  TrpPDFRendererStandardText() = default;
  void Render() override;

  // Position, width and height, points.
  double X() const { return x_; }
  double Y() const { return y_; }
  double TextWidth() const { return textWidth_; }
  double TextHeight() const { return textHeight_; }

 protected:
  // The text's move, the text shown, "ET".
  void WriteText();
  void CalcPosition();
  // Translation to the turned text's start (SX, SY, thousandths of a millimetre) and rotation by
  // the command's angle; the text then starts at the new origin.
  void WriteRotation(Integer StartX, Integer StartY);
  // Moves the turned text off the border sides its angle faces.
  void ApplyRotatedBorderOffset();

 private:
  double y_ = 0, x_ = 0, textWidth_ = 0, textHeight_ = 0;
};
