// The PDF file's structure byte for byte: fixed objects, pages, page tree, cross-reference table
// and trailer; the number and colour texts; the object numbering of pages, fonts and pictures.
#include <gtest/gtest.h>

#include <string>

#include "pdf_kept_documents.h"
#include "pdf_test_document.h"
#include "platform/core/dates/date_time.h"
#include "platform/core/strings/format_settings.h"
#include "platform/core/runtime/scoped_value.h"
#include "platform/os/system/clock.h"
#include "platform/ui/pictures/bitmap.h"
#include "platform/ui/graphics/font.h"
#include "platform/ui/pictures/picture.h"
#include "report/core/types/rp_exceptions.h"
#include "report/output/draw_commands/rp_draw_image.h"

namespace {

// A 2 x 1 picture drawn in a 1 cm square at the page's top-left corner.
std::unique_ptr<TrpDrawImage> StructureTestImage(const std::string& Name) {
  // The bitmap and the picture are locals that end with this function, while the command goes on
  // to the caller, so the command must not depend on their addresses afterwards.
  auto command = std::make_unique<TrpDrawImage>(nullptr);
  TBitmap bitmap;
  bitmap.SetPixelFormat(pf24bit);
  bitmap.SetSize(2, 1);
  TPicture picture;
  picture.SetGraphic(&bitmap);
  command->SetPicture(&picture);
  command->SetImageName(Name);
  // Sizes are in thousandths of a millimetre: 10000 is 10 mm.
  command->SetWidth(10000);
  command->SetHeight(10000);
  return command;
}

}  // namespace

// With no pages the file holds just the five fixed objects: procedure sets, graphics state,
// document information, catalog and an empty page tree. Tests with pages therefore find their
// first content stream at number 6.
TEST(PdfStructure, AnEmptyJobIsAWholeFile) {
  const std::string file = PdfEmptyDocument();

  const PdfFileObjects read(file);
  ASSERT_EQ(read.Problem, "");
  // Size is one more than the highest object number, because entry 0 of the cross-reference table,
  // the head of the free list, counts too.
  EXPECT_EQ(read.Size, 6);
  EXPECT_EQ(file.substr(0, 10), "%PDF-1.3\r\n");
  EXPECT_EQ(file.find("1 0 obj"), 10u);
  // The header line takes 10 bytes and object 1 takes 47 (9 for its opening line, 30 for the array
  // line, 8 for endobj), so object 2 starts at 57. The table further down must repeat both
  // offsets.
  EXPECT_EQ(file.find("2 0 obj"), 57u);
  EXPECT_EQ(read.Objects.at(1), "1 0 obj\r\n[/PDF /Text /ImageB /ImageC]\r\nendobj\r\n");
  EXPECT_EQ(read.Objects.at(2), "2 0 obj\r\n<< /Type /ExtGState\r\n/SA true\r\n>>\r\nendobj\r\n");
  // Brackets and backslashes would end or alter a PDF string, so each carries a backslash in the
  // file. The doubled backslash in the author reads back as a single one.
  EXPECT_EQ(read.Objects.at(3),
            "3 0 obj\r\n<< /Creator (DuvudiDuzoder)\r\n/CreationDate (D:20260304050607)\r\n"
            "/Title (Costs \\(2015\\))\r\n/Author (Finance\\\\Payroll)\r\n/Producer (DuvudiDuzoder)\r\n"
            "/Keywords ()\r\n/Subject () >>\r\nendobj\r\n");
  EXPECT_EQ(read.Objects.at(4), "4 0 obj\r\n<< /Type /Catalog\r\n/Pages 5 0 R\r\n>>\r\nendobj\r\n");
  EXPECT_EQ(read.Objects.at(5), "5 0 obj\r\n<< /Type /Pages\r\n/Kids[\r\n]\r\n/Count 0\r\n>>\r\nendobj\r\n");
  // Each entry is exactly 20 bytes, line end included, because PDF readers reach an entry by
  // multiplying its number. The padding and the two-byte line end are therefore part of the
  // format.
  EXPECT_NE(file.find("xref\r\n0 6\r\n0000000000 65535 f\r\n0000000010 00000 n\r\n0000000057 00000 n\r\n"),
            std::string::npos);
  EXPECT_NE(file.find("trailer\r\n<< /Size 6\r\n/Info 3 0 R\r\n/Root 4 0 R\r\n>>\r\nstartxref\r\n"), std::string::npos);
  EXPECT_EQ(file.substr(file.size() - 7), "%%EOF\r\n");
}

TEST(PdfStructure, OnePageListsItsContentAndEmptyResources) {
  const PdfFileObjects read(PdfOnePageDocument());
  ASSERT_EQ(read.Problem, "");
  // The A4 width, 595.276 points, is rounded to a whole 595, while the height keeps its decimals:
  // 297000 x 0.0000393701 x 72 = 841.89022.
  EXPECT_EQ(read.Objects.at(7),
            "7 0 obj\r\n<< /Type /Page\r\n/Parent 5 0 R\r\n/MediaBox [0 0 595 841.89022]\r\n/Resources <<\r\n"
            "/XObject <<\r\n>>\r\n/Font <<\r\n>>\r\n/ProcSet 1 0 R\r\n/ExtGState << /GS1 2 0 R >>\r\n>>\r\n"
            "/Contents 6 0 R\r\n>>\r\nendobj\r\n");
  EXPECT_NE(read.Objects.at(5).find("/Kids[\r\n7 0 R\r\n]\r\n/Count 1\r\n"), std::string::npos);
  EXPECT_EQ(PdfInflatedStream(read.Objects.at(6)), "");
  // The zlib encoding of nothing is 8 bytes.
  EXPECT_EQ(read.Objects.at(6).substr(0, read.Objects.at(6).find("stream\r\n") + 8),
            "6 0 obj\r\n<< /Length 8        \r\n/Filter /FlateDecode\r\n>>\r\nstream\r\n");

  PdfTestDocument letter;
  letter.Start();
  // Each page without resources takes two numbers, its content first and then the page object: 6
  // and 7 here, 8 and 9 for the next.
  letter.AddPage({}, 215900, 279400);
  letter.AddPage({}, 279400, 215900);   // landscape: the width rounds, the height stays whole
  letter.Finish();
  const PdfFileObjects pages(letter.Bytes());
  EXPECT_NE(pages.Objects.at(7).find("/MediaBox [0 0 612 792.00043]"), std::string::npos);
  // Rounding goes with the width and not with the longer side: 279400 gives 792.00043 and is
  // written as 792, while 215900 as the height stays 612.00033.
  EXPECT_NE(pages.Objects.at(9).find("/MediaBox [0 0 792 612.00033]"), std::string::npos);
  EXPECT_NE(pages.Objects.at(5).find("/Kids[\r\n7 0 R\r\n9 0 R\r\n]\r\n/Count 2\r\n"), std::string::npos);
}

TEST(PdfStructure, AStreamLengthIsWrittenOverItsNineBlanks) {
  PdfTestDocument document;
  // Without compression the encoded length can be worked out by hand; 1223 equal letters would
  // otherwise shrink to a few bytes and leave most of the blanks unused.
  document.Settings().SetCompressionLevel(TrpCompressionLevel::clNone);
  document.Start();
  // Stored blocks: 2 bytes of zlib header, 5 of block header, the data, 4 of checksum.
  document.AddPage([](TMemoryStream& Content, double) { TrpPDFUtils::WriteText(&Content, std::string(1223, 'x')); });
  document.Finish();
  const PdfFileObjects read(document.Bytes());
  ASSERT_EQ(read.Problem, "");
  const std::string& content = read.Objects.at(6);
  // The length is known only after the data, so its digits replace blanks reserved earlier: four
  // digits and five blanks left over keep the field nine wide, and nothing behind it moves.
  EXPECT_NE(content.find("<< /Length 1234     \r\n"), std::string::npos);
  EXPECT_EQ(PdfStreamData(content).size(), 1234u);
  EXPECT_EQ(PdfInflatedStream(content), std::string(1223, 'x'));
}

// Numbers are rounded to five decimals and lose their trailing zeros but keep at least one digit
// after the point, so 12 gives 12.0 and 0.000001 gives 0.0. Large values get neither an exponent
// nor a thousands separator.
TEST(PdfStructure, NumbersAndColoursIgnoreTheLocale) {
  struct Case {
    double value;
    const char* text;
  };
  const Case cases[] = {{12, "12.0"},          {0.5, "0.5"},   {1.0 / 3, "0.33333"}, {-2.25, "-2.25"},
                        {792.00042768, "792.00043"}, {-250, "-250.0"}, {0.000001, "0.0"},   {1234567.125, "1234567.125"}};
  for (char separator : {'.', ','}) {
    // The outer loop formats the whole list under each separator. The expected texts keep the
    // point under a comma too, since PDF syntax knows no other decimal sign.
    ScopedValue comma(FormatSettings.DecimalSeparator, separator);
    for (const Case& c : cases) {
      EXPECT_EQ(TrpPDFUtils::FormatNumber(c.value), c.text) << c.value << " with " << separator;
      // Both classes offer this conversion, and their texts must agree.
      EXPECT_EQ(TrpPDFObject::FormatNumber(c.value), c.text);
    }
  }
  EXPECT_EQ(TrpPDFUtils::ColorToPDF(clWhite), "1.0 1.0 1.0");
  EXPECT_EQ(TrpPDFUtils::ColorToPDF(clBlack), "0.0 0.0 0.0");
  // TColor holds red in its low byte, so 0x0080FF is red 255, green 128, blue 0. Green is 128 /
  // 255 = 0.50196, written as 0.502: colours keep fewer decimals than other numbers.
  EXPECT_EQ(TrpPDFUtils::ColorToPDF(TColor(0x0080FF)), "1.0 0.502 0.0");
  EXPECT_DOUBLE_EQ(TrpPDFUtils::MMThousandthsToPoints(297000), 0.0000393701 * 297000 * 72);
  // An inch does not come out as exactly 72 points, because the factor 0.0000393701 is itself
  // rounded: 25400 x 0.0000393701 x 72 = 72.00004.
  EXPECT_EQ(TrpPDFUtils::FormatNumber(TrpPDFUtils::MMThousandthsToPoints(25400)), "72.00004");
  EXPECT_DOUBLE_EQ(TrpPDFUtils::PixelsToPoints(300, 600), 36.0);
  // Screen pixels are counted at 96 to the inch: 132292 x 0.0000393701 x 96 = 500.0015, which
  // gives 500.
  EXPECT_EQ(TrpPDFUtils::MMThousandthsToScreenPixels(132292), 500);
}

// Three characters need escaping here, the two brackets and the backslash, so 11 bytes become 14.
TEST(PdfStructure, EscapingInsertsBackslashesOnly) {
  // $FB (Thai khomut) and $FC stay single bytes; line ends stay as they are.
  EXPECT_EQ(TrpPDFUtils::EscapeText("a(b)c\\d\xFB\xFC\r\n"), "a\\(b\\)c\\\\d\xFB\xFC\r\n");
}

TEST(PdfStructure, OffsetsAndLengthsPastTheirDigitsFail) {
  EXPECT_EQ(TrpPDFXref::FormatOffset(57), "0000000057");
  EXPECT_EQ(TrpPDFXref::FormatOffset(3000000000LL), "3000000000");   // past 2 GB, not negative
  PdfTestDocument document;
  document.Start();
  TrpPDFObject* info = document.Xref().GetObject(3);
  // This is the largest offset that fits the ten digits of a table entry. One more needs an
  // eleventh digit, which would shift the entries after it, so writing the table must throw
  // instead.
  info->SetOffset(9999999999LL);
  EXPECT_NO_THROW(document.Xref().WriteXref());
  info->SetOffset(10000000000LL);
  EXPECT_THROW(document.Xref().WriteXref(), EPrintError);

  TMemoryStream stream;
  TrpPDFUtils::WriteLine(&stream, "<< /Length          ");
  // Position 11 is just behind "<< /Length ", where the nine blanks begin. Nine digits fill them
  // exactly; a tenth would run past the reserved space.
  EXPECT_NO_THROW(WritePDFReservedNumber(&stream, 11, 999999999));
  EXPECT_THROW(WritePDFReservedNumber(&stream, 11, 1000000000), EPrintError);
}

// The device retires each page's content and page object once written: the table keeps their
// offsets, so the cross-reference table and the rest of the file come out the same.
TEST(PdfStructure, RetiredPageObjectsKeepTheirOffsetsInTheTable) {
  const auto tableOf = [](bool Retire) {
    PdfTestDocument document;
    document.Start();
    for (int page = 0; page < 3; ++page) {
      document.AddPage([&](TMemoryStream& Content, double) { TrpPDFUtils::WriteLine(&Content, "0 0 m 10 10 l S"); });
      if (!Retire) continue;
      TrpPDFXref& xref = document.Xref();
      // The last two numbers are the content and page object that AddPage has just added. Both are
      // worked out before the loop body runs, so retiring the first cannot change which object
      // comes second.
      for (Integer number : {xref.ObjectCount() - 1, xref.ObjectCount()}) {
        xref.Retire(xref.GetObject(number));
        EXPECT_EQ(xref.GetObject(number), nullptr);
      }
    }
    document.Finish();
    const std::string bytes = document.Bytes();
    // The cut runs to the end of the file, so the trailer and the startxref number are compared as
    // well; a change of length anywhere before the table would show there.
    return bytes.substr(bytes.rfind("\nxref\r\n"));   // the table, not "startxref"
  };
  const std::string kept = tableOf(false);
  // Makes sure that the text compared below really contains entries in use.
  EXPECT_NE(kept.find(" 00000 n"), std::string::npos);
  EXPECT_EQ(tableOf(true), kept);
}

TEST(PdfStructure, ANewTrueTypeFontIsNumberedAfterItsContentAndCountedOnce) {
  PdfTestDocument document;
  document.Start();
  TFont arial;
  arial.SetName("Arial");
  arial.SetSize(10);
  TEXTMETRICA metrics{};
  TrpPDFUtils::GetTextMetrics(&arial, document.Printer().GetCanvas(), metrics);
  // The font is registered while the content is being made. Content 6 already has its number by
  // then, so the font takes 7 to 9 and the page object follows as 10.
  document.AddPage([&](TMemoryStream&, double) { RegisterPDFFont(&document.Xref(), &arial, metrics); });
  // Registering the same font again adds no objects: the second page takes 11 and 12 and refers to
  // font 7.
  document.AddPage([&](TMemoryStream&, double) { RegisterPDFFont(&document.Xref(), &arial, metrics); });
  document.Finish();
  const PdfFileObjects read(document.Bytes());
  ASSERT_EQ(read.Problem, "");
  // Five fixed objects, four for the pages and five for the font make 14, plus entry 0.
  ASSERT_EQ(read.Size, 15);   // two pages, the font's three, its font file and ToUnicode map after the last page
  EXPECT_NE(read.Objects.at(6).find("/Length"), std::string::npos);   // content k
  EXPECT_NE(read.Objects.at(7).find("/Subtype /TrueType"), std::string::npos);
  EXPECT_NE(read.Objects.at(8).find("/Type /FontDescriptor"), std::string::npos);
  EXPECT_EQ(read.Objects.at(9).substr(0, 12), "9 0 obj\r\n[\r\n");
  EXPECT_NE(read.Objects.at(10).find("/Font <<\r\n/Arial 7 0 R\r\n>>"), std::string::npos);
  EXPECT_NE(read.Objects.at(10).find("/Contents 6 0 R"), std::string::npos);
  EXPECT_NE(read.Objects.at(12).find("/Font <<\r\n/Arial 7 0 R\r\n>>"), std::string::npos);
  EXPECT_NE(read.Objects.at(12).find("/Contents 11 0 R"), std::string::npos);
}

// The image records answer by name (the last record of a name) and by page without a walk over
// the records of every page before.
TEST(PdfStructure, ImageRecordsAnswerByNameAndByPage) {
  TrpPDFImageManager images;
  const struct {
    const char* name;
    Integer page, object;
  } records[] = {{"Logo", 1, 7}, {"rpImageA", 1, 8}, {"Logo", 2, 7}, {"rpImageB", 4, 12}};
  // Records go in by ascending page, and FirstImageOfPage answers with a position in this order,
  // counted from 0.
  for (const auto& r : records) {
    auto image = std::make_unique<TrpPDFImage>();
    image->SetName(r.name);
    image->SetPageNo(r.page);
    image->SetObjectNumber(r.object);
    images.AddImage(std::move(image));
  }
  EXPECT_TRUE(images.HasImage("Logo"));
  // Names are case-sensitive.
  EXPECT_FALSE(images.HasImage("logo"));
  EXPECT_EQ(images.GetObjectNumber("rpImageB"), 12);
  // Zero can stand for "not found" because object 0 is never a real object in a PDF file.
  EXPECT_EQ(images.GetObjectNumber("Missing"), 0);
  EXPECT_EQ(images.FirstImageOfPage(1), 0);
  EXPECT_EQ(images.FirstImageOfPage(2), 2);
  // Page 3 has no picture, so the answer is the first record of a later page, rpImageB at position
  // 3. Past the last page with pictures it is the number of records, 4, so a loop from there finds
  // nothing.
  EXPECT_EQ(images.FirstImageOfPage(3), 3);
  EXPECT_EQ(images.FirstImageOfPage(5), 4);
}

TEST(PdfStructure, APictureOnTwoPagesSharesItsObjectWithReuseOnly) {
  for (bool reuse : {true, false}) {
    PdfTestDocument document;
    document.Settings().SetCacheImages(reuse);
    document.Start();
    const auto logo = StructureTestImage("Logo");
    for (int page = 0; page < 2; ++page)
      document.AddPage([&](TMemoryStream&, double) {
        // A failed ASSERT leaves only this lambda, not the test, so the document is still finished
        // and read afterwards.
        ASSERT_NE(AddImageDrawing(&document.Xref(), logo.get(), &document.Settings()), nullptr);
      });
    document.Finish();
    const PdfFileObjects read(document.Bytes());
    ASSERT_EQ(read.Problem, "") << reuse;
    if (reuse) {
      // With reuse the picture is stored once, as object 7 between content 6 and page 8; the
      // second page adds just 9 and 10.
      ASSERT_EQ(read.Size, 11);
      EXPECT_NE(read.Objects.at(8).find("/XObject <<\r\n/Logo 7 0 R\r\n>>"), std::string::npos);
      EXPECT_NE(read.Objects.at(8).find("/Contents 6 0 R"), std::string::npos);
      EXPECT_NE(read.Objects.at(10).find("/XObject <<\r\n/Logo 7 0 R\r\n>>"), std::string::npos);
      EXPECT_NE(read.Objects.at(10).find("/Contents 9 0 R"), std::string::npos);
    } else {
      // Without reuse each page stores its own copy, as objects 7 and 10, which makes eleven
      // objects and entry 0. The object number is appended to the name, so the copies are called
      // Logo7 and Logo10.
      ASSERT_EQ(read.Size, 12);
      EXPECT_NE(read.Objects.at(8).find("/XObject <<\r\n/Logo7 7 0 R\r\n>>"), std::string::npos);
      EXPECT_NE(read.Objects.at(11).find("/XObject <<\r\n/Logo10 10 0 R\r\n>>"), std::string::npos);
      EXPECT_NE(read.Objects.at(11).find("/Contents 9 0 R"), std::string::npos);
      EXPECT_NE(read.Objects.at(10).find("/Subtype /Image"), std::string::npos);
    }
  }
}
