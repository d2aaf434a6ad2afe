// Bar-code draw commands beside plain rectangle fills of the same bars, the two sides alternating
// round by round on one 24-bit bitmap canvas at 600 dpi.
//
// Commands side: per symbol a new TrpDrawBarCode is made and filled (half Code 128 of 20
// characters, automatically encoded; half EAN-13; no text, no background), its patterns are built
// at 600 dpi (check digit, automatic encoding, the runs of pixels) and it is drawn: one filled
// rectangle per bar.  Reference side: the same two symbols' bar rectangles, computed once before
// timing, filled on the same canvas with the same brush.  Neither side writes anything else.
// Prints the processor seconds of the calling thread per round and the ratio of the medians.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/bench_figures.h"
#include "platform/core/runtime/units.h"
#include "platform/ui/pictures/bitmap.h"
#include "platform/ui/graphics/brush.h"
#include "platform/ui/graphics/canvas.h"
#include "platform/ui/graphics/colors.h"
#include "report/components/barcode/rp_barcode_units.h"
#include "report/components/barcode/rp_draw_barcode.h"
#include "report/core/report_core_units.h"

namespace {

constexpr Integer kDpi = 600;
const TPoint kResolution(kDpi, kDpi);

std::unique_ptr<TrpDrawBarCode, TObjectDeleter> NewBenchCommand(bool code128, Integer index) {
  std::unique_ptr<TrpDrawBarCode, TObjectDeleter> command(NewObject<TrpDrawBarCode>(nullptr));
  if (code128) {
    command->SetBarCodeType(bcCode128);
    command->SetAutoEncode(true);
    command->SetBarWidth(254);
    command->SetData("Item " + std::to_string(100000 + index) + " lot 1234567");  // 20 characters
  } else {
    command->SetBarCodeType(bcEAN_13);
    command->SetBarWidth(330);
    command->SetData("400638133393");
  }
  command->SetPrintHumanReadable(false);
  command->SetAutoSizeFont(false);
  command->SetTransparent(true);
  return command;
}

void DrawCommand(TCanvas* canvas, bool code128, Integer index) {
  auto command = NewBenchCommand(code128, index);
  command->BuildPattern(kDpi);
  command->BuildAddOnPattern(kDpi);
  command->DrawBarCode(canvas, 0, 0, kResolution, true);
}

// The bars a command draws, as rectangles, from its pattern's runs.
std::vector<TRect> BarRectangles(TCanvas* canvas, bool code128) {
  auto command = NewBenchCommand(code128, 0);
  command->BuildPattern(kDpi);
  command->DrawBarCode(canvas, 0, 0, kResolution, false);
  const Integer module = code128 ? 6 : 8;
  const Integer top = 0;
  // Bars of the bar area; EAN-13's reach half the text line further less a module (no text: 0).
  const Integer bottom = code128 ? command->SymbolHeight() : command->SymbolHeight() - module;
  std::vector<TRect> rects;
  const std::string& pattern = command->BarPattern();
  Integer x = command->SideMargin();
  for (std::size_t i = 0; i < pattern.size();) {
    std::size_t end = i;
    while (end < pattern.size() && pattern[end] == pattern[i]) ++end;
    if (pattern[i] == '1') rects.emplace_back(x, top, x + static_cast<Integer>(end - i), bottom);
    x += static_cast<Integer>(end - i);
    i = end;
  }
  return rects;
}

}  // namespace

int main(int argc, char** argv) {
  const char* usage = "barcode_vs_runs [ROUNDS [COMMANDS]]";
  const int rounds = PositiveArgument(argc, argv, 1, 3, usage);
  const Integer commands = PositiveArgument(argc, argv, 2, 100000, usage);
  InitializeUnits(ReportCoreUnits());
  InitializeUnits({rpBarCodeDrawUnit});
  TBitmap bitmap;
  bitmap.SetPixelFormat(pf24bit);
  bitmap.SetSize(1700, 700);
  TCanvas* canvas = bitmap.Canvas();
  const std::vector<TRect> runs[2] = {BarRectangles(canvas, false), BarRectangles(canvas, true)};
  std::printf("%d commands a round at %d dpi; EAN-13 %zu bars, Code 128 %zu bars\n", commands, kDpi, runs[0].size(),
              runs[1].size());
  RunAlternatingSides(
      rounds, "draw commands",
      [&] {
        const double start = ThreadCpuSeconds();
        for (Integer i = 0; i < commands; ++i) DrawCommand(canvas, i % 2 == 1, i);
        return (ThreadCpuSeconds() - start) * 1000.0;
      },
      "precomputed runs",
      [&] {
        const double start = ThreadCpuSeconds();
        for (Integer i = 0; i < commands; ++i) {
          canvas->Brush()->SetStyle(bsSolid);
          canvas->Brush()->SetColor(clBlack);
          for (const TRect& rect : runs[i % 2]) canvas->FillRect(rect);
        }
        return (ThreadCpuSeconds() - start) * 1000.0;
      });
  return 0;
}
