// TrpPDFRendererCustomText: what the single-line and the wrapped text renderers share.  A text
// command becomes, inside "q" .. "Q": its background and clip path (unless transparent or
// auto-sized), the font colour, a text object ("BT" .. "ET") in the font's PDF name at its size in
// whole points, underline and strike-out lines after the text object, then the border.
//
// Texts are measured on the canvas of the device's printer with its pixels per inch, as the printer
// device lays them out, and converted to points.  A text that holds Thai is shown through its font
// runs (TrpPDFUtils::GetFontRuns): each run selects its own font ("Tf") and rise ("Ts"), a mark the
// shaper moves is shifted inside a "TJ" array, and the report font is selected again after it; the
// text's Unicode is given in an "/ActualText" span so that extraction reads the marks with their
// letters.  Texts without Thai are shown with one "Tj".
#pragma once

#include <string>
#include <string_view>

#include "platform/gdi/fonts/font_types.h"
#include "report/devices/pdf/rp_pdf_renderer.h"
#include "report/devices/pdf/rp_pdf_utils.h"
#include "report/text/rp_rotated_text.h"

class TCanvas;
class TFont;
class TrpDrawText;

class TrpPDFRendererCustomText : public TrpPDFRenderer {
  PR_CLASS(TrpPDFRendererCustomText, TrpPDFRenderer)

 public:
  TrpPDFRendererCustomText() = default;
  void SetDrawCommand(TrpDrawCommand* Value) override;
  TClass DrawCommandClass() const override;
  // The part both renderers begin with: the metrics and PDF name of the font, BeginText, and the
  // font registered.
  void Render() override;

 protected:
  // "q", background, clip path, the font colour, "BT" and the font selection.
  void BeginText();
  // "Q", then the border (around the auto-size box when the text is auto-sized).
  void EndText();
  void WriteBackground();
  // The command's own box, its right edge half a point inside.
  void WriteClipPath();
  // A 1-point solid line 2 points below the baseline Y from X to X + TextWidth for an underlined
  // font, and one a quarter of TextHeight above it for a struck-out font.
  void WriteDecorations(double X, double Y, double TextHeight, double TextWidth);
  // The baseline distance in points: the font's height plus the memo's leading, or plus the font's
  // external leading.
  double GetLineHeight() const;
  // The text's box as the auto-sized text takes it (the rotated extent for a turned text).
  TrpPDFBorderBox CalcAutoSizeRect();
  // Where the turned text is drawn, as every device places it (TrpRotatedText::PlaceText).
  TrpRotatedPlacement RotatedPlacement();
  // Shows Text at the text position ("Tj"); with NextLine the position then moves to the next line
  // ("T*").
  void ShowText(std::string_view Text, bool NextLine = false);

  // The printer canvas, with the command's font selected, and its pixels per inch.
  TCanvas* PrinterCanvas() const;
  Integer PixelsPerInchX() const { return ppiX_; }
  Integer PixelsPerInchY() const { return ppiY_; }
  // The room a line keeps free before it is aligned right or centred, in points, as the printer
  // device widens a line by a few pixels: a line ends that much inside its box's right edge, inside
  // the clip path (half a point in), whether it is a text's one line or a wrapped one.
  double AlignmentWidening() const;
  // Whether the text is drawn inside its clip path: a text of a fixed box (not a memo, not
  // auto-sized).
  bool Clipped() const;
  // Pixels of the printer canvas as points.
  double HorizontalPoints(Integer Pixels) const { return TrpPDFUtils::PixelsToPoints(Pixels, ppiX_); }
  double VerticalPoints(Integer Pixels) const { return TrpPDFUtils::PixelsToPoints(Pixels, ppiY_); }

  TrpDrawText* drawCommand_ = nullptr;
  TFont* font_ = nullptr;
  std::string fontName_;
  std::string colorText_;
  TEXTMETRICA textMetrics_{};

 private:
  Integer ppiX_ = 0, ppiY_ = 0;
};

// Text's operators in Font through its font runs (the fonts registered in Xref): a marked-content
// span giving the text's Unicode, and per run its font, size and rise and the run shown; each run's
// text position follows the one before.  Measures on Canvas.
void WritePDFTextRuns(TStream* Content, TrpPDFXref* Xref, TFont* Font, TCanvas* Canvas, std::string_view Text);
