// Border drawing: the bands of one-pixel lines each side gets at a canvas's resolution, the text
// origin moved off the lines at the text's start, and what choosing sides does to visibility.
#include "report/core/pages/rp_border.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/ui/pictures/bitmap.h"
#include "platform/ui/graphics/canvas.h"
#include "platform/ui/graphics/colors.h"
#include "report/core/hooks/rp_output_hooks.h"
#include "report/core/types/rp_units.h"

namespace {

// Column or row Index of the probe strip: black where a line was drawn.
std::string StripOf(TCanvas* Canvas, bool Columns, Integer Index, Integer From, Integer To) {
  std::string Strip;
  for (Integer I = From; I < To; ++I) {
    const TColor Pixel = Columns ? Canvas->Pixels(I, Index) : Canvas->Pixels(Index, I);
    Strip += Pixel == clBlack ? '#' : '.';
  }
  return Strip;
}

TEST(BorderDrawing, SidesGrowInwardByTheWeight) {
  ASSERT_EQ(ScreenPixelsPerInch(), 96);
  struct Case {
    TrpBorderPositions sides;
    float weight;         // points; 96 dpi: 0 -> 1 pixel (the least), 1.5 -> 2, 3 -> 4
    std::string row5;     // pixels 0..11 of row 5
    std::string column5;  // pixels 0..11 of column 5
  };
  const Case kCases[] = {
      {{bpLeft}, 0, "..#.........", "............"}, {{bpLeft, bpRight}, 1.5f, "..##.....##.", "............"},
      {{bpTop}, 3, "..########..", "..####......"},  {{bpTop, bpBottom}, 1.5f, "............", "..##.....##."},
      {{}, 3, "............", "............"},
  };
  for (const Case& C : kCases) {
    SCOPED_TRACE(C.weight);
    TBitmap Bitmap;
    Bitmap.SetSize(12, 12);
    Bitmap.Canvas()->Brush()->SetColor(clWhite);
    Bitmap.Canvas()->FillRect(TRect{0, 0, 12, 12});
    TrpBorder Border(nullptr);
    Border.SetBorderPositions(C.sides);
    Border.SetWeight(C.weight);
    TrpBorder::DrawBorder(Bitmap.Canvas(), TRect{2, 2, 10, 10}, &Border);
    EXPECT_EQ(StripOf(Bitmap.Canvas(), true, 5, 0, 12), C.row5);
    EXPECT_EQ(StripOf(Bitmap.Canvas(), false, 5, 0, 12), C.column5);
  }
}

TEST(BorderDrawing, TextOriginLeavesTheLinesAtTheTextsStart) {
  TrpBorder Border(nullptr);
  Border.SetWeight(3);  // 4 screen pixels, 25 printer pixels at 600 dpi (24.99... rounded)
  struct Case {
    TrpBorderPositions sides;
    Integer angle;
    TPoint screen, printer;
  };
  const Case kCases[] = {
      {{bpLeft, bpTop}, 0, {104, 204}, {125, 225}},
      {{bpLeft, bpTop, bpRight, bpBottom}, 90, {104, 196}, {125, 175}},
      {{bpRight, bpBottom}, 180, {96, 196}, {75, 175}},
      {{bpRight, bpTop}, 270, {96, 204}, {75, 225}},
      {{bpLeft, bpTop}, 300, {104, 204}, {125, 225}},
      {{bpLeft, bpTop}, -90, {104, 204}, {125, 225}},
      {{bpRight, bpBottom}, 0, {100, 200}, {100, 200}},
      {{bpLeft, bpTop}, 180, {100, 200}, {100, 200}},
  };
  TObject* const kPrinter = reinterpret_cast<TObject*>(&Border);  // any object the hook calls a printer
  auto Previous = SetPrinterResolutionHook([&](TObject* Printer, Integer& X, Integer& Y) {
    X = Y = 600;
    return Printer == kPrinter;
  });
  for (const Case& C : kCases) {
    SCOPED_TRACE(C.angle);
    Border.SetBorderPositions(C.sides);
    EXPECT_EQ(TrpBorder::AdjustTextOrigin(&Border, C.angle, 100, 200, nullptr), C.screen);
    EXPECT_EQ(TrpBorder::AdjustTextOrigin(&Border, C.angle, 100, 200, kPrinter), C.printer);
  }
  SetPrinterResolutionHook(Previous);
}

TEST(BorderDrawing, ChoosingSidesSetsVisibilityAndWeightConverts) {
  TrpBorder Border(nullptr);
  Border.SetBorderPositions({bpTop});
  EXPECT_TRUE(Border.Visible());
  Border.SetBorderPositions({});
  EXPECT_FALSE(Border.Visible());
  Border.SetWeight(1);
  EXPECT_EQ(Border.GetMMWeight(), 353);
  Border.SetWeight(0);
  EXPECT_EQ(Border.GetScreenLineWidth(), 1);
}

}  // namespace
