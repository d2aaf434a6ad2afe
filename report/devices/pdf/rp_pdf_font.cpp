/*
 * Builds the text of a report font's PDF objects in their buffers. RegisterPDFFont looks the font
 * up by its PDF name; a new one goes to the xref and, when TrueType, is followed at once by its
 * descriptor and its widths. The font's text refers to those two as the next two object numbers,
 * so nothing else may be registered in between. The face file, given to font and descriptor alike,
 * decides whether both use the subset name and reserve blanks, which SetToUnicode and SetFontFile
 * fill in later.
 */
#include "report/devices/pdf/rp_pdf_font.h"

#include <vector>

#include "platform/classes/type_info/publisher.h"
#include "platform/gdi/fonts/fonts.h"
#include "platform/gdi/text/text_constants.h"
#include "platform/ui/pictures/bitmap.h"
#include "platform/ui/graphics/font.h"
#include "report/devices/pdf/rp_pdf_structure.h"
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

// Each object owns its copy, so the caller may change or free its font while the document is still
// being built.
std::unique_ptr<TFont> CopyOfFont(TFont* Font) {
  auto copy = std::make_unique<TFont>();
  copy->Assign(Font);
  return copy;
}

// A canvas with Font at an em of 1000 pixels.
class ThousandPixelCanvas {
 public:
  // The height is set after SetFont, which would otherwise bring back the font's own size.
  // Negative, it asks GDI for the em and not the cell height, so a letter measured 556 pixels wide
  // is 556 thousandths of the em.
  explicit ThousandPixelCanvas(TFont* Font) {
    // One pixel is enough: nothing is drawn, only the device context is used.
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

// "Key", blanks for a number written later, " 0 R": the blanks' position in Buffer.
Int64 ReserveReference(TMemoryStream* Buffer, std::string_view Key) {
  // The position is taken after the key and its space, so it is that of the first blank: with
  // "/FontFile2" starting at 200, the key and space take 11 bytes and the result is 211.
  TrpPDFUtils::WriteText(Buffer, std::string(Key) + " ");
  const Int64 position = Buffer->Position();
  TrpPDFUtils::WriteLine(Buffer, std::string(kPDFReservedBlanks) + " 0 R");
  return position;
}

// The face that draws the font's Latin letters, when the drawing layer names its file and it is
// the font's own face (a fallback's name would not be the font's).
TFontFaceFile LatinFaceFile(TFont* Font) {
  // Asks about the letter "A" alone. A failed query, a byte without a face (negative index) and a
  // fallback face all give an empty TFontFaceFile, whose empty FileName leaves the font named but
  // not embedded.
  ThousandPixelCanvas canvas(Font);
  std::vector<TFontFaceFile> faces;
  std::vector<int> faceOfByte;
  if (!GetTextFaceFilesA(canvas.Handle(), "A", faces, faceOfByte) || faceOfByte.empty() || faceOfByte[0] < 0) return {};
  const TFontFaceFile& face = faces[std::size_t(faceOfByte[0])];
  return face.Fallback ? TFontFaceFile{} : face;
}

}  // namespace

// Hashes the name (32-bit FNV-1a, wrapping on overflow) and writes six base-26 digits of the hash,
// lowest first, as letters: a hash of 28 would give C, B, then four A's. The tag depends on the
// name alone, so font and descriptor arrive at the same one separately.
std::string PDFSubsetFontName(const std::string& PostScriptName, const std::string& Fallback) {
  const std::string name = PostScriptName.empty() ? Fallback : PostScriptName;
  unsigned hash = 2166136261u;
  for (char c : name) hash = (hash ^ Byte(c)) * 16777619u;
  std::string tag;
  for (int i = 0; i < 6; ++i, hash /= 26) tag += char('A' + hash % 26);
  return tag + "+" + name;
}

// Defined here, where TFont is complete: the header only declares it, and unique_ptr needs the
// full type to delete it.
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
  // Relies on the order of registration: font 12 names 13 as its descriptor and 14 as its widths.
  const Integer n = ObjectNumber();
  WriteLineTo(Buffer(), PdfObjectLine(n));
  WriteLineTo(Buffer(), "<< /Type /Font");
  WriteLineTo(Buffer(), "/Subtype /TrueType");
  WriteLineTo(Buffer(), "/Name /" + name_);
  WriteLineTo(Buffer(), "/BaseFont /" + (Embedded() ? PDFSubsetFontName(faceFile_.PostScriptName, name_) : name_));
  // The same two metrics bound the widths array, which must hold one entry for each code from
  // first to last.
  WriteLineTo(Buffer(), "/FirstChar " + std::to_string(textMetrics_.tmFirstChar));
  WriteLineTo(Buffer(), "/LastChar " + std::to_string(textMetrics_.tmLastChar));
  WriteLineTo(Buffer(), "/FontDescriptor " + std::to_string(n + 1) + " 0 R");
  WriteLineTo(Buffer(), "/Widths " + std::to_string(n + 2) + " 0 R");
  WriteLineTo(Buffer(), "/Encoding /WinAnsiEncoding");
  if (Embedded()) ReserveToUnicode(Buffer());
  WriteLineTo(Buffer(), ">>");
  WriteLineTo(Buffer(), "endobj");
}

void TrpPDFFont::ReserveToUnicode(TMemoryStream* Buffer) { toUnicodePosition_ = ReserveReference(Buffer, "/ToUnicode"); }

// Needs an earlier ReserveToUnicode; until then the position is 0, the start of the buffer.
void TrpPDFFont::SetToUnicode(Integer ObjectNumber) {
  WritePDFReservedNumber(Buffer(), toUnicodePosition_, ObjectNumber);
}

// Names no descriptor or widths, since readers know the metrics of the standard fonts;
// RegisterPDFFont registers none for it.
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
  // PDF wants exactly one of these two flags, never both or neither.
  flags += symbolic ? 4 : 32;
  if (pitchAndFamily & 0x40) flags += 8;
  if (textMetrics_.tmItalic != 0) flags += 64;
  return std::to_string(flags);
}

// The sizes are measured afresh at the 1000 pixel em, while GetFlags reads the metrics passed in
// at registration. GDI gives the descent as a positive distance, so it is negated: 212 becomes
// -212, also as the lower edge of FontBBox.
void TrpPDFFontDescriptor::WriteDescriptor() {
  ThousandPixelCanvas canvas(font_.get());
  TEXTMETRICA em{};
  GetTextMetricsA(canvas.Handle(), &em);
  const std::string ascent = FormatNumber(em.tmAscent), descent = FormatNumber(-em.tmDescent);
  WriteLineTo(Buffer(), PdfObjectLine(ObjectNumber()));
  WriteLineTo(Buffer(), "<< /Type /FontDescriptor");
  WriteLineTo(Buffer(), "/FontName /" + (faceFile_.FileName.empty() ? name_ : PDFSubsetFontName(faceFile_.PostScriptName, name_)));
  WriteLineTo(Buffer(), "/Ascent " + ascent);
  WriteLineTo(Buffer(), "/CapHeight " + ascent);
  WriteLineTo(Buffer(), "/Descent " + descent);
  WriteLineTo(Buffer(), "/Flags " + GetFlags());
  WriteLineTo(Buffer(), "/FontBBox [ " + FormatNumber(-250) + " " + descent + " " + FormatNumber(em.tmMaxCharWidth) +
                            " " + ascent + " ]");
  WriteLineTo(Buffer(), "/ItalicAngle 0");
  WriteLineTo(Buffer(), "/StemV 0");
  // Same condition as for the subset name above, so a tagged name and a font file reference appear
  // together.
  if (!faceFile_.FileName.empty()) ReserveFontFile(Buffer());
  WriteLineTo(Buffer(), ">>");
  WriteLineTo(Buffer(), "endobj");
}

void TrpPDFFontDescriptor::ReserveFontFile(TMemoryStream* Buffer) { fontFilePosition_ = ReserveReference(Buffer, "/FontFile2"); }

// Only for a descriptor that reserved the reference; fontFilePosition_ is 0 otherwise.
void TrpPDFFontDescriptor::SetFontFile(Integer ObjectNumber) {
  WritePDFReservedNumber(Buffer(), fontFilePosition_, ObjectNumber);
}

TrpPDFFontWidths::TrpPDFFontWidths() = default;
TrpPDFFontWidths::~TrpPDFFontWidths() = default;

void TrpPDFFontWidths::SetFont(TFont* Value) { font_ = CopyOfFont(Value); }

void TrpPDFFontWidths::Write(TStream* Stream, Integer ObjectNumber) {
  inherited::Write(Stream, ObjectNumber);
  WriteWidths();
}

// Entry i is the width of code first + i, both ends included: 32 to 255 gives 224 entries. A last
// code below the first gives an empty array instead of an unsigned wrap to a huge size.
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
    // Tested after adding, so a line may pass the limit by part of an entry: at four characters
    // each, 22 entries make 88 and the 23rd ends the line at 92.
    if (line.size() > kPdfWidthsLineLength) {
      WriteLineTo(Buffer(), line);
      line.clear();
    }
  }
  if (!line.empty()) WriteLineTo(Buffer(), line);
  WriteLineTo(Buffer(), "]");
  WriteLineTo(Buffer(), "endobj");
}

// A registered font is returned as it is, and the Font and Metrics passed are then not used.
TrpPDFFont* RegisterPDFFont(TrpPDFXref* Xref, TFont* Font, const TEXTMETRICA& Metrics) {
  const bool trueType = (Metrics.tmPitchAndFamily & TMPF_TRUETYPE) != 0;
  const std::string name = TrpPDFUtils::GetPDFFontName(Font, trueType);
  if (TrpPDFFont* registered = Xref->FontManager()->FindFont(name)) return registered;
  auto font = std::make_unique<TrpPDFFont>();
  font->SetTrueType(trueType);
  font->SetFont(Font);
  font->SetFontName(name);
  font->SetTextMetrics(Metrics);
  const TFontFaceFile face = trueType ? LatinFaceFile(Font) : TFontFaceFile{};
  font->SetFaceFile(face);
  // The xref takes ownership here; the plain pointer kept serves the font manager and the caller.
  TrpPDFFont* added = Xref->AddObject(std::move(font));
  Xref->FontManager()->AddFont(added);
  // A standard font ends here as a single object.
  if (!trueType) return added;
  auto descriptor = std::make_unique<TrpPDFFontDescriptor>();
  descriptor->SetFont(Font);
  descriptor->SetFontName(name);
  descriptor->SetTextMetrics(Metrics);
  descriptor->SetFaceFile(face);
  Xref->FontManager()->AddDescriptor(Xref->AddObject(std::move(descriptor)));
  auto widths = std::make_unique<TrpPDFFontWidths>();
  widths->SetFont(Font);
  widths->SetTextMetrics(Metrics);
  Xref->FontManager()->AddWidths(Xref->AddObject(std::move(widths)));
  return added;
}
