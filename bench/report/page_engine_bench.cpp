// The page engine against a reference loop.  A list report over a 10,000-line text file (a header,
// a detail band of five field texts, a footer with a page-of-pages text) runs one pass through the
// page engine and its band engine; every page goes through the publisher to a device that writes
// each text with DrawText on a 96-dpi memory page of A4.  The reference reads the same file through
// the same pipeline and writes the same texts at the same places with DrawText alone.  Each round
// runs both sides in turn; the figures are the medians of the rounds: pages per second and the
// ratio of the times.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/support/bench_figures.h"
#include "platform/classes/type_info/publisher.h"
#include "platform/gdi/raster/bitmap.h"
#include "platform/gdi/device_contexts/dc.h"
#include "platform/gdi/text/draw_text.h"
#include "platform/gdi/objects/gdi_objects.h"
#include "platform/gdi/text/text_constants.h"
#include "report/core/bands/rp_detail_band.h"
#include "report/core/bands/rp_page_bands.h"
#include "report/core/data/rp_text_pipeline.h"
#include "report/core/pages/rp_device.h"
#include "report/core/pages/rp_page.h"
#include "report/core/pages/rp_page_request.h"
#include "report/core/pages/rp_publisher.h"
#include "report/output/engine/rp_engine.h"
#include "tests/support/report/engine_reports.h"

namespace {

constexpr int kEngineBenchRecords = 10000;
constexpr int kEngineBenchDpi = 96;
constexpr Integer kEngineBenchRowHeight = 5000;
constexpr Integer kEngineBenchFieldLefts[] = {1000, 40000, 80000, 120000, 160000};
constexpr Integer kEngineBenchRowsTop = 20000;   // below the header (10000 from the top margin)
constexpr Integer kEngineBenchFooterTop = 277000;

int PixelsOf(Integer Thousandths) { return static_cast<int>(Thousandths * kEngineBenchDpi / 25400); }

// A memory page of A4 at 96 dpi with the texts written on it.
struct MemoryPage {
  MemoryPage() : dc(CreateCompatibleDC(nullptr)), bitmap(CreateCompatibleBitmap(dc, PixelsOf(210000), PixelsOf(297000))) {
    old = SelectObject(dc, bitmap);
  }
  ~MemoryPage() {
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
  }
  void Write(const std::string& Text, Integer Left, Integer Top) {
    TRect rect{PixelsOf(Left), PixelsOf(Top), PixelsOf(Left + 30000), PixelsOf(Top + 4000)};
    DrawTextA(dc, Text.c_str(), static_cast<int>(Text.size()), &rect, DT_LEFT | DT_SINGLELINE | DT_NOPREFIX);
  }
  HDC dc;
  HBITMAP bitmap;
  HGDIOBJ old;
};

// Writes the text of every test box of the pages it outputs.
class TDrawTextDevice : public TrpDevice {
 public:
  explicit TDrawTextDevice(MemoryPage* Page) : TrpDevice(nullptr), page_(Page) {}
  void ReceivePage(TrpPage* Page) override {
    TrpDevice::ReceivePage(Page);
    if (!JobRunning() || JobCancelled() || !PageWanted() || DiscardPage()) return;
    for (Integer i = 0; i < Page->GetDrawCommandCount(); ++i)
      if (const auto* box = dynamic_cast<const TTestDrawBox*>(Page->GetDrawCommands(i)))
        page_->Write(box->Text, box->Left(), box->Top());
    ++pages;
  }
  Integer pages = 0;

 private:
  MemoryPage* page_;
};

// "Page <n> of <count>" as the engine knows them.
class TPageOfPages : public TFixedPrintable {
 public:
  explicit TPageOfPages(TComponent* AOwner) : TFixedPrintable(AOwner) {}
  void PropertiesToDrawCommand(TrpDrawCommand* DrawCommand) override {
    TFixedPrintable::PropertiesToDrawCommand(DrawCommand);
    TrpCustomReport* report = Band()->Report();
    static_cast<TTestDrawBox*>(DrawCommand)->Text =
        "Page " + std::to_string(report->PageNo()) + " of " + std::to_string(report->PageCount());
  }
};

struct EngineBenchReport {
  EngineBenchReport() {
    std::vector<std::string> lines;
    for (int n = 1; n <= kEngineBenchRecords; ++n)
      lines.push_back(std::to_string(n) + ",Name" + std::to_string(n) + ",Dept" + std::to_string(n % 7) + "," +
                      std::to_string(n * 13 % 100000) + ".00," + std::to_string(n * 7 % 1000) + ".50");
    pipeline = report.SetData(lines);
    report.AddText(report.AddBand<TrpHeaderBand>(10000), "Employees", 0, 0, 4000);
    auto* detail = report.AddBand<TrpDetailBand>(kEngineBenchRowHeight);
    for (Integer field = 1; field <= 5; ++field)
      report.AddText(detail, "", field, 0, 4000)->SetBounds(kEngineBenchFieldLefts[field - 1], 0, 30000, 4000);
    auto* footer = report.AddBand<TrpFooterBand>(10000);
    report.AddObject<TPageOfPages>(footer, "", 0, 4000);
    TrpReport* r = report.Report();
    r->Engine()->OnPageReady = [r](TrpCustomEngine* Engine) { r->Publisher()->ReceivePage(Engine->GetPage()); };
  }
  TEngineReport report;
  TrpTextPipeline* pipeline;
};

Integer RunThroughTheEngine(EngineBenchReport& bench, MemoryPage& page) {
  TrpReport* report = bench.report.Report();
  report->ResetPrintState();
  report->Engine()->Reset();
  TDrawTextDevice device(&page);
  TrpPageRequest request;
  device.SetPageRequest(&request);
  device.SetPublisher(report->Publisher());
  device.RequestPages();
  device.SetPublisher(nullptr);
  return device.pages;
}

Integer WriteByHand(EngineBenchReport& bench, MemoryPage& page) {
  TrpTextPipeline* pipeline = bench.pipeline;
  const Integer rowsPerPage = (kEngineBenchFooterTop - kEngineBenchRowsTop) / kEngineBenchRowHeight;
  const Integer pageCount = (kEngineBenchRecords + rowsPerPage - 1) / rowsPerPage;
  if (!pipeline->Active()) pipeline->Open();
  pipeline->First();
  Integer pageNo = 0;
  while (!pipeline->GetEOF()) {
    ++pageNo;
    page.Write("Employees", 11000, 10000);
    for (Integer row = 0; row < rowsPerPage && !pipeline->GetEOF(); ++row, pipeline->Next())
      for (Integer field = 1; field <= 5; ++field)
        page.Write(pipeline->GetFieldAsString("F" + std::to_string(field)), 10000 + kEngineBenchFieldLefts[field - 1],
                   kEngineBenchRowsTop + row * kEngineBenchRowHeight);
    page.Write("Page " + std::to_string(pageNo) + " of " + std::to_string(pageCount), 11000, kEngineBenchFooterTop);
  }
  return pageNo;
}

void BM_PageEngineAgainstDrawText(benchmark::State& state) {
  EngineBenchReport bench;
  MemoryPage page;
  std::vector<double> engineSeconds, referenceSeconds;
  Integer pages = 0;
  for (auto _ : state) {
    double start = NowSeconds();
    pages = RunThroughTheEngine(bench, page);
    engineSeconds.push_back(SecondsSince(start));
    start = NowSeconds();
    const Integer reference = WriteByHand(bench, page);
    referenceSeconds.push_back(SecondsSince(start));
    if (pages != reference) state.SkipWithError("the two sides made different page counts");
  }
  const double engine = Median(engineSeconds);
  const double reference = Median(referenceSeconds);
  state.counters["pages"] = static_cast<double>(pages);
  state.counters["engine_pages_per_s"] = pages / engine;
  state.counters["reference_pages_per_s"] = pages / reference;
  state.counters["ratio"] = engine / reference;
  state.SetLabel("load " + LoadAverage());
}
BENCHMARK(BM_PageEngineAgainstDrawText)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
