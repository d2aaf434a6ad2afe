/*
 * Decides run by run whether drawn text can stay text in the PDF, and later writes out the runs
 * that could. An accepted run is copied and turned from device pixels into points at once, so
 * writing does not go back to the canvas the run was drawn on. Writing leaves the kept runs as
 * they are.
 */
#include "report/devices/pdf/rp_pdf_text_capture.h"

#include <cmath>

#include "platform/core/strings/cp874.h"
#include "platform/gdi/fonts/realized_font.h"
#include "platform/ui/graphics/font.h"
#include "report/devices/pdf/rp_pdf_font.h"
#include "report/devices/pdf/renderers/rp_pdf_renderer_custom_text.h"
#include "report/devices/pdf/rp_pdf_utils.h"

namespace {

constexpr LONG kBoldWeight = 600;

}  // namespace

TrpPDFTextCapture::TrpPDFTextCapture(double Left, double Top, Integer Dpi)
    : left_(Left), top_(Top), scale_(72.0 / Dpi) {}

bool TrpPDFTextCapture::TakeRun(const gdi::CapturedRun& Run) {
  gdi::RealizedFont& font = Run.Font;
  if (font.Escapement() != 0 || font.PixelsPerEm() <= 0) return false;
  std::string bytes = Utf16ToCp874(Run.Text);
  // The round trip finds characters the code page lacks, since they do not come back as they went
  // in.
  if (Cp874ToUtf16(bytes) != Run.Text) return false;
  const LOGFONTW& request = font.Request();
  KeptRun kept;
  kept.Bytes = std::move(bytes);
  kept.Face = Utf16ToUtf8(std::u16string(request.lfFaceName));
  kept.Bold = request.lfWeight >= kBoldWeight;
  kept.Italic = request.lfItalic != 0;
  kept.Charset = request.lfCharSet;
  kept.Size = font.PixelsPerEm() * scale_;
  kept.X = left_ + Run.Left * scale_;
  // Device y grows downward and PDF y upward, hence the subtraction: at 600 pixels per inch a
  // baseline 100 pixels down lies 12 points below top_.
  kept.Y = top_ - (Run.Top + font.Metrics().tmAscent) * scale_;
  kept.Color = TColor(Run.Color & 0xFFFFFF);
  runs_.push_back(std::move(kept));
  return true;
}

void TrpPDFTextCapture::Write(TStream* Content, TrpPDFXref* Xref, TCanvas* Canvas) const {
  for (const KeptRun& run : runs_) {
    TFont font;
    font.SetName(run.Face);
    font.SetCharset(TFontCharset(run.Charset));
    // The font gets a whole size and the text matrix makes up the difference: 10.5 points give a
    // font of 11 and a ratio of 0.95455. The minimum of 1 keeps the division below from a zero
    // divisor.
    const Integer whole = std::max<Integer>(1, Integer(std::lround(run.Size)));
    font.SetSize(whole);
    TFontStyles style;
    if (run.Bold) style.Include(fsBold);
    if (run.Italic) style.Include(fsItalic);
    font.SetStyle(style);
    TEXTMETRICA metrics{};
    TrpPDFUtils::GetTextMetrics(&font, Canvas, metrics);
    RegisterPDFFont(Xref, &font, metrics);
    const std::string ratio = TrpPDFUtils::FormatNumber(run.Size / whole);
    TrpPDFUtils::WriteLine(Content, "BT");
    TrpPDFUtils::WriteLine(Content, TrpPDFUtils::ColorToPDF(run.Color) + " rg");
    TrpPDFUtils::WriteLine(Content, ratio + " 0 0 " + ratio + " " + TrpPDFUtils::FormatNumber(run.X) + " " +
                                        TrpPDFUtils::FormatNumber(run.Y) + " Tm");
    WritePDFTextRuns(Content, Xref, &font, Canvas, run.Bytes);
    TrpPDFUtils::WriteLine(Content, "ET");
  }
}
