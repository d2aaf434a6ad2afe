// Pages printed through the report printer to the fake spooler's job (the PDF bytes); the
// reference side is printer_reference_bench.cpp.  The printer draws with the platform's GDI rules
// at 600 dpi on a white page bitmap (text shaped, rasterised and blended per glyph; rules as pixel
// runs), finds the inked area and embeds it as an image in the PDF.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/core/runtime/units.h"
#include "platform/shims/printing/print_spooler.h"
#include "platform/ui/forms/application.h"
#include "platform/ui/graphics/canvas.h"
#include "platform/ui/graphics/colors.h"
#include "platform/ui/graphics/font.h"
#include "platform/ui/graphics/pen.h"
#include "report/output/printer/rp_printer.h"
#include "report/output/printer/rp_printer_unit.h"
#include "bench/report/office_spooler.h"
#include "bench/report/printer_page_layout.h"

namespace {

using namespace printerbench;

void EnsurePrinterUnits(TFakePrintSpooler& Spooler) {
  static bool Started = false;
  if (Started) return;
  UseOfficeSpooler(Spooler);
  InitializeUnits({FormsUnit, rpPrintrUnit});
  Started = true;
}

void BM_PagesThroughThePrinter(benchmark::State& state) {
  static TFakePrintSpooler Spooler;
  EnsurePrinterUnits(Spooler);
  const int Pages = static_cast<int>(state.range(0));
  std::size_t Bytes = 0;
  for (auto _ : state) {
    TrpPrinter Printer;
    TrpPrinterCanvas* Canvas = Printer.GetCanvas();
    Printer.BeginDoc();
    for (int Page = 0; Page < Pages; ++Page) {
      Printer.NewPage();
      Canvas->Font()->SetName("DejaVu Sans");
      Canvas->Font()->SetSize(10);
      for (int Line = 0; Line < kLines; ++Line) Canvas->TextOut(300, LineY(Line), kText);
      Canvas->Pen()->SetColor(clBlack);
      for (int Rule = 0; Rule < kRules; ++Rule) {
        Canvas->MoveTo(300, LineY(Rule * 6) - 10);
        Canvas->LineTo(4500, LineY(Rule * 6) - 10);
      }
      Printer.EndPage();
    }
    Printer.EndDoc();
    Bytes = Spooler.Jobs().back().Document.size();
  }
  state.counters["pages/s"] = benchmark::Counter(static_cast<double>(Pages) * state.iterations(), benchmark::Counter::kIsRate);
  state.counters["pdf_bytes"] = static_cast<double>(Bytes);
}
BENCHMARK(BM_PagesThroughThePrinter)->Arg(200)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
