/*
 * Writes the PDF operators that text renderers share. Render reads the font and printer
 * resolution, measures the font and opens the text object through BeginText; ShowText then adds
 * text, and EndText restores the graphics state and draws the border. Positions come in
 * thousandths of a millimetre measured down from the page's top and are turned into points
 * measured up from its bottom. SetDrawCommand must have been given a TrpDrawText first, and the
 * measuring methods rely on the font, metrics and resolution that Render stores.
 */
#include "report/devices/pdf/renderers/rp_pdf_renderer_custom_text.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "platform/classes/type_info/publisher.h"
#include "platform/core/numbers/float_math.h"
#include "platform/core/strings/cp874.h"
#include "platform/ui/graphics/canvas.h"
#include "platform/ui/graphics/font.h"
#include "report/text/rp_rotated_text.h"
#include "report/core/pages/rp_border.h"
#include "report/core/printables/rp_font.h"
#include "report/core/types/rp_units.h"
#include "report/output/draw_commands/rp_draw_text.h"
#include "report/devices/pdf/rp_pdf_font.h"
#include "report/output/printer/rp_printer.h"

PR_IMPLEMENT_CLASS(TrpPDFRendererCustomText)

namespace {

constexpr Integer kCustomTextHorizontal = 0;

// Whether Text needs its font runs: some byte is of the Thai range (which the report font's face
// may lack); other bytes stay in the report font.
bool CustomTextMayHoldThai(std::string_view Text) {
  // The cast matters where char is signed: byte 0xA1 would be negative there and never pass the
  // test.
  return std::any_of(Text.begin(), Text.end(), [](char c) { return Byte(c) >= 0xA1; });
}

}  // namespace

void WritePDFTextRuns(TStream* Content, TrpPDFXref* Xref, TFont* Font, TCanvas* Canvas, std::string_view Text) {
  std::vector<TrpPDFFontRun> runs;
  TrpPDFUtils::GetFontRuns(Xref, Font, Canvas, Text, runs);
  // Marks drawn back over their letters would read as text of their own: the text is given whole
  // (UTF-16BE) for extraction.
  std::string actual = "\xFE\xFF";
  for (char16_t c : Cp874ToUtf16(Text)) {
    // High byte first, as the mark FE FF announces: the Thai letter of byte 0xA1 is U+0E01 and
    // adds 0E 01.
    actual += char(c >> 8);
    actual += char(c & 0xFF);
  }
  TrpPDFUtils::WriteLine(Content, "/Span << /ActualText (" + TrpPDFUtils::EscapeText(actual) + ") >> BDC");
  for (const TrpPDFFontRun& run : runs) {
    TrpPDFUtils::WriteLine(Content, "/" + run.Font->Name() + " " + TrpPDFUtils::FormatNumber(run.Size) + " Tf");
    // Written for every run, zero included, because a rise stays in force until the next "Ts" and
    // would otherwise lift the following run too.
    TrpPDFUtils::WriteLine(Content, TrpPDFUtils::FormatNumber(run.Rise) + " Ts");
    const std::string text = "(" + TrpPDFUtils::EscapeText(run.Bytes) + ")";
    if (run.XOffset == 0) {
      TrpPDFUtils::WriteLine(Content, text + " Tj");
      continue;
    }
    // Moved right by XOffset, and back after it (an adjustment counts thousandths of the size, leftward).
    const double shift = run.XOffset * 1000 / run.Size;
    // With an XOffset of 2 at size 16 the shift is 125: -125 moves the text 125/1000 of 16, or 2
    // points, to the right, and the closing 125 takes the position back, so the next run starts as
    // if nothing had moved.
    TrpPDFUtils::WriteLine(Content, "[ " + TrpPDFUtils::FormatNumber(-shift) + " " + text + " " +
                                        TrpPDFUtils::FormatNumber(shift) + " ] TJ");
  }
  TrpPDFUtils::WriteLine(Content, "EMC");
}

void TrpPDFRendererCustomText::SetDrawCommand(TrpDrawCommand* Value) {
  TrpPDFRenderer::SetDrawCommand(Value);
  // Null for a command of another class. The other methods use drawCommand_ without a test.
  drawCommand_ = dynamic_cast<TrpDrawText*>(Value);
}

TClass TrpPDFRendererCustomText::DrawCommandClass() const { return TrpDrawText::StaticClass(); }

TCanvas* TrpPDFRendererCustomText::PrinterCanvas() const { return Printer()->GetCanvas(); }

void TrpPDFRendererCustomText::Render() {
  font_ = drawCommand_->Font();
  Printer()->GetPixelsPerInch(ppiX_, ppiY_);
  // Must come before BeginText, which needs the font's PDF name, and before GetLineHeight, which
  // reads the metrics.
  TrpPDFUtils::GetTextMetrics(font_, PrinterCanvas(), textMetrics_);
  const bool trueType = (textMetrics_.tmPitchAndFamily & 4) != 0;
  fontName_ = TrpPDFUtils::GetPDFFontName(font_, trueType);
  BeginText();
  RegisterPDFFont(Xref(), font_, textMetrics_);
}

// Leaves the text object open. The caller has to write "ET" before WriteDecorations or EndText,
// since PDF allows no path operators inside a text object.
void TrpPDFRendererCustomText::BeginText() {
  WriteLine("q");
  if (!drawCommand_->Transparent()) WriteBackground();
  if (Clipped()) WriteClipPath();
  // Set after the background, which uses the same fill colour operator and would otherwise colour
  // the text. The string is kept for the lines of WriteDecorations.
  colorText_ = TrpPDFUtils::ColorToPDF(font_->Color());
  WriteLine(colorText_ + " rg");
  WriteLine("BT");
  WriteLine("/" + fontName_ + " " + std::to_string(std::abs(font_->Size())) + " Tf");
}

void TrpPDFRendererCustomText::WriteBackground() {
  const TrpPDFBorderBox box = drawCommand_->AutoSize()
                                  ? CalcAutoSizeRect()
                                  : TrpPDFBorderBox{drawCommand_->Left(), drawCommand_->Height(), drawCommand_->Width(),
                                                    drawCommand_->Top() + drawCommand_->Height()};
  // Rounds to whole points: 10000 thousandths of a millimetre are 28.35 points and become 28.
  auto points = [](Integer Value) { return double(Round(TrpPDFUtils::MMThousandthsToPoints(Value))); };
  WriteLine("1 w");
  WriteLine(TrpPDFUtils::ColorToPDF(drawCommand_->Color()) + " rg");
  // The rectangle starts at its lower left corner and grows upward: on a page 842 points high, a
  // bottom edge 100 points down gives y = 742.
  WriteLine(FormatNumber(points(box.Left)) + " " + FormatNumber(PageHeight() - points(box.Bottom)) + " " +
            FormatNumber(points(box.Width)) + " " + FormatNumber(points(box.Height)) + " re");
  WriteLine("f");
}

void TrpPDFRendererCustomText::WriteClipPath() {
  const double xl = TrpPDFUtils::MMThousandthsToPoints(drawCommand_->Left());
  const double xr = xl + TrpPDFUtils::MMThousandthsToPoints(drawCommand_->Width());
  // On a page of 842 points, a Top of 25400 (72 points) and a Height of 12700 (36 points) give yb
  // = 734 and yt = 770.
  const double yb = PageHeight() - TrpPDFUtils::MMThousandthsToPoints(drawCommand_->Top() + drawCommand_->Height());
  const double yt = yb + TrpPDFUtils::MMThousandthsToPoints(drawCommand_->Height());
  TrpPDFUtils::WriteClipPath(Stream(), xl, xr - 0.5, yb, yt);
}

void TrpPDFRendererCustomText::EndText() {
  // Ends the clip path before the border is drawn; inside it the right border line would be cut
  // off.
  WriteLine("Q");
  if (!drawCommand_->Border()->Visible()) return;
  const TrpPDFBorderBox box = drawCommand_->AutoSize()
                                  ? CalcAutoSizeRect()
                                  : TrpPDFBorderBox{drawCommand_->Left(), drawCommand_->Height(), drawCommand_->Width(),
                                                    drawCommand_->Top() + drawCommand_->Height()};
  TrpPDFUtils::DrawBorder(Stream(), drawCommand_, box, PageHeight());
}

void TrpPDFRendererCustomText::WriteDecorations(double X, double Y, double TextHeight, double TextWidth) {
  // A shape or line before the text may have left a dash pattern in force: decorations are solid.
  auto stroke = [&](double LineY) {
    WriteLine("1 w");
    WriteLine(TrpPDFUtils::DashPattern(psSolid));
    WriteLine(colorText_ + " RG");
    WriteLine(FormatNumber(X) + " " + FormatNumber(LineY) + " m");
    WriteLine(FormatNumber(X + TextWidth) + " " + FormatNumber(LineY) + " l");
    WriteLine("S");
  };
  // With a baseline of 700 and a TextHeight of 12, the underline lies at 698 and the strike-out
  // line at 703.
  if (font_->Style().Contains(fsUnderline)) stroke(Y - 2);
  if (font_->Style().Contains(fsStrikeOut)) stroke(Y + TextHeight / 4);
}

double TrpPDFRendererCustomText::AlignmentWidening() const {
  // A coarse device takes 7 percent of an inch, a finer one 1 percent: 96 pixels per inch give 7
  // pixels or 5.25 points, 600 give 6 pixels or 0.72 points.
  return HorizontalPoints(Integer(Round(ppiX_ * (ppiX_ <= 100 ? 0.07 : 0.01))));
}

bool TrpPDFRendererCustomText::Clipped() const { return !drawCommand_->AutoSize() && !drawCommand_->IsMemo(); }

double TrpPDFRendererCustomText::GetLineHeight() const {
  // The two leadings differ in unit. At 600 pixels per inch a height of 100 pixels is 12 points; a
  // memo leading of 1270 adds 3.6 points, an external leading of 5 pixels adds 0.6.
  return VerticalPoints(textMetrics_.tmHeight) + (drawCommand_->IsMemo()
                                                      ? TrpPDFUtils::MMThousandthsToPoints(drawCommand_->Leading())
                                                      : VerticalPoints(textMetrics_.tmExternalLeading));
}

TrpRotatedPlacement TrpPDFRendererCustomText::RotatedPlacement() {
  const TrpDrawText& c = *drawCommand_;
  return TrpRotatedText::PlaceText(PrinterCanvas(), c.Text(), c.Alignment(), c.AutoSize(), c.Angle(),
                                   TrpBounds{c.Left(), c.Top(), c.Width(), c.Height()}, font_);
}

TrpPDFBorderBox TrpPDFRendererCustomText::CalcAutoSizeRect() {
  const TrpDrawText& c = *drawCommand_;
  if (c.Angle() != 0) {
    const TrpBounds box = RotatedPlacement().Box;
    return {box.Left, box.Height, box.Width, box.Top + box.Height};
  }
  // TextWidth measures in the canvas's current font, so the command's font has to be selected
  // first.
  PrinterCanvas()->SetFont(font_);
  const Integer w =
      ToMMThousandths(float(PrinterCanvas()->TextWidth(c.Text())), utPrinterPixels, kCustomTextHorizontal, Printer());
  Integer left = c.Left();
  // The measured width replaces the box's, and the left edge moves to keep the alignment: with
  // Left 1000, Width 5000 and a text 3000 wide, right-justified text starts at 3000 and centred
  // text at 2000. A text wider than the box reaches out past its left edge.
  if (c.Alignment() == taRightJustify) left = c.Left() + c.Width() - w;
  if (c.Alignment() == taCenter) left = Integer(Round(c.Width() * 0.5)) + c.Left() - Integer(Round(w * 0.5));
  return {left, c.Height(), w, c.Top() + c.Height()};
}

void TrpPDFRendererCustomText::ShowText(std::string_view Text, bool NextLine) {
  if (CustomTextMayHoldThai(Text)) {
    WritePDFTextRuns(Stream(), Xref(), font_, PrinterCanvas(), Text);
    // The runs leave their own font and rise in force: the report font's come back for what follows.
    WriteLine("/" + fontName_ + " " + std::to_string(std::abs(font_->Size())) + " Tf");
    WriteLine(FormatNumber(0) + " Ts");
    if (NextLine) WriteLine("T*");
    return;
  }
  // "T*" moves down by the leading in force, so a caller that passes NextLine must have set it
  // with "TL".
  WriteLine("(" + TrpPDFUtils::EscapeText(Text) + (NextLine ? ") Tj T*" : ") Tj"));
}
