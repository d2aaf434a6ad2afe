#include "report/devices/pdf/rp_pdf_font.h"

#include <vector>

#include "platform/classes/type_info/publisher.h"
#include "platform/gdi/fonts/fonts.h"
#include "platform/gdi/text/text_constants.h"
#include "platform/ui/pictures/bitmap.h"
#include "platform/ui/graphics/font.h"
#include "report/devices/pdf/rp_pdf_utils.h"
#include "report/devices/pdf/rp_pdf_xref.h"

PR_IMPLEMENT_CLASS(TrpPDFFont)
PR_IMPLEMENT_CLASS(TrpPDFFontDescriptor)
PR_IMPLEMENT_CLASS(TrpPDFFontWidths)

namespace {

// The em the descriptor and the widths are measured at: their numbers are then thousandths of it.
constexpr Integer kPdfFontUnitsPerEm = 1000;
// A widths line is written as soon as it is longer than this.
constexpr std::size_t kPdfWidthsLineLength = 90;

std::unique_ptr<TFont> CopyOfFont(TFont* Font) {
  auto copy = std::make_unique<TFont>();
  copy->Assign(Font);
  return copy;
}

// A canvas with Font at an em of 1000 pixels.
class ThousandPixelCanvas {
 public:
  explicit ThousandPixelCanvas(TFont* Font) {
    bitmap_.SetSize(1, 1);
    bitmap_.Canvas()->SetFont(Font);
    bitmap_.Canvas()->Font()->SetHeight(-kPdfFontUnitsPerEm);
    bitmap_.Canvas()->RequiredState(TCanvasState{csHandleValid, csFontValid});
  }
  HDC Handle() { return bitmap_.Canvas()->Handle(); }

 private:
  TBitmap bitmap_;
};

std::string PdfObjectLine(Integer ObjectNumber) { return std::to_string(ObjectNumber) + " 0 obj"; }

}  // namespace

TrpPDFFont::TrpPDFFont() = default;
TrpPDFFont::~TrpPDFFont() = default;

void TrpPDFFont::SetFont(TFont* Value) { font_ = CopyOfFont(Value); }

void TrpPDFFont::Write(TStream* Stream, Integer ObjectNumber) {
  inherited::Write(Stream, ObjectNumber);
  if (trueType_)
    WriteTrueType();
  else
    WriteType1();
}

void TrpPDFFont::WriteTrueType() {
  const Integer n = ObjectNumber();
  WriteLineTo(Buffer(), PdfObjectLine(n));
  WriteLineTo(Buffer(), "<< /Type /Font");
  WriteLineTo(Buffer(), "/Subtype /TrueType");
  WriteLineTo(Buffer(), "/Name /" + name_);
  WriteLineTo(Buffer(), "/BaseFont /" + name_);
  WriteLineTo(Buffer(), "/FirstChar " + std::to_string(textMetrics_.tmFirstChar));
  WriteLineTo(Buffer(), "/LastChar " + std::to_string(textMetrics_.tmLastChar));
  WriteLineTo(Buffer(), "/FontDescriptor " + std::to_string(n + 1) + " 0 R");
  WriteLineTo(Buffer(), "/Widths " + std::to_string(n + 2) + " 0 R");
  WriteLineTo(Buffer(), "/Encoding /WinAnsiEncoding");
  WriteLineTo(Buffer(), ">>");
  WriteLineTo(Buffer(), "endobj");
}

void TrpPDFFont::WriteType1() {
  WriteLineTo(Buffer(), PdfObjectLine(ObjectNumber()));
  WriteLineTo(Buffer(), "<< /Type /Font");
  WriteLineTo(Buffer(), "/Subtype /Type1");
  WriteLineTo(Buffer(), "/Name /" + name_);
  WriteLineTo(Buffer(), "/BaseFont /" + name_);
  WriteLineTo(Buffer(), "/Encoding /WinAnsiEncoding");
  WriteLineTo(Buffer(), ">>");
  WriteLineTo(Buffer(), "endobj");
}

TrpPDFFontDescriptor::TrpPDFFontDescriptor() = default;
TrpPDFFontDescriptor::~TrpPDFFontDescriptor() = default;

void TrpPDFFontDescriptor::SetFont(TFont* Value) { font_ = CopyOfFont(Value); }

void TrpPDFFontDescriptor::Write(TStream* Stream, Integer ObjectNumber) {
  inherited::Write(Stream, ObjectNumber);
  WriteDescriptor();
}

std::string TrpPDFFontDescriptor::GetFlags() const {
  const BYTE pitchAndFamily = textMetrics_.tmPitchAndFamily;
  // Only the symbol character set is symbolic: a reader then ignores the encoding, which would
  // show the text of any other set (Thai among them) with the wrong glyphs.
  const bool symbolic = textMetrics_.tmCharSet == SYMBOL_CHARSET;
  Integer flags = 0;
  if (pitchAndFamily & 0x01) flags += 1;
  if (pitchAndFamily & 0x10) flags += 2;
  flags += symbolic ? 4 : 32;
  if (pitchAndFamily & 0x40) flags += 8;
  if (textMetrics_.tmItalic != 0) flags += 64;
  return std::to_string(flags);
}

void TrpPDFFontDescriptor::WriteDescriptor() {
  ThousandPixelCanvas canvas(font_.get());
  TEXTMETRICA em{};
  GetTextMetricsA(canvas.Handle(), &em);
  const std::string ascent = FormatNumber(em.tmAscent), descent = FormatNumber(-em.tmDescent);
  WriteLineTo(Buffer(), PdfObjectLine(ObjectNumber()));
  WriteLineTo(Buffer(), "<< /Type /FontDescriptor");
  WriteLineTo(Buffer(), "/FontName /" + name_);
  WriteLineTo(Buffer(), "/Ascent " + ascent);
  WriteLineTo(Buffer(), "/CapHeight " + ascent);
  WriteLineTo(Buffer(), "/Descent " + descent);
  WriteLineTo(Buffer(), "/Flags " + GetFlags());
  WriteLineTo(Buffer(), "/FontBBox [ " + FormatNumber(-250) + " " + descent + " " + FormatNumber(em.tmMaxCharWidth) +
                            " " + ascent + " ]");
  WriteLineTo(Buffer(), "/ItalicAngle 0");
  WriteLineTo(Buffer(), "/StemV 0");
  WriteLineTo(Buffer(), ">>");
  WriteLineTo(Buffer(), "endobj");
}

TrpPDFFontWidths::TrpPDFFontWidths() = default;
TrpPDFFontWidths::~TrpPDFFontWidths() = default;

void TrpPDFFontWidths::SetFont(TFont* Value) { font_ = CopyOfFont(Value); }

void TrpPDFFontWidths::Write(TStream* Stream, Integer ObjectNumber) {
  inherited::Write(Stream, ObjectNumber);
  WriteWidths();
}

void TrpPDFFontWidths::WriteWidths() {
  const UINT first = textMetrics_.tmFirstChar, last = textMetrics_.tmLastChar;
  std::vector<int> widths(last >= first ? last - first + 1 : 0);
  if (!widths.empty()) {
    ThousandPixelCanvas canvas(font_.get());
    GetCharWidthA(canvas.Handle(), first, last, widths.data());
  }
  WriteWidthLines(ObjectNumber(), widths);
}

void TrpPDFFontWidths::WriteWidthLines(Integer ObjectNumber, const std::vector<int>& Widths) {
  WriteLineTo(Buffer(), PdfObjectLine(ObjectNumber));
  WriteLineTo(Buffer(), "[");
  std::string line;
  for (int width : Widths) {
    line += FormatNumber(width) + " ";
    if (line.size() > kPdfWidthsLineLength) {
      WriteLineTo(Buffer(), line);
      line.clear();
    }
  }
  if (!line.empty()) WriteLineTo(Buffer(), line);
  WriteLineTo(Buffer(), "]");
  WriteLineTo(Buffer(), "endobj");
}

TrpPDFFont* RegisterPDFFont(TrpPDFXref* Xref, TFont* Font, const TEXTMETRICA& Metrics) {
  const bool trueType = (Metrics.tmPitchAndFamily & TMPF_TRUETYPE) != 0;
  const std::string name = TrpPDFUtils::GetPDFFontName(Font, trueType);
  if (TrpPDFFont* registered = Xref->FontManager()->FindFont(name)) return registered;
  auto font = std::make_unique<TrpPDFFont>();
  font->SetTrueType(trueType);
  font->SetFont(Font);
  font->SetFontName(name);
  font->SetTextMetrics(Metrics);
  TrpPDFFont* added = Xref->AddObject(std::move(font));
  Xref->FontManager()->AddFont(added);
  if (!trueType) return added;
  auto descriptor = std::make_unique<TrpPDFFontDescriptor>();
  descriptor->SetFont(Font);
  descriptor->SetFontName(name);
  descriptor->SetTextMetrics(Metrics);
  Xref->FontManager()->AddDescriptor(Xref->AddObject(std::move(descriptor)));
  auto widths = std::make_unique<TrpPDFFontWidths>();
  widths->SetFont(Font);
  widths->SetTextMetrics(Metrics);
  Xref->FontManager()->AddWidths(Xref->AddObject(std::move(widths)));
  return added;
}
