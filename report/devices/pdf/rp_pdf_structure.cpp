/*
 * Writes the skeleton of a PDF document: resources shared by pages, document information,
 * catalogue, page tree, pages and their content streams. The simple objects write their text as
 * soon as they get their number. The page tree instead collects its text in memory from Start
 * through AddPage to Finish, and a content stream reserves blanks for its length in BeginStream
 * that EndStream fills in. Some references are computed from object numbers instead of being
 * looked up, so the order in which objects are registered matters.
 */
#include "report/devices/pdf/rp_pdf_structure.h"

#include <cstdio>

#include "platform/classes/type_info/publisher.h"
#include "platform/core/dates/date_time.h"
#include "platform/core/strings/cp874.h"
#include "platform/os/system/clock.h"
#include "report/core/types/rp_exceptions.h"
#include "report/devices/pdf/rp_pdf_font.h"
#include "report/devices/pdf/rp_pdf_utils.h"
#include "report/devices/pdf/rp_pdf_xref.h"

PR_IMPLEMENT_CLASS(TrpPDFProcSet)
PR_IMPLEMENT_CLASS(TrpPDFGState)
PR_IMPLEMENT_CLASS(TrpPDFInfo)
PR_IMPLEMENT_CLASS(TrpPDFCatalog)
PR_IMPLEMENT_CLASS(TrpPDFPageTree)
PR_IMPLEMENT_CLASS(TrpPDFPage)
PR_IMPLEMENT_CLASS(TrpPDFContent)

namespace {

// "N 0 obj"
std::string PdfObjectHead(Integer ObjectNumber) { return std::to_string(ObjectNumber) + " 0 obj"; }

// "N 0 R"
std::string PdfReference(Integer ObjectNumber) { return std::to_string(ObjectNumber) + " 0 R"; }

// A text of the document information: a literal string while it is plain ASCII; otherwise (Thai)
// readers take a literal string's bytes as their own Latin document encoding, so the text is given
// as UTF-16 with its byte-order mark, in hexadecimal.
std::string PdfInfoText(const std::string& Text) {
  bool ascii = true;
  // Without the cast, a byte such as A1 would be negative where char is signed and would pass as
  // ASCII.
  for (const char c : Text) ascii = ascii && Byte(c) < 0x80;
  if (ascii) return "(" + TrpPDFUtils::EscapeText(Text) + ")";
  std::string hex = "<FEFF";
  char unit[8];
  // Each UTF-16 unit becomes four hex digits: the single CP874 byte A1 (U+0E01) gives <FEFF0E01>.
  for (const char16_t u : Cp874ToUtf16(Text)) {
    std::snprintf(unit, sizeof unit, "%04X", unsigned(u));
    hex += unit;
  }
  return hex + ">";
}

// yyyymmddhhnnss of the local time, without time zone.
std::string PdfCreationDate() {
  const TDateTime now = Now();
  Word year, month, day, hour, minute, second, msec;
  DecodeDate(now, year, month, day);
  DecodeTime(now, hour, minute, second, msec);
  char text[32];
  std::snprintf(text, sizeof text, "%04u%02u%02u%02u%02u%02u", unsigned(year), unsigned(month), unsigned(day),
                unsigned(hour), unsigned(minute), unsigned(second));
  return text;
}

}  // namespace

// Fills in a number that was unknown when its blanks were written, then puts the stream back where
// it stood. Unused blanks stay behind the digits as white space, which PDF readers skip. A number
// longer than the field would overwrite the text after it, so it raises before anything is
// written.
void WritePDFReservedNumber(TStream* Stream, Int64 Position, Int64 Value) {
  const std::string digits = std::to_string(Value);
  if (digits.size() > std::char_traits<char>::length(kPDFReservedBlanks))
    throw EPrintError("The PDF number " + digits + " does not fit the nine digits reserved for it");
  const Int64 end = Stream->Position();
  Stream->SetPosition(Position);
  TrpPDFUtils::WriteText(Stream, digits);
  Stream->SetPosition(end);
}

void TrpPDFProcSet::Write(TStream* Stream, Integer ObjectNumber) {
  inherited::Write(Stream, ObjectNumber);
  WriteLine(PdfObjectHead(ObjectNumber));
  WriteLine("[/PDF /Text /ImageB /ImageC]");
  WriteLine("endobj");
}

void TrpPDFGState::Write(TStream* Stream, Integer ObjectNumber) {
  inherited::Write(Stream, ObjectNumber);
  WriteLine(PdfObjectHead(ObjectNumber));
  WriteLine("<< /Type /ExtGState");
  // Turns on automatic stroke adjustment, which keeps thin lines even in width when they are
  // rasterised.
  WriteLine("/SA true");
  WriteLine(">>");
  WriteLine("endobj");
}

void TrpPDFInfo::Write(TStream* Stream, Integer ObjectNumber) {
  inherited::Write(Stream, ObjectNumber);
  WriteLine(PdfObjectHead(ObjectNumber));
  WriteLine("<< /Creator (DuvudiDuzoder)");
  WriteLine("/CreationDate (D:" + PdfCreationDate() + ")");
  WriteLine("/Title " + PdfInfoText(title_));
  WriteLine("/Author " + PdfInfoText(author_));
  WriteLine("/Producer (DuvudiDuzoder)");
  WriteLine("/Keywords " + PdfInfoText(keywords_));
  WriteLine("/Subject " + PdfInfoText(subject_) + " >>");
  WriteLine("endobj");
}

void TrpPDFCatalog::Write(TStream* Stream, Integer ObjectNumber) {
  inherited::Write(Stream, ObjectNumber);
  WriteLine(PdfObjectHead(ObjectNumber));
  WriteLine("<< /Type /Catalog");
  // The page tree must be registered directly after the catalogue: catalogue object 4 points to
  // object 5 unchecked.
  WriteLine("/Pages " + PdfReference(ObjectNumber + 1));
  WriteLine(">>");
  WriteLine("endobj");
}

TrpPDFPageTree::TrpPDFPageTree() = default;
TrpPDFPageTree::~TrpPDFPageTree() = default;

// The object number must be set by now, as the head is formatted at once. Nothing reaches the
// stream before Finish, so other objects can be written meanwhile.
void TrpPDFPageTree::Start() {
  kids_ = std::make_unique<TMemoryStream>();
  WriteLineTo(kids_.get(), PdfObjectHead(ObjectNumber()));
  WriteLineTo(kids_.get(), "<< /Type /Pages");
  WriteLineTo(kids_.get(), "/Kids[");
}

// Works only between Start and Finish, while the buffer exists; the order of calls becomes the
// page order.
void TrpPDFPageTree::AddPage(Integer ObjectNumber) {
  WriteLineTo(kids_.get(), PdfReference(ObjectNumber));
  ++count_;
}

void TrpPDFPageTree::Finish() {
  WriteLineTo(kids_.get(), "]");
  WriteLineTo(kids_.get(), "/Count " + std::to_string(count_));
  WriteLineTo(kids_.get(), ">>");
  WriteLineTo(kids_.get(), "endobj");
  // The object starts where its text finally lands, so this replaces the offset recorded when it
  // got its number.
  SetOffset(Stream()->Position());
  Stream()->WriteBuffer(kids_->Memory(), Integer(kids_->Size()));
  kids_.reset();
}

void TrpPDFPage::WritePage(TrpPDFXref* Xref) {
  WriteLine(PdfObjectHead(ObjectNumber()));
  WriteLine("<< /Type /Page");
  WriteLine("/Parent " + PdfReference(parentNumber_));
  WriteLine("/MediaBox [0 0 " + std::to_string(pageWidth_) + " " + FormatNumber(pageHeight_) + "]");
  WriteLine("/Resources <<");
  WriteLine("/XObject <<");
  Integer newImages = 0;
  const TrpPDFImageManager* images = Xref->ImageManager();
  for (Integer i = images->FirstImageOfPage(Xref->PageCount()); i < images->ImageCount(); ++i) {
    const TrpPDFImage* image = images->GetImage(i);
    // Stopping at the first image of another page relies on a page's images standing together in
    // the manager's list.
    if (image->PageNo() != Xref->PageCount()) break;
    WriteLine("/" + image->Name() + " " + PdfReference(image->ObjectNumber()));
    if (image->IsNew()) ++newImages;
  }
  WriteLine(">>");
  WriteLine("/Font <<");
  Integer newFontObjects = 0;
  const TrpPDFFontManager* fonts = Xref->FontManager();
  // Lists every font the manager holds, without asking whether this page uses it.
  for (Integer i = 0; i < fonts->FontCount(); ++i) {
    TrpPDFFont* font = fonts->GetFont(i);
    WriteLine("/" + font->Name() + " " + PdfReference(font->ObjectNumber()));
    // A font's objects are counted for one page only, the first written after the font appeared.
    if (font->Counted()) continue;
    font->SetCounted(true);
    newFontObjects += font->TrueType() ? 3 : 1;
  }
  WriteLine(">>");
  WriteLine("/ProcSet " + PdfReference(procSetNumber_));
  WriteLine("/ExtGState << /GS1 " + PdfReference(gStateNumber_) + " >>");
  WriteLine(">>");
  // Counts back over the objects numbered between the content stream and this page. For page
  // object 20 with two new images and one new TrueType font, 20 - 2 - 3 - 1 gives 14. Registering
  // any other object in between would make the page point to the wrong one.
  WriteLine("/Contents " + PdfReference(ObjectNumber() - newImages - newFontObjects - 1));
  WriteLine(">>");
  WriteLine("endobj");
}

void TrpPDFContent::BeginStream() {
  WriteLine(PdfObjectHead(ObjectNumber()));
  WriteText("<< /Length ");
  lengthPosition_ = Stream()->Position();
  WriteLine(kPDFReservedBlanks);
  WriteLine("/Filter /FlateDecode");
  WriteLine(">>");
  WriteLine("stream");
  // Taken after the line end that follows the stream keyword, which is not part of the data.
  dataStart_ = Stream()->Position();
}

void TrpPDFContent::EndStream() {
  // Position, not Size, bounds the page's text, so bytes lying beyond it in the buffer are not
  // packed.
  const std::string_view packed = deflater_->Compress(buffer_->Memory(), std::size_t(buffer_->Position()));
  Stream()->WriteBuffer(packed.data(), Integer(packed.size()));
  // Taken before the line end that precedes endstream, so the length covers the packed bytes
  // alone: from 500 to 1700 it is 1200.
  dataEnd_ = Stream()->Position();
  WriteLine("");
  WriteLine("endstream");
  WriteLine("endobj");
  WritePDFReservedNumber(Stream(), lengthPosition_, dataEnd_ - dataStart_);
}
