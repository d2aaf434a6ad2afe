// Font objects: PDF names, TrueType and standard fonts, descriptor flags and metrics, widths; and
// the kept documents read by real PDF tools.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "pdf_kept_documents.h"
#include "pdf_test_document.h"
#include "platform/classes/type_info/publisher.h"
#include "platform/gdi/fonts/fonts.h"
#include "platform/gdi/text/text_constants.h"
#include "platform/ui/graphics/font.h"
#include "report/devices/pdf/rp_pdf_embedded_font.h"

namespace {

TEXTMETRICA FontsTestMetrics(BYTE PitchAndFamily, BYTE CharSet = ANSI_CHARSET, BYTE Italic = 0) {
  TEXTMETRICA metrics{};
  metrics.tmPitchAndFamily = PitchAndFamily;
  metrics.tmCharSet = CharSet;
  metrics.tmItalic = Italic;
  metrics.tmFirstChar = 32;
  metrics.tmLastChar = 126;
  return metrics;
}

// The numbers of a widths object, line by line.
std::vector<std::vector<std::string>> WidthLines(const std::string& Object) {
  std::vector<std::vector<std::string>> lines;
  std::istringstream text(Object.substr(Object.find("[\r\n") + 3, Object.find("]\r\n") - Object.find("[\r\n") - 3));
  for (std::string line; std::getline(text, line);) {
    std::istringstream numbers(line);
    lines.emplace_back();
    for (std::string number; numbers >> number;) lines.back().push_back(number);
  }
  return lines;
}

}  // namespace

TEST(PdfFonts, NamesFollowTheFaceAndStyle) {
  struct Case {
    const char* name;
    TFontStyles style;
    bool trueType;
    const char* pdfName;
  };
  const Case cases[] = {
      {"Arial", {fsBold}, true, "Arial,Bold"},
      {"Courier New", {}, true, "CourierNew"},
      {"Times New Roman", {fsBold, fsItalic}, true, "TimesNewRoman,BoldItalic"},
      {"Tahoma", {fsItalic, fsUnderline}, true, "Tahoma,Italic"},
      {"TIMES NEW ROMAN", {}, true, "TimesNewRoman"},
      {"Times new Roman", {}, true, "TimesnewRoman"},
      {"ARIAL", {}, true, "Arial"},
      {"Courier", {fsBold, fsItalic}, false, "Courier-BoldOblique"},
      {"Courier New", {fsItalic}, false, "Courier-Oblique"},
      {"MS Sans Serif", {fsBold}, false, "Times-Bold"},
      {"Wingdings", {fsBold}, false, "ZapfDingbats"},
      {"Arial", {}, false, "Helvetica"},
      {"Arial Narrow", {fsBold, fsItalic}, false, "Helvetica-BoldOblique"},
      {"Times New Roman", {fsItalic}, false, "Times-Italic"},
  };
  for (const Case& c : cases) {
    TFont font;
    font.SetName(c.name);
    font.SetStyle(c.style);
    EXPECT_EQ(TrpPDFUtils::GetPDFFontName(&font, c.trueType), c.pdfName) << c.name;
  }
}

TEST(PdfFonts, DescriptorFlagsComeFromTheMetrics) {
  struct Case {
    BYTE pitchAndFamily, charSet, italic;
    const char* flags;
  };
  const Case cases[] = {
      {0x27, ANSI_CHARSET, 0, "33"},  {0x27, ANSI_CHARSET, 1, "97"}, {0x57, ANSI_CHARSET, 0, "43"},
      {0x26, THAI_CHARSET, 0, "32"},   // Thai is no symbol set: readers must keep the encoding
      {0x27, SYMBOL_CHARSET, 0, "5"},
  };
  for (const Case& c : cases) {
    TrpPDFFontDescriptor descriptor;
    descriptor.SetTextMetrics(FontsTestMetrics(c.pitchAndFamily, c.charSet, c.italic));
    EXPECT_EQ(descriptor.GetFlags(), c.flags) << int(c.pitchAndFamily) << " " << int(c.charSet);
  }
}

TEST(PdfFonts, TrueTypeFontsHaveADescriptorAndWidthsInThousandthsOfTheEm) {
  PdfTestDocument document;
  document.Start();
  TFont arial;
  arial.SetName("Arial");
  TEXTMETRICA metrics{};
  document.AddPage([&](TMemoryStream&, double) {
    for (int size : {8, 12}) {   // one font for both sizes
      arial.SetSize(size);
      TrpPDFUtils::GetTextMetrics(&arial, document.Printer().GetCanvas(), metrics);
      RegisterPDFFont(&document.Xref(), &arial, metrics);
    }
    arial.SetStyle(TFontStyles{fsBold});
    TrpPDFUtils::GetTextMetrics(&arial, document.Printer().GetCanvas(), metrics);
    RegisterPDFFont(&document.Xref(), &arial, metrics);
  });
  document.Finish();
  const PdfFileObjects read(document.Bytes());
  ASSERT_EQ(read.Problem, "");
  // Content, six font objects, page; after the last page each font's file and ToUnicode map.
  ASSERT_EQ(read.Size, 18);
  const std::string first = std::to_string(metrics.tmFirstChar), last = std::to_string(metrics.tmLastChar);
  // Arial is drawn with Liberation Sans, embedded as a subset: six capitals tag its name.
  const std::size_t tagAt = read.Objects.at(7).find("/BaseFont /") + 11;
  const std::string tag = read.Objects.at(7).substr(tagAt, 6);
  EXPECT_TRUE(std::all_of(tag.begin(), tag.end(), [](char c) { return c >= 'A' && c <= 'Z'; })) << tag;
  const std::string subset = tag + "+LiberationSans";
  EXPECT_EQ(read.Objects.at(7), "7 0 obj\r\n<< /Type /Font\r\n/Subtype /TrueType\r\n/Name /Arial\r\n/BaseFont /" + subset +
                                "\r\n/FirstChar " + first + "\r\n/LastChar " + last + "\r\n/FontDescriptor 8 0 R\r\n"
                                "/Widths 9 0 R\r\n/Encoding /WinAnsiEncoding\r\n/ToUnicode 15        0 R\r\n>>\r\nendobj\r\n");
  // Arial's face (Liberation Sans) has a win ascent of 1854 and descent of 434 per 2048 em.
  EXPECT_EQ(read.Objects.at(8), "8 0 obj\r\n<< /Type /FontDescriptor\r\n/FontName /" + subset + "\r\n/Ascent 905.0\r\n"
                                "/CapHeight 905.0\r\n/Descent -212.0\r\n/Flags 33\r\n/FontBBox [ -250.0 -212.0 " +
                                    TrpPDFUtils::FormatNumber(PdfNumberAfter(read.Objects.at(8), "-212.0 ")) +
                                    " 905.0 ]\r\n/ItalicAngle 0\r\n/StemV 0\r\n/FontFile2 14        0 R\r\n>>\r\n"
                                    "endobj\r\n");
  // The font file holds the Latin characters code page 874 shares with WinAnsi; the map gives them.
  const std::string program = PdfInflatedStream(read.Objects.at(14));
  EXPECT_EQ(program.substr(0, 4), std::string("\0\1\0\0", 4));
  EXPECT_NE(read.Objects.at(15).find("<20> <7E> <0020>"), std::string::npos) << read.Objects.at(15);
  EXPECT_NE(read.Objects.at(15).find("<91> <92> <2018>"), std::string::npos) << read.Objects.at(15);
  EXPECT_GT(PdfNumberAfter(read.Objects.at(8), "-212.0 "), 905);   // the widest glyph, per 1000
  EXPECT_NE(read.Objects.at(10).find("/Name /Arial,Bold\r\n"), std::string::npos);
  EXPECT_NE(read.Objects.at(10).find("+LiberationSans-Bold\r\n"), std::string::npos) << read.Objects.at(10);
  EXPECT_NE(read.Objects.at(13).find("/Font <<\r\n/Arial 7 0 R\r\n/Arial,Bold 10 0 R\r\n>>"), std::string::npos);
  EXPECT_NE(read.Objects.at(13).find("/Contents 6 0 R"), std::string::npos);

  // Widths: one number per code, a line written once it passes 90 characters.
  const auto lines = WidthLines(read.Objects.at(9));
  std::size_t count = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    count += lines[i].size();
    std::size_t length = 0;
    for (const std::string& number : lines[i]) length += number.size() + 1;
    if (i + 1 < lines.size()) {
      EXPECT_GT(length, 90u) << i;
      EXPECT_LE(length - lines[i].back().size() - 1, 90u) << i;
    }
  }
  EXPECT_EQ(count, std::size_t(metrics.tmLastChar - metrics.tmFirstChar + 1));
  // "A" at an em of 1000: Liberation Sans Bold's advance is 1479 per 2048 em.
  std::vector<std::string> bold;
  for (const auto& line : WidthLines(read.Objects.at(12))) bold.insert(bold.end(), line.begin(), line.end());
  EXPECT_EQ(bold.at(std::size_t('A' - metrics.tmFirstChar)), "722.0");
}

// The widths object's lines for any widths.
class FontsTestWidthLines : public TrpPDFFontWidths {
  PR_CLASS(FontsTestWidthLines, TrpPDFFontWidths)

 public:
  std::string Lines(const std::vector<int>& Widths) {
    TMemoryStream stream;
    TrpPDFBufferedObject::Write(&stream, 9);
    WriteWidthLines(9, Widths);
    return std::string(static_cast<const char*>(Buffer()->Memory()), std::size_t(Buffer()->Size()));
  }
};

PR_IMPLEMENT_CLASS(FontsTestWidthLines)

TEST(PdfFonts, SixteenThreeDigitWidthsMakeALine) {
  // 237 widths of 556: 14 lines of 16 numbers (96 characters each), a last line of 13.
  const auto lines = WidthLines(FontsTestWidthLines().Lines(std::vector<int>(237, 556)));
  ASSERT_EQ(lines.size(), 15u);
  for (std::size_t i = 0; i < 14; ++i) EXPECT_EQ(lines[i], std::vector<std::string>(16, "556.0")) << i;
  EXPECT_EQ(lines[14], std::vector<std::string>(13, "556.0"));

  TFont courier;
  courier.SetName("Courier New");
  TrpPDFFontWidths widths;
  widths.SetFont(&courier);
  widths.SetTextMetrics(FontsTestMetrics(0x35));   // 32 .. 126: 95 codes, each 600 per 1000
  TMemoryStream stream;
  widths.Write(&stream, 9);
  const std::string text(static_cast<const char*>(widths.Buffer()->Memory()), std::size_t(widths.Buffer()->Size()));
  std::string sixteen;
  for (int i = 0; i < 16; ++i) sixteen += "600.0 ";
  std::string expected = "9 0 obj\r\n[\r\n";
  for (int line = 0; line < 5; ++line) expected += sixteen + "\r\n";
  expected += sixteen.substr(0, 15 * 6) + "\r\n]\r\nendobj\r\n";
  EXPECT_EQ(text, expected);
}

TEST(PdfFonts, AFontWithoutTrueTypeIsOneStandardFontObject) {
  PdfTestDocument document;
  document.Start();
  TFont arial;
  arial.SetName("Arial");
  arial.SetStyle(TFontStyles{fsBold});
  document.AddPage([&](TMemoryStream&, double) {
    RegisterPDFFont(&document.Xref(), &arial, FontsTestMetrics(0x21));   // no TMPF_TRUETYPE
  });
  document.Finish();
  const PdfFileObjects read(document.Bytes());
  ASSERT_EQ(read.Size, 9);
  EXPECT_EQ(read.Objects.at(7), "7 0 obj\r\n<< /Type /Font\r\n/Subtype /Type1\r\n/Name /Helvetica-Bold\r\n"
                                "/BaseFont /Helvetica-Bold\r\n/Encoding /WinAnsiEncoding\r\n>>\r\nendobj\r\n");
  EXPECT_NE(read.Objects.at(8).find("/Font <<\r\n/Helvetica-Bold 7 0 R\r\n>>"), std::string::npos);
  EXPECT_NE(read.Objects.at(8).find("/Contents 6 0 R"), std::string::npos);
}

TEST(PdfFonts, ThaiIsEmbeddedInTheFaceThatDrawsItAndLatinStaysTheReportFonts) {
  PdfTestDocument document;
  document.Start();
  TFont tahoma;
  tahoma.SetName("Tahoma");
  tahoma.SetSize(12);
  std::vector<TrpPDFFontRun> runs;
  document.AddPage([&](TMemoryStream&, double) {
    TrpPDFUtils::GetFontRuns(&document.Xref(), &tahoma, document.Printer().GetCanvas(), kPdfThaiLine, runs);
  });
  document.Finish();
  const PdfFileObjects read(document.Bytes());
  ASSERT_EQ(read.Problem, "");
  // Content, Tahoma's three, the Thai face's three, page; Tahoma's and the face's files and maps.
  ASSERT_EQ(read.Size, 18);
  std::string joined;
  for (const TrpPDFFontRun& run : runs) {
    joined += run.Bytes;
    const bool thai = Byte(run.Bytes[0]) >= 0xA1;
    EXPECT_EQ(run.Font->Name(), thai ? read.Objects.at(10).substr(read.Objects.at(10).find("/Name /") + 7,
                                                                  read.Objects.at(10).find("\r\n/BaseFont") -
                                                                      read.Objects.at(10).find("/Name /") - 7)
                                     : std::string("Tahoma"))
        << run.Bytes;
    if (thai) {
      EXPECT_LT(run.Size, 12.0);   // the fitted face's smaller em
    } else {
      EXPECT_EQ(run.Size, 12.0);
    }
    EXPECT_TRUE(run.XOffset == 0 || run.Bytes.size() == 1u) << "only a mark moves, on its own";
  }
  EXPECT_EQ(joined, kPdfThaiLine);
  const std::string& thaiFont = read.Objects.at(10);
  EXPECT_NE(thaiFont.find("/FirstChar 161\r\n/LastChar 251\r\n"), std::string::npos);
  EXPECT_NE(thaiFont.find("/Differences [\r\n161 /uni0E01 /uni0E02"), std::string::npos) << thaiFont;
  EXPECT_NE(thaiFont.find("/uni0E3A\r\n223 /uni0E3F"), std::string::npos) << thaiFont;
  EXPECT_NE(thaiFont.find("/uni0E5B\r\n] >>"), std::string::npos) << thaiFont;
  EXPECT_NE(read.Objects.at(11).find("/Flags 32\r\n"), std::string::npos);
  EXPECT_NE(read.Objects.at(11).find("/FontFile2 16        0 R\r\n"), std::string::npos) << read.Objects.at(11);
  EXPECT_NE(read.Objects.at(17).find("<A1> <DA> <0E01>"), std::string::npos) << read.Objects.at(17);
  // The font file: the face subset to the line's characters, its length before compression given.
  const std::string program = PdfInflatedStream(read.Objects.at(16));
  EXPECT_EQ(PdfNumberAfter(read.Objects.at(16), "/Length1 "), (long long)program.size());
  EXPECT_EQ(program.substr(0, 4), std::string("\0\1\0\0", 4));   // a TrueType font
  EXPECT_LT(program.size(), 20000u);
}

// Two report fonts the drawing layer draws with one face (MS Sans Serif stands in Tahoma's) embed
// it once: both descriptors name the one font file, both fonts the one ToUnicode map.
TEST(PdfFonts, FontsDrawnWithOneFaceShareItsFileAndMap) {
  PdfTestDocument document;
  document.Start();
  document.AddPage([&](TMemoryStream&, double) {
    for (const char* name : {"Tahoma", "MS Sans Serif"}) {
      TFont font;
      font.SetName(name);
      TEXTMETRICA metrics{};
      TrpPDFUtils::GetTextMetrics(&font, document.Printer().GetCanvas(), metrics);
      RegisterPDFFont(&document.Xref(), &font, metrics);
    }
  });
  document.Finish();
  const PdfFileObjects read(document.Bytes());
  ASSERT_EQ(read.Problem, "");
  const auto baseFont = [&](int Object) {
    const std::string& text = read.Objects.at(Object);
    const std::size_t at = text.find("/BaseFont /");
    return text.substr(at, text.find("\r\n", at) - at);
  };
  ASSERT_EQ(baseFont(7), baseFont(10)) << "one face for both";
  ASSERT_EQ(read.Size, 16);   // content, two fonts' three objects each, page, one font file, one map
  for (int font : {7, 10}) EXPECT_NE(read.Objects.at(font).find("/ToUnicode 15        0 R"), std::string::npos);
  for (int descriptor : {8, 11})
    EXPECT_NE(read.Objects.at(descriptor).find("/FontFile2 14        0 R"), std::string::npos);
}

// The kept documents through real readers: the checker finds no fault, the font lister sees the
// fonts as written, the text extractor reads the texts back.
TEST(PdfFonts, RealReadersAcceptTheDocuments) {
  if (PdfToolOutput("command -v qpdf pdffonts pdftotext").empty()) GTEST_SKIP() << "qpdf and poppler-utils";
  const auto folder = std::filesystem::temp_directory_path() / ("pdf-readers-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  const std::pair<const char*, std::string> documents[] = {{"empty.pdf", PdfEmptyDocument()},
                                                           {"one-page.pdf", PdfOnePageDocument()},
                                                           {"image.pdf", PdfImageDocument()},
                                                           {"fonts.pdf", PdfFontsDocument()}};
  for (const auto& [name, bytes] : documents) {
    const std::string path = (folder / name).string();
    std::ofstream(path, std::ios::binary) << bytes;
    EXPECT_NE(PdfToolOutput("qpdf --check " + path).find("No syntax or stream encoding errors"), std::string::npos)
        << name << ": " << PdfToolOutput("qpdf --check " + path);
  }
  const std::string fonts = PdfToolOutput("pdffonts " + (folder / "fonts.pdf").string());
  // Every font embedded as a subset with its ToUnicode map, Arial in the face that draws it.
  for (const char* face : {"+LiberationSans ", "+LiberationSans-Bold "}) {
    const std::size_t at = fonts.find(face);
    ASSERT_NE(at, std::string::npos) << face << fonts;
    EXPECT_NE(fonts.substr(at, fonts.find('\n', at) - at).find("TrueType          WinAnsi          yes yes yes"),
              std::string::npos)
        << face << fonts;
  }
  EXPECT_EQ(fonts.find(" no "), std::string::npos) << fonts;
  EXPECT_NE(fonts.find("TrueType          Custom           yes yes yes"), std::string::npos) << fonts;
  EXPECT_NE(fonts.find("+NotoLoopedThaiUI-Regular"), std::string::npos) << fonts;
  EXPECT_EQ(PdfToolOutput("pdftotext " + (folder / "fonts.pdf").string() + " - | tr -s ' \\n'"),
            "Total\nTotal\nน้ำใจ ที่นี่ ผู้ใหญ่ 120 บาท\n\f");
  // Ink on the Thai words: the line's band (72 points from the left, 120 from the top, 12 high)
  // at 72 dpi, as a grey map.
  const std::string band = PdfToolOutput("pdftoppm -gray -r 72 -x 72 -y 108 -W 200 -H 16 " +
                                            (folder / "fonts.pdf").string() + " " + (folder / "band").string()) +
                           PdfToolOutput("tail -c 3200 " + (folder / "band-1.pgm").string());
  int dark = 0;
  for (std::size_t i = band.size() - std::min<std::size_t>(band.size(), 3200); i < band.size(); ++i)
    if (Byte(band[i]) < 128) ++dark;
  EXPECT_GT(dark, 40) << "the Thai line left no ink";
  std::filesystem::remove_all(folder);
}
