// The four documents the PDF tests check and keep (in the folder PR_TEST_OUTPUT names), for
// people and for the real readers' test: no page, one empty A4 page, a picture, and texts.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/strings/cp874.h"

#include "pdf_test_document.h"
#include "platform/core/dates/date_time.h"
#include "platform/gdi/text/text_constants.h"
#include "platform/os/system/clock.h"
#include "platform/ui/pictures/bitmap.h"
#include "platform/ui/graphics/canvas.h"
#include "platform/ui/graphics/font.h"
#include "platform/ui/pictures/picture.h"
#include "report/output/draw_commands/rp_draw_image.h"
#include "report/devices/pdf/renderers/rp_pdf_renderer_custom_text.h"

// No page; the information object's texts need escaping, its date is the fake clock's.
inline std::string PdfEmptyDocument() {
  FakeClock clock(EncodeDate(2026, 3, 4) + EncodeTime(5, 6, 7, 0));
  ScopedClock useClock(clock);
  PdfTestDocument document;
  document.Settings().SetTitle("Costs (2015)");
  document.Settings().SetAuthor("Finance\\Payroll");
  document.Start();
  document.Finish();
  document.Keep("pdf-empty.pdf");
  return document.Bytes();
}

inline std::string PdfOnePageDocument() {
  PdfTestDocument document;
  document.Start();
  document.AddPage();
  document.Finish();
  document.Keep("pdf-one-page.pdf");
  return document.Bytes();
}

// A picture as an image renderer draws it at the page's top left: its record made (and its object
// when new), then the unit square scaled to the command's cell.
inline void PdfDrawPicture(PdfTestDocument& Document, TMemoryStream& Content, TrpDrawImage* Command,
                           double PageHeight) {
  const TrpPDFImage* image = AddImageDrawing(&Document.Xref(), Command, &Document.Settings());
  if (image == nullptr) return;
  const double width = TrpPDFUtils::MMThousandthsToPoints(Command->Width());
  const double height = TrpPDFUtils::MMThousandthsToPoints(Command->Height());
  TrpPDFUtils::WriteLine(&Content, "q " + TrpPDFUtils::FormatNumber(width) + " 0 0 " +
                                       TrpPDFUtils::FormatNumber(height) + " 0 " +
                                       TrpPDFUtils::FormatNumber(PageHeight - height) + " cm");
  TrpPDFUtils::WriteLine(&Content, "/" + image->Name() + " Do Q");
}

// The 2 x 1 picture, blue then red, 24 bits a pixel, drawn 5 x 2.5 cm at the page's top left as
// an image renderer places it: the unit square scaled to the cell.
inline std::string PdfImageDocument() {
  TBitmap bitmap;
  bitmap.SetPixelFormat(pf24bit);
  bitmap.SetSize(2, 1);
  bitmap.Canvas()->SetPixels(0, 0, clBlue);
  bitmap.Canvas()->SetPixels(1, 0, clRed);
  TrpDrawImage command(nullptr);
  TPicture picture;
  picture.SetGraphic(&bitmap);
  command.SetPicture(&picture);
  command.SetImageName("Picture");
  command.SetWidth(50000);
  command.SetHeight(25000);
  PdfTestDocument document;
  document.Start();
  document.AddPage([&](TMemoryStream& Content, double PageHeight) {
    PdfDrawPicture(document, Content, &command, PageHeight);
  });
  document.Finish();
  document.Keep("pdf-image.pdf");
  return document.Bytes();
}

// A text line as a text renderer writes it: its font registered, then the text operators.
inline void PdfWriteTextLine(PdfTestDocument& Document, TMemoryStream& Content, TFont* Font, double X, double Y,
                             const std::string& Text) {
  TEXTMETRICA metrics{};
  TrpPDFUtils::GetTextMetrics(Font, Document.Printer().GetCanvas(), metrics);
  const TrpPDFFont* font = RegisterPDFFont(&Document.Xref(), Font, metrics);
  TrpPDFUtils::WriteLine(&Content, "BT");
  TrpPDFUtils::WriteLine(&Content, "/" + font->Name() + " " + std::to_string(Font->Size()) + " Tf");
  TrpPDFUtils::WriteLine(&Content, TrpPDFUtils::FormatNumber(X) + " " + TrpPDFUtils::FormatNumber(Y) + " Td");
  TrpPDFUtils::WriteLine(&Content, "(" + TrpPDFUtils::EscapeText(Text) + ") Tj");
  TrpPDFUtils::WriteLine(&Content, "ET");
}

// A text as the text renderers write it through the font runs: each run in its font, size and rise.
inline void PdfWriteTextRuns(PdfTestDocument& Document, TMemoryStream& Content, TFont* Font, double X, double Y,
                             const std::string& Text) {
  TrpPDFUtils::WriteLine(&Content, "BT");
  TrpPDFUtils::WriteLine(&Content, TrpPDFUtils::FormatNumber(X) + " " + TrpPDFUtils::FormatNumber(Y) + " Td");
  WritePDFTextRuns(&Content, &Document.Xref(), Font, Document.Printer().GetCanvas(), Text);
  TrpPDFUtils::WriteLine(&Content, "ET");
}

// The Thai line of the fonts document.
inline constexpr std::string_view kPdfThaiLine = "น้ำใจ ที่นี่ ผู้ใหญ่ 120 บาท"_cp874;

// "Total" in Arial 10 and in Arial bold 10; the Thai line in Tahoma 12 through the font runs.
inline std::string PdfFontsDocument() {
  PdfTestDocument document;
  document.Start();
  document.AddPage([&](TMemoryStream& Content, double PageHeight) {
    TFont arial;
    arial.SetName("Arial");
    arial.SetSize(10);
    PdfWriteTextLine(document, Content, &arial, 72, PageHeight - 72, "Total");
    arial.SetStyle(TFontStyles{fsBold});
    PdfWriteTextLine(document, Content, &arial, 72, PageHeight - 90, "Total");
    TFont tahoma;
    tahoma.SetName("Tahoma");
    tahoma.SetSize(12);
    PdfWriteTextRuns(document, Content, &tahoma, 72, PageHeight - 120, std::string(kPdfThaiLine));
  });
  document.Finish();
  document.Keep("pdf-fonts.pdf");
  return document.Bytes();
}
