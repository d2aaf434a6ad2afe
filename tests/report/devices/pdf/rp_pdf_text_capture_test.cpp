// The text a command draws at 600 dpi kept as PDF text runs: what is kept and where it is written.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/runtime/scope_exit.h"
#include "platform/gdi/device_contexts/dc.h"
#include "platform/gdi/device_contexts/resolution_dc.h"
#include "platform/gdi/fonts/fonts.h"
#include "platform/gdi/objects/gdi_constants.h"
#include "platform/gdi/objects/gdi_objects.h"
#include "platform/gdi/objects/stock_objects.h"
#include "platform/gdi/raster/bitmap.h"
#include "platform/gdi/shapes/draw.h"
#include "platform/gdi/text/text_constants.h"
#include "platform/gdi/text/text_out.h"
#include "report/devices/pdf/rp_pdf_text_capture.h"
#include "pdf_test_document.h"

namespace {

struct CapturedDrawing {
  bool ink;     // the drawing left pixels
  int ascent;   // the font's, in pixels
};

// Text drawn in bold Arial at Height pixels (negative: the em) and Escapement on a 600-dpi context
// that Capture listens to, its top-left corner at (X, Y).
CapturedDrawing DrawCaptured(TrpPDFTextCapture& Capture, const char16_t* Text, int X, int Y, LONG Height,
                             LONG Escapement = 0) {
  HDC dc = CreateResolutionDC(600, 600);
  HBITMAP pixels = CreateBitmap(400, 400, 1, 32, nullptr);
  HGDIOBJ oldBitmap = SelectObject(dc, pixels);
  HFONT font = CreateFontA(Height, 0, Escapement, Escapement, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Arial");
  HGDIOBJ oldFont = SelectObject(dc, font);
  const ScopeExit release([&] {
    gdi::SetTextCapture(dc, nullptr);
    SelectObject(dc, oldFont);
    SelectObject(dc, oldBitmap);
    DeleteObject(font);
    DeleteDC(dc);
  });
  TRect whole{0, 0, 400, 400};
  FillRect(dc, &whole, HBRUSH(GetStockObject(WHITE_BRUSH)));
  SetTextColor(dc, 0x0000FF);
  gdi::SetTextCapture(dc, &Capture);
  std::u16string text(Text);
  TextOutW(dc, X, Y, text.data(), int(text.size()));
  bool ink = false;
  for (int y = 0; y < 400 && !ink; ++y)
    for (int x = 0; x < 400 && !ink; ++x) ink = GetPixel(dc, x, y) != 0xFFFFFF;
  DeleteObject(pixels);
  TEXTMETRICA metrics{};
  GetTextMetricsA(dc, &metrics);
  return {ink, int(metrics.tmAscent)};
}

// An upright run in code page 874 is kept and written at its baseline in its bold font, its size
// scaled from the font's whole points (50 pixels at 600 dpi: 6 points); a turned run and one with
// a character code page 874 lacks stay pixels.
TEST(PdfTextCapture, UprightRunsOfCodePage874BecomeTextAtTheirBaselineAndOthersStayPixels) {
  struct Case {
    const char16_t* text;
    LONG escapement;
    bool kept;
  } cases[] = {{u"Payroll", 0, true}, {u"Payroll", 900, false}, {u"\u4E2D", 0, false}};
  for (const Case& c : cases) {
    TrpPDFTextCapture capture(100.0, 700.0, 600);
    EXPECT_EQ(DrawCaptured(capture, c.text, 60, 120, -50, c.escapement).ink, !c.kept) << c.escapement;
    EXPECT_EQ(capture.Empty(), !c.kept) << c.escapement;
  }
  PdfTestDocument document;
  document.Start();
  TrpPDFTextCapture capture(100.0, 700.0, 600);
  const int ascent = DrawCaptured(capture, u"Payroll", 60, 120, -50).ascent;
  std::string content;
  document.AddPage([&](TMemoryStream& Content, double) {
    capture.Write(&Content, &document.Xref(), document.Printer().GetCanvas());
    content.assign(static_cast<const char*>(Content.Memory()), std::size_t(Content.Size()));
  });
  document.Finish();
  EXPECT_EQ(content.substr(0, 4), "BT\r\n") << content;
  EXPECT_NE(content.find("1.0 0.0 0.0 rg\r\n"), std::string::npos) << content;   // the run's colour
  // 6 points, a whole size: no scaling; x 60 pixels right of 100, the baseline the ascent below 120.
  const std::size_t tm = content.find(" Tm\r\n");
  ASSERT_NE(tm, std::string::npos) << content;
  std::istringstream matrix(content.substr(content.rfind("\r\n", tm) + 2, tm));
  double a = 0, b = 1, c = 1, d = 0, x = 0, y = 0;
  matrix >> a >> b >> c >> d >> x >> y;
  EXPECT_EQ(std::vector<double>({a, b, c, d}), std::vector<double>({1, 0, 0, 1})) << content;
  EXPECT_NEAR(x, 100 + 60 * 72.0 / 600, 1e-4);
  EXPECT_NEAR(y, 700 - (120 + ascent) * 72.0 / 600, 1e-4);
  EXPECT_NE(content.find("/Arial,Bold 6.0 Tf"), std::string::npos) << content;
  EXPECT_NE(content.find("(Payroll) Tj"), std::string::npos) << content;
  EXPECT_NE(content.find("ET\r\n"), std::string::npos) << content;
}

}  // namespace
